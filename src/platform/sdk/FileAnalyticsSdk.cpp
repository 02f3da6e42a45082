#include "platform/sdk/FileAnalyticsSdk.h"

#include <cmath>

#include "platform/core/Log.h"
#include "platform/io/Clock.h"
#include "platform/io/JsonUtility.h"

namespace platform {

FileAnalyticsSdk::FileAnalyticsSdk(const std::filesystem::path& dataDir) : _path(dataDir / FileName) {
    _file = std::fopen(_path.c_str(), "ae");
    if (!_file) Log("Analytics: cannot open " + _path.string() + "; records are dropped");
}

FileAnalyticsSdk::~FileAnalyticsSdk() {
    if (_file) std::fclose(_file);
}

void FileAnalyticsSdk::ReportEvent(std::string_view name) {
    Json line = Json::object();
    line["time"] = Clock::UnixSeconds();
    line["type"] = "event";
    line["name"] = std::string(name);
    WriteLine(json_detail::Dump(line, false));
}

void FileAnalyticsSdk::ReportRevenue(double price, std::string_view currency) {
    Json line = Json::object();
    line["time"] = Clock::UnixSeconds();
    line["type"] = "revenue";
    // JSON has no NaN or infinity; such a price is recorded as null rather than lost silently.
    line["price"] = std::isfinite(price) ? Json(price) : Json(nullptr);
    line["currency"] = std::string(currency);
    WriteLine(json_detail::Dump(line, false));
}

void FileAnalyticsSdk::WriteLine(const std::string& line) {
    if (!_file) return;
    if (std::fprintf(_file, "%s\n", line.c_str()) < 0 || std::fflush(_file) != 0)
        Log("Analytics: writing " + _path.string() + " failed");
}

}  // namespace platform

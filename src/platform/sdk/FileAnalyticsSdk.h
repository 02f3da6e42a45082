#pragma once
// Stand-in analytics SDK: appends one JSON line per call to <data dir>/analytics.jsonl,
// flushed per line:
//   {"time":1766480000,"type":"event","name":"Level1"}
//   {"time":1766480000,"type":"revenue","price":0.0012,"currency":"USD"}
// "time" is Clock::UnixSeconds(). A file that cannot be opened or written drops the records
// with a log line; the game never notices.
#include <cstdio>
#include <filesystem>
#include <string_view>

#include "platform/sdk/IAnalyticsSdk.h"

namespace platform {

class FileAnalyticsSdk final : public IAnalyticsSdk {
public:
    static constexpr const char* FileName = "analytics.jsonl";

    explicit FileAnalyticsSdk(const std::filesystem::path& dataDir);
    ~FileAnalyticsSdk() override;
    FileAnalyticsSdk(const FileAnalyticsSdk&) = delete;
    FileAnalyticsSdk& operator=(const FileAnalyticsSdk&) = delete;

    void ReportEvent(std::string_view name) override;
    void ReportRevenue(double price, std::string_view currency) override;

    const std::filesystem::path& FilePath() const { return _path; }

private:
    void WriteLine(const std::string& line);
    std::filesystem::path _path;
    std::FILE* _file = nullptr;
};

}  // namespace platform

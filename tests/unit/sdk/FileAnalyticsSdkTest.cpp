#include "platform/sdk/FileAnalyticsSdk.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <fstream>
#include <sstream>

#include "platform/core/Log.h"
#include "platform/io/Clock.h"
#include "platform/io/JsonUtility.h"

namespace fs = std::filesystem;
using platform::FileAnalyticsSdk;
using platform::Json;

namespace {

struct TempDir {
    fs::path path = fs::temp_directory_path() / ("crossword-sdk-" + std::to_string(::getpid()));
    TempDir() {
        fs::remove_all(path);
        fs::create_directories(path);
    }
    ~TempDir() { fs::remove_all(path); }
};

std::vector<std::string> Lines(const fs::path& p) {
    std::ifstream in(p);
    std::vector<std::string> out;
    for (std::string l; std::getline(in, l);) out.push_back(l);
    return out;
}

}  // namespace

TEST(FileAnalyticsSdk, OneFlushedJsonLinePerCallAppendedAcrossRuns) {
    TempDir dir;
    platform::Clock::SetFixed(1766480000);
    fs::path file = dir.path / FileAnalyticsSdk::FileName;
    {
        FileAnalyticsSdk sdk(dir.path);
        sdk.ReportEvent("Level1");
        sdk.ReportRevenue(0.0, "USD");
        // Read while the sink is open: every line is on disk already.
        EXPECT_EQ(Lines(file), (std::vector<std::string>{
                                   R"({"time":1766480000,"type":"event","name":"Level1"})",
                                   R"({"time":1766480000,"type":"revenue","price":0.0,"currency":"USD"})"}));
    }
    {
        FileAnalyticsSdk sdk(dir.path);
        sdk.ReportEvent("имя \"с\" кавычками\n");
        sdk.ReportRevenue(std::numeric_limits<double>::quiet_NaN(), "USD");
        sdk.ReportRevenue(0.0012345, "USD");
    }
    platform::Clock::Reset();
    auto lines = Lines(file);
    ASSERT_EQ(lines.size(), 5u);
    Json event = Json::parse(lines[2]);
    EXPECT_EQ(event["name"], "имя \"с\" кавычками\n");
    EXPECT_TRUE(Json::parse(lines[3])["price"].is_null());
    EXPECT_DOUBLE_EQ(Json::parse(lines[4])["price"].get<double>(), 0.0012345);
}

TEST(FileAnalyticsSdk, UnwritableFolderDropsRecordsQuietly) {
    TempDir dir;
    std::vector<std::string> log;
    platform::SetLogSink([&](std::string_view l) { log.emplace_back(l); });
    {
        FileAnalyticsSdk sdk(dir.path / "missing");
        sdk.ReportEvent("Level3");
        sdk.ReportRevenue(1, "USD");
    }
    platform::SetLogSink({});
    ASSERT_EQ(log.size(), 1u);
    EXPECT_NE(log[0].find("analytics.jsonl"), std::string::npos);
}

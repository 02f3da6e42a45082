// Clock, data folder, debug log and link opener.
#include <gtest/gtest.h>
#include <stdlib.h>

#include "TestSupport.h"
#include "platform/io/Clock.h"
#include "platform/io/DataDirectory.h"
#include "platform/io/DebugLog.h"
#include "platform/io/LinkOpener.h"

namespace fs = std::filesystem;
using namespace platform;

TEST(Clock, ReplaceableAndMovableForward) {
    std::int64_t before = Clock::UnixSeconds();
    EXPECT_GT(before, 1700000000);
    Clock::SetFixed(1000);
    EXPECT_EQ(Clock::UnixSeconds(), 1000);
    Clock::Advance(200);
    EXPECT_EQ(Clock::UnixSeconds(), 1200);
    Clock::SetFixed(5000);  // the advance stays when the source changes
    EXPECT_EQ(Clock::UnixSeconds(), 5200);
    Clock::Reset();
    EXPECT_GE(Clock::UnixSeconds(), before);
    EXPECT_LT(Clock::UnixSeconds(), before + 100);
}

namespace {
// Sets an environment variable for the scope, restoring the old value.
struct ScopedEnv {
    std::string name;
    std::optional<std::string> old;
    ScopedEnv(const char* n, const char* value) : name(n) {
        if (const char* v = getenv(n)) old = v;
        if (value) setenv(n, value, 1);
        else unsetenv(n);
    }
    ~ScopedEnv() {
        if (old) setenv(name.c_str(), old->c_str(), 1);
        else unsetenv(name.c_str());
    }
};
}  // namespace

TEST(DataDirectory, XdgHomeOrDefaultOrOverrideAndCreated) {
    iotest::TempDir dir;
    {
        ScopedEnv home("HOME", dir.path().c_str());
        ScopedEnv xdg("XDG_DATA_HOME", (dir.path() / "xdg").c_str());
        fs::path d = DataDirectory::Resolve();
        EXPECT_EQ(d, dir.path() / "xdg" / "crossword");
        EXPECT_TRUE(fs::is_directory(d));
    }
    for (const char* xdgValue : {static_cast<const char*>(nullptr), "", "relative/path"}) {
        ScopedEnv home("HOME", dir.path().c_str());
        ScopedEnv xdg("XDG_DATA_HOME", xdgValue);
        EXPECT_EQ(DataDirectory::Default(), dir.path() / ".local/share/crossword");
    }
    fs::path custom = dir.path() / "a" / "b";
    EXPECT_EQ(DataDirectory::Resolve(custom), custom);
    EXPECT_TRUE(fs::is_directory(custom));

    iotest::WriteFile(dir.path() / "file", "x");
    EXPECT_THROW(DataDirectory::Resolve(dir.path() / "file"), std::runtime_error);
    EXPECT_THROW(DataDirectory::Resolve(dir.path() / "file" / "sub"), std::runtime_error);
}

TEST(DebugLog, OneLinePerMessageAppendedAndVerboseToStderr) {
    iotest::TempDir dir;
    iotest::WriteFile(dir.path() / DebugLog::FileName, "earlier run\n");
    ASSERT_TRUE(DebugLog::Install(dir.path(), /*verbose=*/false));
    testing::internal::CaptureStderr();
    Log("end lvl");
    Log("two\nlines");
    std::string quiet = testing::internal::GetCapturedStderr();
    // Written and flushed already: read while the log is still open.
    EXPECT_EQ(iotest::ReadFile(dir.path() / DebugLog::FileName), "earlier run\nend lvl\ntwo\\nlines\n");
    EXPECT_EQ(quiet, "");

    DebugLog::SetVerbose(true);
    testing::internal::CaptureStderr();
    Log("select cell ");
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "select cell \n");
    DebugLog::Uninstall();
    EXPECT_EQ(iotest::ReadFile(dir.path() / DebugLog::FileName), "earlier run\nend lvl\ntwo\\nlines\nselect cell \n");

    // A folder that cannot hold the file: stderr only, no crash.
    testing::internal::CaptureStderr();
    EXPECT_FALSE(DebugLog::Install(dir.path() / "missing", false));
    Log("still logged");
    std::string err = testing::internal::GetCapturedStderr();
    DebugLog::Uninstall();
    EXPECT_NE(err.find("still logged"), std::string::npos);
}

TEST(LinkOpener, OnlyWebAndMailLinksReachTheOpener) {
    std::vector<std::string> opened;
    const LinkOpener::Opener recorder = [&](const std::string& url) {
        opened.push_back(url);
        return true;
    };
    struct Case {
        std::string url;
        bool allowed;
    };
    const Case cases[] = {
        {"https://vk.com/club1", true},
        {"http://example.org/a?b=c&d=e", true},
        {"HTTPS://EXAMPLE.ORG", true},
        {"mailto:support@example.org?subject=Привет", true},
        {"file:///etc/passwd", false},
        {"javascript:alert(1)", false},
        {"--help", false},
        {"https://", false},
        {"https://a b", false},
        {"https://a\nb", false},
        {std::string("https://a\0b", 11), false},
        {"", false},
        {"ftp://example.org", false},
        {" https://example.org", false},
        {"http:example.org", false},
        {"http://", false},
        {"mailto:", false},
    };
    iotest::LogCapture log;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.url);
        EXPECT_EQ(LinkOpener::IsAllowed(c.url), c.allowed);
        EXPECT_EQ(LinkOpener::Open(c.url, recorder), c.allowed);
    }
    std::vector<std::string> expected;
    for (const auto& c : cases)
        if (c.allowed) expected.push_back(c.url);
    EXPECT_EQ(opened, expected);
    EXPECT_TRUE(log.Contains("file:///etc/passwd"));
}

TEST(LinkOpener, SpawnReportsAProgramThatCannotStart) {
    iotest::LogCapture log;
    EXPECT_FALSE(LinkOpener::Spawn({"crossword-no-such-program-xyz", "https://example.org"}));
    EXPECT_FALSE(LinkOpener::Spawn({}));
    EXPECT_TRUE(log.Contains("crossword-no-such-program-xyz"));
}

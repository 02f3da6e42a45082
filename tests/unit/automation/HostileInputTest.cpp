// What the game program and the script driver do with input that asks for the impossible:
// each gets a clear message and a failing status, and nothing runs forever.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "game/Data/StaticData/CellWithLetter.h"
#include "game/Data/StaticData/LevelData.h"
#include "game/Data/StaticData/Nrbf/LevelListWriter.h"
#include "game/Data/StaticData/WordData.h"
#include "platform/host/EngineAutomationHost.h"
#include "platform/automation/ScriptDriver.h"
#include "platform/core/Engine.h"
#include "platform/core/PlatformServices.h"
#include "platform/io/DataFolderLock.h"
#include "platform/io/Resources.h"
#include "tests/support/TempDir.h"

namespace fs = std::filesystem;

namespace {

struct GameRun {
    int status = -1;
    std::string output;  // stdout and stderr
};

// Runs the game program with args (a shell word list), headless, on dataDir.
GameRun RunGame(const fs::path& dataDir, const std::string& args) {
    const std::string command = "SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy timeout 120 '" +
                                (fs::path(CROSSWORD_BINARY_DIR) / "bin" / "crossword").string() +
                                "' --headless --data-dir '" + dataDir.string() + "' " + args + " 2>&1";
    GameRun run;
    FILE* pipe = ::popen(command.c_str(), "r");
    if (!pipe) return run;
    char buffer[4096];
    std::size_t n;
    while ((n = std::fread(buffer, 1, sizeof buffer, pipe)) > 0) run.output.append(buffer, n);
    int status = ::pclose(pipe);
    run.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return run;
}

TEST(HostileCommandLine, EachGetsAMessageAndAFailingStatus) {
    testsupport::TempDir dir("crossword-cli");
    const fs::path data = dir.path() / "data", empty = dir.path() / "empty", file = dir.path() / "file";
    fs::create_directories(empty);
    std::ofstream(file) << "x";
    struct Case {
        std::string args;
        int status;
        std::vector<std::string> says;
    };
    const Case cases[] = {
        {"--play Classic:100000 --frames 3000", 2, {"Classic has", "levels, not 100000"}},
        {"--play NoSuchList:1 --frames 3000", 2, {"no level list named NoSuchList"}},
        {"--resources '" + (dir.path() / "absent").string() + "'", 2, {"absent: no such folder"}},
        {"--resources '" + file.string() + "'", 2, {"not a folder"}},
        {"--resources '" + empty.string() + "'", 2, {"lack what the game needs", "Huds/MenuHud"}},
        {"--frames -1", 2, {"--frames"}},
        {"--script '" + empty.string() + "'", 1, {"not a regular file"}},
        {"--script /dev/zero", 1, {"not a regular file"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.args);
        GameRun run = RunGame(data, c.args);
        EXPECT_EQ(run.status, c.status) << run.output;
        for (const std::string& text : c.says) EXPECT_NE(run.output.find(text), std::string::npos) << run.output;
        EXPECT_EQ(run.output.find("see the debug log"), std::string::npos) << run.output;
    }
}

TEST(DataFolderLock, ASecondGameOnTheFolderSaysSoAndExitsWithItsOwnStatus) {
    testsupport::TempDir dir("crossword-lock");
    // Another process holds the folder: a child takes the lock and waits.
    int fd[2];
    ASSERT_EQ(pipe(fd), 0);
    std::fflush(nullptr);
    pid_t holder = fork();
    ASSERT_GE(holder, 0);
    if (holder == 0) {
        std::unique_ptr<platform::DataFolderLock> lock;
        std::string message;
        char ok = platform::DataFolderLock::Acquire(dir.path(), lock, message) == platform::DataFolderLock::Result::Acquired;
        if (write(fd[1], &ok, 1) != 1) _exit(1);
        pause();
        _exit(0);
    }
    char ok = 0;
    ASSERT_EQ(read(fd[0], &ok, 1), 1);
    ASSERT_EQ(ok, 1);

    std::unique_ptr<platform::DataFolderLock> lock;
    std::string message;
    EXPECT_EQ(platform::DataFolderLock::Acquire(dir.path(), lock, message),
              platform::DataFolderLock::Result::HeldByOther);
    EXPECT_NE(message.find("already running"), std::string::npos) << message;
    EXPECT_NE(message.find(std::to_string(holder)), std::string::npos) << message;

    GameRun second = RunGame(dir.path(), "--frames 5");
    EXPECT_EQ(second.status, 3) << second.output;
    EXPECT_NE(second.output.find("already running with the data folder"), std::string::npos) << second.output;
    // The second game touched nothing of the first one's.
    EXPECT_FALSE(fs::exists(dir.path() / "prefs.sqlite"));

    kill(holder, SIGKILL);
    waitpid(holder, nullptr, 0);
    // The lock goes with the process, however it ended.
    EXPECT_EQ(platform::DataFolderLock::Acquire(dir.path(), lock, message),
              platform::DataFolderLock::Result::Acquired);
    lock.reset();
    GameRun after = RunGame(dir.path(), "--frames 5");
    EXPECT_EQ(after.status, 0) << after.output;
}

TEST(HostileScript, NumbersAreBoundedFilesRegularLinesLimitedAndAByteOrderMarkIsSkipped) {
    platform::Engine engine;
    platform::EngineAutomationHost host(engine);
    struct Case {
        std::string script;
        int status;
        std::string says;
    };
    const Case cases[] = {
        {"wait 1e300\n", 1, "line 1: wait: 1e300 is out of range"},
        {"wait -1e300\n", 1, "out of range"},
        {"clock +1e20\n", 1, "line 1: clock: +1e20 is out of range"},
        {"frames 99999999999\n", 1, "is more than 10000000"},
        {"touch 1e300 0\n", 1, "out of range"},
        {"\xEF\xBB\xBF" "frames 1\n", 0, ""},
        {"\xEF\xBB\xBF# a comment\nframes 1\n", 0, ""},
        {"frames 1\n" + std::string(platform::ScriptDriver::MaxLineBytes + 1, 'x') + "\n", 1, "line 2: longer than"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.script.substr(0, 40));
        platform::ScriptDriver driver(host);
        std::ostringstream err;
        EXPECT_EQ(driver.RunText(c.script, err), c.status) << err.str();
        EXPECT_NE(err.str().find(c.says), std::string::npos) << err.str();
    }
    testsupport::TempDir dir("crossword-script");
    const fs::path big = dir.path() / "big.script";
    {
        std::ofstream out(big);
        std::string line(1000, '#');
        for (std::size_t n = 0; n <= platform::ScriptDriver::MaxScriptBytes / 1000; ++n) out << line << "\n";
    }
    for (const auto& [path, says] : std::vector<std::pair<std::string, std::string>>{
             {dir.path().string(), "not a regular file"},
             {"/dev/zero", "not a regular file"},
             {(dir.path() / "absent").string(), "no such file"},
             {big.string(), "is larger than"}}) {
        SCOPED_TRACE(path);
        platform::ScriptDriver driver(host);
        std::ostringstream err;
        EXPECT_EQ(driver.RunFile(path, err), 1);
        EXPECT_NE(err.str().find(says), std::string::npos) << err.str();
    }
}

}  // namespace

namespace {

TEST(HostileStorage, AStoreThatCannotKeepProgressIsSaidOnStderrAndOnTheMainMenu) {
    testsupport::TempDir dir("crossword-storage");
    // A folder where the store's file should be: nothing can be kept.
    fs::create_directories(dir.path() / "prefs.sqlite" / "inner");
    const fs::path script = dir.path() / "notice.script";
    const fs::path shot = fs::path(CROSSWORD_BINARY_DIR) / "screenshots" / "menus" / "storage-notice.png";
    fs::create_directories(shot.parent_path());
    std::ofstream(script) << "wait 4\nexpect-state CategoryState\nexpect-text StorageNotice "
                             "\"Прогресс не сохраняется: файл данных недоступен\"\nscreenshot "
                          << shot.string() << "\n";
    GameRun run = RunGame(dir.path(), "--script '" + script.string() + "'");
    EXPECT_EQ(run.status, 0) << run.output;
    EXPECT_NE(run.output.find("kept in memory for this run only"), std::string::npos) << run.output;
    // A store that keeps progress shows no notice.
    testsupport::TempDir fine("crossword-storage");
    std::ofstream(script) << "wait 4\nexpect-state CategoryState\nexpect-hidden StorageNotice\n";
    GameRun normal = RunGame(fine.path(), "--script '" + script.string() + "'");
    EXPECT_NE(normal.status, 0);  // expect-hidden fails when nothing matches: there is no notice
    EXPECT_NE(normal.output.find("expect-hidden StorageNotice"), std::string::npos) << normal.output;
}

}  // namespace

namespace {

// The level tool warns about clues, words and levels beyond sane sizes, and still reads them.
TEST(HostileLevels, TheLevelToolWarnsAboutSizesNoCrosswordNeeds) {
    auto level = std::make_shared<game::LevelData>("Огромный");
    level->CategoryName = "Classic";
    auto word = std::make_shared<game::WordData>(std::string());
    word->Number = 1;
    word->Description.assign(600 * 2, 'x');
    for (int i = 0; i < 50; ++i) {
        auto cell = std::make_shared<game::CellWithLetter>(u'А', platform::Vec2Int{i, 0});
        cell->AcrossWordData = word.get();
        if (i == 0) cell->Number = 1;
        level->CellsWithLetter.push_back(cell);
        word->Cells.push_back(cell);
        word->Word += "А";
    }
    level->Words.push_back(word);
    testsupport::TempDir dir("crossword-levels");
    const fs::path file = dir.path() / "HugeLevelData.bytes";
    const std::vector<std::uint8_t> bytes = game::LevelListWriter::Write({level});
    std::ofstream(file, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()),
                                                static_cast<std::streamsize>(bytes.size()));
    const std::string command = "'" + (fs::path(CROSSWORD_BINARY_DIR) / "bin" / "crossword-levels").string() +
                                "' info '" + file.string() + "' 2>&1 >/dev/null";
    std::string output;
    FILE* pipe = ::popen(command.c_str(), "r");
    ASSERT_NE(pipe, nullptr);
    char buffer[4096];
    std::size_t n;
    while ((n = std::fread(buffer, 1, sizeof buffer, pipe)) > 0) output.append(buffer, n);
    const int status = ::pclose(pipe);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << output;
    EXPECT_NE(output.find("level 1 (Огромный): word 1 has 50 letters (more than 40)"), std::string::npos) << output;
    EXPECT_NE(output.find("the clue of word 1 has 1200 characters (more than 500)"), std::string::npos) << output;
}

}  // namespace

namespace {

TEST(HostileScript, AMessageNamesTheDebugLogOnlyWhenOneIsWritten) {
    platform::Engine engine;
    platform::EngineAutomationHost host(engine);
    platform::ScriptDriver driver(host);
    testsupport::TempDir dir("crossword-nolog");
    platform::Resources resources(std::vector<fs::path>{dir.path()});
    engine.Services().Assets = &resources;
    std::ostringstream err;
    EXPECT_EQ(driver.RunText("open-layout Huds/NoSuchLayout\n", err), 1);
    engine.Services().Assets = nullptr;
    // No log file is written here: the message does not send anyone looking for one.
    EXPECT_NE(err.str().find("no such layout"), std::string::npos) << err.str();
    EXPECT_EQ(err.str().find("debug log"), std::string::npos) << err.str();
    EXPECT_EQ(err.str().find("(see"), std::string::npos) << err.str();
}

}  // namespace

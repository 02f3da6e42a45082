#include <gtest/gtest.h>

#include <string>

#include "PreviewTestSupport.h"
#include "game/ScreenRect/ScreenRectExample.h"

using namespace previews_test;

namespace {

constexpr int kSide = 256;  // TargetRect of the tool screen, in pixels of the headless frame

int Alpha(const platform::Bitmap& b, int x, int y) { return static_cast<int>(b.Pixel(x, y) & 0xff); }

// Dark (letter-coloured) opaque pixels in a square around a point.
int DarkPixels(const platform::Bitmap& b, int cx, int cy, int half) {
    int n = 0;
    for (int y = cy - half; y <= cy + half; ++y)
        for (int x = cx - half; x <= cx + half; ++x) {
            const std::uint32_t p = b.Pixel(x, y);
            if ((p & 0xff) > 200 && (p >> 24) < 90 && ((p >> 16) & 0xff) < 90) ++n;
        }
    return n;
}

}  // namespace

// A small list, written as the packaged lists are: one picture per level, named after the
// level, of the capture's size, with the grid laid out and transparent around it; the folder
// is made when missing; progress and the two log lines.
TEST(PreviewTool, WritesOnePicturePerLevel) {
    TempDir tmp;
    WriteList(tmp.path() / "levels", "Tiny",
              {
                  // One open cell: it fills the container and shows its letter.
                  Level("Один", {{0, 0, true, "Ж"}}, {{0, 0}}),
                  // An L: the top row (Y = 0) and the left column, the lower right corner empty.
                  Level("Угол 2", {{0, 0, true, "КОТЫ"}, {0, 0, false, "КРАН"}}),
                  // Three closed cells in a row: no letters drawn.
                  Level("Ряд", {{0, 0, true, "ДОМ"}}),
              });
    const fs::path out = tmp.path() / "fresh" / "ScreenShotRect" / "Screen";
    ToolRun run(tmp.path(), tmp.path() / "levels", out);

    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(Tree(out), (std::set<std::string>{"Один.png", "Угол 2.png", "Ряд.png"}));
    EXPECT_NE(run.out.find("level 1 of 3: Один"), std::string::npos) << run.out;
    EXPECT_NE(run.out.find("level 3 of 3: Ряд"), std::string::npos) << run.out;
    EXPECT_EQ(CountLines(run.log, "256 256"), 3u) << run.log;
    EXPECT_EQ(CountLines(run.log, "Success!"), 1u);

    auto one = ReadPng(out / "Один.png");
    auto corner = ReadPng(out / "Угол 2.png");
    auto row = ReadPng(out / "Ряд.png");
    ASSERT_TRUE(one && corner && row);
    for (const platform::Bitmap* b : {&*one, &*corner, &*row}) {
        EXPECT_EQ(b->width, kSide);
        EXPECT_EQ(b->height, kSide);
        // The matte behind the cells is gone: the margins are clear, not black or white.
        EXPECT_EQ(b->Pixel(1, 1), 0u);
        EXPECT_EQ(b->Pixel(kSide - 2, kSide - 2), 0u);
    }

    // The single cell covers the middle and shows its letter there.
    EXPECT_EQ(Alpha(*one, 128, 60), 255);
    EXPECT_GT(DarkPixels(*one, 128, 128, 40), 50);

    // 4 x 4 cells of 60 in the 240 container: cell (X, Y) is centred at (38 + 60X, 38 - 60Y).
    EXPECT_EQ(Alpha(*corner, 38, 38), 255);    // (0, 0), top left
    EXPECT_EQ(Alpha(*corner, 218, 38), 255);   // (3, 0), top right
    EXPECT_EQ(Alpha(*corner, 38, 218), 255);   // (0, -3), bottom left
    EXPECT_EQ(Alpha(*corner, 218, 218), 0);    // no cell at (3, -3)
    EXPECT_EQ(Alpha(*corner, 128, 128), 0);    // nor inside the L

    // Three cells of 80 centred on the middle row; nothing above or below them.
    EXPECT_EQ(Alpha(*row, 48, 128), 255);
    EXPECT_EQ(Alpha(*row, 128, 128), 255);
    EXPECT_EQ(Alpha(*row, 208, 128), 255);
    EXPECT_EQ(Alpha(*row, 128, 40), 0);
    EXPECT_EQ(Alpha(*row, 128, 216), 0);
    EXPECT_EQ(DarkPixels(*row, 128, 128, 30), 0) << "closed cells show no letter";
}

// Level names become file names: those that could reach outside the output folder, or that the
// level library could not find again, get no picture and a message naming them; the others
// are written and the run ends with status 2 instead of "Success!".
TEST(PreviewTool, RefusesLevelNamesThatAreNotSafeFileNames) {
    TempDir tmp;
    const std::vector<std::string> unsafe = {
        "../Побег", "..", ".", "", "a/b", "назад\\вверх", "таб\tуляция", std::string("nul\0byte", 8),
        ".скрытый", std::string(300, 'x'), "next\xC2\x85line",
    };
    std::vector<std::shared_ptr<game::LevelData>> levels = {Level("Хороший 1", {{0, 0, true, "ДОМ"}})};
    for (const std::string& name : unsafe) levels.push_back(Level(name, {{0, 0, true, "КОТ"}}));
    levels.push_back(Level("Хороший 2", {{0, 0, true, "ЛЕС"}}));
    WriteList(tmp.path() / "levels", "Tiny", levels);
    const fs::path area = tmp.path() / "area";
    fs::create_directories(area);
    ToolRun run(tmp.path(), tmp.path() / "levels", area / "out");

    EXPECT_EQ(run.status, 2) << run.err;
    // Nothing beside the folder, nothing in it but the two pictures (no temporary files).
    EXPECT_EQ(Tree(area), (std::set<std::string>{"out", "out/Хороший 1.png", "out/Хороший 2.png"}));
    EXPECT_NE(run.err.find("\"../Побег\""), std::string::npos) << run.err;
    EXPECT_NE(run.err.find("path separator"), std::string::npos);
    EXPECT_NE(run.err.find("\"таб\\u{0009}уляция\": the name holds a control character (U+0009)"),
              std::string::npos);
    EXPECT_NE(run.err.find(std::to_string(unsafe.size()) + " level names refused"), std::string::npos);
    EXPECT_EQ(run.log.find("Success!"), std::string::npos);
}

TEST(PreviewTool, FileNameCheck) {
    struct Case {
        std::string name;
        bool safe;
    };
    const Case cases[] = {
        {"Кроссворд 1", true},
        {"Ёлка — 3", true},
        {"Дом.", true},                       // "Дом..png" is still the picture "Дом."
        {"a..b", true},
        {"...", false},                       // hidden
        {std::string(251, 'z'), true},        // 255 bytes with ".png"
        {std::string(252, 'z'), false},
        {"", false},
        {"..", false},
        {"x/..", false},
        {"C:\\x", false},
        {"bell\x07", false},
        {"del\x7F", false},
        {"bad\xD0", false},                   // a truncated two-byte letter
        {"over\xC0\xAF", false},              // an overlong '/'
    };
    for (const Case& c : cases)
        EXPECT_EQ(!game::ScreenRectExample::CheckFileName(c.name).has_value(), c.safe) << '"' << c.name << '"';
}

// A write that fails ends the run with an error naming the file; what was written stays and
// nothing after it is attempted.
TEST(PreviewTool, FailedWriteEndsTheRun) {
    TempDir tmp;
    WriteList(tmp.path() / "levels", "Tiny",
              {Level("A1", {{0, 0, true, "ДОМ"}}), Level("A2", {{0, 0, true, "КОТ"}}),
               Level("A3", {{0, 0, true, "ЛЕС"}})});
    const fs::path out = tmp.path() / "out";
    fs::create_directories(out / "A2.png");  // a folder where the second picture should go
    ToolRun run(tmp.path(), tmp.path() / "levels", out);

    EXPECT_EQ(run.status, 1);
    EXPECT_NE(run.err.find("A2.png"), std::string::npos) << run.err;
    EXPECT_EQ(Tree(out), (std::set<std::string>{"A1.png", "A2.png"}));
    EXPECT_TRUE(fs::is_directory(out / "A2.png"));
    auto first = ReadPng(out / "A1.png");
    ASSERT_TRUE(first);
    EXPECT_EQ(first->width, kSide);
    EXPECT_EQ(run.log.find("Success!"), std::string::npos);
}

TEST(PreviewTool, OutputFolderThatCannotBeMadeIsAnError) {
    TempDir tmp;
    WriteList(tmp.path() / "levels", "Tiny", {Level("A1", {{0, 0, true, "ДОМ"}})});
    std::ofstream(tmp.path() / "file") << "not a folder";
    ToolRun run(tmp.path(), tmp.path() / "levels", tmp.path() / "file" / "out");

    EXPECT_EQ(run.status, 1);
    EXPECT_NE(run.err.find("cannot make the output folder"), std::string::npos) << run.err;
    EXPECT_EQ(run.log.find("Success!"), std::string::npos);
}

TEST(PreviewTool, MissingListIsAnError) {
    TempDir tmp;
    fs::create_directories(tmp.path() / "levels");
    ToolRun run(tmp.path(), tmp.path() / "levels", tmp.path() / "out");

    EXPECT_EQ(run.status, 1);
    EXPECT_NE(run.err.find("\"Tiny\" has no level file"), std::string::npos) << run.err;
    EXPECT_FALSE(fs::exists(tmp.path() / "out"));
}

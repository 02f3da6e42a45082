#pragma once
// Shared by the preview tool tests: temporary folders, small level lists written with the
// level-list writer, and an in-process run of the tool with its output kept.
#include <unistd.h>

#include <atomic>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "game/Data/StaticData/LevelData.h"
#include "game/Data/StaticData/Nrbf/LevelListWriter.h"
#include "game/Tools/ScreenRectTool.h"
#include "platform/io/TextServices.h"
#include "platform/render/Bitmap.h"

namespace previews_test {

namespace fs = std::filesystem;

class TempDir {
public:
    TempDir() {
        static std::atomic<int> counter{0};
        _path = fs::temp_directory_path() /
                ("crossword-previews-" + std::to_string(::getpid()) + "-" + std::to_string(counter++));
        fs::remove_all(_path);
        fs::create_directories(_path);
    }
    ~TempDir() {
        std::error_code ec;
        fs::remove_all(_path, ec);
    }
    const fs::path& path() const { return _path; }

private:
    fs::path _path;
};

// A word laid into a level: across runs to growing X, down to falling Y (the board's
// convention: rows go down as Y falls from 0).
struct WordAt {
    int x, y;
    bool across;
    std::string answer;  // UTF-8
};

// A level of the given words, cells shared where words cross; cells at the listed positions
// are open.
inline std::shared_ptr<game::LevelData> Level(std::string name, const std::vector<WordAt>& words,
                                              const std::set<std::pair<int, int>>& open = {}) {
    auto level = std::make_shared<game::LevelData>(std::move(name));
    level->CategoryName = "Tiny";
    std::map<std::pair<int, int>, std::shared_ptr<game::CellWithLetter>> byPos;
    int number = 0;
    for (const WordAt& w : words) {
        auto word = std::make_shared<game::WordData>(w.answer);
        word->Description = "clue";
        word->Number = ++number;
        const std::u16string letters = platform::TextServices::ToUtf16(w.answer);
        for (std::size_t i = 0; i < letters.size(); ++i) {
            const int x = w.across ? w.x + static_cast<int>(i) : w.x;
            const int y = w.across ? w.y : w.y - static_cast<int>(i);
            auto& cell = byPos[{x, y}];
            if (!cell) {
                cell = std::make_shared<game::CellWithLetter>(letters[i], platform::Vec2Int{x, y});
                cell->IsOpen = open.count({x, y}) != 0;
                level->CellsWithLetter.push_back(cell);
            }
            (w.across ? cell->AcrossWordData : cell->DownWordData) = word.get();
            word->Cells.push_back(cell);
        }
        level->Words.push_back(word);
    }
    return level;
}

// <dir>/<list>LevelData.bytes
inline void WriteList(const fs::path& dir, const std::string& list,
                      const std::vector<std::shared_ptr<game::LevelData>>& levels) {
    fs::create_directories(dir);
    const std::vector<std::uint8_t> bytes = game::LevelListWriter::Write(levels);
    std::ofstream f(dir / (list + "LevelData.bytes"), std::ios::binary);
    f.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

inline std::string ReadText(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

inline std::optional<platform::Bitmap> ReadPng(const fs::path& file) {
    const std::string bytes = ReadText(file);
    return platform::DecodeImage(std::vector<std::uint8_t>(bytes.begin(), bytes.end()));
}

// Every path below dir, relative to it ("out", "out/A.png").
inline std::set<std::string> Tree(const fs::path& dir) {
    std::set<std::string> out;
    for (const auto& e : fs::recursive_directory_iterator(dir)) out.insert(fs::relative(e.path(), dir).string());
    return out;
}

// Lines of text equal to line.
inline std::size_t CountLines(const std::string& text, const std::string& line) {
    std::size_t n = 0;
    std::istringstream in(text);
    for (std::string l; std::getline(in, l);) n += l == line;
    return n;
}

// One run of the tool on the list "Tiny" read from levelsDir, with the packaged layout, font
// and art; the data folder is <root>/data.
struct ToolRun {
    int status = -1;
    std::string out, err, log;

    ToolRun(const fs::path& root, const fs::path& levelsDir, const fs::path& outDir) {
        game::ScreenRectTool::Options o;
        o.list = "Tiny";
        o.levels = levelsDir;
        o.out = outDir;
        o.dataDir = root / "data";
        std::ostringstream so, se;
        status = game::ScreenRectTool::Run(o, so, se);
        out = so.str();
        err = se.str();
        log = ReadText(root / "data" / "debug.log");
    }
};

}  // namespace previews_test

// `info FILE [--json]`: what a level list holds.
#include <algorithm>
#include <cstdio>
#include <iostream>

#include "app/crossword-levels/LevelsJson.h"
#include "app/crossword-levels/LevelsTool.h"

namespace levels_tool {
namespace {

using namespace game;

const char* Direction(const WordData& word) {
    if (word.Cells.empty()) return "-";
    if (word.Cells.front()->AcrossWordData == &word) return "across";
    if (word.Cells.front()->DownWordData == &word) return "down";
    return "?";
}

void PrintText(const std::vector<std::shared_ptr<LevelData>>& levels) {
    std::printf("%zu level%s\n", levels.size(), levels.size() == 1 ? "" : "s");
    for (std::size_t l = 0; l < levels.size(); ++l) {
        const LevelData& level = *levels[l];
        std::printf("\nlevel %zu: %s [%s], %zu cells, %zu words\n", l + 1, level.LevelName.c_str(),
                    level.CategoryName.c_str(), level.CellsWithLetter.size(), level.Words.size());
        std::vector<const WordData*> words;
        for (const auto& w : level.Words) words.push_back(w.get());
        std::stable_sort(words.begin(), words.end(), [](const WordData* a, const WordData* b) { return *a < *b; });
        for (const WordData* w : words) {
            std::string start = "-";
            if (!w->Cells.empty()) {
                auto p = w->Cells.front()->Position();
                start = "(" + std::to_string(p.x) + ", " + std::to_string(p.y) + ")";
            }
            std::printf("  %3d %-6s %-10s %s | %s\n", w->Number, Direction(*w), start.c_str(), w->Word.c_str(),
                        w->Description.c_str());
        }
    }
}

const LevelsCommand kInfo([](CLI::App& tool) {
    struct Options {
        std::string file;
        bool json = false;
    };
    auto options = std::make_shared<Options>();
    CLI::App* info = tool.add_subcommand("info", "Print the levels of a level list");
    info->add_option("FILE", options->file, "Level list (MS-NRBF)")->required();
    info->add_flag("--json", options->json, "Print the levels as JSON (the form `convert` reads)");
    info->callback([options] {
        LevelList levels = LoadLevelList(options->file);
        if (options->json) {
            std::cout << LevelsToJson(*levels).dump(2, ' ', false, nlohmann::ordered_json::error_handler_t::replace)
                      << "\n";
        } else {
            PrintText(*levels);
        }
    });
});

}  // namespace
}  // namespace levels_tool

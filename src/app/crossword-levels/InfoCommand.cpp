// `info FILE [--json]`: what a level list holds.
// `info [FILE...] --stats`: how fresh each list's answers are and how its difficulty runs (every
// shipped list when no file is named).
#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <iostream>

#include "game/LevelGen/LibraryBuilder.h"
#include "game/LevelGen/LibraryStats.h"

#include "app/crossword-levels/LevelsJson.h"
#include "app/crossword-levels/LevelsTool.h"
#include "game/Infrastructure/Services/StaticData/ThemeStrings.h"
#include <map>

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

std::string Percent(double share) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%.1f%%", 100.0 * share);
    return buf;
}

// The list a level file holds: "Classic" for .../ClassicLevelData.bytes.
std::string ListOfFile(const std::string& file) {
    std::string stem = std::filesystem::path(file).filename().string();
    const std::string suffix = "LevelData.bytes";
    if (stem.size() > suffix.size() && stem.ends_with(suffix)) return stem.substr(0, stem.size() - suffix.size());
    return stem;
}

void PrintStats(const std::vector<std::string>& files, const std::string& banks) {
    using namespace game::LevelGen;
    std::map<std::string, ClueIndex> indexes;
    auto indexOf = [&](const std::string& bank) -> const ClueIndex& {
        auto it = indexes.find(bank);
        if (it != indexes.end()) return it->second;
        ClueIndex index;
        index.Add(WordBank::LoadNamed(banks, bank));
        return indexes.emplace(bank, std::move(index)).first->second;
    };
    std::map<std::string, LevelList> loaded;
    for (const auto& file : files) loaded[ListOfFile(file)] = LoadLevelList(file);
    bool first = true;
    for (const auto& file : files) {
        const std::string list = ListOfFile(file);
        const auto& levels = *loaded[list];
        // A list's bank: its levels' category decides, the file name when it is empty.
        const std::string category = levels.empty() ? list : levels.front()->CategoryName;
        const auto stats = ListStats::Of(category, levels, indexOf(LibraryBuilder::BankOf(category)));
        if (!first) std::printf("\n");
        first = false;
        std::printf("%s: %d levels, %d answer slots, %d distinct answers\n", category.c_str(), stats.Levels,
                    stats.Slots, stats.Distinct);
        std::printf("  repeats of an earlier level's answer: %d (%s)", stats.Repeats, Percent(stats.RepeatShare).c_str());
        if (stats.Repeats > 0)
            std::printf(", nearest %d levels apart, %d with a clue given before", stats.MinRepeatGap,
                        stats.SameClueRepeats);
        std::printf("\n  levels where a clue names another answer: %d; clues not in the bank: %d; clues other "
                    "than a definition: %s\n",
                    stats.NamingLevels, stats.UnknownClues,
                    Percent(stats.Slots ? double(stats.StyledSlots) / stats.Slots : 0).c_str());
        if (category == "Figured" && loaded.count("Classic"))
            std::printf("  slots whose answer the classic list has too: %s\n",
                        Percent(SharedShare(*loaded["Classic"], levels)).c_str());
        if (game::ThemeStrings::IsTheme(category)) {
            std::printf("  slots with a theme word (not an everyday word of General): %s\n",
                        Percent(ThemeShare(levels, indexOf("General"))).c_str());
            std::printf("  slots whose answer General holds at all: %s\n",
                        Percent(GeneralShare(levels, indexOf("General"))).c_str());
        }
        std::printf("  %-9s %6s %9s %8s %10s\n", "levels", "slots", "mean len", "10+ let", "difficulty");
        auto row = [](const std::string& label, const ListStats::Span& s) {
            std::printf("  %-9s %6d %9.2f %8s %10.2f\n", label.c_str(), s.Slots, s.MeanLength, Percent(s.LongShare).c_str(),
                        s.MeanDifficulty);
        };
        for (const auto& b : stats.Blocks) row(std::to_string(b.FirstLevel) + "-" + std::to_string(b.LastLevel), b);
        row("1st 5th", stats.FirstFifth);
        row("last 5th", stats.LastFifth);
        row("all", stats.All);
    }
}

const LevelsCommand kInfo([](CLI::App& tool) {
    struct Options {
        std::vector<std::string> files;
        bool json = false;
        bool stats = false;
        std::string banks = "content/banks";
        std::string resources = "resources";
    };
    auto options = std::make_shared<Options>();
    CLI::App* info = tool.add_subcommand("info", "Print the levels of a level list");
    info->add_option("FILE", options->files, "Level list (MS-NRBF); with --stats, any number of them");
    info->add_flag("--json", options->json, "Print the levels as JSON (the form `convert` reads)");
    info->add_flag("--stats", options->stats,
                   "Print per list the repeat share and, per ten levels, mean answer length, share of answers "
                   "of 10+ letters and mean clue difficulty");
    info->add_option("--banks", options->banks, "Word banks the difficulties come from (with --stats)")
        ->capture_default_str();
    info->add_option("--resources", options->resources, "Where the lists are when no FILE is named (with --stats)")
        ->capture_default_str();
    info->callback([options] {
        if (options->stats) {
            auto files = options->files;
            if (files.empty())
                for (const auto& list : game::LevelGen::LibraryBuilder::ListNames()) {
                    const auto file = std::filesystem::path(options->resources) / (list + "LevelData.bytes");
                    if (std::filesystem::exists(file)) files.push_back(file.string());
                }
            if (files.empty()) throw ToolError(kBadInput, "info --stats: no level list in " + options->resources);
            PrintStats(files, options->banks);
            return;
        }
        if (options->files.size() != 1) throw ToolError(kBadInput, "info: name one level list");
        LevelList levels = LoadLevelList(options->files.front());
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

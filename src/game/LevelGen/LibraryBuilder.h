#pragma once
#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "game/Data/StaticData/LevelData.h"
#include "game/LevelGen/FigureMask.h"
#include "game/LevelGen/LayoutGenerator.h"

namespace game::LevelGen {

// Builds or extends the packaged level library: for every list, the level file
// <out>/<List>LevelData.bytes and the count file <out>/CrosswordData/<List>/count/count.txt.
//
// Shipped levels never change: progress is keyed by level name and answer text. A list that
// already exists is read back, its levels are kept as they are, and only the missing ones up
// to the target count are laid out and appended. Every new level is a function of the seed,
// its list and index, the word bank and the levels before it (which words and clues they use,
// which names are taken; for the figured list also the classic list), so rebuilding from
// scratch and extending step by step give the same library.
//
// Freshness: within a list an answer comes back only after 25 levels, always with a clue it
// has not had in the list, and repeats stay under 10% of the list's answer slots; no clue of
// a level names another answer of it; the figured list takes no answer the classic list has
// (unless half a level's attempts find no layout without), a theme keeps the everyday words
// of General under a fifth of its slots.
class LibraryBuilder {
public:
    struct Options {
        std::filesystem::path Banks;    // content/banks (with exceptions/ beside the banks)
        std::filesystem::path Figures;  // content/figures
        std::filesystem::path Out;      // resources/
        int ClassicCount = 300;
        int FiguredCount = 60;
        int ThemeCount = 20;
        std::vector<std::string> Only;  // list names to build; empty = every list
        std::uint64_t Seed = 1;
        // A figured level is the layout that fills most of its figure among this many that
        // keep the rules.
        int FigureCandidates = 4;
        std::function<void(const std::string&)> Log;  // progress lines; may be empty
        // Lists are written level by level with an index (as the game ships them, so that it
        // reads each level on first use); false writes them whole.
        bool Indexed = true;
    };

    // Figures of one list after the build.
    struct ListReport {
        std::string Name;
        int Kept = 0;
        int Added = 0;
        double Seconds = 0;   // layout time of the added levels
        int Attempts = 0;     // layouts tried for the added levels
        std::vector<LayoutFigures> Levels;  // every level of the list, kept and added
        std::vector<double> Fills;          // figured list: filled share of each added figure
    };

    // False with a reason in error when a bank or a figure is missing or unusable, an existing
    // level file does not decode (it is never overwritten then), a level cannot be laid out,
    // or a file cannot be written.
    static bool Build(const Options& options, std::vector<ListReport>& reports, std::string& error);

    // The layout request for a level of a list (figure: the figured list's figure for it, else
    // null), with the level's sizes drawn from seed. Cost is left empty.
    static LayoutRequest RequestFor(const std::string& listName, const FigureMask* figure, std::uint64_t seed);

    // Figures of a level of the model (bounding box of its cell positions).
    static LayoutFigures FiguresOf(const LevelData& level);

    // Display name of a list's levels ("Кроссворд"; a theme's caption on the thematic screen,
    // "Космос"); empty for Figured (its levels take their figure's title) and unknown lists.
    static std::string TitleOf(const std::string& listName);
    // A level's name from its title and number: "Космос 3", "Биология I — 3".
    static std::string LevelName(const std::string& title, int number);

    // Where a level stands on its list's difficulty curve: every list starts with short,
    // common words and plain clues and rises to longer, rarer words and harder clues.
    struct Curve {
        double Position = 0;    // 0 at the first level, 1 from the end of the planned list on
        double Difficulty = 0;  // the clue difficulty (1..5) the level aims at
        int MaxLength = 12;     // longest answer the level takes
        double LengthAim = 6;   // the answer length its slots are best at
    };
    // Whether an answer of General is kept for the figured list (a fixed fifth of the bank,
    // chosen by the answer's text): the classic list never takes it, so the two collections
    // share few answers.
    static bool KeptForFigures(const std::string& answer);
    static Curve CurveAt(const std::string& listName, int index);
    // The bank a list takes its words from ("General" for Classic and Figured).
    static std::string BankOf(const std::string& listName);
    // Every list of the library: Classic, Figured, then the themes in menu order.
    static std::vector<std::string> ListNames();
};

}  // namespace game::LevelGen

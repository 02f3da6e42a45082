#pragma once
#include <cstdint>
#include <optional>
#include <vector>

#include "game/LevelGen/CrosswordGrid.h"
#include "game/LevelGen/WordBank.h"

namespace game::LevelGen {

// What a layout should be and how hard to look for it.
struct LayoutRequest {
    enum class Goal {
        Density,  // as many letters per bounding-box cell as possible (classic, themes)
        Fill,     // as many of the allowed cells filled as possible (figures)
    };
    int Width = 13;
    int Height = 13;
    std::vector<bool> Allowed;  // row-major Width * Height; empty = the whole rectangle
    int MinWords = 10;
    int MaxWords = 18;
    Goal Aim = Goal::Density;
    int Restarts = 12;       // greedy constructions from scratch
    int Improvements = 400;  // remove-and-refill rounds on the best layout found
    // Per entry of the word list: cost of choosing it (how often the list already uses it);
    // empty = no cost. Entries with a negative cost are never chosen.
    std::vector<double> Cost;
    // How much the average cost of a layout's words weighs against its density or fill.
    double CostWeight = 0.03;
    // Per entry: choosing it would repeat an answer of an earlier level (empty = none does).
    // A slot that only repeated answers fit is worth RepeatSlotPenalty less to the greedy
    // choice, so the construction goes where fresh words fit.
    std::vector<bool> Repeat;
    double RepeatSlotPenalty = 3.0;
    // Longest answer the layout may take (3..12), and how much each letter of a slot is worth
    // to the greedy choice against the crossings it makes.
    int MaxAnswerLength = 12;
    double LengthWeight = 0.9;
    // The answer length a slot is best at, and what each letter away from it costs the slot
    // in the greedy choice (0 = no preference).
    double LengthAim = 0;
    double LengthAimWeight = 0;
    // Weight of the pull towards a lattice: across words on every other row, down words on
    // every other column, on the rows and columns that cover most allowed cells. A solid
    // figure is filled best that way; freeform layouts need no pull (0).
    double LatticeBias = 0;
};

// Figures of a finished layout.
struct LayoutFigures {
    int Words = 0;
    int Letters = 0;
    int Crossings = 0;      // cells shared by an across and a down word
    int BoxWidth = 0;       // bounding box of the letters
    int BoxHeight = 0;
    double Density = 0;     // letters per bounding-box cell
    double CrossingsPerWord = 0;  // crossing cells counted once for each of their two words
    double Fill = 0;        // letters per allowed cell

    static LayoutFigures Of(const CrosswordGrid& grid);
};

// Lays out crosswords from a word list: randomized greedy construction (each step takes a
// place that crosses as many words as it can), then rounds that pull a few words out and
// fill the hole again, keeping the best layout by the request's goal. The same list,
// request and seed always give the same layout.
class LayoutGenerator {
public:
    explicit LayoutGenerator(const std::vector<BankEntry>& entries);

    // The best layout found with at least MinWords words; none when there is none, or when
    // the request is malformed (a side outside 1..CrosswordGrid::MaxSide, Allowed or Cost of
    // the wrong size).
    std::optional<CrosswordGrid> Generate(const LayoutRequest& request, std::uint64_t seed) const;

    // The score the search maximizes (higher is better); exposed for tests and the tool.
    static double Score(const CrosswordGrid& grid, const LayoutRequest& request);

private:
    struct LengthIndex {
        std::vector<int> Entries;   // entries of this length
        int Blocks = 0;             // 64-bit words per bitset
        // Bits[(pos * Alphabet::Size + letter) * Blocks + b]: entries with letter at pos.
        std::vector<std::uint64_t> Bits;
    };
    class Search;

    const std::vector<BankEntry>& _entries;
    std::vector<std::vector<std::uint8_t>> _letters;
    std::vector<LengthIndex> _byLength;  // index = length
};

}  // namespace game::LevelGen

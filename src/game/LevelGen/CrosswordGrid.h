#pragma once
#include <array>
#include <cstdint>
#include <vector>

namespace game::LevelGen {

enum class Direction : std::uint8_t { Across, Down };

// A word laid on the grid. Col grows to the right, Row grows downward; an across word runs
// along its row, a down word along its column.
struct PlacedWord {
    int Entry = -1;  // index into the word list the layout was made from
    int Col = 0;
    int Row = 0;
    Direction Dir = Direction::Across;
};

// The letter grid of a crossword under construction, at most MaxSide cells a side, with the
// set of cells letters may take (a rectangle or a figure).
//
// The grid only ever holds valid crosswords: CanPlace accepts a word only where it keeps
// every rule (every run of two or more letters along a row or a column is a whole word,
// a word crosses at least one other once the grid has words, crossings agree on the
// letter), and removing a word never breaks those rules, though it may disconnect the rest.
class CrosswordGrid {
public:
    static constexpr int MaxSide = 16;
    static constexpr std::uint8_t Empty = 0xFF;
    static constexpr std::int16_t NoWord = -1;

    CrosswordGrid(int width, int height);  // every cell allowed
    // allowed[row * width + col]; size width * height.
    CrosswordGrid(int width, int height, const std::vector<bool>& allowed);

    int Width() const { return _width; }
    int Height() const { return _height; }
    bool Inside(int c, int r) const { return c >= 0 && r >= 0 && c < _width && r < _height; }
    bool Allowed(int c, int r) const { return Inside(c, r) && _allowed[Index(c, r)]; }
    // Empty for an empty cell or a position outside the grid.
    std::uint8_t At(int c, int r) const { return Inside(c, r) ? _letter[Index(c, r)] : Empty; }
    std::int16_t WordAt(int c, int r, Direction d) const {
        return d == Direction::Across ? _across[Index(c, r)] : _down[Index(c, r)];
    }
    const std::vector<PlacedWord>& Words() const { return _words; }
    int LetterCount() const { return _letterCount; }
    int CrossingCount() const { return _crossingCount; }
    int AllowedCount() const { return _allowedCount; }

    // Whether letters fit at (c, r) in direction d; crossings receives the number of cells
    // shared with words already on the grid.
    bool CanPlace(const std::vector<std::uint8_t>& letters, int c, int r, Direction d,
                  int* crossings = nullptr) const;
    // Lays the word; the caller has checked CanPlace.
    void Place(const PlacedWord& word, const std::vector<std::uint8_t>& letters);
    // Lays the words again without the one at index.
    void Remove(std::size_t index, const std::vector<std::vector<std::uint8_t>>& lettersOf);

    // Bounding box of the letters: min col, min row, max col, max row; all -1 when empty.
    std::array<int, 4> Bounds() const;
    // Whether the words form one connected crossword (an empty grid counts as connected).
    bool Connected() const;
    // The words (by index) of the largest connected group.
    std::vector<std::size_t> LargestGroup() const;

private:
    int Index(int c, int r) const { return r * _width + c; }

    int _width;
    int _height;
    int _letterCount = 0;
    int _crossingCount = 0;
    int _allowedCount = 0;
    std::array<std::uint8_t, MaxSide * MaxSide> _letter{};
    std::array<std::int16_t, MaxSide * MaxSide> _across{};
    std::array<std::int16_t, MaxSide * MaxSide> _down{};
    std::array<bool, MaxSide * MaxSide> _allowed{};
    std::vector<PlacedWord> _words;
    std::vector<int> _lengths;
};

}  // namespace game::LevelGen

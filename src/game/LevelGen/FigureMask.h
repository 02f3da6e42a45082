#pragma once
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace game::LevelGen {

// A figure the letter cells of a crossword draw, read from a text drawing:
//
//   title: Сердце
//   .##...##.
//   #########
//   .#######.
//   ...
//
// "key: value" lines come first: "title" (required) is the name shown in level names, and
// "order" (a number, default 1000) places the figure in the figured list's rotation;
// then the drawing, one line per row from the top, '#' for a cell of the figure and '.' for
// a cell outside it. Rows may differ in length (missing cells are outside). Empty lines and
// lines starting with ';' are ignored.
class FigureMask {
public:
    std::string Key;    // file stem, e.g. "heart"
    std::string Title;  // e.g. "Сердце"
    int Order = 1000;
    int Width = 0;
    int Height = 0;
    std::vector<bool> Cells;  // row-major, top row first

    bool At(int col, int row) const {
        return col >= 0 && row >= 0 && col < Width && row < Height && Cells[row * Width + col];
    }
    int CellCount() const;

    // None with a reason in error for a drawing that breaks the format, has no title, no
    // cells, or is wider or taller than maxSide.
    static std::optional<FigureMask> Parse(std::string key, std::string_view text, int maxSide,
                                           std::string& error);
    static std::optional<FigureMask> Load(const std::filesystem::path& file, int maxSide, std::string& error);
    // Every *.txt drawing of a folder, ordered by Order, then by file name. Drawings that do not parse are
    // skipped with one line each in errors.
    static std::vector<FigureMask> LoadAll(const std::filesystem::path& folder, int maxSide,
                                           std::vector<std::string>& errors);
};

}  // namespace game::LevelGen

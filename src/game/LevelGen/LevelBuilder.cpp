#include "game/LevelGen/LevelBuilder.h"

#include <algorithm>
#include <map>

#include "game/LevelGen/Alphabet.h"

namespace game::LevelGen {

std::shared_ptr<LevelData> LevelBuilder::Build(const CrosswordGrid& grid, const std::vector<BankEntry>& entries,
                                               std::string levelName, std::string categoryName,
                                               const std::vector<std::string>& clues) {
    auto level = std::make_shared<LevelData>(std::move(levelName));
    level->CategoryName = std::move(categoryName);
    const auto bounds = grid.Bounds();
    const auto& placed = grid.Words();

    // Reading order of the starting cells gives the numbers.
    std::map<std::pair<int, int>, int> numberAt;  // (row, col) -> number
    for (const auto& w : placed) numberAt.emplace(std::make_pair(w.Row, w.Col), 0);
    int next = 1;
    for (auto& [cell, number] : numberAt) number = next++;

    std::vector<std::size_t> order(placed.size());
    for (std::size_t i = 0; i < order.size(); ++i) order[i] = i;
    std::stable_sort(order.begin(), order.end(), [&](std::size_t a, std::size_t b) {
        const int na = numberAt.at({placed[a].Row, placed[a].Col});
        const int nb = numberAt.at({placed[b].Row, placed[b].Col});
        if (na != nb) return na < nb;
        return placed[a].Dir == Direction::Across && placed[b].Dir == Direction::Down;
    });

    std::map<std::pair<int, int>, std::shared_ptr<CellWithLetter>> cells;  // (col, row)
    for (std::size_t i : order) {
        const auto& w = placed[i];
        const auto& entry = entries[static_cast<std::size_t>(w.Entry)];
        auto word = std::make_shared<WordData>(entry.Answer);
        word->Description = i < clues.size() ? clues[i] : entry.Clue;
        word->Number = numberAt.at({w.Row, w.Col});
        const int dc = w.Dir == Direction::Across ? 1 : 0;
        const int dr = 1 - dc;
        for (std::size_t k = 0; k < entry.Letters.size(); ++k) {
            const int col = w.Col + dc * static_cast<int>(k);
            const int row = w.Row + dr * static_cast<int>(k);
            auto& cell = cells[{col, row}];
            if (!cell) {
                cell = std::make_shared<CellWithLetter>(
                    Alphabet::ToChar16(entry.Letters[k]),
                    platform::Vec2Int{col - bounds[0], -(row - bounds[1])});
                auto start = numberAt.find({row, col});
                cell->Number = start == numberAt.end() ? 0 : start->second;
                level->CellsWithLetter.push_back(cell);
            }
            (w.Dir == Direction::Across ? cell->AcrossWordData : cell->DownWordData) = word.get();
            word->Cells.push_back(cell);
        }
        level->Words.push_back(std::move(word));
    }
    return level;
}

}  // namespace game::LevelGen

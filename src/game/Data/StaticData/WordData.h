#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <type_traits>
#include <vector>

#include "game/Data/StaticData/CellWithLetter.h"
#include "game/Data/StaticData/ModelFields.h"

namespace game {

// One word of a level with its clue. Identity is the answer text: two WordData with the same
// Word are equal even if they are different objects of one level. Ordering is by Number.
class WordData {
public:
    std::string Word;         // UTF-8
    std::string Description;  // UTF-8; may hold parenthesised numbers the clue panel strips
    // Reading order, first letter first. Shared with the level's CellsWithLetter.
    std::vector<std::shared_ptr<CellWithLetter>> Cells;
    std::int32_t Number = 0;

    WordData() = default;
    explicit WordData(std::string word) : Word(std::move(word)) {}

    // The stored fields, in stored order (see ModelFields.h).
    static constexpr auto ModelFields() {
        using namespace model;
        return std::make_tuple(Declare<Kind::Text>("Word", &WordData::Word),
                               Declare<Kind::Text>("Description", &WordData::Description),
                               Declare<Kind::CellList>("Cells", &WordData::Cells),
                               Declare<Kind::Int32>("Number", &WordData::Number));
    }

    // Ordinal comparison of Word; false for nullptr.
    bool Equals(const WordData* other) const { return other != nullptr && other->Word == Word; }
    // Any object that is not a word is never equal to one.
    template <typename T>
        requires(!std::is_base_of_v<WordData, T>)
    bool Equals(const T*) const {
        return false;
    }

    // -1, 0 or 1 as this Number is less than, equal to or greater than other's; 0 for nullptr.
    int CompareTo(const WordData* other) const {
        if (other == nullptr) return 0;
        return Number < other->Number ? -1 : (Number > other->Number ? 1 : 0);
    }
    // Ordering against something that is not a word is 0.
    template <typename T>
        requires(!std::is_base_of_v<WordData, T>)
    int CompareTo(const T*) const {
        return 0;
    }

    friend bool operator==(const WordData& a, const WordData& b) { return a.Word == b.Word; }
    // For std::sort and friends: by Number; words with equal numbers keep no fixed order.
    friend bool operator<(const WordData& a, const WordData& b) { return a.Number < b.Number; }
};

}  // namespace game

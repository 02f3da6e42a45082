#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "game/Data/StaticData/LevelData.h"

namespace game {

// Writes a list of levels as an MS-NRBF stream laid out as the .NET binary formatter lays
// out a List<LevelData>: one library record, class records with member types on the first
// object of each class and class-by-id records after, every shared object (cells, words,
// repeated strings) written once and referred to by id, lists as _items/_size/_version with
// the null tail of a doubling capacity.
//
// Identity is kept as it is in memory: a cell that is in the level's list and in its words
// is written once, and so is a word named by its cells. Throws std::invalid_argument for what
// the format cannot hold or a reader would refuse: a null item in a list, a cell letter that
// is a lone UTF-16 surrogate.
class LevelListWriter {
public:
    struct Options {
        // Type names are "<NamespaceRoot>.Data.StaticData.<Class>" in library AssemblyName.
        std::string NamespaceRoot = "Puzzles";
        std::string AssemblyName = "CrosswordGame";
        // Level by level, with an index after the stream (see LevelIndex.h), so that a loader
        // can read the list's names alone and each level when it is first used. Throws
        // std::invalid_argument for an object that two levels share.
        bool Indexed = false;
    };

    static std::vector<std::uint8_t> Write(const std::vector<std::shared_ptr<LevelData>>& levels,
                                           const Options& options);
    static std::vector<std::uint8_t> Write(const std::vector<std::shared_ptr<LevelData>>& levels) {
        return Write(levels, Options{});
    }
};

}  // namespace game

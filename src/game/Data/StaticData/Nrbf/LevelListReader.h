#pragma once
#include <cstdint>
#include <span>
#include <string>

#include "game/Data/StaticData/LevelData.h"

namespace game {

// Decodes an MS-NRBF stream whose root object is a generic list of LevelData.
//
// The reader is a safe one: it builds only LevelData, WordData, CellWithLetter, CustomVector2
// and generic lists of them (matched by the endings of their type names, namespace root and
// assembly ignored) and refuses a stream that names any other type. Every length and count
// is bounded by the bytes that remain, nesting is bounded, and any malformed, truncated or
// hostile stream yields an empty LevelList, never a crash, a hang or an unbounded allocation.
//
// Object identity survives: a cell shared by a level's list and its words, or a word shared
// by the level's list and its cells, is one object after decoding. Every call builds fresh
// objects. Items of a list beyond its _size are dropped.
class LevelListReader {
public:
    // On failure returns an empty list and writes one line to platform::Log saying why.
    static LevelList Read(std::span<const std::uint8_t> bytes);
    // On failure returns an empty list and puts the reason in error; logs nothing.
    static LevelList TryRead(std::span<const std::uint8_t> bytes, std::string& error);
    // One level of an indexed level file (LevelIndex.h): records are that level's records, id
    // its object id. Fresh objects on every call; none, with the reason in error, when the
    // records are not one well-formed level of the model.
    static std::shared_ptr<LevelData> TryReadLevel(std::span<const std::uint8_t> records, std::int32_t id,
                                                   std::string& error);
};

}  // namespace game

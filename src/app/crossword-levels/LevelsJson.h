#pragma once
// The tool's JSON form of a level list (what `info --json` prints and `convert` reads):
// {"levels":[{"LevelName","CategoryName",
//             "cells":[{"x","y","letter","number","open"}],
//             "words":[{"Word","Description","Number","across","cells":[indices into cells]}]}]}
// A word's cell index is the position of that very cell object in the level's cell list, or
// -1 when the object is not in it.
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

#include "game/Data/StaticData/LevelData.h"

namespace levels_tool {

nlohmann::ordered_json LevelsToJson(const std::vector<std::shared_ptr<game::LevelData>>& levels);

// Levels of a JSON value of the form above, with cells shared between the level's list and
// its words, and each cell's AcrossWordData or DownWordData set to the words through it.
// Throws std::invalid_argument naming the first problem (a missing member, a letter that is
// not one UTF-16 code unit, a cell index out of range, ...).
std::vector<std::shared_ptr<game::LevelData>> LevelsFromJson(const nlohmann::ordered_json& json);

// The letter as UTF-8, and one UTF-8 character as a letter (nullopt unless it is exactly one
// character of the Basic Multilingual Plane).
std::string LetterToUtf8(char16_t letter);
std::optional<char16_t> LetterFromUtf8(const std::string& text);

}  // namespace levels_tool

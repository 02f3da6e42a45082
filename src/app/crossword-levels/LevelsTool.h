#pragma once
// Shared pieces of the crossword-levels tool. Each subcommand lives in a source file of its
// own and registers itself with a static LevelsCommand, so a new subcommand is a new file.
#include <CLI/CLI.hpp>
#include <cstdint>
#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

#include "game/Data/StaticData/LevelData.h"

namespace levels_tool {

// Exit status for an input that is not a level list (or not a valid level JSON file).
constexpr int kBadInput = 2;

// Thrown by a subcommand; main prints the message as one line on stderr and exits with code.
struct ToolError : std::runtime_error {
    int code;
    ToolError(int exitCode, const std::string& message) : std::runtime_error(message), code(exitCode) {}
};

// Adds one subcommand (with its options and callback) to the tool.
using CommandSetup = std::function<void(CLI::App& tool)>;

struct LevelsCommand {
    explicit LevelsCommand(CommandSetup setup);
};

// The registered subcommands, in registration order.
std::vector<CommandSetup>& Commands();

// --indexed and --whole of a command that writes a level list. Lists are written indexed (level
// by level with an index, so that the game reads each level on first use, as it ships them)
// unless --whole is given; --indexed says the default out loud.
void AddLayoutFlags(CLI::App& command, bool& indexed, bool& whole);

std::vector<std::uint8_t> ReadFileBytes(const std::string& path);
// Writes through a temporary file beside path and renames it over path, so a failed write
// never leaves a half-written file.
void WriteFileBytes(const std::string& path, const std::vector<std::uint8_t>& bytes);

// The level list in path; a ToolError(kBadInput) saying why when it is not one. Sizes beyond
// the sane ones below are warned about on stderr (the list is still read).
game::LevelList LoadLevelList(const std::string& path);

// Sizes no real crossword needs, which make the game slow to open a level: lists from outside
// may hold them all the same.
constexpr std::size_t kSaneClueCharacters = 500;
constexpr std::size_t kSaneWordLetters = 40;
constexpr std::size_t kSaneLevelCells = 2000;
// One "warning: SOURCE: ..." line on stderr for each clue, word and level beyond them; the
// number of lines written.
int WarnAboutSizes(const std::vector<std::shared_ptr<game::LevelData>>& levels, const std::string& source);

}  // namespace levels_tool

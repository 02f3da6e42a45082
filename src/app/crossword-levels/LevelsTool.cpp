#include "app/crossword-levels/LevelsTool.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>

#include "game/Data/StaticData/Nrbf/LevelListReader.h"
#include "platform/ui/ITextEngine.h"

namespace levels_tool {

std::vector<CommandSetup>& Commands() {
    static std::vector<CommandSetup> commands;
    return commands;
}

LevelsCommand::LevelsCommand(CommandSetup setup) { Commands().push_back(std::move(setup)); }

void AddLayoutFlags(CLI::App& command, bool& indexed, bool& whole) {
    indexed = true;
    whole = false;
    CLI::Option* byLevel = command.add_flag(
        "--indexed", indexed,
        "Write the list level by level with an index, so that the game reads each level on first use (the default)");
    command.add_flag("--whole", whole, "Write the list whole, without the index of its levels")->excludes(byLevel);
}

std::vector<std::uint8_t> ReadFileBytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) throw ToolError(kBadInput, path + ": cannot open: " + std::strerror(errno));
    std::vector<std::uint8_t> bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    if (in.bad()) throw ToolError(kBadInput, path + ": read error");
    return bytes;
}

void WriteFileBytes(const std::string& path, const std::vector<std::uint8_t>& bytes) {
    namespace fs = std::filesystem;
    fs::path target(path);
    fs::path temp = target;
    temp += ".tmp";
    {
        std::ofstream out(temp, std::ios::binary | std::ios::trunc);
        if (!out) throw ToolError(1, temp.string() + ": cannot create: " + std::strerror(errno));
        out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
        out.flush();
        if (!out) {
            std::error_code ignored;
            fs::remove(temp, ignored);
            throw ToolError(1, temp.string() + ": write error");
        }
    }
    std::error_code ec;
    fs::rename(temp, target, ec);
    if (ec) {
        std::error_code ignored;
        fs::remove(temp, ignored);
        throw ToolError(1, path + ": " + ec.message());
    }
}

game::LevelList LoadLevelList(const std::string& path) {
    std::vector<std::uint8_t> bytes = ReadFileBytes(path);
    std::string why;
    game::LevelList list = game::LevelListReader::TryRead(bytes, why);
    if (!list) throw ToolError(kBadInput, path + ": not a level list: " + why);
    WarnAboutSizes(*list, path);
    return list;
}

int WarnAboutSizes(const std::vector<std::shared_ptr<game::LevelData>>& levels, const std::string& source) {
    int warned = 0;
    auto warn = [&](std::size_t index, const game::LevelData& level, const std::string& what) {
        std::fprintf(stderr, "warning: %s: level %zu (%s): %s\n", source.c_str(), index + 1, level.LevelName.c_str(),
                     what.c_str());
        ++warned;
    };
    for (std::size_t l = 0; l < levels.size(); ++l) {
        if (!levels[l]) continue;
        const game::LevelData& level = *levels[l];
        if (level.CellsWithLetter.size() > kSaneLevelCells)
            warn(l, level, std::to_string(level.CellsWithLetter.size()) + " cells (more than " +
                               std::to_string(kSaneLevelCells) + ")");
        for (const auto& word : level.Words) {
            if (!word) continue;
            const std::size_t letters = static_cast<std::size_t>(platform::CountCodePoints(word->Word));
            const std::size_t clue = static_cast<std::size_t>(platform::CountCodePoints(word->Description));
            const std::string name = "word " + std::to_string(word->Number);
            if (letters > kSaneWordLetters)
                warn(l, level, name + " has " + std::to_string(letters) + " letters (more than " +
                                   std::to_string(kSaneWordLetters) + ")");
            if (clue > kSaneClueCharacters)
                warn(l, level, "the clue of " + name + " has " + std::to_string(clue) + " characters (more than " +
                                   std::to_string(kSaneClueCharacters) + ")");
        }
    }
    return warned;
}

}  // namespace levels_tool

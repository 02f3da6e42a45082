// `repeat IN OUT --levels N`: a list of N levels made of the levels of IN over and over, each
// under a name of its own ("<prefix> 1", "<prefix> 2", ...): long lists for trying the menus at
// scale.
#include <memory>
#include <string>

#include "app/crossword-levels/LevelsTool.h"
#include "game/Data/StaticData/Nrbf/LevelListReader.h"
#include "game/Data/StaticData/Nrbf/LevelListWriter.h"

namespace levels_tool {
namespace {

const LevelsCommand kRepeat([](CLI::App& tool) {
    struct Options {
        std::string in, out, prefix = "Уровень", category;
        int levels = 1000;
        bool indexed = true, whole = false;
    };
    auto options = std::make_shared<Options>();
    CLI::App* repeat = tool.add_subcommand("repeat", "Write a long level list made of the levels of another, renamed");
    repeat->add_option("IN", options->in, "Level list whose levels are repeated")->required();
    repeat->add_option("OUT", options->out, "Level list file to write")->required();
    repeat->add_option("--levels", options->levels, "Levels of the new list")->check(CLI::Range(1, 1000000))
        ->capture_default_str();
    repeat->add_option("--prefix", options->prefix, "Level names: the prefix, a space and the number from 1")
        ->capture_default_str();
    repeat->add_option("--category", options->category, "Category of every level (default: kept)");
    AddLayoutFlags(*repeat, options->indexed, options->whole);
    repeat->callback([options] {
        std::vector<std::uint8_t> bytes = ReadFileBytes(options->in);
        game::LevelList source = LoadLevelList(options->in);
        if (source->empty()) throw ToolError(kBadInput, options->in + ": the list has no levels");
        std::vector<std::shared_ptr<game::LevelData>> out;
        out.reserve(static_cast<std::size_t>(options->levels));
        while (static_cast<int>(out.size()) < options->levels) {
            // Each round decodes the list afresh, so that no two levels share cells or words.
            game::LevelList round = game::LevelListReader::Read(bytes);
            for (auto& level : *round) {
                if (static_cast<int>(out.size()) == options->levels) break;
                level->LevelName = options->prefix + " " + std::to_string(out.size() + 1);
                if (!options->category.empty()) level->CategoryName = options->category;
                out.push_back(level);
            }
        }
        game::LevelListWriter::Options written;
        written.Indexed = !options->whole;
        WriteFileBytes(options->out, game::LevelListWriter::Write(out, written));
    });
});

}  // namespace
}  // namespace levels_tool

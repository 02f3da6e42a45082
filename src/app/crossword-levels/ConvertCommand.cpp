// `convert IN.json OUT`: writes the level list of a JSON file of the `info --json` form.
#include <fstream>
#include <iterator>

#include "app/crossword-levels/LevelsJson.h"
#include "app/crossword-levels/LevelsTool.h"
#include "game/Data/StaticData/Nrbf/LevelListWriter.h"

namespace levels_tool {
namespace {

const LevelsCommand kConvert([](CLI::App& tool) {
    struct Options {
        std::string in, out;
        game::LevelListWriter::Options names;
    };
    auto options = std::make_shared<Options>();
    CLI::App* convert = tool.add_subcommand("convert", "Write the level list (MS-NRBF) of a levels JSON file");
    convert->add_option("IN", options->in, "Levels JSON, as `info --json` prints it")->required();
    convert->add_option("OUT", options->out, "Level list file to write")->required();
    convert->add_option("--namespace", options->names.NamespaceRoot, "Namespace root of the written type names")
        ->capture_default_str();
    convert->add_option("--assembly", options->names.AssemblyName, "Assembly name of the written type names")
        ->capture_default_str();
    convert->add_flag("--indexed", options->names.Indexed,
                      "Write the list level by level with an index, so that the game reads each level on first use");
    convert->callback([options] {
        std::vector<std::uint8_t> text = ReadFileBytes(options->in);
        auto json = nlohmann::ordered_json::parse(text.begin(), text.end(), nullptr, /*allow_exceptions=*/false);
        if (json.is_discarded()) throw ToolError(kBadInput, options->in + ": not JSON");
        std::vector<std::uint8_t> bytes;
        try {
            auto levels = LevelsFromJson(json);
            WarnAboutSizes(levels, options->in);
            bytes = game::LevelListWriter::Write(levels, options->names);
        } catch (const std::invalid_argument& e) {
            throw ToolError(kBadInput, options->in + ": " + e.what());
        }
        WriteFileBytes(options->out, bytes);
    });
});

}  // namespace
}  // namespace levels_tool

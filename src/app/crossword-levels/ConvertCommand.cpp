// `convert IN OUT`: writes the level list of a JSON file of the `info --json` form, or writes a
// level list again (whole or, with --indexed, level by level with an index).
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
        bool whole = false;
    };
    auto options = std::make_shared<Options>();
    CLI::App* convert = tool.add_subcommand("convert", "Write the level list (MS-NRBF) of a levels JSON file or of a level list");
    convert->add_option("IN", options->in, "Levels JSON, as `info --json` prints it, or a level list")->required();
    convert->add_option("OUT", options->out, "Level list file to write")->required();
    convert->add_option("--namespace", options->names.NamespaceRoot, "Namespace root of the written type names")
        ->capture_default_str();
    convert->add_option("--assembly", options->names.AssemblyName, "Assembly name of the written type names")
        ->capture_default_str();
    AddLayoutFlags(*convert, options->names.Indexed, options->whole);
    convert->callback([options] {
        std::vector<std::uint8_t> text = ReadFileBytes(options->in);
        // A level list starts with the stream's header record (a zero byte); JSON text never does.
        const bool list = !text.empty() && text[0] == 0;
        nlohmann::ordered_json json;
        if (!list) {
            json = nlohmann::ordered_json::parse(text.begin(), text.end(), nullptr, /*allow_exceptions=*/false);
            if (json.is_discarded()) throw ToolError(kBadInput, options->in + ": not JSON");
        }
        std::vector<std::uint8_t> bytes;
        try {
            auto levels = list ? *LoadLevelList(options->in) : LevelsFromJson(json);
            WarnAboutSizes(levels, options->in);
            options->names.Indexed = !options->whole;
            bytes = game::LevelListWriter::Write(levels, options->names);
        } catch (const std::invalid_argument& e) {
            throw ToolError(kBadInput, options->in + ": " + e.what());
        }
        WriteFileBytes(options->out, bytes);
    });
});

}  // namespace
}  // namespace levels_tool

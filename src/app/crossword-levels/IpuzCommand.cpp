// `export FILE --ipuz OUTDIR` and `import OUT FILE.ipuz...`: level lists to and from .ipuz.
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "app/crossword-levels/LevelsTool.h"
#include "game/Data/StaticData/Nrbf/LevelListWriter.h"
#include "game/LevelGen/Ipuz.h"
#include "game/LevelGen/LevelRules.h"

namespace levels_tool {
namespace {

namespace fs = std::filesystem;
using game::LevelGen::Ipuz;
using game::LevelGen::LevelRules;

// An .ipuz file larger than this is no crossword the game could hold.
constexpr std::uintmax_t kMaxIpuzBytes = 4u << 20;

// "Classic" of ".../ClassicLevelData.bytes"; the file's stem otherwise.
std::string ListName(const std::string& path) {
    std::string stem = fs::path(path).stem().string();
    const std::string suffix = "LevelData";
    if (stem.size() > suffix.size() && stem.ends_with(suffix)) stem.resize(stem.size() - suffix.size());
    return stem.empty() ? "levels" : stem;
}

const LevelsCommand kExport([](CLI::App& tool) {
    struct Options {
        std::string in, outDir;
    };
    auto options = std::make_shared<Options>();
    CLI::App* cmd = tool.add_subcommand("export", "Write each level of a level list as an .ipuz file");
    cmd->add_option("FILE", options->in, "Level list (MS-NRBF)")->required();
    cmd->add_option("--ipuz", options->outDir, "Folder for the .ipuz files (created when missing)")->required();
    cmd->callback([options] {
        auto levels = LoadLevelList(options->in);
        std::error_code ec;
        fs::create_directories(options->outDir, ec);
        if (!fs::is_directory(options->outDir)) throw ToolError(1, options->outDir + ": cannot make the folder");
        const std::string list = ListName(options->in);
        char number[24];
        for (std::size_t i = 0; i < levels->size(); ++i) {
            std::snprintf(number, sizeof number, "%03zu", i + 1);
            const std::string text = Ipuz::ToText(Ipuz::Export(*(*levels)[i]));
            WriteFileBytes((fs::path(options->outDir) / (list + "-" + number + ".ipuz")).string(),
                           std::vector<std::uint8_t>(text.begin(), text.end()));
        }
        std::printf("%zu levels of %s written to %s\n", levels->size(), list.c_str(), options->outDir.c_str());
    });
});

const LevelsCommand kImport([](CLI::App& tool) {
    struct Options {
        std::string out, category;
        std::vector<std::string> files;
        game::LevelListWriter::Options names;
        bool whole = false;
    };
    auto options = std::make_shared<Options>();
    CLI::App* cmd = tool.add_subcommand("import", "Make a level list from .ipuz crossword files");
    cmd->add_option("OUT", options->out, "Level list file to write")->required();
    cmd->add_option("FILES", options->files, ".ipuz files, one level each")->required();
    cmd->add_option("--category", options->category,
                    "Collection of the levels (default: as each file says, else the list's name from OUT)");
    AddLayoutFlags(*cmd, options->names.Indexed, options->whole);
    cmd->callback([options] {
        options->names.Indexed = !options->whole;
        std::vector<std::shared_ptr<game::LevelData>> levels;
        int refused = 0, faulty = 0;
        for (const auto& file : options->files) {
            std::error_code ec;
            const auto size = fs::file_size(file, ec);
            if (ec || !fs::is_regular_file(file)) {
                std::fprintf(stderr, "crossword-levels: %s: not a readable file, skipped\n", file.c_str());
                ++refused;
                continue;
            }
            if (size > kMaxIpuzBytes) {
                std::fprintf(stderr, "crossword-levels: %s: larger than 4 MB, no crossword the game holds; skipped\n",
                             file.c_str());
                ++refused;
                continue;
            }
            const auto bytes = ReadFileBytes(file);
            std::string error;
            auto level = Ipuz::Import(std::string(bytes.begin(), bytes.end()), fs::path(file).stem().string(),
                                      options->category, error);
            if (!level) {
                std::fprintf(stderr, "crossword-levels: %s: %s; skipped\n", file.c_str(), error.c_str());
                ++refused;
                continue;
            }
            if (level->CategoryName.empty()) level->CategoryName = ListName(options->out);
            const auto faults = LevelRules::Faults(*level, {});
            if (!faults.empty()) ++faulty;
            for (const auto& fault : faults)
                std::fprintf(stderr, "crossword-levels: %s (%s) breaks a level rule: %s\n", file.c_str(),
                             level->LevelName.c_str(), fault.c_str());
            levels.push_back(std::move(level));
        }
        if (levels.empty()) throw ToolError(kBadInput, "no level could be converted; " + options->out + " not written");
        WriteFileBytes(options->out, game::LevelListWriter::Write(levels, options->names));
        std::printf("%zu levels written to %s; %d files refused; %d levels break a level rule\n", levels.size(),
                    options->out.c_str(), refused, faulty);
        if (refused || faulty) throw ToolError(kBadInput, "some files were refused or break a rule (see above)");
    });
});

}  // namespace
}  // namespace levels_tool

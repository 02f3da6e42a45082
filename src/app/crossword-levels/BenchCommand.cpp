// `bench FILE [--repeat N]`: median time to decode a level list.
#include <algorithm>
#include <chrono>
#include <cstdio>

#include "app/crossword-levels/LevelsTool.h"
#include "game/Data/StaticData/Nrbf/LevelListReader.h"

namespace levels_tool {
namespace {

const LevelsCommand kBench([](CLI::App& tool) {
    struct Options {
        std::string file;
        int repeat = 20;
    };
    auto options = std::make_shared<Options>();
    CLI::App* bench = tool.add_subcommand("bench", "Print the median milliseconds per decode of a level list");
    bench->add_option("FILE", options->file, "Level list (MS-NRBF)")->required();
    bench->add_option("--repeat", options->repeat, "Number of decodes")->check(CLI::Range(1, 100000))
        ->capture_default_str();
    bench->callback([options] {
        std::vector<std::uint8_t> bytes = ReadFileBytes(options->file);
        LoadLevelList(options->file);  // refuses a file that is not a level list
        std::vector<double> ms;
        std::size_t levels = 0;
        for (int i = 0; i < options->repeat; ++i) {
            auto start = std::chrono::steady_clock::now();
            std::string why;
            game::LevelList list = game::LevelListReader::TryRead(bytes, why);
            levels = list ? list->size() : 0;
            list.reset();  // freeing the list is part of replacing it
            ms.push_back(std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count());
        }
        std::nth_element(ms.begin(), ms.begin() + static_cast<std::ptrdiff_t>(ms.size() / 2), ms.end());
        std::printf("%.3f ms median per decode (%d decodes, %zu levels, %zu bytes)\n", ms[ms.size() / 2],
                    options->repeat, levels, bytes.size());
    });
});

}  // namespace
}  // namespace levels_tool

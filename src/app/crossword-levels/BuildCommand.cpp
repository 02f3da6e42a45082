// `build`: lays out the missing levels of the packaged level library from the word banks and
// the figure drawings, appends them to the level lists, writes the count files and prints the
// layout figures of the whole library.
#include <algorithm>
#include <cstdio>
#include <iostream>
#include <memory>

#include "app/crossword-levels/LevelsTool.h"
#include "game/LevelGen/LibraryBuilder.h"

namespace levels_tool {
namespace {

struct BuildArgs {
    std::string Banks = "content/banks";
    std::string Figures = "content/figures";
    std::string Out = "resources";
    int Classic = 300;
    int Figured = 60;
    int Theme = 20;
    std::vector<std::string> Lists;
    std::uint64_t Seed = 1;
    bool Quiet = false;
    bool Indexed = true, Whole = false;
};

void PrintFigures(const std::vector<game::LevelGen::LibraryBuilder::ListReport>& reports) {
    struct Sum {
        int Levels = 0, Added = 0, Side = 0, Attempts = 0;
        double Density = 0, MinDensity = 1, Crossings = 0, MinCrossings = 1e9, Seconds = 0;
        void Add(const game::LevelGen::LibraryBuilder::ListReport& r) {
            for (const auto& f : r.Levels) {
                ++Levels;
                Density += f.Density;
                MinDensity = std::min(MinDensity, f.Density);
                Crossings += f.CrossingsPerWord;
                MinCrossings = std::min(MinCrossings, f.CrossingsPerWord);
                Side = std::max({Side, f.BoxWidth, f.BoxHeight});
            }
            Added += r.Added;
            Attempts += r.Attempts;
            Seconds += r.Seconds;
        }
        void Print(const std::string& name) const {
            if (Levels == 0) return;
            char density[32], crossings[32];
            std::snprintf(density, sizeof density, "%.3f (%.3f)", Density / Levels, MinDensity);
            std::snprintf(crossings, sizeof crossings, "%.2f (%.2f)", Crossings / Levels, MinCrossings);
            std::printf("%-11s %6d %6d   %-15s   %-13s   %4d", name.c_str(), Levels, Added, density, crossings, Side);
            if (Added > 0)
                std::printf("   %9.1f   %6.2f", 1000.0 * Seconds / Attempts, double(Attempts) / Added);
            std::printf("\n");
        }
    };
    // Density: letters per bounding-box cell; crossings per word: crossing cells counted once
    // for each of their two words; side: the largest side of any level; ms/layout: search time
    // of one layout; layouts/level: layouts searched per added level (a figure keeps the best
    // of several).
    std::printf("\n%-11s %6s %6s   %-15s   %-13s   %4s   %8s   %6s\n", "list", "levels", "added", "density (min)",
                "cross/w (min)", "side", "ms/layout", "layouts/level");
    Sum all, freeform;
    for (const auto& r : reports) {
        Sum one;
        one.Add(r);
        one.Print(r.Name);
        all.Add(r);
        if (r.Name != "Figured") freeform.Add(r);
        if (!r.Fills.empty()) {
            double sum = 0, least = 1;
            for (double f : r.Fills) {
                sum += f;
                least = std::min(least, f);
            }
            std::printf("%-11s figure cells filled by the added levels: %.3f on average, %.3f at least\n", "",
                        sum / r.Fills.size(), least);
        }
    }
    freeform.Print("non-figured");
    all.Print("library");
}

const LevelsCommand kBuild([](CLI::App& tool) {
    auto args = std::make_shared<BuildArgs>();
    CLI::App* cmd = tool.add_subcommand("build", "Lay out the missing levels of the level library and write the lists");
    cmd->add_option("--banks", args->Banks, "Folder of the word banks")->capture_default_str();
    cmd->add_option("--figures", args->Figures, "Folder of the figure drawings")->capture_default_str();
    cmd->add_option("--out", args->Out, "Packaged resources folder to extend")->capture_default_str();
    cmd->add_option("--classic", args->Classic, "Levels the Classic list should have")
        ->check(CLI::Range(0, 10000))
        ->capture_default_str();
    cmd->add_option("--figured", args->Figured, "Levels the Figured list should have")
        ->check(CLI::Range(0, 10000))
        ->capture_default_str();
    cmd->add_option("--theme", args->Theme, "Levels every theme list should have")
        ->check(CLI::Range(0, 10000))
        ->capture_default_str();
    cmd->add_option("--list", args->Lists, "Build only these lists (repeatable)");
    cmd->add_option("--seed", args->Seed, "Seed of the whole library")->capture_default_str();
    cmd->add_flag("--quiet", args->Quiet, "Print only the figures, not every level");
    AddLayoutFlags(*cmd, args->Indexed, args->Whole);
    cmd->callback([args] {
        game::LevelGen::LibraryBuilder::Options options;
        options.Banks = args->Banks;
        options.Figures = args->Figures;
        options.Out = args->Out;
        options.ClassicCount = args->Classic;
        options.FiguredCount = args->Figured;
        options.ThemeCount = args->Theme;
        options.Only = args->Lists;
        options.Seed = args->Seed;
        options.Indexed = !args->Whole;
        if (!args->Quiet) options.Log = [](const std::string& line) { std::cout << line << std::endl; };
        std::vector<game::LevelGen::LibraryBuilder::ListReport> reports;
        std::string error;
        if (!game::LevelGen::LibraryBuilder::Build(options, reports, error)) {
            throw ToolError(1, "build: " + error);
        }
        PrintFigures(reports);
    });
});

}  // namespace
}  // namespace levels_tool

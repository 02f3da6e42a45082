// Time per layout of the level generator, with the requests the library build makes.
#include <benchmark/benchmark.h>

#include <string>

#include "game/LevelGen/FigureMask.h"
#include "game/LevelGen/LayoutGenerator.h"
#include "game/LevelGen/LibraryBuilder.h"
#include "game/LevelGen/WordBank.h"

using namespace game::LevelGen;

namespace {

const std::string kContent = std::string(CROSSWORD_SOURCE_DIR) + "/content";

void LayOut(benchmark::State& state, const std::string& list, const std::string& bankName, const char* figureKey) {
    const WordBank bank = WordBank::LoadNamed(kContent + "/banks", bankName);
    std::optional<FigureMask> figure;
    if (figureKey) {
        std::string error;
        figure = FigureMask::Load(kContent + "/figures/" + figureKey + ".txt", 13, error);
        if (!figure) {
            state.SkipWithError(error.c_str());
            return;
        }
    }
    LayoutGenerator generator(bank.Entries);
    std::uint64_t seed = 1;
    double density = 0, crossings = 0, fill = 0;
    int layouts = 0;
    for (auto _ : state) {
        auto request = LibraryBuilder::RequestFor(list, figure ? &*figure : nullptr, seed);
        auto grid = generator.Generate(request, seed++);
        if (!grid) continue;
        const auto f = LayoutFigures::Of(*grid);
        density += f.Density;
        crossings += f.CrossingsPerWord;
        fill += f.Fill;
        ++layouts;
        benchmark::DoNotOptimize(grid);
    }
    if (layouts > 0) {
        state.counters["density"] = density / layouts;
        state.counters["crossings_per_word"] = crossings / layouts;
        if (figure) state.counters["figure_fill"] = fill / layouts;
    }
}

void BM_ClassicLayout(benchmark::State& state) { LayOut(state, "Classic", "General", nullptr); }
void BM_FiguredLayoutHeart(benchmark::State& state) { LayOut(state, "Figured", "General", "heart"); }
void BM_FiguredLayoutStar(benchmark::State& state) { LayOut(state, "Figured", "General", "star"); }
void BM_ThemeLayoutSpace(benchmark::State& state) { LayOut(state, "Space", "Space", nullptr); }

}  // namespace

BENCHMARK(BM_ClassicLayout)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FiguredLayoutHeart)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FiguredLayoutStar)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ThemeLayoutSpace)->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();

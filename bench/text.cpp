// What the clue panel's text costs with clues of outside level lists at their worst: a 100 KB
// clue and a 5,000-letter word, in the panel's box (600 x 3 lines of 30), measured with the
// game's font. Argument 0 lays out the whole text (what showing a clue once cost), argument 1
// only the lines the box holds, as the label and the renderer now do.
// Run: build/bin/bench_text --benchmark_repetitions=3 --benchmark_report_aggregates_only=true
#include <SDL_ttf.h>
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "platform/render/TtfTextEngine.h"

namespace {

std::shared_ptr<platform::TtfTextEngine> Engine() {
    static std::shared_ptr<platform::TtfTextEngine> engine = [] {
        TTF_Init();
        const std::string fonts = std::string(CROSSWORD_SOURCE_DIR) + "/resources/Fonts/";
        return platform::TtfTextEngine::Create(fonts + "Manrope-SemiBold.ttf", fonts + "Manrope-ExtraBold.ttf");
    }();
    return engine;
}

std::string Clue(int kind) {
    std::string text;
    if (kind == 0) {
        while (text.size() < 100 * 1024) text += "слово подсказки ";
    } else {
        for (int i = 0; i < 5000; ++i) text += "Щ";
    }
    return text;
}

void BM_ClueText(benchmark::State& state) {
    auto engine = Engine();
    if (!engine) {
        state.SkipWithError("no font");
        return;
    }
    const std::string text = Clue(static_cast<int>(state.range(0)));
    const bool bounded = state.range(1) != 0;
    const float width = 600, height = 3 * engine->LineHeight(30, false);
    for (auto _ : state) {
        if (bounded) {
            benchmark::DoNotOptimize(engine->Fits(text, 30, false, width, height, true));
            benchmark::DoNotOptimize(engine->Layout(text, 30, false, width, true, 3));
        } else {
            benchmark::DoNotOptimize(engine->PreferredHeight(text, 30, false, width, true));
            benchmark::DoNotOptimize(engine->Layout(text, 30, false, width, true));
        }
    }
}
BENCHMARK(BM_ClueText)->ArgNames({"word", "bounded"})->Args({0, 0})->Args({0, 1})->Args({1, 0})->Args({1, 1})
    ->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();

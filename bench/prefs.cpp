// One preference write of a 100 KB string (the size of a large player record), committed before
// the call returns. Argument 0: the default durability (survives a crash or kill -9);
// argument 1: also synced to the disk at every commit (survives a power cut).
// Run: build/bin/bench_prefs --benchmark_repetitions=5 --benchmark_report_aggregates_only=true
// (the median is the figure that counts). BENCH_PREFS_DIR picks the folder (default: the
// temporary folder).
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "platform/io/PreferenceStore.h"

namespace fs = std::filesystem;

namespace {

fs::path BenchDir() {
    const char* env = std::getenv("BENCH_PREFS_DIR");
    fs::path base = env && *env ? fs::path(env) : fs::temp_directory_path();
    fs::path dir = base / ("crossword-bench-prefs-" + std::to_string(::getpid()));
    fs::remove_all(dir);
    fs::create_directories(dir);
    return dir;
}

void BM_PreferenceWrite100KB(benchmark::State& state) {
    fs::path dir = BenchDir();
    {
        platform::PreferenceStore prefs(dir, state.range(0) ? platform::PreferenceDurability::PowerLoss
                                                            : platform::PreferenceDurability::ProcessCrash);
        std::string record(100 * 1024, 'x');
        std::size_t i = 0;
        for (auto _ : state) {
            record[i++ % record.size()] ^= 1;  // a different value each time, as a real save is
            if (!prefs.SetString("UserProgress", record)) state.SkipWithError("write failed");
        }
        state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(record.size()));
    }
    fs::remove_all(dir);
}
BENCHMARK(BM_PreferenceWrite100KB)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

void BM_PreferenceReadInt(benchmark::State& state) {
    fs::path dir = BenchDir();
    {
        platform::PreferenceStore prefs(dir);
        prefs.SetInt("timeInApp", 1500);
        for (auto _ : state) benchmark::DoNotOptimize(prefs.GetInt("timeInApp"));
    }
    fs::remove_all(dir);
}
BENCHMARK(BM_PreferenceReadInt)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();

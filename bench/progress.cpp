// Player-record persistence: UserProgressService::Save() with 300 level records stored, and
// opening a theme of 40 levels (one level-record save, i.e. one whole-record write, per level).
// BM_ThemeOpen<First|Repeat>/N: the thematic screen's open of a theme of N levels
// (ThematicController::LoadCategory, the record work alone), on a player record that holds
// nothing else; First opens the theme once, Repeat opens it again with nothing changed.
// BM_ThemeFirst<Records|Save|StoreText>/N: a first open's parts (see there).
//
// Every write goes to a real preference store (SQLite, WAL, one transaction per write) in a
// fresh folder under $CROSSWORD_BENCH_DATA_DIR (default: the system temp folder), so the
// figures include the store's commit and the file system's sync.
//
// Record profiles (300 records each): "unlocked" (levels opened, nothing solved), "mixed"
// (100 solved with 12 words, 50 half-solved with 4 words, 150 opened), "solved" (all 300
// solved with 12 words). Words have 6 letters and a clue of about 40 Cyrillic letters.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include <unistd.h>

#include "game/Data/StaticData/LevelData.h"
#include "game/Data/UserProgress/LevelProgressData.h"
#include "game/Infrastructure/Services/StaticData/IStaticDataService.h"
#include "tests/support/OneListLibrary.h"
#include "game/Menu/ThematicController.h"
#include "game/Infrastructure/Services/UserProgress/UserProgressService.h"
#include "platform/core/Log.h"
#include "platform/io/PreferenceStore.h"

using namespace game;

namespace {

std::filesystem::path FreshDataDir() {
    static int counter = 0;
    const char* base = std::getenv("CROSSWORD_BENCH_DATA_DIR");
    std::filesystem::path dir =
        std::filesystem::path(base ? base : std::filesystem::temp_directory_path().c_str()) /
        ("bench-progress-" + std::to_string(::getpid()) + "-" + std::to_string(counter++));
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    return dir;
}

// A level of `words` words, 6 letters each, every word with its own cells.
std::shared_ptr<LevelData> MakeLevel(const std::string& name, const std::string& category,
                                     int words) {
    auto level = std::make_shared<LevelData>(name);
    level->CategoryName = category;
    for (int w = 0; w < words; ++w) {
        auto word = std::make_shared<WordData>("СЛОВО" + std::to_string(w % 10));
        word->Description = "Подсказка к слову номер " + std::to_string(w) + " в этом кроссворде";
        word->Number = w + 1;
        for (int c = 0; c < 6; ++c) {
            auto cell = std::make_shared<CellWithLetter>(u'А', platform::Vec2Int{c, -w});
            level->CellsWithLetter.push_back(cell);
            word->Cells.push_back(cell);
        }
        level->Words.push_back(word);
    }
    return level;
}

struct Fixture {
    std::filesystem::path dir = FreshDataDir();
    std::unique_ptr<platform::PreferenceStore> prefs =
        std::make_unique<platform::PreferenceStore>(dir);
    std::unique_ptr<UserProgressService> service =
        std::make_unique<UserProgressService>(prefs.get(), nullptr);

    // profile: 0 unlocked, 1 mixed, 2 solved.
    explicit Fixture(int profile) {
        for (int i = 0; i < 300; ++i) {
            int solvedWords = profile == 2 ? 12 : profile == 0 ? 0 : i < 100 ? 12 : i < 150 ? 4 : 0;
            auto level = MakeLevel("Уровень " + std::to_string(i), "Classic", 12);
            auto record = std::make_shared<LevelProgressData>(level, service.get());
            record->IsOpen = true;
            record->IsComplete = record->IsCompletedOnce = solvedWords == 12;
            record->CompletedWords.assign(level->Words.begin(), level->Words.begin() + solvedWords);
            for (int s = 0; s < 100 + i; ++s) record->DecisionTime->AddSeconds(1);
            record->Save();
        }
    }
    ~Fixture() {
        service.reset();
        prefs.reset();
        std::filesystem::remove_all(dir);
    }
};

const char* ProfileName(int profile) {
    return profile == 0 ? "unlocked" : profile == 1 ? "mixed" : "solved";
}

void BM_Save300Records(benchmark::State& state) {
    platform::SetLogSink([](std::string_view) {});
    Fixture f(static_cast<int>(state.range(0)));
    for (auto _ : state) f.service->Save();
    state.SetLabel(ProfileName(static_cast<int>(state.range(0))));
    state.counters["stored_bytes"] = static_cast<double>(f.prefs->GetString("UserProgress").size());
    platform::SetLogSink({});
}
BENCHMARK(BM_Save300Records)->Arg(0)->Arg(1)->Arg(2)->Unit(benchmark::kMillisecond)->MinTime(2.0);

// The serialisation alone (no store), for comparison with the figures above.
void BM_RecordToJson(benchmark::State& state) {
    platform::SetLogSink([](std::string_view) {});
    Fixture f(static_cast<int>(state.range(0)));
    for (auto _ : state)
        benchmark::DoNotOptimize(UserProgressService::ToJson(f.service->UserProgress()));
    state.SetLabel(ProfileName(static_cast<int>(state.range(0))));
    platform::SetLogSink({});
}
BENCHMARK(BM_RecordToJson)->Arg(0)->Arg(1)->Arg(2)->Unit(benchmark::kMillisecond);

// Opening a theme: for each of its 40 levels a record is built, opened and saved.
void BM_OpenTheme40Levels(benchmark::State& state) {
    platform::SetLogSink([](std::string_view) {});
    Fixture f(static_cast<int>(state.range(0)));
    std::vector<std::shared_ptr<LevelData>> theme;
    for (int i = 0; i < 40; ++i)
        theme.push_back(MakeLevel("Космос " + std::to_string(i), "Space", 12));
    for (auto _ : state) {
        for (const auto& level : theme) {
            auto record = std::make_shared<LevelProgressData>(level, f.service.get());
            record->IsOpen = true;
            record->Save();
        }
    }
    state.SetLabel(ProfileName(static_cast<int>(state.range(0))));
    platform::SetLogSink({});
}
BENCHMARK(BM_OpenTheme40Levels)
    ->Arg(0)
    ->Arg(1)
    ->Arg(2)
    ->Unit(benchmark::kMillisecond)
    ->MinTime(2.0);

using OneList = testsupport::OneListLibrary;

void ThemeOpen(benchmark::State& state, bool repeat) {
    platform::SetLogSink([](std::string_view) {});
    const int n = static_cast<int>(state.range(0));
    OneList library;
    library.list = std::make_shared<std::vector<std::shared_ptr<LevelData>>>();
    for (int i = 0; i < n; ++i) library.list->push_back(MakeLevel("Биология " + std::to_string(i + 1), "Biology1", 12));
    for (auto _ : state) {
        state.PauseTiming();
        auto dir = FreshDataDir();
        {
            platform::PreferenceStore prefs(dir);
            UserProgressService service(&prefs, nullptr);
            ThematicController controller(nullptr, &library, nullptr, &service);
            if (repeat) controller.LoadCategory("Biology1");
            state.ResumeTiming();
            controller.LoadCategory("Biology1");
            state.PauseTiming();
        }
        std::filesystem::remove_all(dir);
        state.ResumeTiming();
    }
    platform::SetLogSink({});
}
void BM_ThemeOpenFirst(benchmark::State& state) { ThemeOpen(state, false); }
void BM_ThemeOpenRepeat(benchmark::State& state) { ThemeOpen(state, true); }
BENCHMARK(BM_ThemeOpenFirst)->Arg(100)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond)->Iterations(20);
BENCHMARK(BM_ThemeOpenRepeat)->Arg(100)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond)->Iterations(20);

// Where a first open's time goes, part by part (the three add up to about BM_ThemeOpenFirst):
//   BM_ThemeFirstRecords/N     the N new records made and kept, with no store behind the
//                              service (no text is built, nothing is written)
//   BM_ThemeFirstSave/N        the one save at the end of the open: the player record's text
//                              built and written
//   BM_ThemeFirstStoreText/N   the store's write alone of the text that save writes, into a
//                              store holding the record from before the open: the floor of any
//                              first open that keeps the record as one text
void ThemeLevels(OneList& library, int n) {
    library.list = std::make_shared<std::vector<std::shared_ptr<LevelData>>>();
    for (int i = 0; i < n; ++i) library.list->push_back(MakeLevel("Биология " + std::to_string(i + 1), "Biology1", 12));
}

void BM_ThemeFirstRecords(benchmark::State& state) {
    platform::SetLogSink([](std::string_view) {});
    OneList library;
    ThemeLevels(library, static_cast<int>(state.range(0)));
    for (auto _ : state) {
        state.PauseTiming();
        {
            UserProgressService service(nullptr, nullptr);
            ThematicController controller(nullptr, &library, nullptr, &service);
            state.ResumeTiming();
            controller.LoadCategory("Biology1");
            state.PauseTiming();
        }
        state.ResumeTiming();
    }
    platform::SetLogSink({});
}

void BM_ThemeFirstSave(benchmark::State& state) {
    platform::SetLogSink([](std::string_view) {});
    OneList library;
    ThemeLevels(library, static_cast<int>(state.range(0)));
    std::size_t bytes = 0;
    for (auto _ : state) {
        state.PauseTiming();
        auto dir = FreshDataDir();
        {
            platform::PreferenceStore prefs(dir);
            UserProgressService service(&prefs, nullptr);
            service.HoldSaves();
            LevelProgressData::OpenEvery(*library.list, service);
            service.Save();
            state.ResumeTiming();
            service.ReleaseSaves();
            state.PauseTiming();
            bytes = prefs.GetString("UserProgress").size();
        }
        std::filesystem::remove_all(dir);
        state.ResumeTiming();
    }
    state.counters["stored_bytes"] = static_cast<double>(bytes);
    platform::SetLogSink({});
}

void BM_ThemeFirstStoreText(benchmark::State& state) {
    platform::SetLogSink([](std::string_view) {});
    OneList library;
    ThemeLevels(library, static_cast<int>(state.range(0)));
    std::string before, after;
    {
        auto dir = FreshDataDir();
        {
            platform::PreferenceStore prefs(dir);
            UserProgressService service(&prefs, nullptr);
            service.Save();
            before = prefs.GetString("UserProgress");
            ThematicController(nullptr, &library, nullptr, &service).LoadCategory("Biology1");
            after = prefs.GetString("UserProgress");
        }
        std::filesystem::remove_all(dir);
    }
    for (auto _ : state) {
        state.PauseTiming();
        auto dir = FreshDataDir();
        {
            platform::PreferenceStore prefs(dir);
            prefs.SetString("UserProgress", before);
            state.ResumeTiming();
            prefs.SetString("UserProgress", after);
            state.PauseTiming();
        }
        std::filesystem::remove_all(dir);
        state.ResumeTiming();
    }
    state.counters["stored_bytes"] = static_cast<double>(after.size());
    platform::SetLogSink({});
}
BENCHMARK(BM_ThemeFirstRecords)->Arg(100)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond)->Iterations(20);
BENCHMARK(BM_ThemeFirstSave)->Arg(100)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond)->Iterations(20);
BENCHMARK(BM_ThemeFirstStoreText)->Arg(100)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond)->Iterations(20);

}  // namespace

BENCHMARK_MAIN();

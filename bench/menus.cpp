// The menus on the real layouts, headless (no drawing): the game booted to its main menu over a
// level library written for the run (levels of 12 words of 6 letters).
//
//   BM_LevelsScreenPanels/1000   a levels screen over 1,000 levels, scrolled from top to bottom
//                                in steps of a quarter row: the most panels ever made and the
//                                most shown at once, against the placeholders in view
//                                (counters; the run fails if more than twice those were made)
//   BM_UpdateView/N              one UpdateView after the list moved by one row; N = 100, 10000.
//                                Not timed: the move itself, which lays the whole content out
//                                again, and a sweep through 64 MB that leaves every cache cold
//                                before each call. Without the sweep the two sizes would not
//                                start alike: laying out 10,000 placeholders pushes the few that
//                                UpdateView reads out of the caches, 100 leave them in.
//   BM_PressToLevelsScreen/300   from the press on a collection button to the levels screen's
//                                idle state: the click and every frame until then, the curtain's
//                                frames included (their engine work is timed, there is no waiting
//                                at a fixed step); classic (list cached) and figured (reloaded),
//                                each level with a preview picture (a packaged 256 x 256 PNG);
//                                the figured list's first open (a fresh game each time) and its
//                                repeat opens are reported apart
#include <benchmark/benchmark.h>

#include <unistd.h>

#include <algorithm>
#include <cstdint>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "BenchLevels.h"
#include "game/Data/StaticData/LevelData.h"
#include "game/Data/StaticData/Nrbf/LevelListWriter.h"
#include "game/Flow/GameApp.h"
#include "game/Infrastructure/Services/ServiceLocator.h"
#include "game/Infrastructure/Services/StaticData/IStaticDataService.h"
#include "game/Infrastructure/Services/UserProgress/IUserProgressService.h"
#include "game/Flow/StateMachine/GameStateMachine.h"
#include "game/Flow/StateMachine/States/LoadCategoryState.h"
#include "game/Flow/StateMachine/States/LoadMenuState.h"
#include "game/UI/CategoryButton.h"
#include "game/Main/MainMenu/MainMenuView.h"
#include "game/Flow/Components.h"
#include "game/Menu/MenuScreen.h"
#include "game/Menu/LevelsView.h"
#include "game/Flow/SideFeatures.h"
#include "game/Menu/ScrollExample.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/PlatformServices.h"
#include "platform/io/PreferenceStore.h"
#include "platform/io/Resources.h"
#include "platform/host/MediaComponents.h"
#include "platform/render/RenderResources.h"
#include "platform/ui/Button.h"
#include "platform/ui/LayoutResource.h"
#include "platform/ui/RectLayout.h"
#include "platform/ui/UiSystem.h"

using namespace game;

namespace {

using bench_levels::MakeLevel;

// A packaged preview picture: the bench's source tree's own, drawn by the preview tool.
std::filesystem::path PreviewPicture() {
    return std::filesystem::path(CROSSWORD_SOURCE_DIR) / "bench" / "data" / "preview.png";
}

// A run of the game over a library of its own, booted to the idle main menu.
class Game {
public:
    Game(int classic, int figured, bool previews = false) {
        root = std::filesystem::temp_directory_path() / ("menus-bench-" + std::to_string(::getpid()));
        std::filesystem::remove_all(root);
        std::filesystem::create_directories(root / "data");
        WriteList("Classic", "Кроссворд ", classic, previews);
        WriteList("Figured", "Фигурный ", figured, previews);
        platform::SetLogSink([](std::string_view) {});
        prefs = std::make_unique<platform::PreferenceStore>(root / "data");
        resources = std::make_unique<platform::Resources>(std::vector<std::filesystem::path>{
            root / "res", std::filesystem::path(CROSSWORD_SOURCE_DIR) / "resources"});
        platform::RegisterLayoutType(*resources);
        platform::RegisterMediaResources(*resources);
        platform::RegisterMediaComponents();
        platform::RegisterRenderResources(*resources);  // pictures decode as in the game
        RegisterComponents();
        engine = std::make_unique<platform::Engine>();
        engine->Services().Prefs = prefs.get();
        engine->Services().Assets = resources.get();
        engine->SetFixedStep(1.0 / 60);
        ui = std::make_unique<platform::UiSystem>(*engine);
        GameApp::Register(*engine);
        GameApp::Boot(*engine);
        Frames(2);
        // Figured unlocked, so that its button opens the collection (reloading its list).
        ServiceLocator::GetService<IUserProgressService>()->UserProgress().IsFiguredUnlocked = 1;
        RunUntil("CategoryState");
    }
    ~Game() {
        ui.reset();
        engine.reset();
        ServiceLocator fresh;
        resources.reset();
        prefs.reset();
        platform::SetLogSink({});
        std::filesystem::remove_all(root);
    }

    void WriteList(const std::string& list, const std::string& prefix, int count, bool previews) {
        std::vector<std::shared_ptr<LevelData>> levels;
        for (int i = 1; i <= count; ++i) levels.push_back(MakeLevel(prefix + std::to_string(i), list));
        if (previews) {
            auto folder = root / "res" / "Previews" / list;
            std::filesystem::create_directories(folder);
            for (auto& level : levels)
                std::filesystem::copy_file(PreviewPicture(), folder / (level->LevelName + ".png"));
        }
        auto bytes = LevelListWriter::Write(levels);
        auto file = root / "res" / (list + "LevelData.bytes");
        std::filesystem::create_directories(file.parent_path());
        std::ofstream(file, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()),
                                                    static_cast<std::streamsize>(bytes.size()));
        auto countFile = root / "res" / "CrosswordData" / list / "count" / "count.txt";
        std::filesystem::create_directories(countFile.parent_path());
        std::ofstream(countFile) << count;
    }

    void Frames(int n) {
        for (int i = 0; i < n; ++i) engine->Tick();
    }
    std::string State() { return GameApp::CurrentStateName(*engine); }
    int RunUntil(const std::string& state) {
        int frames = 0;
        while (State() != state && frames < 2000) {
            engine->Tick();
            ++frames;
        }
        return frames;
    }
    void Click(platform::Button* b) {
        engine->Dispatch([&] { b->Click(); });
    }
    GameStateMachine* Machine() { return GameApp::StateMachine(*engine); }

    ScrollExample* OpenClassic() {
        auto* menu = engine->FindObjectOfType<MainMenuView>();
        Click(menu->ClassicCrosswords->Button);
        RunUntil("MenuState");
        Frames(14);  // the snap
        return engine->FindObjectOfType<MenuScreen>()->LevelsView->PlaceHolderExample;
    }

    std::filesystem::path root;
    std::unique_ptr<platform::PreferenceStore> prefs;
    std::unique_ptr<platform::Resources> resources;
    std::unique_ptr<platform::Engine> engine;
    std::unique_ptr<platform::UiSystem> ui;
};

// Placeholders whose cells overlap the list's own rectangle (what the player sees).
// Reads a buffer larger than the caches, so that what comes next starts from main memory.
void ColdCaches() {
    static std::vector<std::uint64_t> sweep(8 << 20, 1);  // 64 MB
    std::uint64_t sum = 0;
    for (std::size_t i = 0; i < sweep.size(); i += 8) sum += sweep[i]++;
    benchmark::DoNotOptimize(sum);
}

// The placeholders that exist as objects: those away from the view have none (asking
// list->views for each would make them all).
std::size_t InView(ScrollExample* list) {
    const platform::Rect view = list->gameObject()->rect.WorldRect;
    std::size_t n = 0;
    for (auto& child : list->scroll->content->children()) {
        platform::GameObject& h = *child;
        if (h.IsDestroyed()) continue;
        // A cell the layout pass culled is far from the viewport; work out where it is now.
        if (platform::IsCulled(h)) platform::RefreshCulled(h);
        const platform::Rect r = h.rect.WorldRect;
        if (h.activeInHierarchy() && r.y < view.y + view.h && r.y + r.h > view.y) ++n;
    }
    return n;
}

float RowPitch(ScrollExample* list) {
    auto* grid = list->scroll->content->GetComponent<platform::GridArrangement>();
    return grid->cellSize.y + grid->spacing.y;
}

void BM_LevelsScreenPanels(benchmark::State& state) {
    const int n = static_cast<int>(state.range(0));
    std::size_t made = 0, mostShown = 0, mostInView = 0;
    for (auto _ : state) {
        state.PauseTiming();
        Game game(n, 3);
        ScrollExample* list = game.OpenClassic();
        state.ResumeTiming();
        const float range = list->scroll->Range().y;
        const float step = RowPitch(list) / 4;
        for (float offset = 0; offset <= range + step; offset += step) {
            list->scroll->SetVerticalNormalizedPosition(range > 0 ? 1 - std::min(offset, range) / range : 1);
            game.engine->Tick();
            mostShown = std::max(mostShown, list->VisibleCount());
            mostInView = std::max(mostInView, InView(list));
        }
        made = list->pool->CreatedCount();
    }
    state.counters["panels_made"] = static_cast<double>(made);
    state.counters["most_shown"] = static_cast<double>(mostShown);
    state.counters["most_in_view"] = static_cast<double>(mostInView);
    if (made > 2 * mostInView) state.SkipWithError("more than twice the visible count of panels was made");
}
BENCHMARK(BM_LevelsScreenPanels)->Arg(1000)->Iterations(1)->Unit(benchmark::kMillisecond);

void BM_UpdateView(benchmark::State& state) {
    const int n = static_cast<int>(state.range(0));
    Game game(n, 3);
    ScrollExample* list = game.OpenClassic();
    const float range = list->scroll->Range().y;
    const float row = RowPitch(list);
    float offset = range / 2;
    bool down = true;
    for (auto _ : state) {
        state.PauseTiming();
        offset += down ? row : -row;
        down = !down;
        list->scroll->SetVerticalNormalizedPosition(1 - offset / range);
        platform::Vec2 position = list->scroll->NormalizedPosition();
        ColdCaches();
        state.ResumeTiming();
        list->UpdateView(position);
    }
    state.counters["levels"] = n;
}
BENCHMARK(BM_UpdateView)->Arg(100)->Arg(10000)->Iterations(400)->Repetitions(5)->ReportAggregatesOnly(true)
    ->Unit(benchmark::kMicrosecond);

// One press from the idle main menu to the levels screen's idle state. first: the first press
// of a run (a fresh game each time, untimed); otherwise a repeat, after one untimed press.
void PressToLevelsScreen(benchmark::State& state, bool figured, bool first) {
    const int n = static_cast<int>(state.range(0));
    std::unique_ptr<Game> game;
    auto press = [&](bool timed) {
        game->Machine()->Enter<LoadMenuState>();
        game->RunUntil("CategoryState");
        auto* menu = game->engine->FindObjectOfType<MainMenuView>();
        platform::Button* button = (figured ? menu->FiguredCrosswords : menu->ClassicCrosswords)->Button;
        if (timed) state.ResumeTiming();
        game->Click(button);
        return game->RunUntil("MenuState");
    };
    if (!first) {
        game = std::make_unique<Game>(n, n, true);
        press(false);
    }
    int frames = 0;
    for (auto _ : state) {
        state.PauseTiming();
        if (first) {
            game.reset();
            game = std::make_unique<Game>(n, n, true);
        }
        frames = press(true);
    }
    state.counters["frames"] = frames;
}
void BM_PressToLevelsScreen_Classic(benchmark::State& state) { PressToLevelsScreen(state, false, false); }
void BM_PressToLevelsScreen_Figured_First(benchmark::State& state) { PressToLevelsScreen(state, true, true); }
void BM_PressToLevelsScreen_Figured_Repeat(benchmark::State& state) { PressToLevelsScreen(state, true, false); }
BENCHMARK(BM_PressToLevelsScreen_Classic)->Arg(300)->Iterations(15)->Repetitions(3)->ReportAggregatesOnly(true)
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PressToLevelsScreen_Figured_First)->Arg(300)->Iterations(5)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PressToLevelsScreen_Figured_Repeat)->Arg(300)->Iterations(15)->Repetitions(3)
    ->ReportAggregatesOnly(true)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();

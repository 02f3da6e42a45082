// The game screen: building it for a 15 x 15 level of 40 words (from the scene being loaded
// to GameLoopState entered), and one typed letter (entry, marking, completion check and the
// cells' new looks; a wrong letter, so nothing completes and nothing is saved).
//
// The whole game runs headless as it does for a player (the packaged layout, the real font
// for text measurement); the layout file is parsed once, as in a run, and then comes from the
// resource cache.
#include <benchmark/benchmark.h>

#include <unistd.h>

#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <string>

#include "game/Data/StaticData/LevelData.h"
#include "game/Game/BoardField/BoardFieldView.h"
#include "game/Game/BoardField/CellView.h"
#include "game/Game/Keyboard/KeyView.h"
#include "game/Game/Keyboard/KeyboardView.h"
#include "game/Flow/GameApp.h"
#include "game/Game/GameScreen.h"
#include "game/Flow/GameBootstrapper.h"
#include "game/Infrastructure/Services/AssetManager/IAssetManagerService.h"
#include "game/Infrastructure/Services/Background/IBackgroundService.h"
#include "game/Infrastructure/Services/SceneLoad/ISceneLoadService.h"
#include "game/Infrastructure/Services/ServiceLocator.h"
#include "game/Infrastructure/Services/StaticData/IStaticDataService.h"
#include "game/Infrastructure/Services/UserProgress/IUserProgressService.h"
#include "game/Flow/StateMachine/GameStateMachine.h"
#include "game/Flow/StateMachine/States/GameLoopState.h"
#include "game/Flow/StateMachine/States/LoadLevelState.h"
#include "game/Flow/Components.h"
#include "game/Flow/SideFeatures.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/PlatformServices.h"
#include "platform/io/TextServices.h"
#include "platform/host/AppHost.h"
#include "platform/host/AdsStandIn.h"
#include "platform/sdk/FileAnalyticsSdk.h"
#include "platform/ui/Button.h"
#include "platform/ui/TextLabel.h"

namespace {

// 15 x 15: across words on the even rows and down words on the even columns, each split in
// two of 7 cells (32 words), and 8 more across words of 5 cells on odd rows.
std::shared_ptr<game::LevelData> BigLevel() {
    auto level = std::make_shared<game::LevelData>("Bench 15x15");
    level->CategoryName = "Classic";
    std::map<std::pair<int, int>, std::shared_ptr<game::CellWithLetter>> cells;
    const std::u16string letters = u"АБВГДЕЖЗИКЛМНОПРСТУФХЦЧШЩЫЬЭЮЯ";  // no Ъ: the bench types it
    int number = 0, seed = 7;
    auto word = [&](bool across, int x, int y, int length) {
        auto w = std::make_shared<game::WordData>();
        w->Number = ++number;
        w->Description = "Вопрос номер " + std::to_string(number) + " для проверки скорости (" +
                         std::to_string(length) + ")";
        for (int i = 0; i < length; ++i) {
            const int cx = across ? x + i : x, cy = across ? y : y - i;
            auto& c = cells[{cx, cy}];
            if (!c) {
                seed = seed * 1103515245 + 12345;
                c = std::make_shared<game::CellWithLetter>(letters[static_cast<unsigned>(seed >> 8) % letters.size()],
                                                           platform::Vec2Int{cx, cy});
                level->CellsWithLetter.push_back(c);
            }
            if (i == 0 && c->Number == 0) c->Number = w->Number;
            (across ? c->AcrossWordData : c->DownWordData) = w.get();
            w->Cells.push_back(c);
        }
        std::u16string answer;
        for (auto& c : w->Cells) answer += c->Letter;
        w->Word = platform::TextServices::ToUtf8(answer) + std::to_string(number);
        level->Words.push_back(w);
    };
    for (int y = 0; y >= -14; y -= 2) {
        word(true, 0, y, 7);
        word(true, 8, y, 7);
    }
    for (int x = 0; x <= 14; x += 2) {
        word(false, x, 0, 7);
        word(false, x, -8, 7);
    }
    for (int y = -1; y >= -13; y -= 4) {
        word(true, 1, y, 5);
        word(true, 9, y, 5);
    }
    return level;
}

// Keeps the completion of a scene load, so the bench decides when the screen is built.
struct HeldScene : game::ISceneLoadService {
    std::function<void()> pending;
    void LoadScene(std::string, std::function<void()> onLoaded) override { pending = std::move(onLoaded); }
};

struct Game {
    Game() {
        dir = std::filesystem::temp_directory_path() / ("bench-game-" + std::to_string(::getpid()));
        std::filesystem::remove_all(dir);
        std::filesystem::create_directories(dir);
        platform::SetLogSink([](std::string_view) {});
        platform::AppHostOptions o;
        o.headless = true;
        o.dataDir = dir;
        host = std::make_unique<platform::AppHost>(o, engine.get());
        ok = host->Init();
        if (!ok) return;
        analytics = std::make_unique<platform::FileAnalyticsSdk>(dir);
        ads = std::make_unique<platform::AdsStandIn>(*engine);
        engine->Services().Analytics = analytics.get();  // the host put in its store and resources
        engine->Services().Ads = ads.get();
        game::RegisterComponents();
        game::GameApp::Register(*engine);
        game::GameApp::Boot(*engine);
        for (int i = 0; i < 10 && !Machine(); ++i) host->RunFrame();
        if (!Machine()) {
            ok = false;
            return;
        }
        game::CreateRunWideSideObjects(*engine);
        for (int i = 0; i < 1200 && game::GameApp::CurrentStateName(*engine) != "CategoryState"; ++i) host->RunFrame();
        auto* progress = game::ServiceLocator::GetService<game::IUserProgressService>();
        progress->UserProgress().IsTrainingComplete = true;  // no training, no save on opening
        progress->UserProgress().CountEndedLevels = 0;
        state = std::make_unique<game::LoadLevelState>(
            Machine(), game::ServiceLocator::GetService<game::IAssetManagerService>(), &scenes, progress,
            game::ServiceLocator::GetService<game::IBackgroundService>(),
            game::ServiceLocator::GetService<game::IStaticDataService>(),
            engine->FindObjectOfType<game::GameBootstrapper>(true));
        level = BigLevel();
    }
    ~Game() {
        state.reset();
        if (host) host->Quit();
        host.reset();
        engine.reset();
        game::ServiceLocator fresh;
        ads.reset();
        analytics.reset();
        platform::SetLogSink({});
        std::filesystem::remove_all(dir);
    }
    game::GameStateMachine* Machine() { return game::GameApp::StateMachine(*engine); }
    // The previous screen goes, as on a scene load, and the level is entered up to the load.
    void Prepare() {
        engine->LoadSceneAsync("Game");
        host->RunFrame();
        state->Enter(std::any(level));
    }
    void Build() {
        auto done = std::move(scenes.pending);
        done();
    }

    std::unique_ptr<platform::Engine> engine = std::make_unique<platform::Engine>();
    std::filesystem::path dir;
    std::unique_ptr<platform::AppHost> host;
    std::unique_ptr<platform::FileAnalyticsSdk> analytics;
    std::unique_ptr<platform::AdsStandIn> ads;
    HeldScene scenes;
    std::unique_ptr<game::LoadLevelState> state;
    std::shared_ptr<game::LevelData> level;
    bool ok = false;
};

Game& TheGame() {
    static Game game;
    return game;
}

void BM_OpenLevel15x15(benchmark::State& bench) {
    Game& game = TheGame();
    if (!game.ok) {
        bench.SkipWithError("the game did not boot");
        return;
    }
    for (auto _ : bench) {
        bench.PauseTiming();
        game.Prepare();
        bench.ResumeTiming();
        game.Build();
    }
    if (!game.Machine()->IsCurrent<game::GameLoopState>()) bench.SkipWithError("GameLoopState was not entered");
    bench.counters["cells"] = static_cast<double>(game.level->CellsWithLetter.size());
    bench.counters["words"] = static_cast<double>(game.level->Words.size());
}

void BM_TypedLetter(benchmark::State& bench) {
    Game& game = TheGame();
    if (!game.ok) {
        bench.SkipWithError("the game did not boot");
        return;
    }
    game.Prepare();
    game.Build();
    game.host->RunFrame();
    game::GameScreen* screen = game.engine->FindObjectOfType<game::GameScreen>();
    platform::Button* key = nullptr;
    for (auto* k : screen->KeyboardView->Keys)
        if (k->Letter->text == "Ъ") key = k->KeyButton();
    // The first cell of the first across word: typing runs along its 7 cells, then stays on
    // the last one; the cursor is put back at the start now and then.
    auto* first = game.level->Words[0]->Cells[0]->CurrentView;
    first->SelectButton->Click();
    int typed = 0;
    for (auto _ : bench) {
        if (++typed % 7 == 0) {
            bench.PauseTiming();
            first->SelectButton->Click();
            first->SelectButton->Click();
            bench.ResumeTiming();
        }
        key->Click();
    }
}

}  // namespace

BENCHMARK(BM_OpenLevel15x15)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);
BENCHMARK(BM_TypedLetter)->Unit(benchmark::kMicrosecond)->Repetitions(5)->ReportAggregatesOnly(true);

BENCHMARK_MAIN();

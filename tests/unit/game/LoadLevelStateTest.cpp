// Opening a level: the screen built from the packaged layout, the training decisions, the
// game loop with the record, the next level on a fresh screen; and a level that cannot be
// built.
#include "GameBoot.h"

#include "game/Data/UserProgress/LevelProgressData.h"
#include "game/Game/Training/TrainingView.h"
#include "game/Infrastructure/Services/AssetManager/IAssetManagerService.h"
#include "game/Infrastructure/Services/SceneLoad/ISceneLoadService.h"
#include "game/Flow/StateMachine/States/GameLoopState.h"
#include "game/Flow/StateMachine/States/LoadLevelState.h"
#include "game/Infrastructure/Services/UserProgress/UserProgressService.h"
#include "game/Game/CompletedPanel/CompletedPanelView.h"
#include "platform/io/Resources.h"

#include <algorithm>

namespace game_test {
namespace {

bool TrainingShown(GameBoot& game, const char* screen) {
    auto* view = game.engine.FindObjectOfType<game::TrainingView>(true);
    if (!view || !view->gameObject()->activeInHierarchy()) return false;
    auto* s = view->gameObject()->FindDeep(screen);
    return s && s->activeInHierarchy();
}

TEST(LoadLevelState, TheFirstLevelEverShowsTheTrainingOnce) {
    GameBoot game;
    ASSERT_TRUE(game.ok);
    ASSERT_FALSE(game.Progress()->UserProgress().IsTrainingComplete);
    ASSERT_TRUE(game.Play("Classic:1"));
    EXPECT_TRUE(game.Progress()->UserProgress().IsTrainingComplete);
    EXPECT_NE(game.Prefs()->GetString("UserProgress").find("\"IsTrainingComplete\":true"), std::string::npos);
    EXPECT_TRUE(TrainingShown(game, "BoardTraining"));
    // Playing again: no training.
    ASSERT_TRUE(game.Play("Classic:2"));
    EXPECT_FALSE(TrainingShown(game, "BoardTraining"));
}

TEST(LoadLevelState, TheHintsHelpShowsAtThreeCompletionsOnce) {
    GameBoot game;
    ASSERT_TRUE(game.ok);
    auto& player = game.Progress()->UserProgress();
    player.IsTrainingComplete = true;
    for (int count : {2, 4}) {
        player.CountEndedLevels = count;
        ASSERT_TRUE(game.Play("Classic:1"));
        EXPECT_FALSE(TrainingShown(game, "HintsTraining")) << count;
        EXPECT_EQ(game.Prefs()->GetInt(game::LoadLevelState::HelpHintsShowedKey, 0), 0);
    }
    player.CountEndedLevels = 3;
    ASSERT_TRUE(game.Play("Classic:1"));
    EXPECT_TRUE(TrainingShown(game, "HintsTraining"));
    EXPECT_EQ(game.Prefs()->GetInt(game::LoadLevelState::HelpHintsShowedKey, 0), 1);
    ASSERT_TRUE(game.Play("Classic:2"));
    EXPECT_FALSE(TrainingShown(game, "HintsTraining"));
}

// Marks one object: the weak reference expires when the object that carries it is freed, so
// it tells a new object from an old one even where the allocator reuses the address.
struct LifeToken : platform::ComponentT<LifeToken> {
    std::shared_ptr<int> life = std::make_shared<int>(0);
};

TEST(LoadLevelState, TheNextLevelGetsAFreshRecordScreenAndTimer) {
    GameBoot game;
    ASSERT_TRUE(game.ok);
    game.Progress()->UserProgress().IsTrainingComplete = true;
    ASSERT_TRUE(game.Play("Classic:1"));
    auto* loop = game.Machine()->GetState<game::GameLoopState>();
    std::shared_ptr<game::LevelProgressData> first = loop->LevelProgress();
    ASSERT_TRUE(first);
    EXPECT_EQ(first->Level->LevelName, "Кроссворд 1");
    game::GameScreen* firstScreen = game.Screen();
    std::weak_ptr<int> firstScreenLife = firstScreen->gameObject()->AddComponent<LifeToken>()->life;
    game.Frames(60);
    const float counted = first->DecisionTime->Seconds;
    EXPECT_GE(counted, 2);
    // The completed panel's next-crossword button takes the following level of the list.
    firstScreen->CompletedPanelView->gameObject()->SetActive(true);
    ASSERT_EQ(game.Script("tap CompletedPanelView/NextCrossword"), "");
    ASSERT_TRUE(game.Until([&] { return game.State() == "GameLoopState"; }));
    std::shared_ptr<game::LevelProgressData> second = loop->LevelProgress();
    ASSERT_TRUE(second);
    EXPECT_EQ(second->Level->LevelName, "Кроссворд 2");
    EXPECT_TRUE(firstScreenLife.expired()) << "the first level's screen was freed";
    ASSERT_TRUE(game.Screen());
    EXPECT_FALSE(game.Screen()->gameObject()->GetComponent<LifeToken>()) << "the screen now shown is a new one";
    EXPECT_EQ(game.engine.FindObjectsOfType<game::GameScreen>(true).size(), 1u);
    // The first level's time stopped when its screen was left.
    const float stopped = first->DecisionTime->Seconds;
    game.Frames(120);
    EXPECT_EQ(first->DecisionTime->Seconds, stopped);
    EXPECT_GE(second->DecisionTime->Seconds, 2);
}

// Services that build nothing: no layout in the resources, scenes load at once.
struct NoAssets : game::IAssetManagerService {
    platform::Resources resources{std::vector<std::filesystem::path>{}};
    platform::Resources* GetResources() const override { return const_cast<platform::Resources*>(&resources); }
};
struct InstantScenes : game::ISceneLoadService {
    void LoadScene(std::string, std::function<void()> onLoaded) override {
        if (onLoaded) onLoaded();
    }
};

TEST(LoadLevelState, AScreenThatCannotBeBuiltLeavesNothingHalfBuilt) {
    platform::Engine engine;
    std::vector<std::string> log;
    platform::SetLogSink([&](std::string_view l) { log.emplace_back(l); });
    NoAssets assets;
    InstantScenes scenes;
    game::UserProgressService progress(nullptr, nullptr);
    game::LoadLevelState state(nullptr, &assets, &scenes, &progress, nullptr, nullptr, nullptr, &engine);
    auto level = std::make_shared<game::LevelData>("L");
    state.Enter(std::any(level));
    EXPECT_EQ(state.Screen(), nullptr);
    EXPECT_TRUE(engine.Roots().empty());
    EXPECT_TRUE(std::any_of(log.begin(), log.end(),
                            [](const std::string& l) { return l.find("no game screen in Huds/GameHud") != std::string::npos; }));
    // A payload that is not a level opens nothing.
    state.Enter(std::any(std::string("Classic")));
    EXPECT_TRUE(std::any_of(log.begin(), log.end(),
                            [](const std::string& l) { return l.find("without a level") != std::string::npos; }));
    platform::SetLogSink({});
}

}  // namespace
}  // namespace game_test

namespace game_test {
namespace {

TEST(PlayLevelOption, TakesAListNameAndALevelNumber) {
    const std::pair<const char*, bool> cases[] = {
        {"Classic:1", true},   {"Space:12", true},  {"My_List2:3", true},
        {"Classic", false},    {":1", false},       {"Classic:", false},   {"Classic:0", false},
        {"Classic:x", false},  {"Classic:1x", false}, {"../Classic:1", false}, {"Huds/GameHud:1", false},
        {"Клас:1", false},
    };
    for (auto [option, valid] : cases) {
        std::string error;
        auto target = game::PlayLevelOption::Parse(option, error);
        EXPECT_EQ(target.has_value(), valid) << option;
        EXPECT_EQ(error.empty(), valid) << option;
    }
    std::string error;
    auto target = game::PlayLevelOption::Parse("Space:12", error);
    EXPECT_EQ(target->List, "Space");
    EXPECT_EQ(target->Number, 12);
}

TEST(PlayLevelOption, RefusesWhatTheLibraryDoesNotHave) {
    GameBoot game;
    ASSERT_TRUE(game.ok);
    std::string error;
    game::GameStateMachine* machine = game::GameApp::StateMachine(game.engine);
    EXPECT_FALSE(game::PlayLevelOption::Open("NoSuchList:1", error, machine));
    EXPECT_NE(error.find("no level list named NoSuchList"), std::string::npos);
    EXPECT_FALSE(game::PlayLevelOption::Open("Classic:100000", error, machine));
    EXPECT_NE(error.find("levels, not 100000"), std::string::npos);
    EXPECT_EQ(game.State(), "CategoryState");
}

}  // namespace
}  // namespace game_test

#include <nlohmann/json.hpp>

#include "MenuFixture.h"
#include "game/Data/DataExtensions.h"
#include "game/Intro/IntroScreen.h"
#include "game/Flow/LoadingCurtain.h"
#include "game/Flow/StateMachine/States/EndGameState.h"
#include "game/Flow/StateMachine/States/LoadCategoryState.h"
#include "game/Flow/StateMachine/States/LoadMenuState.h"
#include "game/Main/MainMenu/MainMenuController.h"
#include "platform/ui/OpacityGroup.h"

using namespace game;
using menus_test::MenuTest;

namespace {

class MainMenuTest : public MenuTest {
protected:
    void SetUp() override {
        MenuTest::SetUp();
        classic = WriteList("Classic", "C", 30);
        figured = WriteList("Figured", "F", 5);
        space = WriteList("Space", "S", 4);
        WriteList("Music", "M", 3);
    }

    // Start-up to the idle main menu.
    void ToMainMenu() {
        Boot();
        ASSERT_TRUE(RunUntilState("CategoryState")) << "state " << State();
    }

    std::vector<std::shared_ptr<LevelData>> classic, figured, space;
};

TEST_F(MainMenuTest, StartUpFadesTheLogoInThenShowsTheMenuBehindTheCurtain) {
    Boot();
    Frames(2);
    ASSERT_EQ(State(), "LoadIntroState");
    auto* intro = engine->FindObjectOfType<IntroScreen>();
    ASSERT_NE(intro, nullptr);
    ASSERT_NE(intro->Logo, nullptr);
    EXPECT_TRUE(intro->gameObject()->IsPersistent());
    // About fifty frames of 0.02.
    int frames = 0;
    while (State() == "LoadIntroState" && frames < 200) {
        Frames(1);
        ++frames;
    }
    EXPECT_NEAR(frames, 50, 3);
    EXPECT_EQ(State(), "LoadMenuState");
    // The menu is built hidden behind the logo, then the curtain covers the switch.
    platform::GameObject* menu = engine->Find("MenuHud");
    ASSERT_NE(menu, nullptr);
    EXPECT_FALSE(menu->activeSelf());
    auto* curtain = engine->FindObjectOfType<LoadingCurtain>();
    ASSERT_NE(curtain, nullptr);
    int toOpaque = 0;
    while (curtain->Opacity() < 1 && toOpaque < 100) {
        Frames(1);
        ++toOpaque;
    }
    EXPECT_GE(toOpaque, 11);  // the first raise ran when the fade started
    Frames(1);                // the step after the last raise sees it opaque
    EXPECT_EQ(engine->FindObjectOfType<IntroScreen>(), nullptr);
    EXPECT_TRUE(menu->activeSelf());
    ASSERT_TRUE(RunUntilState("CategoryState", 60));
    EXPECT_EQ(curtain->Opacity(), 0);
}

TEST_F(MainMenuTest, FreshInstallOpensTheDefaultLevelsAndOffersTheFirstClassicLevel) {
    ToMainMenu();
    UserProgress& player = Progress()->UserProgress();
    EXPECT_EQ(player.SetDefaultLevels, 1);
    for (auto* list : {&classic, &figured})
        for (std::size_t i = 0; i < list->size(); ++i) {
            auto record = std::make_shared<LevelProgressData>((*list)[i], Progress());
            EXPECT_EQ(record->IsOpen, i < 3) << (*list)[i]->LevelName;
        }
    EXPECT_EQ(Text("lastPlayedCrossword/Name"), "C1");
    EXPECT_EQ(Text("lastPlayedCrossword/Start/ComplitedPercent"), "Начать");
    EXPECT_EQ(Text("ClassicCrosswords/Name"), "Классические");
    EXPECT_EQ(Text("ClassicCrosswords/ProgressRow/Progress"), "0/30");
    EXPECT_EQ(Text("FiguredCrosswords/Name"), "Фигурные");
    EXPECT_EQ(Text("FiguredCrosswords/ProgressRow/Progress"), "0/5");
    EXPECT_EQ(Text("ThematicCrosswords/Name"), "Тематические");
    EXPECT_EQ(Text("ThematicCrosswords/ProgressRow/Progress"), "0/7");  // Space 4 + Music 3
    EXPECT_TRUE(Shown("FiguredCrosswords/LockImage"));
    EXPECT_TRUE(Shown("ThematicCrosswords/LockImage"));

    // Locked collections only say what unlocks them.
    EXPECT_FALSE(Shown("LockedLevelsScreen"));
    Click("FiguredCrosswords");
    EXPECT_TRUE(Shown("LockedLevelsScreen"));
    EXPECT_EQ(Text("LockedLevelsScreen/Card/Text"), "Фигурные кроссворды\n откроются после завершения\n 50 классических.");
    Click("LockedLevelsScreen/Card/Close");
    EXPECT_FALSE(Shown("LockedLevelsScreen"));
    Click("ThematicCrosswords");
    EXPECT_EQ(Text("LockedLevelsScreen/Card/Text"),
              "Тематические кроссворды\n откроются после завершения\n 20 классических.");
    Frames(5);
    EXPECT_EQ(State(), "CategoryState");

    // Starting the offered level stores it as the current one and opens it.
    Click("lastPlayedCrossword/Start");
    EXPECT_EQ(State(), "LoadLevelState");
    auto stored = nlohmann::json::parse(prefs->GetString("CurrentLevel"));
    EXPECT_EQ(stored["LevelName"], "C1");
    EXPECT_EQ(stored["CategoryName"], "Classic");
}

TEST_F(MainMenuTest, SecondStartReopensNothingAndAStartedLevelIsOfferedToContinue) {
    ToMainMenu();
    // Whatever a player does to the default levels stays: the second build opens none again.
    StoreRecord(classic[1], [](LevelProgressData& r) { r.IsOpen = false; });
    auto menu = [&] {
        Machine()->Enter<EndGameState>(0);  // rebuilds the main menu
        ASSERT_TRUE(RunUntilState("CategoryState"));
    };
    menu();
    EXPECT_FALSE(std::make_shared<LevelProgressData>(classic[1], Progress())->IsOpen);
    EXPECT_EQ(Text("lastPlayedCrossword/Start/ComplitedPercent"), "Начать");

    prefs->SetString("CurrentLevel", DataExtensions::ToJson(*classic[6]));
    menu();
    EXPECT_EQ(Text("lastPlayedCrossword/Name"), "C7");
    EXPECT_EQ(Text("lastPlayedCrossword/Start/ComplitedPercent"), "Продолжить");
}

struct StoredLevelCase {
    const char* label;
    std::string stored;
    const char* shownName;
    const char* caption;
    const char* currentList;  // the list in CurrLevelData once the menu is up ("" = any)
};

TEST_F(MainMenuTest, TheStoredLevelDecidesTheContinuePanel) {
    const StoredLevelCase cases[] = {
        {"a theme level", R"({"LevelName":"S3","CategoryName":"Space"})", "S3", "Продолжить", "Space"},
        {"a figured level", R"({"LevelName":"F2","CategoryName":"Figured"})", "F2", "Продолжить", "Figured"},
        {"an unknown name", R"({"LevelName":"C999","CategoryName":"Classic"})", "C1", "Начать", ""},
        {"an unknown list", R"({"LevelName":"X1","CategoryName":"Nowhere"})", "C1", "Начать", ""},
        {"an unsafe list", R"({"LevelName":"X1","CategoryName":"../../etc"})", "C1", "Начать", ""},
        {"no collection", R"({"LevelName":"C5"})", "C1", "Начать", ""},
        {"not JSON", "{{{", "C1", "Начать", ""},
        {"not a record", "[1,2]", "C1", "Начать", ""},
    };
    ToMainMenu();
    for (auto& c : cases) {
        SCOPED_TRACE(c.label);
        prefs->SetString("CurrentLevel", c.stored);
        Machine()->Enter<EndGameState>(0);
        ASSERT_TRUE(RunUntilState("CategoryState"));
        EXPECT_EQ(Text("lastPlayedCrossword/Name"), c.shownName);
        EXPECT_EQ(Text("lastPlayedCrossword/Start/ComplitedPercent"), c.caption);
        if (*c.currentList) {
            ASSERT_TRUE(Library()->CurrLevelData());
            EXPECT_EQ(Library()->CurrLevelData()->front()->CategoryName, c.currentList);
        }
    }
}

TEST_F(MainMenuTest, UnlockedCollectionsLoseTheirPadlocksAndOpen) {
    Boot();
    Frames(1);
    UserProgress& player = Progress()->UserProgress();
    player.IsThematicUnlocked = 1;
    player.ThemesProgress["Classic"] = 20;
    // Each theme adds a different power of two, the first and the last theme among them, so
    // a theme left out of the sum shows.
    player.ThemesProgress["Space"] = 2;
    player.ThemesProgress["Music"] = 1;
    player.ThemesProgress["Biology1"] = 4;
    player.ThemesProgress["Economy"] = 8;
    ASSERT_TRUE(RunUntilState("CategoryState"));
    EXPECT_EQ(Text("ClassicCrosswords/ProgressRow/Progress"), "20/30");
    EXPECT_EQ(Text("ThematicCrosswords/ProgressRow/Progress"), "15/7");
    EXPECT_FALSE(Shown("ThematicCrosswords/LockImage"));
    EXPECT_TRUE(Shown("FiguredCrosswords/LockImage"));
    Click("ThematicCrosswords");
    EXPECT_FALSE(Shown("LockedLevelsScreen"));
    EXPECT_EQ(State(), "LoadThematicState");
    ASSERT_TRUE(RunUntilState("ThematicState"));

    player.IsFiguredUnlocked = 1;
    Machine()->Enter<LoadMenuState>();
    ASSERT_TRUE(RunUntilState("CategoryState"));
    EXPECT_FALSE(Shown("FiguredCrosswords/LockImage"));
    Click("FiguredCrosswords");
    EXPECT_EQ(State(), "LoadCategoryState");
    ASSERT_TRUE(Library()->CurrLevelData());
    EXPECT_EQ(Library()->CurrLevelData()->front()->LevelName, "F1");
    ASSERT_TRUE(RunUntilState("MenuState"));
}

TEST_F(MainMenuTest, ClassicButtonListsTheCachedClassicLevels) {
    prefs->SetString("CurrentLevel", R"({"LevelName":"S2","CategoryName":"Space"})");
    ToMainMenu();
    ASSERT_EQ(Library()->CurrLevelData()->front()->CategoryName, "Space");
    LevelList cached = Library()->ClassicLevelData();
    ASSERT_TRUE(cached);
    Click("ClassicCrosswords");
    EXPECT_EQ(Library()->CurrLevelData(), cached);  // the very list, not a reload
    ASSERT_TRUE(RunUntilState("MenuState"));
    EXPECT_EQ(Machine()->GetState<LoadCategoryState>()->CategoryName(), "Classic");
}

}  // namespace

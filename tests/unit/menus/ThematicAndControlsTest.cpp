#include "MenuFixture.h"
#include "game/Infrastructure/Services/StaticData/ThemeStrings.h"
#include "game/Flow/StateMachine/States/LoadCategoryState.h"
#include "game/Flow/StateMachine/States/LoadThematicState.h"
#include "game/Flow/StateMachine/States/LoadMenuState.h"
#include "game/Side/Ads/AdsService.h"
#include "game/UI/CategoryButton.h"
#include "game/Flow/LoadingCurtain.h"
#include "game/UI/SwitcherModule.h"
#include "game/Menu/ThematicView.h"
#include "game/Menu/ScrollExample.h"
#include "platform/ui/Button.h"
#include "platform/ui/OpacityGroup.h"
#include "platform/ui/Shape.h"
#include "platform/io/Clock.h"
#include "platform/sdk/IAdsSdk.h"

using namespace game;
using menus_test::MenuTest;

namespace {

class ThematicTest : public MenuTest {
protected:
    void SetUp() override {
        MenuTest::SetUp();
        WriteList("Classic", "C", 10);
        WriteList("Figured", "F", 4);
        space = WriteList("Space", "S", 6, 4);
        WriteList("Music", "M", 3);
        WriteCount("Law", 12);  // a theme whose list is not here: its count still shows
    }
    void ToThematicScreen() {
        Boot();
        Frames(1);
        Progress()->UserProgress().IsThematicUnlocked = 1;
        Progress()->UserProgress().ThemesProgress["Space"] = 2;
        ASSERT_TRUE(RunUntilState("CategoryState"));
        Click("ThematicCrosswords");
        ASSERT_TRUE(RunUntilState("ThematicState"));
    }
    std::vector<std::shared_ptr<LevelData>> space;
};

TEST_F(ThematicTest, EveryThemeShowsItsProgressAndOpensAllItsLevels) {
    ToThematicScreen();
    auto* view = engine->FindObjectOfType<ThematicView>();
    ASSERT_NE(view, nullptr);
    int buttons = 0;
    for (const std::string& key : ThemeStrings::thematicStrings()) {
        CategoryButton* button = view->ThemeButton(key);
        ASSERT_NE(button, nullptr) << key;
        ++buttons;
    }
    EXPECT_EQ(buttons, 17);
    EXPECT_EQ(Text("Space/Progress"), "2/6");
    EXPECT_EQ(Text("Music/Progress"), "0/3");
    EXPECT_EQ(Text("Law/Progress"), "0/12");
    EXPECT_EQ(Text("Economy/Progress"), "0/0");
    EXPECT_EQ(Text("Biology2/Name"), "Биология II");
    EXPECT_EQ(Text("DogBreed/Name"), "Породы собак");

    // A level already played keeps its words, time and completion when the theme opens.
    Library()->LoadStaticData("Space");
    auto played = (*Library()->CurrLevelData())[2];
    StoreRecord(played, [&](LevelProgressData& r) {
        r.IsOpen = r.IsComplete = r.IsCompletedOnce = true;
        r.CompletedWords = played->Words;
        r.DecisionTime->Seconds = 42;
    });
    Click("Space");
    EXPECT_EQ(State(), "LoadCategoryState");
    Library()->LoadStaticData("Space");
    for (auto& level : *Library()->CurrLevelData()) {
        auto record = std::make_shared<LevelProgressData>(level, Progress());
        EXPECT_TRUE(record->IsOpen) << level->LevelName;
        if (level->LevelName == "S3") {
            EXPECT_TRUE(record->IsComplete);
            EXPECT_EQ(record->CompletedWords.size(), 4u);
            EXPECT_EQ(record->DecisionTime->Seconds, 42);
        }
    }
    ASSERT_TRUE(RunUntilState("MenuState"));
    EXPECT_EQ(Machine()->GetState<LoadCategoryState>()->CategoryName(), "Space");
    Frames(14);
    for (auto* h : engine->FindObjectOfType<ScrollExample>()->views) {
        if (!h->IsVisible()) continue;
        EXPECT_FALSE(h->pooled->LockedPanel->gameObject()->activeSelf()) << h->data->LevelName;
    }

    // Back on the levels screen returns here, and Back here to the main menu.
    Click("BackButton");
    ASSERT_TRUE(RunUntilState("ThematicState"));
    Click("ThematicHud/Back");
    EXPECT_EQ(State(), "LoadMenuState");
    ASSERT_TRUE(RunUntilState("CategoryState"));
}

// Notes, for every interstitial presented, the state current then and whether the curtain
// covered the screen.
struct NotingAds : platform::IAdsSdk {
    std::function<std::string()> now;
    std::vector<std::string> presented;
    void Initialize(std::function<void(bool, const std::string&)> done) override { done(true, ""); }
    void ActivateBanner() override {}
    void DeactivateBanner() override {}
    bool IsBannerActive() const override { return false; }
    void PresentInterstitial() override { presented.push_back(now()); }
    void PresentRewarded() override {}
};

class InterstitialPointTest : public ThematicTest {
protected:
    // Lets the next request present an interstitial: 180 s away, and more than two levels ended.
    void MakeDue() {
        Progress()->UserProgress().CountEndedLevels = 0;
        ads->OnPause();
        clock += 181;
        platform::Clock::SetFixed(clock);
        ads->OnResume();
        Progress()->UserProgress().CountEndedLevels = 3;
        ASSERT_TRUE(ads->IsInterReady());
    }
    NotingAds sdk;  // outlives the engine, which ends the service in TearDown
    AdsService* ads = nullptr;
    long long clock = 1766480000;
};

TEST_F(InterstitialPointTest, EachScreenLoadingStateAsksAtItsOwnPoint) {
    ToThematicScreen();
    auto* curtain = engine->FindObjectOfType<LoadingCurtain>(true);
    ASSERT_NE(curtain, nullptr);
    sdk.now = [&] {
        const float o = curtain->Opacity();
        return State() + (o >= 1 ? ", covered" : o <= 0 ? ", open" : ", fading");
    };
    engine->Services().Ads = &sdk;
    ads = engine->CreateObject("AdsService")->AddComponent<AdsService>();

    // The levels screen asks once the curtain covers the old screen, before its scene loads.
    MakeDue();
    Click("Space");
    ASSERT_TRUE(RunUntilState("MenuState"));
    // The thematic screen asks after it is idle and the curtain is gone.
    MakeDue();
    Click("BackButton");
    ASSERT_TRUE(RunUntilState("ThematicState"));
    // The main menu asks as it starts loading, while the old screen still shows.
    MakeDue();
    Click("ThematicHud/Back");
    ASSERT_TRUE(RunUntilState("CategoryState"));
    EXPECT_EQ(sdk.presented,
              (std::vector<std::string>{"LoadCategoryState, covered", "ThematicState, open", "LoadMenuState, open"}));
}

class ControlsTest : public MenuTest {};

TEST_F(ControlsTest, SwitcherJumpsAnimatesAndTurnsBackMidway) {
    auto* root = engine->CreateObject("Switch");
    auto* buttonObject = root->CreateChild("SwitchButton");
    auto* button = buttonObject->AddComponent<platform::Button>();
    auto* knob = root->CreateChild("Switcher");
    auto* fill = knob->AddComponent<platform::Shape>();
    knob->rect.AnchoredPosition = {10, 5};
    auto* sw = root->AddComponent<SwitcherModule>();
    sw->SwitchButton = button;
    sw->Switcher = knob;
    sw->leftLocalPosition = 10;
    sw->rightLocalPosition = 70;
    sw->SwitchSpeed = 600;  // 10 units a frame
    sw->OnCreated();        // wired after the fields, as a layout delivers them
    const platform::Color white{1, 1, 1, 1};

    sw->SwitchOnStart();
    EXPECT_FALSE(sw->isLeft);
    EXPECT_EQ(knob->rect.AnchoredPosition.x, 70);
    EXPECT_EQ(knob->rect.AnchoredPosition.y, 5);
    EXPECT_EQ(fill->fillColor, SwitcherModule::RightColor);

    engine->Tick();  // a frame time for the animation to use
    engine->Dispatch([&] { button->Click(); });  // back to the left, white at once
    EXPECT_TRUE(sw->isLeft);
    EXPECT_EQ(fill->fillColor, white);
    Frames(2);
    float midway = knob->rect.AnchoredPosition.x;
    EXPECT_LT(midway, 70);
    EXPECT_GT(midway, 10);
    // A second press within the animation turns the knob back from where it is, tinted at once.
    engine->Dispatch([&] { button->Click(); });
    EXPECT_FALSE(sw->isLeft);
    EXPECT_EQ(fill->fillColor, SwitcherModule::RightColor);
    Frames(1);
    EXPECT_GT(knob->rect.AnchoredPosition.x, midway);
    Frames(20);
    EXPECT_GE(knob->rect.AnchoredPosition.x, 70);
    EXPECT_LT(knob->rect.AnchoredPosition.x, 70 + 10.5f);  // at most one frame's travel past
    EXPECT_EQ(knob->rect.AnchoredPosition.y, 5);
}

TEST_F(ControlsTest, CurtainFadesInTwelveStepsAndCompletesAtOnceWhenAlreadyThere) {
    auto* object = engine->CreateObject("Curtain");
    auto* curtain = object->AddComponent<LoadingCurtain>();
    EXPECT_TRUE(object->IsPersistent());
    ASSERT_NE(curtain->_curtain, nullptr);
    EXPECT_EQ(curtain->Opacity(), 0);

    int shown = 0;
    curtain->Show([&] { ++shown; });
    EXPECT_FLOAT_EQ(curtain->Opacity(), 0.09f);  // the first raise inside the call
    int frames = 0;
    while (!shown && frames < 100) {
        engine->Tick();
        ++frames;
    }
    EXPECT_EQ(shown, 1);
    EXPECT_EQ(frames, 12);  // eleven more raises, then the step that finds it opaque
    EXPECT_EQ(curtain->Opacity(), 1);

    curtain->Show([&] { ++shown; });  // already opaque: completes before returning
    EXPECT_EQ(shown, 2);

    // A hide started during a show ends the show (its completion never comes): the two would
    // otherwise pull against each other for ever.
    int hidden = 0;
    curtain->Hide();
    engine->Tick();
    curtain->Show([&] { ++shown; });
    curtain->Hide([&] { ++hidden; });
    Frames(30);
    EXPECT_EQ(shown, 2);
    EXPECT_EQ(hidden, 1);
    EXPECT_EQ(curtain->Opacity(), 0);
    int again = 0;
    curtain->Hide([&] { ++again; });
    EXPECT_EQ(again, 1);
}

TEST_F(ControlsTest, MissingScreensAreReportedAndLeaveTheStateMachineWhereItWas) {
    // No level lists and a resource root without the menu layouts: the states log and stop.
    resources = std::make_unique<platform::Resources>(std::vector<std::filesystem::path>{root / "res"});
    platform::RegisterLayoutType(*resources);
    engine->Services().Assets = resources.get();
    Boot();
    ASSERT_TRUE(RunUntilState("LoadMenuState", 120));
    Frames(30);
    EXPECT_EQ(State(), "LoadMenuState");
    EXPECT_TRUE(Logged("screen Huds/MenuHud could not be loaded"));
    Machine()->Enter<LoadThematicState>();
    Frames(40);
    EXPECT_EQ(State(), "LoadThematicState");
    EXPECT_TRUE(Logged("screen Huds/ThematicHud could not be loaded"));
    auto* curtain = engine->FindObjectOfType<LoadingCurtain>();
    ASSERT_NE(curtain, nullptr);
    EXPECT_EQ(curtain->Opacity(), 0);  // not left covering an empty scene
}

}  // namespace

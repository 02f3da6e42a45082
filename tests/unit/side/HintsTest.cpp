#include <string>

#include "SideFixture.h"
#include "game/Side/Effects/FXController.h"
#include "game/Side/Effects/FXView.h"
#include "game/Side/Hints/HintsController.h"
#include "game/Side/Hints/HintsPanelController.h"
#include "game/Side/Hints/HintsView.h"
#include "game/Side/Hints/HintsPanelView.h"
#include "game/Side/Sound/SoundController.h"
#include "platform/media/AudioSource.h"
#include "platform/media/ParticleEffect.h"
#include "platform/ui/TextLabel.h"

using namespace game;

namespace {

// One screen with the top bar, the hints screen, effects and sounds, from the packaged
// fragments, and its two hint controllers owned by the scene as a loading state makes them.
struct HintScreen {
    platform::GameObject* topBar;
    platform::GameObject* hints;
    platform::GameObject* fx;
    platform::GameObject* sounds;
    HintsPanelView* panelView;
    HintsView* hintsView;
    FXController* fxController;
    SoundController* soundController;
    HintsController* hintsController;
};

}  // namespace

class HintsTest : public side_test::SideTest {
protected:
    HintScreen MakeScreen() {
        HintScreen s{};
        s.topBar = Create("Huds/Parts/TopBar");
        s.hints = Create("Huds/Parts/HintsScreen");
        s.fx = Create("Huds/Parts/FX");
        s.sounds = Create("Huds/Parts/Sounds");
        s.panelView = s.topBar->GetComponent<HintsPanelView>();
        s.hintsView = s.hints->GetComponent<HintsView>();
        s.soundController = s.sounds->GetComponent<SoundController>();
        engine->OwnForScene(std::make_unique<HintsPanelController>(s.panelView, progress));
        s.fxController = engine->OwnForScene(std::make_unique<FXController>(s.fx->GetComponent<FXView>()));
        s.hintsController = engine->OwnForScene(std::make_unique<HintsController>(
            s.hintsView, progress, s.fxController, runner.get(), s.soundController));
        s.hints->SetActive(true);  // the layout's wiring opened it
        return s;
    }
    std::string Counter(const HintScreen& s) { return s.panelView->HintCounter->text; }
    std::string Field(const HintScreen& s) { return s.hintsView->HintsField->text; }
};

TEST_F(HintsTest, CountersFollowTheStockOnTheCurrentScreen) {
    progress->UserProgress().HintsNumber = 0;
    HintScreen s = MakeScreen();
    EXPECT_EQ(Counter(s), "0");
    EXPECT_EQ(Field(s), "0");

    progress->AddHints(12);
    EXPECT_EQ(Counter(s), "12");
    EXPECT_EQ(Field(s), "12");
    progress->ReduceHints(3);  // a hint spent in the game
    EXPECT_EQ(Counter(s), "9");
    EXPECT_EQ(Field(s), "9");
}

TEST_F(HintsTest, RewardedAdvertWatchedToTheEndGrantsThreeHintsThenCelebrates) {
    progress->UserProgress().HintsNumber = 0;
    MakeAdsService();
    HintScreen s = MakeScreen();
    auto* confetti = s.fx->GetComponentInChildren<platform::ParticleEffect>();
    auto* levelComplete = s.soundController->LevelComplete;
    ASSERT_NE(levelComplete, nullptr);

    Click(s.hintsView->AddHints->gameObject());
    Click(s.hintsView->AddHints->gameObject());  // a second tap before the reward
    EXPECT_EQ(ads.rewarded, 2);
    ads.WatchToTheEnd();
    Frames(1);
    EXPECT_EQ(progress->UserProgress().HintsNumber, 0) << "paid out 0.1 s after the reward";
    Seconds(0.1);
    EXPECT_EQ(progress->UserProgress().HintsNumber, 3) << "once per reported reward";
    EXPECT_FALSE(s.hints->activeSelf()) << "the hints screen closes";
    EXPECT_EQ(Counter(s), "3");
    EXPECT_EQ(Field(s), "3");
    EXPECT_NE(prefs->GetString("UserProgress").find("\"HintsNumber\":3"), std::string::npos) << "saved at once";
    EXPECT_EQ(confetti->BurstCount(), 0);
    Seconds(0.3);
    EXPECT_EQ(confetti->BurstCount(), 1);
    EXPECT_EQ(levelComplete->PlayCount(), 1);
}

TEST_F(HintsTest, AdvertClosedEarlyGrantsNothing) {
    MakeAdsService();
    HintScreen s = MakeScreen();
    const int before = progress->UserProgress().HintsNumber;
    Click(s.hintsView->AddHints->gameObject());
    ads.CloseEarly();
    Seconds(1);
    EXPECT_EQ(progress->UserProgress().HintsNumber, before);
    EXPECT_TRUE(s.hints->activeSelf()) << "the hints screen stays open";
}

TEST_F(HintsTest, ScreenGoneDuringTheCelebrationKeepsTheGrantAndTouchesNothing) {
    MakeAdsService();
    HintScreen s = MakeScreen();
    const int before = progress->UserProgress().HintsNumber;
    Click(s.hintsView->AddHints->gameObject());
    ads.WatchToTheEnd();
    Seconds(0.15);
    EXPECT_EQ(progress->UserProgress().HintsNumber, before + 3);

    // Next screen: controllers and objects of this one go; a new screen subscribes.
    engine->LoadSceneAsync("Other");
    Frames(1);
    HintScreen next = MakeScreen();
    Seconds(0.5);  // the old routine's celebration time passes
    EXPECT_EQ(next.fx->GetComponentInChildren<platform::ParticleEffect>()->BurstCount(), 0);
    EXPECT_EQ(next.soundController->LevelComplete->PlayCount(), 0);

    // The event reaches only the live screen's counters (ASan would see a touch of the old).
    progress->AddHints(1);
    EXPECT_EQ(Counter(next), std::to_string(before + 4));
}

TEST_F(HintsTest, RewardArrivingAfterTheScreenWentStillGrants) {
    MakeAdsService();
    HintScreen s = MakeScreen();
    const int before = progress->UserProgress().HintsNumber;
    Click(s.hintsView->AddHints->gameObject());
    engine->LoadSceneAsync("Other");
    Frames(1);
    ads.WatchToTheEnd();
    Seconds(0.5);
    EXPECT_EQ(progress->UserProgress().HintsNumber, before + 3);
}

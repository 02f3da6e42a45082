#include <string>
#include <vector>

#include "SideFixture.h"
#include "game/Side/Settings/LinksConfig.h"
#include "game/Side/Rate/RateController.h"
#include "game/Side/Rate/RateButton.h"
#include "game/Side/Rate/RateScreen.h"
#include "game/Side/Sound/SoundController.h"
#include "game/Side/Rate/StarButton.h"
#include "game/Side/Rate/TimeController.h"
#include "platform/media/AudioSource.h"
#include "platform/media/ParticleEffect.h"
#include "platform/ui/Image.h"
#include "platform/ui/TextLabel.h"

using namespace game;

class RateTest : public side_test::SideTest {
protected:
    // The run-wide objects as the program makes them at start-up.
    void Start() {
        CreateRunWideSideObjects(*engine);
        time = engine->FindObjectOfType<TimeController>();
        scheduler = RateController::Instance();
        prompt = RateScreen::Instance();
        ASSERT_NE(time, nullptr);
        ASSERT_NE(scheduler, nullptr);
        ASSERT_NE(prompt, nullptr);
        button = prompt->gameObject()->GetComponentInChildren<RateButton>(true);
        ASSERT_NE(button, nullptr);
    }
    // Quit, then a new run on the same preference store (starting from timeInApp if given).
    void Restart(int timeInApp = -1) {
        engine->NotifyQuit();
        if (timeInApp >= 0) prefs->SetInt("timeInApp", timeInApp);
        engine.reset();
        NewEngine();
        StartServices();
        Start();
    }
    bool PromptShown() const { return prompt->content->activeSelf(); }
    void LoadScene(const std::string& name) {
        engine->LoadSceneAsync(name);
        Frames(1);
    }
    StarButton* Star(int n) {
        for (auto* s : prompt->gameObject()->GetComponentsInChildren<StarButton>(true))
            if (s->Number == n) return s;
        return nullptr;
    }

    TimeController* time = nullptr;
    RateController* scheduler = nullptr;
    RateScreen* prompt = nullptr;
    RateButton* button = nullptr;
};

TEST_F(RateTest, ConfiguredTimePointsIncludeBothPromptIntervals) {
    Start();
    auto has = [&](int atLeast) {
        return std::any_of(time->timePoints.begin(), time->timePoints.end(), [&](int p) { return p >= atLeast; });
    };
    EXPECT_TRUE(has(1500));
    EXPECT_TRUE(has(3600));
    EXPECT_EQ(TimeController::ParseTimePoints(R"({"timePoints": [10, "x", -5, 20.5, 30]})"), (std::vector<int>{10, 30}));
}

TEST_F(RateTest, TimePointFiresOnceAddsItsSecondAndTheTotalIsStoredOnQuit) {
    prefs->SetInt("timeInApp", 1495);
    Start();
    time->timePoints = {1500};
    std::vector<int> fired;
    time->OnTimePointReached.Add([&](int s) { fired.push_back(s); });
    Seconds(10);
    EXPECT_EQ(fired, std::vector<int>{1500});
    engine->NotifyQuit();
    EXPECT_EQ(prefs->GetInt("timeInApp", 0), 1506) << "10 s counted plus the second the point adds";
}

TEST_F(RateTest, PromptShowsOnTheFirstSceneLoadAfter1500SecondsButNeverOnIntro) {
    prefs->SetInt("timeInApp", 1490);
    Start();
    time->timePoints = {600, 1500, 3600};
    LoadScene("Menu");
    EXPECT_FALSE(PromptShown());
    Seconds(11);
    EXPECT_FALSE(PromptShown()) << "due, waiting for a scene load";
    EXPECT_EQ(scheduler->currRequriedInterval, 3600);
    LoadScene("Intro");
    EXPECT_FALSE(PromptShown());
    LoadScene("Game");
    EXPECT_TRUE(PromptShown());
    prompt->content->SetActive(false);
    LoadScene("Menu");
    EXPECT_FALSE(PromptShown()) << "once per due point";
    engine->NotifyQuit();
    EXPECT_EQ(prefs->GetInt("currRateInterval", 0), 3600);
    EXPECT_EQ(prefs->GetInt("isRateScreenReady", -1), 0);
}

TEST_F(RateTest, DuePromptSurvivesAQuitAndTheSecondOneStopsTheSchedule) {
    prefs->SetInt("timeInApp", 1499);
    Start();
    time->timePoints = {1500, 3600};
    Seconds(2);
    Restart();  // quit before any scene load
    time->timePoints = {1500, 3600};
    LoadScene("Intro");
    EXPECT_FALSE(PromptShown());
    LoadScene("Menu");
    EXPECT_TRUE(PromptShown());
    prompt->content->SetActive(false);

    Restart(3598);
    time->timePoints = {1500, 3600};
    Seconds(3);
    EXPECT_FALSE(scheduler->isTrackingTime);
    EXPECT_EQ(prefs->GetInt("isRated", 0), 1);
    LoadScene("Game");
    EXPECT_TRUE(PromptShown());
}

TEST_F(RateTest, StarsSelectUpToTheTappedOne) {
    Start();
    prompt->Show();
    Click(Star(3)->gameObject());
    for (int n = 1; n <= 5; ++n) {
        EXPECT_EQ(Star(n)->IsSelected, n <= 3) << n;
        EXPECT_EQ(Star(n)->_imageComponent->sprite, n <= 3 ? Star(3)->_redStarSprite : Star(3)->_whiteStarSprite);
    }
    Click(Star(1)->gameObject());
    EXPECT_TRUE(Star(1)->IsSelected);
    EXPECT_FALSE(Star(2)->IsSelected);
}

TEST_F(RateTest, ConfirmingWithTwoStarsThanksAndStopsPromptingForGood) {
    struct Case {
        int stars;  // 0: no star touched
        bool store;
    };
    for (Case c : {Case{0, false}, Case{2, false}, Case{3, true}, Case{5, true}}) {
        SCOPED_TRACE(c.stars);
        prefs->DeleteKey("isRated");
        links.clear();
        Restart();
        prompt->Show();  // from the settings panel, while the schedule still tracks
        if (c.stars) Click(Star(c.stars)->gameObject());
        Click(button->gameObject());
        EXPECT_EQ(links.empty(), !c.store);
        if (c.store) EXPECT_EQ(links.front(), LinksConfig::Get(resources.get()).StorePage);
        EXPECT_TRUE(button->_thanksText->gameObject()->activeSelf());
        EXPECT_FALSE(button->_descriptionText->gameObject()->activeSelf());
        EXPECT_FALSE(button->_starsImage->activeSelf());
        EXPECT_FALSE(button->gameObject()->activeSelf());
        EXPECT_EQ(prefs->GetInt("isRated", 0), 1);
        EXPECT_FALSE(scheduler->isTrackingTime);
    }
    // Prompting stopped: even a reached interval schedules nothing after a restart.
    engine->NotifyQuit();
    prefs->SetInt("currRateInterval", 1500);
    Restart(1499);
    time->timePoints = {1500};
    Seconds(2);
    LoadScene("Menu");
    EXPECT_FALSE(PromptShown());
}

TEST_F(RateTest, ReturnFromTheStoreIsCelebrated) {
    Start();
    prompt->Show();
    Click(Star(5)->gameObject());
    Click(button->gameObject());
    ASSERT_TRUE(button->isSendedToStore);
    auto* confetti = prompt->gameObject()->FindDeep("Confetti")->GetComponent<platform::ParticleEffect>();
    auto* sound = button->_soundController->LevelComplete;
    engine->Pause();
    engine->Resume();
    EXPECT_EQ(confetti->BurstCount(), 1);
    EXPECT_EQ(sound->PlayCount(), 1);
    EXPECT_FALSE(button->isSendedToStore);
    engine->Pause();
    engine->Resume();
    EXPECT_EQ(confetti->BurstCount(), 1) << "once per visit to the store";
}

#include <string>
#include <vector>

#include "SideFixture.h"
#include "game/Side/Settings/LinksConfig.h"
#include "game/Side/Settings/SettingsController.h"
#include "game/Side/Settings/SettingsView.h"
#include "game/Game/UIController/GameUIController.h"
#include "game/Game/UIController/GameUIView.h"
#include "game/Side/Hints/HintsPanelView.h"
#include "game/Side/Rate/RateScreen.h"
#include "game/Side/Sound/SoundController.h"
#include "game/UI/SwitcherModule.h"
#include "platform/media/AudioSource.h"
#include "platform/ui/Button.h"

using namespace game;

class SoundTest : public side_test::SideTest {
protected:
    // A screen with one general source and the sound fragment (WordComplete, LevelComplete).
    SoundController* MakeScreen() {
        general = engine->CreateObject("Music")->AddComponent<platform::AudioSource>();
        return Create("Huds/Parts/Sounds")->GetComponent<SoundController>();
    }
    std::vector<float> Volumes(SoundController* s) const {
        return {general->volume, s->WordComplete->volume, s->LevelComplete->volume};
    }
    platform::AudioSource* general = nullptr;
};

TEST_F(SoundTest, VolumesFollowTheSettingAndItsChanges) {
    SoundController* sounds = MakeScreen();
    ASSERT_NE(sounds->WordComplete, nullptr);
    ASSERT_NE(sounds->LevelComplete, nullptr);
    EXPECT_EQ(Volumes(sounds), (std::vector<float>{1, 0.5f, 0.13f})) << "first run: sound on";
    audio->DisableSound();
    EXPECT_EQ(Volumes(sounds), (std::vector<float>{0, 0, 0}));
    audio->EnableSound();
    EXPECT_EQ(Volumes(sounds), (std::vector<float>{1, 0.5f, 0.13f}));
}

TEST_F(SoundTest, StoredOffIsAppliedWhenTheScreenIsBuilt) {
    prefs->SetInt("soundsEnabled", 2);  // anything but 1 is off
    StartServices();
    SoundController* sounds = MakeScreen();
    EXPECT_EQ(Volumes(sounds), (std::vector<float>{0, 0, 0}));
}

TEST_F(SoundTest, ControllerOfAGoneScreenIsNoLongerCalledAndSkipsGoneSources) {
    SoundController* first = MakeScreen();
    (void)first;
    engine->LoadSceneAsync("Next");
    Frames(1);
    SoundController* second = MakeScreen();
    audio->DisableSound();  // ASan: nothing of the first screen is touched
    EXPECT_EQ(Volumes(second), (std::vector<float>{0, 0, 0}));
}

class SettingsTest : public side_test::SideTest {
protected:
    void SetUp() override {
        SideTest::SetUp();
        panel = Create("Huds/Parts/SettingsPanel");
        view = panel->GetComponent<SettingsView>();
        ASSERT_NE(view, nullptr);
    }
    SettingsController* MakeController() {
        return engine->OwnForScene(std::make_unique<SettingsController>(view, nullptr));
    }
    platform::GameObject* panel = nullptr;
    SettingsView* view = nullptr;
};

TEST_F(SettingsTest, SoundSwitchChangesAndStoresTheSetting) {
    MakeController();
    MakeController();  // a second controller of the panel replaces the first's switch action
    Click(view->SwitchSounds->gameObject());
    EXPECT_FALSE(audio->isSoundsEnabled());
    EXPECT_EQ(prefs->GetInt("soundsEnabled", -1), 0);
    Click(view->SwitchSounds->gameObject());
    EXPECT_TRUE(audio->isSoundsEnabled());
    EXPECT_EQ(prefs->GetInt("soundsEnabled", -1), 1);
}

TEST_F(SettingsTest, SwitchShowsTheStoredSettingAndMovesWithEachChange) {
    ASSERT_NE(view->SwitcherModule, nullptr);
    EXPECT_FALSE(view->SwitcherModule->isLeft) << "the layout shows sound on";
    prefs->SetInt("soundsEnabled", 0);
    StartServices();
    MakeController();
    EXPECT_TRUE(view->SwitcherModule->isLeft) << "stored off: jumped to the other end";
    Click(view->SwitchSounds->gameObject());
    EXPECT_TRUE(audio->isSoundsEnabled());
    EXPECT_FALSE(view->SwitcherModule->isLeft);
}

TEST_F(SettingsTest, LinksOpenTheConfiguredAddressesThroughTheLinkOpener) {
    LinksConfig::Reload(resources.get());
    const LinksConfig& config = LinksConfig::Get(resources.get());
    EXPECT_EQ(config.SupportEmail.rfind("mailto:", 0), 0u);
    MakeController();
    Click(view->MessageUs->gameObject());
    Click(view->VK->gameObject());
    Click(view->OK->gameObject());
    Click(view->Politics->gameObject());
    EXPECT_EQ(links, (std::vector<std::string>{config.SupportEmail, config.VkPage, config.OkPage, config.PrivacyPolicy}));
    for (auto& l : links) EXPECT_TRUE(platform::LinkOpener::IsAllowed(l)) << l;
}

TEST_F(SettingsTest, RateButtonShowsThePromptAtOnceAndMenuPanelHasNoReset) {
    CreateRunWideSideObjects(*engine);
    ASSERT_NE(RateScreen::Instance(), nullptr);
    MakeController();
    EXPECT_EQ(view->ResetCrossword, nullptr);
    Click(view->RateUs->gameObject());
    EXPECT_TRUE(RateScreen::Instance()->content->activeSelf());
}

TEST(LinksConfigTest, MissingOrWrongMembersKeepThePlaceholders) {
    LinksConfig defaults;
    LinksConfig parsed = LinksConfig::FromJson(R"({"VkPage": "https://vk.com/x", "OkPage": 5})");
    EXPECT_EQ(parsed.VkPage, "https://vk.com/x");
    EXPECT_EQ(parsed.OkPage, defaults.OkPage);
    EXPECT_EQ(parsed.StorePage, defaults.StorePage);
    EXPECT_EQ(LinksConfig::FromJson("not json").SupportEmail, defaults.SupportEmail);
}

class AdsNoticeTest : public side_test::SideTest {};

TEST_F(AdsNoticeTest, ShownOnceOnTheFirstGameScreenWithExactlyOneCompletedLevel) {
    platform::GameObject* bar = Create("Huds/Parts/GameTopBar");
    auto* view = bar->GetComponent<GameUIView>();
    ASSERT_NE(view, nullptr);
    ASSERT_NE(view->Exit, nullptr);
    ASSERT_NE(view->UIView, nullptr);
    platform::GameObject* notice = Create("Huds/Parts/AdsNotice");
    struct Case {
        int completed;
        bool shown;
    };
    for (Case c : {Case{0, false}, Case{2, false}, Case{1, true}, Case{1, false}}) {
        notice->SetActive(false);
        progress->UserProgress().CountEndedLevels = c.completed;
        GameUIController controller(view, nullptr, "Classic", notice, progress, engine->Services());
        EXPECT_EQ(notice->activeSelf(), c.shown) << c.completed;
    }
    EXPECT_EQ(prefs->GetInt("adsNotifyScreenShowed", 0), 1);
    ASSERT_NE(notice->FindDeep("Close"), nullptr);
    Click(notice->FindDeep("Close"));
    EXPECT_FALSE(notice->activeSelf());
}

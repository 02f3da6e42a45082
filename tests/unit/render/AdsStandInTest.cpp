#include <gtest/gtest.h>

#include <vector>

#include "RenderTestSupport.h"
#include "platform/automation/ScriptDriver.h"
#include "platform/host/AdsStandIn.h"
#include "platform/ui/HitTest.h"
#include "platform/ui/TextLabel.h"

using namespace platform;

namespace {

struct AdsFixture : ::testing::Test {
    rendertest::Headless h;
    std::unique_ptr<AdsStandIn> ads;
    int rewards = 0;
    std::vector<AdFormat> closed;
    std::vector<AdImpression> impressions;

    void SetUp() override {
        ASSERT_TRUE(h.ok);
        ads = std::make_unique<AdsStandIn>(h.engine());
        // Short countdowns keep the frame count down; the defaults (3 s, 5 s) are checked
        // where the texts are.
        ads->interstitialCloseDelay = 1;
        ads->rewardedDuration = 2;
        ads->OnRewardEarned += [this] { ++rewards; };
        ads->OnAdvertClosed += [this](AdFormat f) { closed.push_back(f); };
        ads->OnImpression += [this](const AdImpression& i) { impressions.push_back(i); };
    }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) h.host->RunFrame();
    }
    std::string Countdown() {
        auto* o = h.engine().Find("AdsStandIn/Countdown");
        return o ? o->GetComponent<TextLabel>()->text : "";
    }
};

}  // namespace

TEST_F(AdsFixture, RewardedPaysOnlyWhenWatchedToTheEnd) {
    struct Case {
        const char* how;
        std::function<void()> finish;
        int rewards;
    } cases[] = {
        {"closed early", [&] { ads->CloseCurrent(); }, 0},
        {"completed by automation", [&] { ads->CompleteCurrent(); }, 1},
        {"watched, then closed", [&] { Frames(60 + 2); ads->PressClose(); }, 1},
    };
    for (auto& c : cases) {
        rewards = 0;
        closed.clear();
        ads->PresentRewarded();
        ASSERT_TRUE(ads->IsShowing()) << c.how;
        Frames(60);
        EXPECT_EQ(Countdown(), "Реклама · Награда через 1 с") << c.how;
        c.finish();
        EXPECT_EQ(rewards, c.rewards) << c.how;
        EXPECT_FALSE(ads->IsShowing()) << c.how;
        EXPECT_EQ(closed, std::vector<AdFormat>{AdFormat::Rewarded}) << c.how;
    }
}

TEST_F(AdsFixture, InterstitialClosesOnlyAfterItsCountdown) {
    {
    AdsStandIn defaults(h.engine());
    EXPECT_EQ(defaults.interstitialCloseDelay, 3);
    EXPECT_EQ(defaults.rewardedDuration, 5);
    defaults.PresentRewarded();
    EXPECT_EQ(h.engine().Find("AdsStandIn/Countdown")->GetComponent<TextLabel>()->text, "Реклама · Награда через 5 с");
    defaults.CloseCurrent();
    defaults.PresentInterstitial();
    EXPECT_EQ(h.engine().Find("AdsStandIn/Countdown")->GetComponent<TextLabel>()->text, "Реклама · Закрыть через 3");
    defaults.CloseCurrent();
    }
    ASSERT_EQ(h.engine().Find("AdsStandIn"), nullptr) << "a stand-in takes its overlay with it";

    ads->PresentInterstitial();
    Frames(1);
    EXPECT_EQ(Countdown(), "Реклама · Закрыть через 1");
    ads->PresentRewarded();  // one full-screen advert at a time
    EXPECT_EQ(ads->ShowingFormat(), AdFormat::Interstitial);
    ads->PressClose();
    EXPECT_TRUE(ads->IsShowing()) << "not closable yet";
    Frames(60);
    ads->PressClose();
    EXPECT_FALSE(ads->IsShowing());
    EXPECT_EQ(rewards, 0);
    ASSERT_EQ(impressions.size(), 1u);
    EXPECT_EQ(impressions[0].Format, AdFormat::Interstitial);
}

TEST_F(AdsFixture, OverlayTakesTheTouchAndTheCloseButtonCloses) {
    ads->PresentInterstitial();
    Frames(60 + 1);
    // Anything under the advert is covered: the hit at the centre goes to the advert.
    HitResult centre = HitTest(h.engine(), {360, 640});
    ASSERT_TRUE(centre.object);
    EXPECT_EQ(centre.object->Path().rfind("AdsStandIn", 0), 0u) << centre.object->Path();
    ScriptDriver driver(*h.host);
    std::ostringstream err;
    EXPECT_EQ(driver.RunText("tap AdsStandIn/Close\n", err), 0) << err.str();
    EXPECT_FALSE(ads->IsShowing());
}

TEST_F(AdsFixture, ImpressionsCarryRevenueForEveryFormat) {
    ads->ActivateBanner();
    EXPECT_TRUE(ads->IsBannerActive());
    EXPECT_TRUE(h.engine().Find("AdsBanner")->activeSelf());
    ads->ActivateBanner();  // a refresh shows a fresh banner
    ads->PresentInterstitial();
    ads->CompleteCurrent();
    ads->PresentRewarded();
    ads->CompleteCurrent();
    ASSERT_EQ(impressions.size(), 4u);
    for (auto& i : impressions) {
        EXPECT_GE(i.Revenue, 0.002);
        EXPECT_LE(i.Revenue, 0.01);
    }
    EXPECT_EQ(impressions[0].Format, AdFormat::Banner);
    EXPECT_EQ(impressions[3].Format, AdFormat::Rewarded);
    ads->DeactivateBanner();
    EXPECT_FALSE(h.engine().Find("AdsBanner")->activeSelf());
    ads->loaded = false;
    ads->PresentRewarded();
    EXPECT_FALSE(ads->IsShowing()) << "no advert loaded: nothing shows, nothing is paid";
    EXPECT_EQ(impressions.size(), 4u);
}

TEST_F(AdsFixture, AutomationHostFinishesTheAdvert) {
    std::string error;
    EXPECT_FALSE(h.host->CompleteAd(error));
    EXPECT_EQ(error, "no advert is showing");
    ads->PresentRewarded();
    EXPECT_TRUE(h.host->CompleteAd(error));
    EXPECT_EQ(rewards, 1);
    ads->PresentRewarded();
    EXPECT_TRUE(h.host->CloseAd(error));
    EXPECT_EQ(rewards, 1);
}

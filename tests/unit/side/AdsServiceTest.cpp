#include <string>
#include <vector>

#include "SideFixture.h"

using namespace game;

class AdsServiceTest : public side_test::SideTest {
protected:
    void SetUp() override {
        SideTest::SetUp();
        service = MakeAdsService();
    }
    void Completed(int n) { progress->UserProgress().CountEndedLevels = n; }
    AdsService* service = nullptr;
};

TEST_F(AdsServiceTest, StartsTheSdkAndSurvivesSceneLoads) {
    EXPECT_EQ(ads.initialized, 1);
    EXPECT_EQ(AdsService::Instance(), service);
    engine->LoadSceneAsync("Game");
    Frames(1);
    EXPECT_EQ(AdsService::Instance(), service);
    EXPECT_TRUE(service->gameObject()->IsLive());
}

TEST_F(AdsServiceTest, BannerOnlyAfterTheFirstCompletedLevelThenEvery13Seconds) {
    Seconds(30);
    EXPECT_EQ(ads.bannerActivations, 0);
    Completed(1);
    Frames(1);
    EXPECT_EQ(ads.bannerActivations, 1) << "first frame at which banners are allowed";
    EXPECT_FLOAT_EQ(service->BannerLoadTimer(), 0);
    // Exactly 13 s, in steps that add up exactly.
    service->Update(12.5f);
    EXPECT_EQ(ads.bannerActivations, 1);
    service->Update(0.5f);
    EXPECT_EQ(ads.bannerActivations, 2) << "13 s";
    Seconds(12.9);
    EXPECT_EQ(ads.bannerActivations, 2);
    Seconds(0.2);
    EXPECT_EQ(ads.bannerActivations, 3);
}

TEST_F(AdsServiceTest, InterstitialNeedsThreeCompletionsAndAtMostOnePer180Seconds) {
    Completed(2);
    Seconds(181);
    ASSERT_TRUE(service->IsInterReady());
    service->ShowInterAd();
    EXPECT_EQ(ads.interstitials, 0) << "two completions: nothing";
    EXPECT_TRUE(service->IsInterReady()) << "stays ready";

    Completed(3);
    service->ShowInterAd();
    EXPECT_EQ(ads.interstitials, 1);
    EXPECT_FALSE(service->IsInterReady());
    service->ShowInterAd();
    EXPECT_EQ(ads.interstitials, 1);

    Seconds(179.9);
    service->ShowInterAd();
    EXPECT_EQ(ads.interstitials, 1) << "179.9 s: nothing";
    Seconds(0.2);
    service->ShowInterAd();
    EXPECT_EQ(ads.interstitials, 2);
    // Exactly 180 s, in steps that add up exactly.
    service->Update(179.5f);
    EXPECT_FALSE(service->IsInterReady());
    service->Update(0.5f);
    EXPECT_TRUE(service->IsInterReady()) << "180 s";
}

TEST_F(AdsServiceTest, CompletedRewardedAdvertRestartsTheInterstitialCountdown) {
    Completed(5);
    Seconds(181);
    ASSERT_TRUE(service->IsInterReady());
    std::vector<int> calls;
    service->ShowRewardAd([&] { calls.push_back(1); });
    service->ShowRewardAd([&] { calls.push_back(2); });  // replaces the first
    ads.WatchToTheEnd();
    EXPECT_TRUE(calls.empty()) << "paid out on a later frame";
    Seconds(0.2);
    EXPECT_EQ(calls, std::vector<int>{2});
    EXPECT_FALSE(service->IsInterReady());
    Seconds(10);
    service->ShowInterAd();
    EXPECT_EQ(ads.interstitials, 0);
}

TEST_F(AdsServiceTest, ARewardedAdvertHalfWayThroughTheCountdownStartsItAgain) {
    Completed(5);
    Seconds(90);
    ASSERT_FALSE(service->IsInterReady());
    int paid = 0;
    // Closed before its end: no payout, and the countdown goes on.
    service->ShowRewardAd([&] { ++paid; });
    ads.CloseEarly();
    Seconds(0.2);
    EXPECT_EQ(paid, 0);
    EXPECT_NEAR(service->InterAdTimer(), 90.2, 0.05);
    // Watched to the end: paid, and the count starts again from 0.
    service->ShowRewardAd([&] { ++paid; });
    ads.WatchToTheEnd();
    Seconds(0.2);
    EXPECT_EQ(paid, 1);
    EXPECT_LT(service->InterAdTimer(), 0.2);
    Seconds(100);  // 190 s since the start, 100 since the reward
    EXPECT_FALSE(service->IsInterReady());
    service->ShowInterAd();
    EXPECT_EQ(ads.interstitials, 0);
    Seconds(80);
    EXPECT_TRUE(service->IsInterReady());
    service->ShowInterAd();
    EXPECT_EQ(ads.interstitials, 1);
}

TEST_F(AdsServiceTest, ResumeAfterALongPauseShowsAnInterstitial) {
    struct Case {
        int completed;
        int pausedSeconds;
        int shown;
    };
    for (Case c : {Case{3, 200, 1}, Case{3, 120, 0}, Case{2, 200, 0}}) {
        SCOPED_TRACE(std::to_string(c.completed) + " completed, paused " + std::to_string(c.pausedSeconds));
        ads.interstitials = 0;
        Completed(c.completed);
        service->ShowInterAd();  // not ready at the start of each case: count from 0
        engine->Pause();
        EXPECT_EQ(prefs->GetString("pausedTime"), std::to_string(platform::Clock::UnixSeconds()));
        platform::Clock::Advance(c.pausedSeconds);
        engine->Resume();
        EXPECT_EQ(ads.interstitials, c.shown);
        // Leave the service counting from 0 for the next case.
        if (service->IsInterReady()) {
            Completed(3);
            service->ShowInterAd();
            ads.interstitials = 0;
        }
        Seconds(0.1);
    }
}

TEST_F(AdsServiceTest, ResumeMeasuresFromAPauseStoredByAnEarlierRunAndIgnoresBadValues) {
    Completed(3);
    ASSERT_FLOAT_EQ(service->InterAdTimer(), 0);
    // 179 s away: not yet; 1 s more in a later absence makes exactly 180, counted with it.
    prefs->SetString("pausedTime", std::to_string(platform::Clock::UnixSeconds() - 179));
    service->OnResume();
    EXPECT_EQ(ads.interstitials, 0);
    EXPECT_FLOAT_EQ(service->InterAdTimer(), 179);
    prefs->SetString("pausedTime", std::to_string(platform::Clock::UnixSeconds() - 1));
    service->OnResume();
    EXPECT_EQ(ads.interstitials, 1) << "exactly 180 s";
    EXPECT_FLOAT_EQ(service->InterAdTimer(), 0);
    prefs->SetString("pausedTime", std::to_string(platform::Clock::UnixSeconds() - 500));
    service->OnResume();
    EXPECT_EQ(ads.interstitials, 2);

    for (const char* bad : {"", "12abc", "-", "soon"}) {
        prefs->SetString("pausedTime", bad);
        const float before = service->InterAdTimer();
        service->OnResume();
        EXPECT_FLOAT_EQ(service->InterAdTimer(), before) << bad;
    }
    prefs->DeleteKey("pausedTime");
    service->OnResume();
    EXPECT_EQ(ads.interstitials, 2);
}

TEST_F(AdsServiceTest, EveryImpressionIsOneRevenueRecordInUsd) {
    Seconds(181);  // no completed level yet: no banner while the interstitial gets ready
    Completed(3);
    service->ShowInterAd();
    service->ShowRewardAd([] {});
    ads.OnImpression(platform::AdImpression{platform::AdFormat::Banner, 0.0, "zero"});
    Frames(1);  // the banner's first activation
    ASSERT_EQ(analytics.revenues.size(), 4u);
    EXPECT_DOUBLE_EQ(analytics.revenues[0].price, 0.01);
    EXPECT_DOUBLE_EQ(analytics.revenues[1].price, 0.02);
    EXPECT_DOUBLE_EQ(analytics.revenues[2].price, 0.0) << "a zero impression is still reported";
    EXPECT_DOUBLE_EQ(analytics.revenues[3].price, 0.002);
    for (auto& r : analytics.revenues) EXPECT_EQ(r.currency, "USD");
}

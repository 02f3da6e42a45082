#include <fstream>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "SideFixture.h"
#include "game/Data/StaticData/LevelData.h"
#include "platform/host/AdsStandIn.h"
#include "platform/sdk/FileAnalyticsSdk.h"

using namespace game;

// The service over the real stand-ins: the simulated adverts and the analytics file in the data
// directory, as a run of the game has them.
using AnalyticsFileTest = side_test::SideTest;

TEST_F(AnalyticsFileTest, HoldsTheMilestonesAndOneUsdRecordPerImpression) {
    platform::FileAnalyticsSdk file(root / "data");
    platform::AdsStandIn standIn(*engine);
    engine->Services().Analytics = &file;
    engine->Services().Ads = &standIn;
    StartServices();  // the user progress reports to the file
    auto* service = engine->CreateObject("AdsService")->AddComponent<AdsService>();

    // The first completed level: its milestone, then the banner.
    LevelData level("Кроссворд 1");
    level.CategoryName = "Classic";
    progress->EndLevel(level);
    Frames(2);
    // A rewarded advert watched to the end, one closed early, and two more completions with an
    // interstitial once 180 s have passed.
    int rewards = 0;
    service->ShowRewardAd([&] { ++rewards; });
    standIn.CompleteCurrent();
    Seconds(0.5);
    service->ShowRewardAd([&] { ++rewards; });
    standIn.CloseCurrent();
    progress->EndLevel(level);
    progress->EndLevel(level);
    Seconds(181);
    service->ShowInterAd();
    standIn.CloseCurrent();
    Frames(1);
    EXPECT_EQ(rewards, 1);
    engine->Services().Analytics = nullptr;
    engine->Services().Ads = nullptr;

    std::ifstream in(file.FilePath());
    std::vector<std::string> events;
    int revenues = 0;
    for (std::string line; std::getline(in, line);) {
        auto j = nlohmann::json::parse(line);
        if (j["type"] == "event") events.push_back(j["name"]);
        if (j["type"] == "revenue") {
            ++revenues;
            EXPECT_EQ(j["currency"], "USD") << line;
            EXPECT_TRUE(j["price"].is_number()) << line;
        }
    }
    EXPECT_EQ(events, (std::vector<std::string>{"Level1", "Level3"}));
    EXPECT_EQ(revenues, standIn.ImpressionCount());
    EXPECT_GE(revenues, 4) << "banners, two rewarded, one interstitial";
}

#include <memory>
#include <string>
#include <vector>

#include "SideFixture.h"
#include "game/Side/Backgrounds/BackgroundPanelView.h"
#include "game/Side/Backgrounds/BackgroundsPanelController.h"
#include "game/Side/Backgrounds/BackgroundsPanelView.h"
#include "game/Infrastructure/Services/AssetManager/AssetManagerService.h"
#include "game/Data/StaticData/BackgroundData.h"
#include "game/Infrastructure/Services/Background/BackgroundService.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"

using namespace game;

class BackgroundsTest : public side_test::SideTest {
protected:
    void SetUp() override {
        SideTest::SetUp();
        assets = std::make_unique<AssetManagerService>(resources.get());
        platform::GameObject* screen = engine->CreateObject("BackgroundScreen");
        engine->DontDestroyOnLoad(screen);  // as the bootstrapper's background screen
        screenImage = screen->AddComponent<platform::Image>();
        service = std::make_unique<BackgroundService>(progress, screenImage, assets.get());
    }

    BackgroundsPanelController* MakeChooser() {
        chooser = Create("Huds/Parts/BackgroundChooser");
        view = chooser->GetComponent<BackgroundsPanelView>();
        return engine->OwnForScene(std::make_unique<BackgroundsPanelController>(view, service.get(), progress));
    }
    std::vector<BackgroundPanelView*> Tiles() const {
        std::vector<BackgroundPanelView*> out;
        for (auto& c : view->BackgroundsContainer->children())
            if (!c->IsDestroyed())
                if (auto* t = c->GetComponent<BackgroundPanelView>()) out.push_back(t);
        return out;
    }
    static bool Locked(BackgroundPanelView* t) { return t->LockedButton->gameObject()->activeSelf(); }
    static bool Marked(BackgroundPanelView* t) { return t->SelectImage->activeSelf(); }
    BackgroundPanelView* TileOf(int id) const {
        for (auto* t : Tiles())
            if (t->BackgroundData && t->BackgroundData->Id == id) return t;
        return nullptr;
    }

    std::unique_ptr<AssetManagerService> assets;
    platform::Image* screenImage = nullptr;
    std::unique_ptr<BackgroundService> service;
    platform::GameObject* chooser = nullptr;
    BackgroundsPanelView* view = nullptr;
};

TEST_F(BackgroundsTest, PackagedSetHasEightRecordsWithPicturesTheDefaultAndIdSix) {
    const auto& all = service->AllBackgrounds();
    ASSERT_GE(all.size(), 8u);
    std::vector<int> ids;
    for (auto& b : all) ids.push_back(b->Id);
    std::sort(ids.begin(), ids.end());
    EXPECT_EQ(std::adjacent_find(ids.begin(), ids.end()), ids.end()) << "Ids are unique";
    EXPECT_TRUE(std::binary_search(ids.begin(), ids.end(), 6));
    auto byDefault = resources->Load<BackgroundData>("Backgrounds/Default");
    ASSERT_NE(byDefault, nullptr);
    // Every record names both pictures; the pictures themselves are rendered at build time.
    for (auto& entry : resources->LoadAll<platform::JsonResource>("Backgrounds")) {
        EXPECT_TRUE((*entry.Value)["PhoneSprite"].is_string()) << entry.Name;
        EXPECT_TRUE((*entry.Value)["Preview"].is_string()) << entry.Name;
    }
}

TEST_F(BackgroundsTest, CurrentBackgroundThatIsNotPackagedFallsBackToTheDefault) {
    auto stranger = std::make_shared<BackgroundData>();
    stranger->Id = 99;
    progress->UserProgress().CurrentBackground = stranger;
    BackgroundService restarted(progress, screenImage, assets.get());
    auto byDefault = resources->Load<BackgroundData>("Backgrounds/Default");
    ASSERT_NE(progress->UserProgress().CurrentBackground, nullptr);
    EXPECT_EQ(progress->UserProgress().CurrentBackground->Id, byDefault->Id);
    EXPECT_TRUE(Logged("bg 99 is not packaged"));
    EXPECT_NE(prefs->GetString("UserProgress").find("\"CurrentBackground\""), std::string::npos);
}

TEST_F(BackgroundsTest, FirstRunShowsOnlyTheDefaultUnlockedAndMarked) {
    MakeChooser();
    const int defaultId = resources->Load<BackgroundData>("Backgrounds/Default")->Id;
    auto tiles = Tiles();
    ASSERT_EQ(tiles.size(), service->AllBackgrounds().size());
    for (auto* t : tiles) {
        const bool isDefault = t->BackgroundData->Id == defaultId;
        EXPECT_EQ(Locked(t), !isDefault) << t->BackgroundData->Id;
        EXPECT_EQ(Marked(t), isDefault) << t->BackgroundData->Id;
        EXPECT_EQ(t->Preview->sprite, t->BackgroundData->Preview);
    }
}

TEST_F(BackgroundsTest, UnlockByAdvertMakesItCurrentAndRebuildsTheChooser) {
    MakeAdsService();
    MakeChooser();
    const auto opened = progress->UserProgress().OpenedBackgrounds.size();
    Click(TileOf(3)->LockedButton->gameObject());
    Click(TileOf(6)->LockedButton->gameObject());  // the last tap wins
    ads.WatchToTheEnd();
    Seconds(0.2);
    auto& record = progress->UserProgress();
    ASSERT_EQ(record.OpenedBackgrounds.size(), opened + 1);
    EXPECT_EQ(record.OpenedBackgrounds.back()->Id, 6);
    EXPECT_EQ(record.CurrentBackground->Id, 6);
    EXPECT_EQ(screenImage->sprite, record.CurrentBackground->PhoneSprite);
    EXPECT_FALSE(Locked(TileOf(6)));
    EXPECT_TRUE(Marked(TileOf(6)));
    EXPECT_TRUE(Locked(TileOf(3)));
    EXPECT_EQ(Tiles().size(), service->AllBackgrounds().size()) << "old tiles are gone";

    // A restart reads the choice back.
    StartServices();
    BackgroundService restarted(progress, screenImage, assets.get());
    EXPECT_EQ(progress->UserProgress().CurrentBackground->Id, 6);
    bool sixOpened = false;
    for (auto& b : progress->UserProgress().OpenedBackgrounds) sixOpened |= b && b->Id == 6;
    EXPECT_TRUE(sixOpened);
}

TEST_F(BackgroundsTest, AdvertNotCompletedUnlocksNothing) {
    MakeAdsService();
    MakeChooser();
    const auto opened = progress->UserProgress().OpenedBackgrounds.size();
    const int current = progress->UserProgress().CurrentBackground->Id;
    Click(TileOf(6)->LockedButton->gameObject());
    ads.CloseEarly();
    Seconds(0.5);
    EXPECT_EQ(progress->UserProgress().OpenedBackgrounds.size(), opened);
    EXPECT_EQ(progress->UserProgress().CurrentBackground->Id, current);
    EXPECT_TRUE(Locked(TileOf(6)));
}

TEST_F(BackgroundsTest, RewardAfterTheChooserIsGoneStillUnlocksAndSelects) {
    MakeAdsService();
    MakeChooser();
    Click(TileOf(6)->LockedButton->gameObject());
    engine->LoadSceneAsync("Other");
    Frames(1);
    ads.WatchToTheEnd();
    Seconds(0.2);
    EXPECT_EQ(progress->UserProgress().CurrentBackground->Id, 6);
    EXPECT_EQ(progress->UserProgress().OpenedBackgrounds.back()->Id, 6);
}

TEST_F(BackgroundsTest, SelectingAnUnlockedBackgroundSavesAndMovesTheMarker) {
    MakeChooser();
    auto six = TileOf(6)->BackgroundData;
    service->AddBackground(six);
    engine->OwnForScene(std::make_unique<BackgroundsPanelController>(view, service.get(), progress));
    ASSERT_FALSE(Locked(TileOf(6)));
    prefs->DeleteKey("UserProgress");
    Click(TileOf(6)->SelectButton->gameObject());
    EXPECT_EQ(progress->UserProgress().CurrentBackground->Id, 6);
    EXPECT_TRUE(prefs->HasKey("UserProgress"));
    EXPECT_TRUE(Marked(TileOf(6)));
    int marked = 0;
    for (auto* t : Tiles()) marked += Marked(t);
    EXPECT_EQ(marked, 1);
}

#include <memory>

#include "SpineFixture.h"
#include "game/Infrastructure/Services/AssetManager/AssetManagerService.h"
#include "game/Data/StaticData/BackgroundData.h"
#include "game/Infrastructure/Services/Background/BackgroundService.h"
#include "game/Infrastructure/Services/UserProgress/UserProgressService.h"
#include "platform/io/JsonUtility.h"
#include "platform/ui/Image.h"

using namespace game;

using BackgroundServiceTest = spine_test::SpineTest;

TEST_F(BackgroundServiceTest, TakesTheCurrentBackgroundFromTheCatalogueAndPaintsIt) {
    RegisterFakeSprites();
    WriteResource("Backgrounds/Default.json", R"({"Id": 1, "PhoneSprite": "Art/Default"})");
    WriteResource("Backgrounds/Sea.json", R"({"Id": 6, "PhoneSprite": "Art/Sea"})");
    WriteResource("Backgrounds/Broken.json", "not a record");
    WriteResource("Art/Default.png", "");
    WriteResource("Art/Sea.png", "");
    AssetManagerService assets(resources.get());
    platform::Image image;

    {  // a record without a current background: "bg null", then the one with Id 6, saved
        UserProgressService progress(prefs.get(), resources.get());
        progress.UserProgress().CurrentBackground = nullptr;
        BackgroundService backgrounds(&progress, &image, &assets);
        EXPECT_TRUE(Logged("bg null"));
        EXPECT_EQ(backgrounds.AllBackgrounds().size(), 2u);  // the broken record is left out
        ASSERT_TRUE(progress.UserProgress().CurrentBackground);
        EXPECT_EQ(progress.UserProgress().CurrentBackground->Id, 6);
        ASSERT_TRUE(image.sprite);
        EXPECT_EQ(image.sprite->name, "Art/Sea");
        EXPECT_EQ(
            platform::Json::parse(prefs->GetString("UserProgress"))["CurrentBackground"]["Id"], 6);
    }
    {  // after a restart: "bg 6", and the record's reference is the catalogue's own entry
        UserProgressService progress(prefs.get(), resources.get());
        log.clear();
        BackgroundService backgrounds(&progress, &image, &assets);
        EXPECT_TRUE(Logged("bg 6"));
        EXPECT_EQ(progress.UserProgress().CurrentBackground, backgrounds.AllBackgrounds()[1]);
        backgrounds.AddBackground(backgrounds.AllBackgrounds()[1]);
        EXPECT_EQ(progress.UserProgress().OpenedBackgrounds.size(), 2u);
    }
}

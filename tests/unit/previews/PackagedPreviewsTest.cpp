#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "game/Data/StaticData/LevelData.h"
#include "game/Infrastructure/Services/AssetManager/AssetManagerService.h"
#include "game/Infrastructure/Services/StaticData/StaticDataService.h"
#include "game/Infrastructure/Services/StaticData/ThemeStrings.h"
#include "platform/io/Resources.h"
#include "platform/render/RenderResources.h"
#include "platform/ui/Sprite.h"

namespace fs = std::filesystem;

// What the levels screens show: every level of every packaged list gets its preview picture
// through the level library, from the previews the build renders, and no list keeps pictures of
// levels it does not have.
TEST(PackagedPreviews, EveryLevelOfEveryListHasItsPicture) {
    const fs::path generated = fs::path(CROSSWORD_BINARY_DIR) / "resources";
    if (!fs::is_directory(fs::path(CROSSWORD_BINARY_DIR) / "previews-stamps"))
        GTEST_SKIP() << "this build does not render the previews (CROSSWORD_PREVIEWS is off)";

    platform::Resources resources;
    platform::RegisterRenderResources(resources);
    game::AssetManagerService assets(&resources);
    std::vector<std::string> lists = {game::ThemeStrings::Classic, game::ThemeStrings::Figured};
    for (const std::string& theme : game::ThemeStrings::thematicStrings()) lists.push_back(theme);

    int checkedLists = 0;
    for (const std::string& list : lists) {
        if (!resources.Find<platform::BytesResource>(list + "LevelData")) continue;
        ++checkedLists;
        game::StaticDataService library(&assets);
        library.LoadStaticData(list);
        game::LevelList levels = library.CurrLevelData();
        ASSERT_TRUE(levels) << list;
        for (const auto& level : *levels) {
            ASSERT_TRUE(level->Preview) << list << ": no preview for \"" << level->LevelName << "\"";
            EXPECT_EQ(level->Preview->size.x, 256) << level->LevelName;
            EXPECT_EQ(level->Preview->size.y, 256) << level->LevelName;
        }
        std::size_t pictures = 0;
        for (const auto& e : fs::directory_iterator(generated / "Previews" / list))
            if (e.path().extension() == ".png") ++pictures;
        EXPECT_EQ(pictures, levels->size()) << list;
    }
    EXPECT_GT(checkedLists, 0);
}

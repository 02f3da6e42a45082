#include <string>

#include "SideFixture.h"
#include "game/Side/Ads/GameBanner.h"
#include "game/Side/Ads/MenuBanner.h"
#include "platform/ui/LayoutLoader.h"
#include "platform/ui/RectLayout.h"

using namespace game;

namespace {
// A screen with a banner strip of 200 units under a keyboard, two arrows, a clue panel and a
// board area; the banner's height becomes 1280 x 0.0785 = 100.48.
constexpr const char* kScreen = R"({
  "name": "Screen", "rect": {"anchors": "stretch"},
  "children": [
    {"name": "Keyboard", "rect": {"anchors": "bottom-stretch", "pivot": [0.5, 0], "position": [0, 200], "size": [0, 300]}},
    {"name": "Left", "rect": {"anchors": "bottom-left", "pivot": [0, 0], "position": [0, 520], "size": [80, 80]}},
    {"name": "Right", "rect": {"anchors": "bottom-right", "pivot": [1, 0], "position": [0, 520], "size": [80, 80]}},
    {"name": "Task", "rect": {"anchors": "bottom-stretch", "pivot": [0.5, 0], "position": [0, 520], "size": [-200, 80]}},
    {"name": "Field", "rect": {"anchors": "stretch", "offsetMin": [0, 620], "offsetMax": [0, -120]}},
    {"name": "Banner", "rect": {"anchors": "bottom-stretch", "pivot": [0.5, 0], "position": [0, 0], "size": [0, 200]},
     "components": [{"type": "GameBanner", "_keyboard": "Keyboard", "_leftArrow": "Left", "_rightArrow": "Right",
                     "_task": "Task", "_gameField": "Field"}]},
    {"name": "MenuStrip", "rect": {"anchors": "bottom-stretch", "pivot": [0.5, 0], "size": [0, 10]},
     "components": [{"type": "MenuBanner"}]}
  ]
})";
}  // namespace

using BannersTest = side_test::SideTest;

TEST_F(BannersTest, StripsTakeTheirShareOfTheScreenAndTheGameScreenMovesUpByTheChange) {
    auto tmpl = platform::LayoutLoader::LoadText(kScreen, "Test", "test");
    platform::GameObject* screen = engine->Instantiate(*tmpl);
    platform::ForceLayout(*engine);
    const float delta = 1280 * 0.0785f - 200;  // the strip shrinks, everything moves down
    auto y = [&](const char* name) { return screen->Find(name)->rect.WorldRect; };
    EXPECT_NEAR(platform::RectSize(*screen->Find("Banner")).y, 100.48f, 0.01f);
    EXPECT_NEAR(platform::RectSize(*screen->Find("MenuStrip")).y, 100.48f, 0.01f);
    // y down on the canvas: moving up by delta (< 0) means a larger y.
    EXPECT_NEAR(y("Keyboard").y, 1280 - 200 - 300 - delta, 0.01f);
    EXPECT_NEAR(y("Keyboard").h, 300, 0.01f);
    EXPECT_NEAR(y("Left").y, 1280 - 520 - 80 - delta, 0.01f);
    EXPECT_NEAR(y("Right").y, 1280 - 520 - 80 - delta, 0.01f);
    EXPECT_NEAR(y("Task").y, 1280 - 520 - 80 - delta, 0.01f);
    EXPECT_NEAR(y("Field").y, 120, 0.01f) << "the board keeps its top";
    EXPECT_NEAR(y("Field").h, 1280 - 620 - 120 - delta, 0.01f);
    EXPECT_TRUE(Logged("200 100.48"));
}

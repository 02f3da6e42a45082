// Where the desktop window opens and whether a kept place is used again.
#include <gtest/gtest.h>

#include "platform/render/WindowPlacement.h"

namespace {

using platform::WindowRect;
namespace wp = platform::WindowPlacement;

TEST(WindowPlacement, FitsTheUsableAreaInPortraitScaledForDensity) {
    struct Case {
        WindowRect usable;
        float dpi;
        int w, h;
    };
    const Case cases[] = {
        {{0, 0, 1920, 1040}, 96, 450, 800},      // room to spare: the design size
        {{0, 27, 1366, 741}, 96, 383, 681},      // 1366 x 768 less a panel: the largest that fits
        {{0, 0, 3840, 2120}, 192, 900, 1600},    // 192 dpi: twice the size
        {{0, 0, 2560, 1400}, 192, 724, 1288},    // ... unless the screen is too short for it
        {{0, 0, 600, 2000}, 96, 450, 800},
        {{0, 0, 400, 2000}, 96, 384, 682},       // narrow: the width decides
        {{0, 0, 200, 200}, 0, 240, 320},         // never below the minimum
    };
    for (const auto& c : cases) {
        WindowRect r = wp::Fit(c.usable, wp::DensityScale(c.dpi));
        EXPECT_EQ(r.w, c.w) << c.usable.w << "x" << c.usable.h;
        EXPECT_EQ(r.h, c.h) << c.usable.w << "x" << c.usable.h;
        if (r.w <= c.usable.w && r.h <= c.usable.h) {
            EXPECT_GE(r.x, c.usable.x);
            EXPECT_GE(r.y, c.usable.y);
        }
    }
    EXPECT_EQ(wp::DensityScale(144), 1.5f);
    EXPECT_EQ(wp::DensityScale(1000), 3.0f);
    EXPECT_EQ(wp::DensityScale(-1), 1.0f);
    // No dpi from the system: the screen's height tells.
    EXPECT_EQ(wp::DensityScale(0, 768), 1.0f);
    EXPECT_EQ(wp::DensityScale(0, 2160), 2.0f);
    EXPECT_EQ(wp::DensityScale(0, 1440), 1.25f);
}

TEST(WindowPlacement, AKeptPlaceIsUsedWhileItFitsADisplay) {
    const std::vector<WindowRect> displays = {{0, 0, 1920, 1040}, {1920, 0, 1280, 1000}};
    auto kept = wp::Parse("100 50 500 900");
    ASSERT_TRUE(kept);
    EXPECT_EQ(wp::Format(*kept), "100 50 500 900");
    EXPECT_EQ(wp::Restore(*kept, displays), (WindowRect{100, 50, 500, 900}));
    // On the second display, too tall for it: shrunk and moved inside.
    EXPECT_EQ(wp::Restore({2000, 300, 500, 1200}, displays), (WindowRect{2000, 0, 500, 1000}));
    // A display that is gone: not used.
    EXPECT_FALSE(wp::Restore({4000, 100, 450, 800}, displays));
    for (const char* bad : {"", "1 2 3", "a b c d", "0 0 100 100", "0 0 450 800 9", "0 0 999999 800"})
        EXPECT_FALSE(wp::Parse(bad)) << bad;
}

}  // namespace

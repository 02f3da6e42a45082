#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>

#include "RenderTestSupport.h"
#include "platform/automation/ScriptDriver.h"
#include "platform/media/ParticleEffect.h"
#include "platform/render/Bitmap.h"

using namespace platform;

// The gallery is where the look is judged: it renders headless into a PNG that a person can
// open (kept in the build folder as screenshots/gallery.png).
TEST(Gallery, RendersHeadlessToAPng) {
    rendertest::Headless h("Huds/Gallery");
    ASSERT_TRUE(h.ok);
    ASSERT_TRUE(h.engine().Find("Gallery")) << "the gallery layout loads";
    for (int i = 0; i < 3; ++i) h.host->RunFrame();
    auto dir = std::filesystem::path(CROSSWORD_BINARY_DIR) / "screenshots";
    std::filesystem::create_directories(dir);
    auto file = (dir / "gallery.png").string();
    std::string error;
    ASSERT_TRUE(h.host->CaptureFrame(file, error)) << error;

    std::ifstream in(file, std::ios::binary);
    std::vector<std::uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    auto png = DecodeImage(bytes);
    ASSERT_TRUE(png);
    EXPECT_EQ(png->width, 720);
    EXPECT_EQ(png->height, 1280);
    // Not blank: many colours, and dark text somewhere on the light page.
    std::set<std::uint32_t> colours;
    int dark = 0;
    for (int y = 0; y < png->height; y += 3)
        for (int x = 0; x < png->width; x += 3) {
            std::uint32_t p = png->Pixel(x, y);
            colours.insert(p);
            int lum = ((p >> 24) & 0xff) + ((p >> 16) & 0xff) + ((p >> 8) & 0xff);
            if (lum < 200) ++dark;
        }
    EXPECT_GT(colours.size(), 200u);
    EXPECT_GT(dark, 100);
}

// The star button of the gallery shows its "Confetti" object; with a burst on it (the toolkit's
// layout test loads the gallery without the media types, so the effect is added here), a tap
// through the driver fires the confetti, and the frame shows it.
TEST(Gallery, StarButtonFiresConfetti) {
    rendertest::Headless h("Huds/Gallery");
    ASSERT_TRUE(h.ok);
    GameObject* confetti = h.engine().Find("Gallery/Confetti");
    ASSERT_TRUE(confetti);
    auto* fx = confetti->AddComponent<ParticleEffect>();
    fx->playOnAwake = true;
    auto dir = std::filesystem::path(CROSSWORD_BINARY_DIR) / "screenshots";
    std::filesystem::create_directories(dir);
    auto before = (dir / "gallery-before-confetti.png").string();
    auto after = (dir / "gallery-confetti.png").string();
    ScriptDriver driver(*h.host);
    std::ostringstream err;
    ASSERT_EQ(driver.RunText("frames 2\nscreenshot " + before + "\ntap Celebrate\nframes 14\nscreenshot " + after + "\n", err), 0)
        << err.str();
    EXPECT_TRUE(fx->IsPlaying());
    auto load = [](const std::string& f) {
        std::ifstream in(f, std::ios::binary);
        return DecodeImage(std::vector<std::uint8_t>((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>()));
    };
    auto a = load(before), b = load(after);
    ASSERT_TRUE(a && b);
    // Confetti changes many pixels around the burst, and only there: the bottom of the page
    // (the list) has not been reached yet.
    int changedTop = 0, changedBottom = 0;
    for (int y = 0; y < 1280; y += 2)
        for (int x = 0; x < 720; x += 2)
            if (a->Pixel(x, y) != b->Pixel(x, y)) (y < 700 ? changedTop : changedBottom)++;
    EXPECT_GT(changedTop, 2000);
    EXPECT_EQ(changedBottom, 0);
}

// Pictures loaded as resources decode when first drawn, within a bounded cache.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <vector>

#include "RenderTestSupport.h"
#include "platform/io/Resources.h"
#include "platform/render/Bitmap.h"
#include "platform/render/RenderResources.h"
#include "platform/render/Renderer.h"
#include "platform/render/SpriteLoader.h"
#include "platform/ui/Image.h"

using namespace platform;

namespace {

Bitmap Solid(int w, int h, std::uint8_t r, std::uint8_t g, std::uint8_t b) {
    Bitmap bmp;
    bmp.width = w;
    bmp.height = h;
    for (int i = 0; i < w * h; ++i) bmp.rgba.insert(bmp.rgba.end(), {r, g, b, 255});
    return bmp;
}

struct Pictures {
    Pictures() {
        std::filesystem::create_directories(dir.path() / "Pics");
        resources = std::make_unique<Resources>(std::vector<std::filesystem::path>{dir.path()});
        RegisterRenderResources(*resources);
        ClearPictureCache();
    }
    ~Pictures() {
        SetPendingFileHook({});
        SetPictureCacheLimit(24u << 20);
        ClearPictureCache();
    }
    std::filesystem::path Write(const std::string& name, const Bitmap& bmp) {
        auto file = dir.path() / "Pics" / (name + ".png");
        EXPECT_TRUE(SavePng(bmp, file.string()));
        return file;
    }
    rendertest::TempDir dir;
    std::unique_ptr<Resources> resources;
};

TEST(LazyPicture, LoadingReadsTheSizeAndDrawingDecodesTheSamePixels) {
    Pictures p;
    p.Write("A", Solid(40, 30, 200, 10, 20));
    std::size_t decodes = PictureCache().decodes;
    auto sprite = p.resources->Load<Sprite>("Pics/A");
    ASSERT_TRUE(sprite);
    EXPECT_EQ(sprite->size, (Vec2Int{40, 30}));
    EXPECT_NE(PictureIdOf(*sprite), 0u);
    EXPECT_EQ(PictureCache().decodes, decodes) << "loading must not decode";

    auto px = PixelsOf(*sprite);
    ASSERT_TRUE(px);
    EXPECT_EQ(px->width, 40);
    EXPECT_EQ(px->height, 30);
    EXPECT_EQ(px->pixels[0], 0xC80A14FFu);
    EXPECT_EQ(px->id, PictureIdOf(*sprite));
    EXPECT_EQ(PictureCache().decodes, decodes + 1);
    EXPECT_EQ(PixelsOf(*sprite), px) << "a second use comes from the cache";
    EXPECT_EQ(PictureCache().decodes, decodes + 1);

    // A picture that goes takes its decoded pixels with it.
    sprite.reset();
    p.resources->ReleaseUnused();
    EXPECT_EQ(PictureCache().pictures, 0u);
}

TEST(LazyPicture, TheCacheKeepsItsBoundAndDecodesAgainWhatItDropped) {
    Pictures p;
    // 64 x 64 pixels are 16 KB each; the bound holds two.
    SetPictureCacheLimit(2 * 64 * 64 * 4);
    std::vector<std::shared_ptr<Sprite>> sprites;
    for (int i = 0; i < 5; ++i) {
        p.Write("P" + std::to_string(i), Solid(64, 64, static_cast<std::uint8_t>(i * 40), 0, 0));
        sprites.push_back(p.resources->Load<Sprite>("Pics/P" + std::to_string(i)));
        ASSERT_TRUE(sprites.back());
    }
    for (auto& s : sprites) ASSERT_TRUE(PixelsOf(*s));
    EXPECT_LE(PictureCache().bytes, 2u * 64 * 64 * 4);
    EXPECT_EQ(PictureCache().pictures, 2u);
    // The first one was dropped: it decodes again, to the same picture.
    std::size_t decodes = PictureCache().decodes;
    auto again = PixelsOf(*sprites[0]);
    ASSERT_TRUE(again);
    EXPECT_EQ(again->pixels[0], 0x000000FFu);
    EXPECT_EQ(PictureCache().decodes, decodes + 1);
    // One picture larger than the bound still draws.
    SetPictureCacheLimit(16);
    EXPECT_TRUE(PixelsOf(*sprites[4]));
    EXPECT_EQ(PictureCache().pictures, 1u);
}

TEST(LazyPicture, BadFilesAreRejectedOrDrawNothingWithoutACrash) {
    Pictures p;
    // Not a picture at all: refused when loading, as before.
    std::ofstream(p.dir.path() / "Pics" / "Junk.png") << "not a picture";
    EXPECT_FALSE(p.resources->Load<Sprite>("Pics/Junk"));

    // A good header whose file is cut short after loading: no pixels, nothing drawn.
    auto file = p.Write("Cut", Solid(32, 32, 1, 2, 3));
    auto sprite = p.resources->Load<Sprite>("Pics/Cut");
    ASSERT_TRUE(sprite);
    std::filesystem::resize_file(file, 40);
    EXPECT_FALSE(PixelsOf(*sprite));
    EXPECT_FALSE(PixelsOf(*sprite)) << "and it stays so, without retrying every frame";

    // A file removed after loading: the same.
    auto gone = p.Write("Gone", Solid(8, 8, 1, 2, 3));
    auto goneSprite = p.resources->Load<Sprite>("Pics/Gone");
    ASSERT_TRUE(goneSprite);
    std::filesystem::remove(gone);
    EXPECT_FALSE(PixelsOf(*goneSprite));

    rendertest::Headless h;
    ASSERT_TRUE(h.ok);
    GameObject* root = h.engine().CreateObject("Root");
    root->AddComponent<Image>()->sprite = sprite;
    h.host->RunFrame();
    EXPECT_TRUE(h.host->renderer());
}

TEST(LazyPicture, ADrawnPictureIsTheDecodedOne) {
    Pictures p;
    p.Write("Red", Solid(16, 16, 255, 0, 0));
    auto sprite = p.resources->Load<Sprite>("Pics/Red");
    ASSERT_TRUE(sprite);
    rendertest::Headless h;
    ASSERT_TRUE(h.ok);
    GameObject* root = h.engine().CreateObject("Root");
    root->AddComponent<Image>()->sprite = sprite;
    h.host->RunFrame();
    auto shot = h.host->renderer()->CaptureCanvas({10, 10, 4, 4});
    ASSERT_TRUE(shot);
    EXPECT_EQ(shot->Pixel(1, 1), 0xFF0000FFu);
}

// The browser's way with pictures fetched when first drawn: a file holding just the header
// stands in while the hook says the picture is on its way.
TEST(LazyPicture, APictureOnItsWayDrawsNothingAsksForItselfAndDrawsOnceItIsThere) {
    Pictures p;
    auto file = p.Write("Late", Solid(16, 16, 255, 0, 0));
    std::ifstream in(file, std::ios::binary);
    std::vector<char> whole((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    in.close();
    std::filesystem::resize_file(file, 33);  // signature and IHDR
    bool here = false;
    int asked = 0;
    SetPendingFileHook([&](const std::filesystem::path& f, bool fetch) {
        if (f != file || here) return false;
        if (fetch) ++asked;
        return true;
    });

    auto sprite = p.resources->Load<Sprite>("Pics/Late");
    ASSERT_TRUE(sprite);
    EXPECT_EQ(sprite->size, (Vec2Int{16, 16}));
    std::uint64_t waiting = PictureIdOf(*sprite);
    EXPECT_EQ(asked, 0) << "loading does not fetch";

    rendertest::Headless h;
    ASSERT_TRUE(h.ok);
    GameObject* root = h.engine().CreateObject("Root");
    root->AddComponent<Image>()->sprite = sprite;
    h.host->RunFrame();
    EXPECT_GE(asked, 1) << "drawing asks for the file";
    auto before = h.host->renderer()->CaptureCanvas({10, 10, 4, 4});
    ASSERT_TRUE(before);
    EXPECT_NE(before->Pixel(1, 1), 0xFF0000FFu);
    h.host->RunFrame();
    EXPECT_EQ(PictureIdOf(*sprite), waiting) << "still the same picture while it is on its way";

    // It arrives: a new identity, so the next frame draws it although nothing else changed.
    std::ofstream(file, std::ios::binary | std::ios::trunc).write(whole.data(), static_cast<std::streamsize>(whole.size()));
    here = true;
    h.host->RunFrame();
    EXPECT_NE(PictureIdOf(*sprite), waiting);
    auto after = h.host->renderer()->CaptureCanvas({10, 10, 4, 4});
    ASSERT_TRUE(after);
    EXPECT_EQ(after->Pixel(1, 1), 0xFF0000FFu);

    // Without the hook, the same header-only file is a file cut short: nothing drawn, no retry.
    SetPendingFileHook({});
    std::filesystem::resize_file(file, 33);
    auto fresh = LoadSpriteFile("Late", file);
    ASSERT_TRUE(fresh);
    EXPECT_FALSE(PixelsOf(*fresh));
}

}  // namespace

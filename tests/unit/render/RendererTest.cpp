#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <set>
#include <typeinfo>

#include "RenderTestSupport.h"
#include "platform/render/Bitmap.h"
#include "platform/render/Renderer.h"
#include "platform/render/ShapeRaster.h"
#include "platform/render/SpriteLoader.h"
#include "platform/ui/Button.h"
#include "platform/ui/DrawLayer.h"
#include "platform/ui/Image.h"
#include "platform/ui/Mask.h"
#include "platform/ui/OpacityGroup.h"
#include "platform/ui/Shape.h"
#include "platform/ui/TextLabel.h"

using namespace platform;
using rendertest::Headless;

namespace {

GameObject* Child(GameObject* parent, const char* name, Rect canvas) {
    // A child of a full-canvas root, placed by its top-left corner in canvas units (y down).
    GameObject* o = parent->CreateChild(name);
    o->rect.AnchorMin = o->rect.AnchorMax = {0, 1};
    o->rect.Pivot = {0, 1};
    o->rect.AnchoredPosition = {canvas.x, -canvas.y};
    o->rect.SizeDelta = {canvas.w, canvas.h};
    return o;
}

Image* Fill(GameObject* o, Color c) {
    auto* i = o->AddComponent<Image>();
    i->color = c;
    return i;
}

std::uint32_t Rgba(std::uint32_t rgb) { return (rgb << 8) | 0xff; }

// True when the pixel is within tol of the colour on every channel.
bool Near(std::uint32_t px, std::uint32_t want, int tol = 3) {
    for (int s = 0; s < 32; s += 8)
        if (std::abs(int((px >> s) & 0xff) - int((want >> s) & 0xff)) > tol) return false;
    return true;
}

}  // namespace

TEST(Letterbox, FitsTheCanvasAndMapsBothWays) {
    struct Case {
        int w, h;
        float scale, ox, oy;
    } cases[] = {
        {720, 1280, 1, 0, 0},
        {450, 800, 0.625f, 0, 0},
        {1000, 1280, 1, 140, 0},   // wide: bars left and right
        {720, 1600, 1, 0, 160},    // tall: bars above and below
    };
    for (auto c : cases) {
        Letterbox b = Letterbox::Fit(c.w, c.h);
        EXPECT_FLOAT_EQ(b.scale, c.scale) << c.w << "x" << c.h;
        EXPECT_FLOAT_EQ(b.offsetX, c.ox) << c.w << "x" << c.h;
        EXPECT_FLOAT_EQ(b.offsetY, c.oy) << c.w << "x" << c.h;
        Vec2 p = b.ToCanvas(b.ToOutput({123, 456}));
        EXPECT_NEAR(p.x, 123, 1e-3);
        EXPECT_NEAR(p.y, 456, 1e-3);
    }
}

TEST(Renderer, DrawsLayersOpacityAndMasksIntoACapturedRect) {
    Headless h;
    ASSERT_TRUE(h.ok);
    Engine& e = h.engine();
    GameObject* root = e.CreateObject("Root");
    Fill(root, {1, 1, 1, 1});
    // Drawn later in the tree but in a lower layer: ends up under the red square.
    GameObject* low = Child(root, "Low", {100, 100, 200, 200});
    GameObject* top = Child(root, "Top", {150, 150, 100, 100});
    top->AddComponent<DrawLayer>()->order = 5;
    Fill(top, {1, 0, 0, 1});
    low->SetSiblingIndex(1);
    Fill(low, {0, 0, 1, 1});
    // Half opacity over white.
    GameObject* faded = Child(root, "Faded", {400, 100, 100, 100});
    faded->AddComponent<OpacityGroup>()->alpha = 0.5f;
    Fill(faded, {0, 0, 0, 1});
    // A mask clips its child to the mask's rectangle.
    GameObject* mask = Child(root, "Mask", {100, 400, 100, 100});
    mask->AddComponent<Mask>()->showMaskGraphic = false;
    Fill(mask, {0, 1, 0, 1});
    GameObject* big = Child(mask, "Big", {-100, -100, 500, 500});
    big->rect.AnchorMin = big->rect.AnchorMax = {0, 1};
    Fill(big, {0, 0, 0, 1});

    h.host->RunFrame();
    auto shot = h.host->Capture({100, 100, 400, 400});
    ASSERT_TRUE(shot);
    EXPECT_EQ(shot->width, 400);
    EXPECT_EQ(shot->height, 400);
    EXPECT_TRUE(Near(shot->Pixel(10, 10), Rgba(0x0000ff)));      // blue, low layer
    EXPECT_TRUE(Near(shot->Pixel(100, 100), Rgba(0xff0000)));    // red on top despite tree order
    EXPECT_TRUE(Near(shot->Pixel(350, 50), Rgba(0x808080), 2));  // black at half opacity
    EXPECT_TRUE(Near(shot->Pixel(50, 350), Rgba(0x000000)));     // masked child inside the mask
    EXPECT_TRUE(Near(shot->Pixel(150, 350), Rgba(0xffffff)));    // and clipped outside it
}

TEST(Renderer, SkipsAnUnchangedFrameAndRedrawsAChangedOne) {
    Headless h;
    ASSERT_TRUE(h.ok);
    Engine& e = h.engine();
    GameObject* root = e.CreateObject("Root");
    Image* img = Fill(root, {0.2f, 0.4f, 0.6f, 1});
    auto* label = Child(root, "Text", {0, 0, 720, 100})->AddComponent<TextLabel>();
    label->text = "Кроссворд";
    Renderer& r = *h.host->renderer();
    h.host->RunFrame();
    int drawn = r.stats().drawnFrames;
    h.host->RunFrame();
    EXPECT_EQ(r.stats().drawnFrames, drawn) << "nothing changed, nothing drawn";
    struct Change {
        const char* what;
        std::function<void()> apply;
    } changes[] = {
        {"image colour", [&] { img->color = {0.9f, 0.1f, 0.1f, 1}; }},
        {"label text", [&] { label->text = "Слово"; }},
        {"label colour", [&] { label->color = {1, 0, 0, 1}; }},
        {"object hidden", [&] { label->gameObject()->SetActive(false); }},
    };
    for (auto& c : changes) {
        c.apply();
        h.host->RunFrame();
        EXPECT_EQ(r.stats().drawnFrames, drawn + 1) << c.what;
        drawn = r.stats().drawnFrames;
    }
}

// Every field a drawing widget lists as drawn redraws the frame when it changes: the
// unchanged-frame check takes the fields from the widgets' own field lists, so this covers a
// field added to a list later without naming it here.
namespace {

template <class E>
void NextName(E& v, const std::pair<const char*, E>* names, std::size_t count) {
    for (std::size_t i = 0; i < count; ++i)
        if (names[i].second != v) {
            v = names[i].second;
            return;
        }
}

// Changes one value to a different one of its type.
struct Perturb {
    std::shared_ptr<Sprite> otherSprite;
    void operator()(float& v) { v += 1.5f; }
    void operator()(int& v) { v += 1; }
    void operator()(bool& v) { v = !v; }
    void operator()(std::string& v) { v += "ж"; }
    void operator()(Color& v) { v = {1 - v.r, v.g * 0.5f, 1 - v.b, v.a}; }
    void operator()(Vec2& v) { v = {v.x + 2, v.y + 3}; }
    void operator()(std::shared_ptr<Sprite>& v) { v = v == otherSprite ? nullptr : otherSprite; }
};

// For each drawn field of w: change it, expect the next frame drawn; returns the fields tried.
template <class W>
int ExpectEveryDrawnFieldRedraws(rendertest::Headless& h, W& w, Perturb& perturb) {
    Renderer& r = *h.host->renderer();
    int tried = 0;
    field::ForEach(W::Fields(), [&](const auto& f) {
        using F = std::decay_t<decltype(f)>;
        if constexpr (field::IsLayout<F>::value || field::IsEnum<F>::value) {
            if (f.flags & kNotDrawn) return;
            h.host->RunFrame();
            int drawn = r.stats().drawnFrames;
            h.host->RunFrame();
            ASSERT_EQ(r.stats().drawnFrames, drawn) << f.key << ": nothing changed yet";
            if constexpr (field::IsEnum<F>::value) NextName(f.get(w), f.names, f.count);
            else perturb(f.get(w));
            h.host->RunFrame();
            EXPECT_EQ(r.stats().drawnFrames, drawn + 1) << typeid(W).name() << "::" << f.key << " changed, frame not drawn";
            ++tried;
        }
    });
    return tried;
}

}  // namespace

TEST(Renderer, EveryDrawnFieldOfAWidgetRedrawsTheFrame) {
    Headless h;
    ASSERT_TRUE(h.ok);
    Engine& e = h.engine();
    GameObject* root = e.CreateObject("Root");
    Fill(root, {1, 1, 1, 1});
    Perturb perturb;
    std::vector<std::uint32_t> pixels(8 * 8, 0x3366ccff);
    perturb.otherSprite = MakeSprite("Other", 8, 8, pixels);
    auto* img = Fill(Child(root, "Picture", {50, 50, 200, 100}), {0.5f, 0.5f, 0.5f, 1});
    img->sprite = MakeSprite("Picture", 8, 4, std::vector<std::uint32_t>(8 * 4, 0xcc3366ff));
    img->sprite->border = {2, 1, 2, 1};
    auto* shape = Child(root, "Shape", {50, 200, 200, 100})->AddComponent<Shape>();
    shape->fillColor = {0.2f, 0.6f, 0.3f, 1};
    shape->borderWidth = 2;
    shape->borderColor = {0, 0, 0, 1};
    auto* label = Child(root, "Label", {50, 350, 400, 100})->AddComponent<TextLabel>();
    label->text = "Кроссворд";
    EXPECT_GE(ExpectEveryDrawnFieldRedraws(h, *img, perturb), 5);
    EXPECT_GE(ExpectEveryDrawnFieldRedraws(h, *shape, perturb), 9);
    EXPECT_GE(ExpectEveryDrawnFieldRedraws(h, *label, perturb), 8);
}

// A curtain fading over an unchanged screen: each frame starts from the kept copy of the screen
// under it and draws only the curtain, to the very pixels a full drawing gives.
TEST(Renderer, AFadeOverAnUnchangedScreenDrawsOnlyWhatChangedToTheSamePixels) {
    Headless h;
    ASSERT_TRUE(h.ok);
    Engine& e = h.engine();
    GameObject* root = e.CreateObject("Root");
    Fill(root, {0.2f, 0.4f, 0.6f, 1});
    Fill(Child(root, "Card", {100, 200, 400, 300}), {0.9f, 0.8f, 0.1f, 1});
    auto* label = Child(root, "Text", {0, 0, 720, 100})->AddComponent<TextLabel>();
    label->text = "Кроссворд";
    GameObject* curtain = Child(root, "Curtain", {0, 0, 720, 1280});
    Fill(curtain, {0, 0, 0, 1});
    auto* group = curtain->AddComponent<OpacityGroup>();
    group->alpha = 0;
    Renderer& r = *h.host->renderer();
    h.host->RunFrame();
    for (float a = 0.09f; a < 1; a += 0.09f) {
        group->alpha = a;
        h.host->RunFrame();
        if (a > 0.1f) {
            EXPECT_GT(r.stats().lastFirstDrawn, 0) << "alpha " << a << ": the screen under the curtain is reused";
        }
        // The same frame drawn again from nothing.
        auto reused = r.CaptureCanvas({0, 0, 720, 1280});
        ASSERT_TRUE(reused);
        r.Invalidate();
        r.DrawFrame(e);
        EXPECT_EQ(r.stats().lastFirstDrawn, 0);
        auto drawn = r.CaptureCanvas({0, 0, 720, 1280});
        ASSERT_TRUE(drawn);
        EXPECT_TRUE(reused->rgba == drawn->rgba) << "alpha " << a;
    }
    EXPECT_GT(r.stats().reusedLayers, 0);
}

// Draws each frame with a renderer that keeps what it can and with one that draws every frame
// from nothing, and expects the same pixels; counts the frames the first drew from what it kept.
struct AgainstFullRedraw {
    Headless& h;
    Renderer reused{nullptr}, fresh{nullptr};
    int fromKept = 0;

    void Frame(const char* what, double at) {
        h.host->RunFrame();
        reused.DrawFrame(h.engine());
        fresh.Invalidate();
        fresh.DrawFrame(h.engine());
        fromKept += reused.stats().lastFirstDrawn > 0;
        const Framebuffer &x = reused.frame(), &y = fresh.frame();
        ASSERT_TRUE(std::equal(x.pixels(), x.pixels() + x.width() * x.height(), y.pixels())) << what << " " << at;
    }
};

TEST(Renderer, ALogoAndACurtainFadingFrameAfterFrameDrawTheSamePixelsAsAFullRedraw) {
    // Frame after frame, as the intro and the curtain fade, against a renderer that draws
    // every frame from nothing: only the part drawn over the kept layer is brought back, and the
    // curtain's backdrop (a gradient over the whole frame) blends over the layer directly.
    Headless h;
    ASSERT_TRUE(h.ok);
    Engine& e = h.engine();
    GameObject* root = e.CreateObject("Root");
    Fill(root, {0.95f, 0.95f, 0.97f, 1});
    auto* card = Child(root, "Card", {40, 300, 640, 260})->AddComponent<Shape>();
    card->fillColor = {1, 1, 1, 1};
    card->cornerRadius = 40;
    card->shadowColor = {0.08f, 0.1f, 0.27f, 0.2f};
    card->shadowOffset = {0, 8};
    card->shadowBlur = 24;
    GameObject* logo = Child(root, "Logo", {200, 700, 320, 62});
    Fill(Child(logo, "Tile", {0, 0, 62, 62}), {0.2f, 0.5f, 0.9f, 1});
    Fill(Child(logo, "Tile2", {100, 0, 62, 62}), {0.9f, 0.5f, 0.2f, 1});
    auto* logoGroup = logo->AddComponent<OpacityGroup>();
    GameObject* curtain = Child(root, "Curtain", {0, 0, 720, 1280});
    auto* backdrop = Child(curtain, "Backdrop", {0, 0, 720, 1280})->AddComponent<Shape>();
    backdrop->fillColor = {0.38f, 0.44f, 0.96f, 1};
    backdrop->gradient = true;
    backdrop->gradientColor = {0.61f, 0.53f, 0.96f, 1};
    Fill(Child(curtain, "Mark", {330, 600, 60, 60}), {1, 1, 1, 1});
    auto* curtainGroup = curtain->AddComponent<OpacityGroup>();
    AgainstFullRedraw check{h};
    auto frame = [&](const char* what, float a) { check.Frame(what, a); };
    curtainGroup->alpha = 0;
    for (float a = 0; a <= 1; a += 0.1f) {
        logoGroup->alpha = a;
        frame("logo", a);
    }
    for (float a = 0.09f; a < 1.05f; a += 0.09f) {
        curtainGroup->alpha = std::min(a, 1.f);
        frame("curtain in", a);
    }
    card->fillColor = {1, 0.9f, 0.8f, 1};  // the screen under the curtain changes while it is shut
    logoGroup->alpha = 0.5f;
    for (float a = 1; a >= 0; a -= 0.09f) {
        curtainGroup->alpha = a;
        frame("curtain out", a);
    }
    EXPECT_GT(check.fromKept, 20);
}

TEST(Renderer, AScreenOverAPictureBackgroundDrawsFromThatPictureToTheSamePixels) {
    // A screen whose first command is an opaque picture over exactly the whole frame keeps
    // that picture's texture as its layer, and a frame that only adds commands to the last one
    // starts from the output as it stands: frame after frame the same pixels as a renderer that
    // draws every frame from nothing, also after the background has not been drawn for longer
    // than a texture stays cached unused. A see-through picture is no such layer.
    for (bool opaque : {true, false}) {
        SCOPED_TRACE(opaque ? "opaque background" : "see-through background");
        Headless h;
        ASSERT_TRUE(h.ok);
        Engine& e = h.engine();
        std::vector<std::uint32_t> px(720 * 1280);
        for (int y = 0; y < 1280; ++y)
            for (int x = 0; x < 720; ++x)
                px[y * 720 + x] = (std::uint32_t(x * 255 / 719) << 24) | (std::uint32_t(y * 255 / 1279) << 16) |
                                  (std::uint32_t((x ^ y) & 0xff) << 8) | (opaque ? 0xff : 0x80 + (x & 0x7f));
        GameObject* root = e.CreateObject("Root");
        root->AddComponent<Image>()->sprite = MakeSprite("Background", 720, 1280, px);
        GameObject* logo = Child(root, "Logo", {200, 700, 320, 62});
        Fill(Child(logo, "Tile", {0, 0, 62, 62}), {0.2f, 0.5f, 0.9f, 1});
        auto* letter = Child(logo, "Letter", {100, 0, 62, 62})->AddComponent<Shape>();
        letter->cornerRadius = 12;
        letter->fillColor = {0.9f, 0.5f, 0.2f, 0.8f};
        auto* logoGroup = logo->AddComponent<OpacityGroup>();
        GameObject* curtain = Child(root, "Curtain", {0, 0, 720, 1280});
        auto* backdrop = Child(curtain, "Backdrop", {0, 0, 720, 1280})->AddComponent<Shape>();
        backdrop->fillColor = {0.38f, 0.44f, 0.96f, 1};
        auto* curtainGroup = curtain->AddComponent<OpacityGroup>();
        AgainstFullRedraw check{h};
        Renderer& reused = check.reused;
        auto frame = [&](const char* what, int i) { check.Frame(what, i); };
        logo->SetActive(false);
        curtain->SetActive(false);
        frame("background alone", 0);
        logo->SetActive(true);  // the frame gains commands at its end
        logoGroup->alpha = 0.1f;
        frame("logo shows", 0);
        for (int i = 1; i <= 10; ++i) {
            logoGroup->alpha = 0.1f + i * 0.09f;
            frame("logo", i);
        }
        // Longer than an unused texture stays: the background is not drawn, its texture serves.
        for (int i = 0; i < 400; ++i) {
            logoGroup->alpha = 0.2f + (i % 50) * 0.01f;
            h.host->RunFrame();
            reused.DrawFrame(e);
        }
        frame("logo, later", 400);
        curtain->SetActive(true);
        for (int i = 1; i <= 10; ++i) {
            curtainGroup->alpha = i * 0.1f;
            frame("curtain in", i);
        }
        logo->SetActive(false);
        for (int i = 10; i >= 0; --i) {
            curtainGroup->alpha = i * 0.1f;
            frame("curtain out", i);
        }
        reused.ClearCaches();
        logoGroup->alpha = 0.5f;
        logo->SetActive(true);
        frame("after the caches went", 0);
        EXPECT_GT(check.fromKept, 25);
    }
}

TEST(Renderer, PressedButtonShrinksAndDisabledButtonFades) {
    Headless h;
    ASSERT_TRUE(h.ok);
    Engine& e = h.engine();
    GameObject* root = e.CreateObject("Root");
    Fill(root, {1, 1, 1, 1});
    GameObject* b = Child(root, "Button", {100, 100, 200, 200});
    Fill(b, {0, 0, 0, 1});
    auto* button = b->AddComponent<Button>();
    button->pressedScale = 0.5f;
    button->pressedTint = {1, 0, 0, 1};
    h.host->RunFrame();
    auto before = h.host->Capture({0, 0, 720, 1280});
    button->SetPressed(true);
    h.host->RunFrame();
    auto pressed = h.host->Capture({0, 0, 720, 1280});
    ASSERT_TRUE(before && pressed);
    EXPECT_TRUE(Near(before->Pixel(110, 110), Rgba(0x000000)));
    EXPECT_TRUE(Near(pressed->Pixel(110, 110), Rgba(0xffffff))) << "the corner is outside the shrunk button";
    EXPECT_TRUE(Near(pressed->Pixel(200, 200), Rgba(0x000000))) << "tint multiplies black: still black";
    button->SetPressed(false);
    button->interactable = false;
    h.host->RunFrame();
    auto disabled = h.host->Capture({0, 0, 720, 1280});
    EXPECT_TRUE(Near(disabled->Pixel(200, 200), Rgba(0x808080), 2));
}

TEST(ShapeRaster, RoundedCornersBorderAndShadow) {
    ShapeStyle s;
    s.width = 100;
    s.height = 60;
    s.cornerRadius = 20;
    s.fill = {1, 0, 0, 1};
    s.borderWidth = 4;
    s.border = {0, 0, 1, 1};
    s.shadow = {0, 0, 0, 0.5f};
    s.shadowOffset = {0, 10};
    s.shadowBlur = 6;
    RasterImage img = RasterizeShape(s);
    ASSERT_GT(img.originX, 0);
    ASSERT_EQ(img.width, s.width + 2 * img.originX);
    auto at = [&](int x, int y) { return img.pixels[(y + img.originY) * img.width + x + img.originX]; };
    EXPECT_EQ(at(50, 30), 0xff0000ffu);          // fill in the middle
    EXPECT_EQ(at(50, 1), 0x0000ffffu);           // border along the top edge
    EXPECT_EQ(at(1, 1) & 0xff, 0u) << "the corner outside the radius is empty (no shadow above)";
    std::uint32_t below = at(50, 62);
    EXPECT_EQ(below >> 8, 0u) << "shadow is black";
    EXPECT_GT(below & 0xff, 40u) << "and visible under the shape";
    EXPECT_LT(below & 0xff, 130u);
}

TEST(Capture, PngRoundTripAndFileWrite) {
    rendertest::TempDir dir;
    Bitmap b;
    b.width = 3;
    b.height = 2;
    b.rgba = {255, 0, 0, 255, 0, 255, 0, 255, 0, 0, 255, 255, 0, 0, 0, 0, 10, 20, 30, 128, 255, 255, 255, 255};
    auto png = EncodePng(b);
    ASSERT_GT(png.size(), 8u);
    EXPECT_EQ(png[1], 'P');
    auto back = DecodeImage(png);
    ASSERT_TRUE(back);
    EXPECT_EQ(back->width, 3);
    EXPECT_EQ(back->height, 2);
    EXPECT_EQ(back->rgba, b.rgba);
    std::string error;
    auto file = (dir.path() / "shot.png").string();
    EXPECT_TRUE(SavePng(b, file, &error)) << error;
    EXPECT_TRUE(std::filesystem::exists(file));
    EXPECT_FALSE(SavePng(b, (dir.path() / "missing" / "shot.png").string(), &error));
    EXPECT_NE(error.find("missing"), std::string::npos);
    EXPECT_TRUE(EncodePng(Bitmap{}).empty());
    EXPECT_FALSE(DecodeImage({1, 2, 3, 4}));
}

#include <gtest/gtest.h>

#include <SDL.h>
#include <SDL_ttf.h>

#include <cstdint>
#include <vector>

#include "RenderTestSupport.h"
#include "platform/render/Renderer.h"
#include "platform/render/TtfTextEngine.h"
#include "platform/ui/Image.h"
#include "platform/ui/TextLabel.h"

using namespace platform;

namespace {

std::shared_ptr<TtfTextEngine> Font() {
    std::string dir = CROSSWORD_SOURCE_DIR "/resources/Fonts/";
    return TtfTextEngine::Create(dir + "Manrope-SemiBold.ttf", dir + "Manrope-ExtraBold.ttf");
}

}  // namespace

TEST(TtfTextEngine, MeasuresCyrillicLinearlyAndWrapsInsideTheWidth) {
    auto font = Font();
    ASSERT_TRUE(font);
    float w32 = font->MeasureWidth("Кроссворд", 32, false);
    EXPECT_GT(w32, 32 * 3);
    EXPECT_NEAR(font->MeasureWidth("Кроссворд", 64, false), 2 * w32, 0.01f);
    EXPECT_GT(font->MeasureWidth("Кроссворд", 32, true), w32) << "bold is wider";
    EXPECT_NEAR(font->MeasureWidth("Кросс", 32, false) + font->MeasureWidth("ворд", 32, false), w32, w32 * 0.05f);
    EXPECT_EQ(font->MeasureWidth("", 32, false), 0);

    const std::string clue = "Большое хищное животное семейства кошачьих, обитающее в Африке";
    for (float width : {150.f, 300.f, 600.f}) {
        TextLayout l = font->Layout(clue, 30, false, width, true);
        ASSERT_FALSE(l.lines.empty());
        for (auto& line : l.lines) EXPECT_LE(line.width, width + 0.01f) << width;
        EXPECT_FLOAT_EQ(l.height, l.lines.size() * font->LineHeight(30, false));
        // The characters that fit in the height of two lines are those of the first two lines.
        if (l.lines.size() > 2) {
            int fit = font->CharactersThatFit(clue, 30, false, width, 2 * l.lineHeight + 1, true);
            EXPECT_EQ(fit, CountCodePoints(std::string_view(clue).substr(0, l.lines[2].begin))) << width;
        }
    }
}

TEST(TtfTextEngine, TheFontSharedBetweenSizesDrawsAsAFontOfItsOwn) {
    // Lines at sizes taken in turn, drawn by the font shared between sizes and then, once each
    // size has been asked for often, by fonts of their own: the same pixels.
    auto font = Font();
    ASSERT_TRUE(font);
    auto draw = [&](int size, bool bold, const char* text) {
        TTF_Font* f = font->FontAt(size, bold);
        EXPECT_TRUE(f);
        std::vector<std::uint8_t> out;
        SDL_Surface* s = f ? TTF_RenderUTF8_Blended(f, text, SDL_Color{20, 30, 60, 255}) : nullptr;
        if (!s) return out;
        SDL_Surface* argb = SDL_ConvertSurfaceFormat(s, SDL_PIXELFORMAT_ARGB8888, 0);
        SDL_FreeSurface(s);
        if (!argb) return out;
        const int dims[2] = {argb->w, argb->h};
        out.assign(reinterpret_cast<const std::uint8_t*>(dims), reinterpret_cast<const std::uint8_t*>(dims + 2));
        for (int y = 0; y < argb->h; ++y) {
            auto* row = static_cast<const std::uint8_t*>(argb->pixels) + y * argb->pitch;
            out.insert(out.end(), row, row + argb->w * 4);
        }
        SDL_FreeSurface(argb);
        return out;
    };
    const int sizes[] = {35, 22, 40, 35, 28, 22};
    const char* lines[] = {"Кроссворд 1", "0/300", "Классические, фигурные", "Ы", "Начать", "Ёж"};
    std::vector<std::vector<std::uint8_t>> shared;
    for (int i = 0; i < 6; ++i) shared.push_back(draw(sizes[i], i % 2 == 1, lines[i]));
    for (int k = 0; k < 40; ++k)
        for (int i = 0; i < 6; ++i) font->FontAt(sizes[i], i % 2 == 1);
    for (int i = 0; i < 6; ++i) {
        EXPECT_FALSE(shared[i].empty()) << lines[i];
        EXPECT_TRUE(draw(sizes[i], i % 2 == 1, lines[i]) == shared[i]) << lines[i] << " at " << sizes[i];
    }
}

TEST(TtfTextEngine, MissingOrBrokenFontIsAnErrorNotACrash) {
    rendertest::TempDir dir;
    std::string bad = (dir.path() / "bad.ttf").string();
    FILE* f = fopen(bad.c_str(), "wb");
    fputs("not a font", f);
    fclose(f);
    EXPECT_FALSE(TtfTextEngine::Create(bad, bad));
    EXPECT_FALSE(TtfTextEngine::Create((dir.path() / "none.ttf").string(), bad));
}

// What the renderer draws stays where the label measured it: inside its rectangle, on the
// lines the layout chose.
TEST(TtfTextEngine, DrawnTextStaysInsideTheLabel) {
    rendertest::Headless h;
    ASSERT_TRUE(h.ok);
    GameObject* root = h.engine().CreateObject("Root");
    root->AddComponent<Image>()->color = {1, 1, 1, 1};
    GameObject* o = root->CreateChild("Label");
    o->rect.AnchorMin = o->rect.AnchorMax = {0, 1};
    o->rect.Pivot = {0, 1};
    o->rect.AnchoredPosition = {100, -100};
    o->rect.SizeDelta = {300, 200};
    auto* label = o->AddComponent<TextLabel>();
    label->text = "Съешь же ещё этих мягких французских булок, да выпей чаю";
    label->fontSize = 34;
    label->color = {0, 0, 0, 1};
    label->alignment = TextAlignment::MiddleCenter;
    h.host->RunFrame();
    int lines = static_cast<int>(TextEngineOf(&h.engine()).Layout(label->text, 34, false, 300, true).lines.size());
    ASSERT_GE(lines, 3);
    auto shot = h.host->Capture({0, 0, 720, 600});
    ASSERT_TRUE(shot);
    int inside = 0, outside = 0, minY = 10000, maxY = -1;
    for (int y = 0; y < shot->height; ++y)
        for (int x = 0; x < shot->width; ++x) {
            if ((shot->Pixel(x, y) >> 24) > 128) continue;  // dark ink
            bool in = x >= 100 && x < 400 && y >= 100 && y < 300;
            (in ? inside : outside)++;
            minY = std::min(minY, y);
            maxY = std::max(maxY, y);
        }
    EXPECT_GT(inside, 500);
    EXPECT_EQ(outside, 0);
    // Centred vertically: the ink block sits around the middle of the rectangle.
    EXPECT_NEAR((minY + maxY) / 2.0, 200, 12);
    EXPECT_GT(maxY - minY, (lines - 1) * label->fontSize);
}

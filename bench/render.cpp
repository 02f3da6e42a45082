// Frame cost of a game-like screen, headless at 720 x 1280: a 15 x 15 board of letter cells
// (picture, letter, some numbers), a clue panel and a 33-key keyboard: 258 cells and keys,
// about 580 objects and 830 widgets in all.
//
//   BM_FrameChanged:   a letter is typed every frame, so the frame is laid out and drawn anew
//                      (update + layout + draw, what a frame of play costs).
//   BM_FrameUnchanged: nothing changes; the renderer sees the same draw commands and skips.
//
// And what the main menu's first frame pays for its code-drawn cards (argument 0: a 672 x 268
// card, 1: a 104 x 104 badge, both with a soft shadow), once per cold start:
//   BM_ShapeTexture:      the texture the renderer draws (rasterized, premultiplied, rows analysed);
//   BM_ShapeRowsAnalysed: the row analysis alone;
//   BM_ShapeRasterOnly:   the straight-alpha image alone.
//
// Run: build/bin/bench_render --benchmark_repetitions=10 --benchmark_report_aggregates_only=true
#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>
#include <string>
#include <unistd.h>

#include "platform/core/Engine.h"
#include "platform/io/Resources.h"
#include "platform/host/AppHost.h"
#include "platform/render/Renderer.h"
#include "platform/render/ShapeRaster.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Shape.h"
#include "platform/ui/TextLabel.h"

using namespace platform;

namespace {

const char* kLetters[] = {"А", "Б", "В", "Г", "Д", "Е", "Ж", "З", "И", "Й", "К", "Л", "М", "Н", "О", "П", "Р",
                          "С", "Т", "У", "Ф", "Х", "Ц", "Ч", "Ш", "Щ", "Ъ", "Ы", "Ь", "Э", "Ю", "Я", "Ё"};

GameObject* Place(GameObject* parent, const std::string& name, float x, float y, float w, float h) {
    GameObject* o = parent->CreateChild(name);
    o->rect.AnchorMin = o->rect.AnchorMax = {0, 1};
    o->rect.Pivot = {0, 1};
    o->rect.AnchoredPosition = {x, -y};
    o->rect.SizeDelta = {w, h};
    return o;
}

TextLabel* Text(GameObject* o, const std::string& s, float size, Color c, bool bold = true) {
    auto* t = o->AddComponent<TextLabel>();
    t->text = s;
    t->fontSize = size;
    t->color = c;
    t->bold = bold;
    t->alignment = TextAlignment::MiddleCenter;
    return t;
}

struct Screen {
    std::filesystem::path dataDir;
    std::unique_ptr<AppHost> host;
    std::vector<TextLabel*> letters;
    std::vector<Image*> backgrounds;
    std::shared_ptr<Sprite> idle, word, cursor;
    int widgets = 0;  // images, shapes, labels and buttons
    int objects = 0;

    Screen() {
        dataDir = std::filesystem::temp_directory_path() / ("crossword-bench-render-" + std::to_string(::getpid()));
        std::filesystem::create_directories(dataDir);
        AppHostOptions o;
        o.headless = true;
        o.dataDir = dataDir;
        host = std::make_unique<AppHost>(o);
        if (!host->Init()) throw std::runtime_error("host did not start");
        Resources& res = host->resources();
        idle = res.Load<Sprite>("Art/Cells/Idle");
        word = res.Load<Sprite>("Art/Cells/Word");
        cursor = res.Load<Sprite>("Art/Cells/Cursor");
        Engine& e = host->engine();
        GameObject* root = e.CreateObject("GameScreen");
        auto* bg = root->AddComponent<Image>();
        bg->sprite = res.Load<Sprite>("Art/Backgrounds/Default");
        ++widgets;
        // Board: 15 x 15 cells of 44 units, overlapping by a tenth as the game lays them out.
        GameObject* board = Place(root, "Board", 24, 150, 672, 672);
        for (int r = 0; r < 15; ++r)
            for (int c = 0; c < 15; ++c) {
                GameObject* cell = Place(board, "Cell_" + std::to_string(r) + "_" + std::to_string(c), 8 + c * 44.f,
                                         8 + r * 44.f, 48, 48);
                auto* img = cell->AddComponent<Image>();
                img->sprite = idle;
                backgrounds.push_back(img);
                cell->AddComponent<Button>();
                GameObject* l = Place(cell, "Letter", 0, 0, 48, 48);
                letters.push_back(Text(l, kLetters[(r * 15 + c) % 33], 28, {0.12f, 0.14f, 0.25f, 1}));
                widgets += 3;
                if ((r + c) % 4 == 0) {
                    GameObject* n = Place(cell, "Number", 5, 3, 20, 14);
                    Text(n, std::to_string(r + c + 1), 11, {0.37f, 0.39f, 0.53f, 1});
                    ++widgets;
                }
            }
        // Clue panel.
        GameObject* clue = Place(root, "Clue", 24, 840, 672, 110);
        auto* cs = clue->AddComponent<Shape>();
        cs->fillColor = {1, 1, 1, 1};
        cs->cornerRadius = 28;
        cs->shadowColor = {0.08f, 0.09f, 0.27f, 0.18f};
        cs->shadowBlur = 20;
        GameObject* ct = Place(clue, "Text", 24, 10, 624, 90);
        Text(ct, "Крупное хищное животное семейства кошачьих, царь зверей", 28, {0.12f, 0.14f, 0.25f, 1}, false);
        widgets += 2;
        // Keyboard: 12 + 11 + 10 keys.
        const int rows[3] = {12, 11, 10};
        int k = 0;
        for (int r = 0; r < 3; ++r)
            for (int i = 0; i < rows[r]; ++i, ++k) {
                float w = 54, gap = 4;
                float x = (720 - rows[r] * (w + gap) + gap) / 2 + i * (w + gap);
                GameObject* key = Place(root, std::string("Key_") + kLetters[k], x, 980 + r * 88.f, w, 80);
                auto* s = key->AddComponent<Shape>();
                s->fillColor = {1, 1, 1, 1};
                s->cornerRadius = 12;
                s->shadowColor = {0.6f, 0.64f, 0.82f, 1};
                s->shadowOffset = {0, 4};
                key->AddComponent<Button>();
                Text(Place(key, "Letter", 0, 0, w, 80), kLetters[k], 32, {0.12f, 0.14f, 0.25f, 1});
                widgets += 3;
            }
        root->Walk([this](GameObject&) { ++objects; });
        for (int i = 0; i < 5; ++i) host->RunFrame();
    }
    ~Screen() {
        host.reset();
        std::error_code ec;
        std::filesystem::remove_all(dataDir, ec);
    }
};

Screen& TheScreen() {
    static Screen s;
    return s;
}

void BM_FrameChanged(benchmark::State& state) {
    Screen& s = TheScreen();
    std::size_t i = 0;
    for (auto _ : state) {
        // Typing: one cell gets a new letter, the cursor moves on, the word is re-marked.
        std::size_t n = i % s.letters.size();
        s.letters[n]->text = kLetters[(i * 7) % 33];
        s.backgrounds[n]->sprite = s.cursor;
        s.backgrounds[(n + s.letters.size() - 1) % s.letters.size()]->sprite = (i / 15) % 2 ? s.word : s.idle;
        s.host->RunFrame();
        ++i;
    }
    state.counters["objects"] = s.objects;
    state.counters["widgets"] = s.widgets;
}
BENCHMARK(BM_FrameChanged)->Unit(benchmark::kMillisecond);

void BM_FrameUnchanged(benchmark::State& state) {
    Screen& s = TheScreen();
    s.host->RunFrame();
    int drawnBefore = s.host->renderer()->stats().drawnFrames;
    for (auto _ : state) s.host->RunFrame();
    state.counters["objects"] = s.objects;
    state.counters["widgets"] = s.widgets;
    state.counters["redrawn"] = s.host->renderer()->stats().drawnFrames - drawnBefore;
}
BENCHMARK(BM_FrameUnchanged)->Unit(benchmark::kMillisecond);

// The cards of the main menu as it first shows: a shape with a soft shadow made into the
// texture the renderer draws (rasterized, premultiplied, its rows analysed), as on a first frame.
ShapeStyle MenuCard(int arg) {
    ShapeStyle s;
    if (arg == 0) s.width = 672, s.height = 268, s.cornerRadius = 44, s.shadow = {0.08f, 0.09f, 0.27f, 0.2f};
    else s.width = 104, s.height = 104, s.cornerRadius = 30, s.shadow = {0.08f, 0.09f, 0.27f, 0.33f};
    s.fill = {1, 1, 1, 1};
    s.shadowBlur = 24;
    s.shadowOffset = {0, 8};
    return s;
}

void BM_ShapeTexture(benchmark::State& state) {
    const ShapeStyle s = MenuCard(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        ShapeTexture t = RasterizeShapeTexture(s);
        benchmark::DoNotOptimize(t.block.pixels.data());
    }
}
BENCHMARK(BM_ShapeTexture)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

void BM_ShapeRowsAnalysed(benchmark::State& state) {
    ShapeTexture t = RasterizeShapeTexture(MenuCard(static_cast<int>(state.range(0))));
    for (auto _ : state) {
        t.block.Analyze();
        benchmark::DoNotOptimize(t.block.rows.data());
    }
}
BENCHMARK(BM_ShapeRowsAnalysed)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

void BM_ShapeRasterOnly(benchmark::State& state) {
    const ShapeStyle s = MenuCard(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        RasterImage img = RasterizeShape(s);
        benchmark::DoNotOptimize(img.pixels.data());
    }
}
BENCHMARK(BM_ShapeRasterOnly)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();

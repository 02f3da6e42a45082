// The toolkit's share of a frame on the busiest screen: a 15 x 15 board of cells (background,
// number, letter, select button) and a keyboard of 33 keys in rows, about 300 widgets and a
// thousand objects. Layout pass, draw order, hit test, and a whole engine frame with the
// toolkit's stages (no drawing).
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "platform/core/Engine.h"
#include "platform/ui/Button.h"
#include "platform/ui/DrawOrder.h"
#include "platform/ui/HitTest.h"
#include "platform/ui/Image.h"
#include "platform/ui/LayoutElement.h"
#include "platform/ui/LinearArrangement.h"
#include "platform/ui/RectLayout.h"
#include "platform/ui/TextLabel.h"
#include "platform/ui/UiSystem.h"

using namespace platform;

namespace {

GameObject* Child(GameObject* parent, const std::string& name, Vec2 amin, Vec2 amax, Vec2 pos, Vec2 size) {
    auto* o = parent->CreateChild(name);
    o->rect.AnchorMin = amin;
    o->rect.AnchorMax = amax;
    o->rect.AnchoredPosition = pos;
    o->rect.SizeDelta = size;
    return o;
}

void BuildGameScreen(Engine& engine) {
    auto* screen = engine.CreateObject("GameHud");
    auto* board = Child(screen, "TestBoard", {0, 0.35f}, {1, 1}, {0, 0}, {-20, -20});
    for (int y = 0; y < 15; ++y)
        for (int x = 0; x < 15; ++x) {
            auto* cell = Child(board, "Cell_" + std::to_string(x) + "_" + std::to_string(-y), {0.5f, 0.5f},
                               {0.5f, 0.5f}, {(x - 7) * 42.0f, (7 - y) * 42.0f}, {46, 46});
            cell->AddComponent<Image>();
            auto* number = Child(cell, "Number", {0, 1}, {0, 1}, {8, -8}, {16, 16});
            number->AddComponent<TextLabel>()->text = std::to_string(x + y);
            auto* letter = Child(cell, "Letter", {0, 0}, {1, 1}, {0, 0}, {0, 0});
            auto* l = letter->AddComponent<TextLabel>();
            l->text = "Ж";
            l->visible = (x + y) % 3 == 0;
            Child(cell, "SelectButton", {0, 0}, {1, 1}, {0, 0}, {0, 0})->AddComponent<Button>();
        }
    auto* keyboard = Child(screen, "KeyboardView", {0, 0}, {1, 0.33f}, {0, 0}, {0, 0});
    auto* rows = keyboard->AddComponent<LinearArrangement>();
    rows->axis = ArrangementAxis::Vertical;
    rows->expandChildren = true;
    rows->spacing = 8;
    const char* layout[] = {"ЙЦУКЕНГШЩЗХЪ", "ФЫВАПРОЛДЖЭ", "ЯЧСМИТЬБЮЁ"};
    for (int r = 0; r < 3; ++r) {
        auto* row = Child(keyboard, "Row" + std::to_string(r), {0, 1}, {0, 1}, {0, 0}, {700, 100});
        row->AddComponent<LayoutElement>()->preferredWidth = 700;
        auto* keys = row->AddComponent<LinearArrangement>();
        keys->axis = ArrangementAxis::Horizontal;
        keys->expandChildren = true;
        keys->fillCross = true;
        keys->spacing = 4;
        std::string letters = layout[r];
        for (std::size_t i = 0; i < letters.size(); i += 2) {
            auto* key = Child(row, "Key", {0, 1}, {0, 1}, {0, 0}, {50, 90});
            key->AddComponent<Image>();
            key->AddComponent<Button>();
            auto* label = Child(key, "Text", {0, 0}, {1, 1}, {0, 0}, {0, 0});
            label->AddComponent<TextLabel>()->text = letters.substr(i, 2);
        }
    }
}

void BM_LayoutPass(benchmark::State& state) {
    Engine engine;
    BuildGameScreen(engine);
    LayoutActive(engine);
    for (auto _ : state) LayoutActive(engine);
}
BENCHMARK(BM_LayoutPass)->Unit(benchmark::kMicrosecond);

void BM_DrawOrder(benchmark::State& state) {
    Engine engine;
    BuildGameScreen(engine);
    LayoutActive(engine);
    std::vector<DrawNode> nodes;
    for (auto _ : state) {
        nodes.clear();
        CollectDrawOrder(engine, nodes);
        benchmark::DoNotOptimize(nodes.data());
    }
}
BENCHMARK(BM_DrawOrder)->Unit(benchmark::kMicrosecond);

void BM_HitTest(benchmark::State& state) {
    Engine engine;
    BuildGameScreen(engine);
    LayoutActive(engine);
    for (auto _ : state) benchmark::DoNotOptimize(HitTest(engine, {360, 400}).button);
}
BENCHMARK(BM_HitTest)->Unit(benchmark::kMicrosecond);

// A frame with a tap on a cell: input stage (two hit tests), updates, layout; no drawing.
void BM_FrameWithTap(benchmark::State& state) {
    Engine engine;
    engine.SetFixedStep(1.0 / 60);
    UiSystem ui(engine);
    BuildGameScreen(engine);
    engine.Tick();
    for (auto _ : state) {
        auto& in = engine.Input();
        in.pointerPressed = in.pointerReleased = true;
        in.pointerPressPosition = in.pointerReleasePosition = in.pointerPosition = {360, 400};
        engine.Tick();
    }
}
BENCHMARK(BM_FrameWithTap)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();

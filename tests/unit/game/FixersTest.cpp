// The board zoom, the layout fixers and the clue label that shortens itself.
#include <gtest/gtest.h>

#include "game/Game/BoardField/FixCellNumberPosition.h"
#include "game/UI/FixTextSize.h"
#include "game/Game/Keyboard/KeyboradLineFix.h"
#include "game/Game/Questions/TextTruncExt.h"
#include "game/Game/BoardField/ZoomScript.h"
#include "platform/core/Engine.h"
#include "platform/ui/LayoutElement.h"
#include "platform/ui/RectLayout.h"
#include "platform/ui/TextLabel.h"

namespace game_test {
namespace {

TEST(ZoomScript, ScalesWithTheFingersWithinItsLimits) {
    platform::Engine engine;
    platform::GameObject* board = engine.CreateObject("Board");
    auto* zoom = board->AddComponent<game::ZoomScript>();
    auto scale = [&] { return board->rect.Scale.x; };
    // Spreading by 100 at scale 1 reaches 2 in one frame; the next spread is refused.
    zoom->oldDistance = 200;
    zoom->Step(300);
    EXPECT_FLOAT_EQ(scale(), 2);
    EXPECT_FLOAT_EQ(board->rect.Scale.y, 2);
    zoom->Step(400);
    EXPECT_FLOAT_EQ(scale(), 2);
    EXPECT_FLOAT_EQ(zoom->oldDistance, 400);  // kept even when refused
    // A step past a limit stops at it: spreading by 150 at 1, pinching by 60 at 1.
    board->rect.Scale = {1, 1};
    zoom->Step(550);
    EXPECT_FLOAT_EQ(scale(), 2);
    board->rect.Scale = {1, 1};
    zoom->Step(490);
    EXPECT_FLOAT_EQ(scale(), 0.5f);
    zoom->Step(450);
    EXPECT_FLOAT_EQ(scale(), 0.5f);
    zoom->Step(460);
    EXPECT_FLOAT_EQ(scale(), 0.6f);
}

// A bare engine running frames of two-finger input over a board 400 x 300 in a 400 x 300
// area at the canvas centre.
struct ZoomRig {
    platform::Engine engine;
    platform::GameObject* area = nullptr;
    platform::GameObject* board = nullptr;
    game::ZoomScript* zoom = nullptr;
    ZoomRig() {
        engine.SetFixedStep(1.0 / 60);
        engine.Input().screenSize = {720, 1280};  // one pixel per canvas unit
        area = engine.CreateObject("Area");
        auto* box = area->CreateChild("Box");
        box->rect.SizeDelta = {400, 300};
        board = box->CreateChild("Board");
        board->rect.AnchorMin = {0, 0};
        board->rect.AnchorMax = {1, 1};
        board->rect.SizeDelta = {0, 0};
        zoom = board->AddComponent<game::ZoomScript>();
        platform::ForceLayout(engine);
    }
    void Frame(std::vector<platform::Vec2> fingers) {
        auto& in = engine.Input();
        in.touches.clear();
        for (size_t i = 0; i < fingers.size(); ++i) in.touches.push_back({static_cast<int>(i), fingers[i]});
        engine.Tick();
        platform::ForceLayout(engine);
    }
};

TEST(ZoomScript, EachGestureStartsAfreshAndStaysUpright) {
    ZoomRig rig;
    auto scale = [&] { return rig.board->rect.Scale.x; };
    for (int count : {1, 3}) {  // one or three fingers: no zoom
        std::vector<platform::Vec2> f;
        for (int i = 0; i < count; ++i) f.push_back({100.0f * i, 0});
        rig.Frame(f);
        EXPECT_EQ(scale(), 1) << count;
    }
    // The first frame of a gesture only measures; spreading from 50 to 150 then doubles.
    rig.Frame({{335, 640}, {385, 640}});
    EXPECT_FLOAT_EQ(scale(), 1);
    EXPECT_FLOAT_EQ(rig.zoom->oldDistance, 50);
    rig.Frame({{285, 640}, {435, 640}});
    EXPECT_FLOAT_EQ(scale(), 2);
    rig.Frame({});
    // A second gesture that starts with the fingers much closer is no pinch at all.
    rig.Frame({{355, 640}, {365, 640}});
    EXPECT_FLOAT_EQ(scale(), 2);
    rig.Frame({{357, 640}, {363, 640}});  // and a real pinch of 4 only takes 0.04
    EXPECT_NEAR(scale(), 1.96f, 1e-4);
    for (int i = 0; i < 5; ++i) rig.Frame({{360, 640}, {360, 640}});
    EXPECT_GE(scale(), game::ZoomScript::MinScale);
    EXPECT_GT(rig.board->rect.Scale.y, 0);
}

TEST(ZoomScript, ZoomsAboutTheFingersAndKeepsTheBoardInReach) {
    ZoomRig rig;
    // The point between the fingers, 100 left of the centre, stays over the same board point.
    rig.Frame({{235, 640}, {285, 640}});
    rig.Frame({{185, 640}, {335, 640}});
    ASSERT_FLOAT_EQ(rig.board->rect.Scale.x, 2);
    const platform::Rect r = rig.board->rect.WorldRect;
    EXPECT_NEAR(r.x + (260 - 160) * 2, 260, 0.01);  // board x 100 (canvas 260) is still at 260
    EXPECT_NEAR(r.w, 800, 0.01);
    // Dragging is bounded: the board never leaves the area it fills.
    rig.zoom->BeginDrag({360, 640});
    rig.zoom->Drag({2000, 640});
    platform::ForceLayout(rig.engine);
    EXPECT_NEAR(rig.board->rect.WorldRect.x, 160, 0.01);  // left edges meet
    // Bringing a rectangle into view moves the board so that it is inside the area.
    rig.zoom->BringIntoView({900, 600, 40, 40});
    platform::ForceLayout(rig.engine);
    EXPECT_NEAR(rig.board->rect.WorldRect.x, 160 - (900 + 40 - (560 - 12)), 0.01);
}

// A cell of width w with Cell/Area/label, the fixers on the label.
platform::GameObject* CellWithLabel(platform::Engine& engine, float w, platform::GameObject** labelOut) {
    auto cell = std::make_unique<platform::GameObject>("Cell");
    cell->rect.SizeDelta = {w, w};
    auto* area = cell->CreateChild("Area");
    area->rect.AnchorMin = {0, 0};
    area->rect.AnchorMax = {1, 1};
    auto* label = area->CreateChild("Number");
    label->rect.SizeDelta = {20, 10};
    auto* text = label->AddComponent<platform::TextLabel>();
    text->fontSize = 10;
    label->AddComponent<game::FixCellNumberPosition>();
    label->AddComponent<game::FixTextSize>()->_sizeMultiplier = 2;
    *labelOut = label;
    return engine.Adopt(std::move(cell));
}

TEST(CellFixers, FollowTheCellWidth) {
    const struct {
        float width, position, scale;
    } cases[] = {{35, 1.2f, 2}, {52.5f, 1.8f, 3}};
    for (const auto& c : cases) {
        platform::Engine engine;
        platform::GameObject* label = nullptr;
        CellWithLabel(engine, c.width, &label);
        EXPECT_NEAR(label->rect.AnchoredPosition.x, c.position, 1e-5) << c.width;
        EXPECT_NEAR(label->rect.AnchoredPosition.y, -c.position, 1e-5) << c.width;
        EXPECT_NEAR(label->rect.SizeDelta.x, 20 * c.scale, 1e-4) << c.width;
        EXPECT_NEAR(label->rect.SizeDelta.y, 10 * c.scale, 1e-4) << c.width;
        EXPECT_NEAR(label->GetComponent<platform::TextLabel>()->fontSize, 10 * c.scale, 1e-4) << c.width;
    }
}

TEST(KeyboradLineFix, WidensRowsOnWiderScreensUpToTheirParent) {
    const struct {
        int w, h;
        float ratio, expected;
    } cases[] = {
        {450, 1000, 0.45f, 500},    // the reference ratio keeps the width
        {540, 1000, 0.45f, 600},    // 0.54 / 0.45 = 1.2
        {720, 1280, 0.5625f, 500},  // 9:16 against 9:16
        {1600, 1000, 0.45f, 700},   // a landscape window: no wider than the parent
    };
    for (const auto& c : cases) {
        platform::Engine engine;
        engine.Input().screenSize = {c.w, c.h};
        auto screen = std::make_unique<platform::GameObject>("Screen");
        auto* keys = screen->CreateChild("Keys");
        keys->rect.SizeDelta = {700, 300};
        platform::LayoutTree(*screen);
        auto* row = keys->CreateChild("Row");
        row->AddComponent<platform::LayoutElement>()->preferredWidth = 500;
        row->AddComponent<game::KeyboradLineFix>()->_defaultRatio = c.ratio;
        engine.Adopt(std::move(screen));
        EXPECT_NEAR(row->GetComponent<platform::LayoutElement>()->preferredWidth, c.expected, 1e-3) << c.w;
    }
}

TEST(TextTruncExt, ShortensWhatDoesNotFitUntilItFits) {
    EXPECT_EQ(game::TextTruncExt::Shorten("Столица Франции", 10), "Столиц...");
    EXPECT_EQ(game::TextTruncExt::Shorten("Кот", 2), "...");  // fewer than four fit
    platform::Engine engine;
    engine.SetFixedStep(1.0 / 60);
    // Roots fill the canvas, so the label sits in a panel.
    platform::GameObject* o = engine.CreateObject("Panel")->CreateChild("QuestionText");
    o->rect.SizeDelta = {200, 40};
    auto* label = o->AddComponent<game::TextTruncExt>();
    label->fontSize = 20;
    const std::string fits = "Короткий";
    label->text = fits;
    for (int i = 0; i < 3; ++i) engine.Tick(), platform::LayoutActive(engine);
    EXPECT_EQ(label->text, fits);
    EXPECT_TRUE(label->updatedText.empty());
    const std::string clue = "Очень длинный вопрос кроссворда, который никак не помещается в две строки текста";
    label->text = clue;
    for (int i = 0; i < 10; ++i) engine.Tick(), platform::LayoutActive(engine);
    ASSERT_NE(label->text, clue);
    EXPECT_EQ(label->text.substr(label->text.size() - 3), "...");
    EXPECT_EQ(clue.rfind(label->text.substr(0, label->text.size() - 3), 0), 0u);  // a prefix of the clue
    EXPECT_LE(label->PreferredHeight(), label->Height());
}

}  // namespace
}  // namespace game_test

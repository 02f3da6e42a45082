/*
 * Checks the layout arithmetic by comparing computed world rectangles with ones worked out by
 * hand. A test sets anchors, pivots and sizes or adds an arrangement, runs LayoutTree on a bare
 * tree or ForceLayout on an engine's, and reads WorldRect. Two directions of y meet here: anchors
 * and positions count upwards, while world rectangles count down from the top-left of a 720 x 1280
 * canvas. After a rect or grid is changed, a new pass has to run before the results are read.
 */
#include <gtest/gtest.h>

#include "platform/core/Engine.h"
#include "platform/ui/GridArrangement.h"
#include "platform/ui/LayoutElement.h"
#include "platform/ui/LinearArrangement.h"
#include "platform/ui/RectLayout.h"

using namespace platform;

namespace {

// Allows a thousandth of a unit in each value, since the results come from float arithmetic.
void ExpectRect(const Rect& r, float x, float y, float w, float h) {
    EXPECT_NEAR(r.x, x, 1e-3);
    EXPECT_NEAR(r.y, y, 1e-3);
    EXPECT_NEAR(r.w, w, 1e-3);
    EXPECT_NEAR(r.h, h, 1e-3);
}

struct RectCase {
    const char* what;
    RectTransform rect;
    Rect world;  // inside a 400 x 200 parent whose top-left is at (100, 300)
};

TEST(LayoutMath, AnchorsPivotPositionAndSize) {
    auto tr = [](Vec2 amin, Vec2 amax, Vec2 pivot, Vec2 pos, Vec2 size) {
        RectTransform r;
        r.AnchorMin = amin;
        r.AnchorMax = amax;
        r.Pivot = pivot;
        r.AnchoredPosition = pos;
        r.SizeDelta = size;
        return r;
    };
    // Take "moved up and right": the parent's centre is at (300, 400), position (10, 20) moves the
    // pivot right and up to (310, 380), and half of 100 x 50 less gives the corner (260, 355).
    // Where the anchors are apart, the size is added to the span between them, so the stretched
    // case is 400 - 20 = 380 wide.
    const RectCase cases[] = {
        {"centred", tr({.5f, .5f}, {.5f, .5f}, {.5f, .5f}, {0, 0}, {100, 50}), {250, 375, 100, 50}},
        {"moved up and right (y up)", tr({.5f, .5f}, {.5f, .5f}, {.5f, .5f}, {10, 20}, {100, 50}), {260, 355, 100, 50}},
        {"stretched, inset 10", tr({0, 0}, {1, 1}, {.5f, .5f}, {0, 0}, {-20, -20}), {110, 310, 380, 180}},
        {"top-left corner, pivot top-left", tr({0, 1}, {0, 1}, {0, 1}, {5, -5}, {30, 40}), {105, 305, 30, 40}},
        {"bottom-right, pivot bottom-right", tr({1, 0}, {1, 0}, {1, 0}, {0, 0}, {30, 40}), {470, 460, 30, 40}},
        {"top strip", tr({0, 1}, {1, 1}, {.5f, 1}, {0, 0}, {0, 60}), {100, 300, 400, 60}},
        {"right half", tr({.5f, 0}, {1, 1}, {.5f, .5f}, {0, 0}, {0, 0}), {300, 300, 200, 200}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        GameObject root("Root");
        auto* parent = root.CreateChild("Parent");
        // Pins the parent's top-left corner to the root's, so a y of -300 puts it 300 down.
        parent->rect.AnchorMin = parent->rect.AnchorMax = {0, 1};
        parent->rect.Pivot = {0, 1};
        parent->rect.AnchoredPosition = {100, -300};
        parent->rect.SizeDelta = {400, 200};
        auto* child = parent->CreateChild("Child");
        child->rect = c.rect;
        LayoutTree(root);
        // The child's expected values hold only for this parent, so the parent is checked first.
        ExpectRect(parent->rect.WorldRect, 100, 300, 400, 200);
        ExpectRect(child->rect.WorldRect, c.world.x, c.world.y, c.world.w, c.world.h);
    }
}

TEST(LayoutMath, RootsFillTheCanvasAndScaleAppliesAroundThePivotToChildren) {
    Engine engine;
    auto* root = engine.CreateObject("Root");
    root->rect.SizeDelta = {10, 10};  // ignored for a root
    auto* board = root->CreateChild("Board");
    board->rect.SizeDelta = {200, 100};
    board->rect.Scale = {2, 2};  // around its centre pivot
    auto* cell = board->CreateChild("Cell");
    cell->rect.AnchorMin = cell->rect.AnchorMax = {0, 1};
    cell->rect.Pivot = {0, 1};
    cell->rect.SizeDelta = {10, 10};
    cell->rect.AnchoredPosition = {20, -10};
    ForceLayout(engine);
    ExpectRect(root->rect.WorldRect, 0, 0, 720, 1280);
    // The centre stays at (360, 640) while 200 x 100 doubles to 400 x 200, which puts the corner
    // at (160, 540).
    ExpectRect(board->rect.WorldRect, 160, 540, 400, 200);
    EXPECT_FLOAT_EQ(RectSize(*board).x, 200);  // the unscaled size
    // The board's scale doubles the cell's offset as well as its size: 20 right and 10 down become
    // 40 and 20 from the corner at (160, 540).
    ExpectRect(cell->rect.WorldRect, 200, 560, 20, 20);
    EXPECT_FLOAT_EQ(cell->rect.WorldScale.x, 2);
}

TEST(LayoutMath, EdgeOffsetsAndSizeHelpers) {
    RectTransform r;
    r.AnchorMin = {0, 0};
    r.AnchorMax = {1, 1};
    r.Pivot = {0.5f, 0.5f};
    r.SizeDelta = {0, 0};
    SetOffsetMin(r, {10, 20});
    SetOffsetMax(r, {-30, -40});
    // Each setter moves one corner only: the minimum still holds after the maximum was set.
    EXPECT_EQ(OffsetMin(r), (Vec2{10, 20}));
    EXPECT_EQ(OffsetMax(r), (Vec2{-30, -40}));
    GameObject root("Root");
    auto* c = root.CreateChild("C");
    c->rect = r;
    LayoutTree(root);
    ExpectRect(c->rect.WorldRect, 10, 40, 680, 1220);
    // The anchors stretch, so the stored size is relative to the parent. That is why its width is
    // passed in: 100 wide inside 720 means a delta of -620.
    SetWidth(c->rect, 100, 720);
    LayoutTree(root);
    EXPECT_FLOAT_EQ(RectSize(*c).x, 100);
}

TEST(LayoutMath, GridPlacesActiveChildrenLeftToRightTopToBottomAndFitsItsHeight) {
    GameObject root("Root");
    auto* content = root.CreateChild("Content");
    content->rect.AnchorMin = {0, 1};
    content->rect.AnchorMax = {1, 1};
    content->rect.Pivot = {0.5f, 1};
    content->rect.SizeDelta = {-420, 0};  // 300 wide, at the top
    auto* grid = content->AddComponent<GridArrangement>();
    grid->cellSize = {90, 50};
    grid->spacing = {10, 5};
    // Left, right, top, bottom. Three columns need 3 * 90 + 2 * 10 = 290, exactly what the side
    // padding leaves of 300.
    grid->padding = {5, 5, 10, 10};
    grid->fitHeight = true;
    std::vector<GameObject*> kids;
    for (int i = 0; i < 6; ++i) kids.push_back(content->CreateChild("K" + std::to_string(i)));
    kids[1]->SetActive(false);  // takes no cell
    LayoutTree(root, false);
    // 3 columns fit in 290 inner units; 5 active children -> 2 rows.
    EXPECT_EQ(grid->ColumnsFor(300), 3);
    // The strip is centred, so it starts at (720 - 300) / 2 = 210, and fitHeight replaces its
    // height of 0 with that of the two rows and their padding.
    ExpectRect(content->rect.WorldRect, 210, 0, 300, 10 + 50 + 5 + 50 + 10);
    ExpectRect(kids[0]->rect.WorldRect, 215, 10, 90, 50);
    ExpectRect(kids[2]->rect.WorldRect, 315, 10, 90, 50);
    ExpectRect(kids[3]->rect.WorldRect, 415, 10, 90, 50);
    ExpectRect(kids[4]->rect.WorldRect, 215, 65, 90, 50);
    ExpectRect(kids[5]->rect.WorldRect, 315, 65, 90, 50);

    // A fixed count overrides the number that would fit. All five active children now stack, and
    // K5, the fifth, starts four steps of 50 + 5 below the top padding.
    grid->constraint = GridConstraint::FixedColumnCount;
    grid->constraintCount = 1;
    LayoutTree(root, false);
    ExpectRect(kids[5]->rect.WorldRect, 215, 10 + 4 * 55, 90, 50);
    EXPECT_NEAR(content->rect.WorldRect.h, 20 + 5 * 50 + 4 * 5, 1e-3);
}

TEST(LayoutMath, LinearArrangementSharesFreeSpaceAndHonoursPreferredSizes) {
    GameObject root("Root");
    auto* row = root.CreateChild("Row");
    row->rect.SizeDelta = {400, 60};
    auto* lin = row->AddComponent<LinearArrangement>();
    lin->axis = ArrangementAxis::Horizontal;
    lin->spacing = 10;
    // Free width goes to the children without a preferred one, while fillCross gives all three the
    // row's full height of 60.
    lin->expandChildren = true;
    lin->fillCross = true;
    auto* a = row->CreateChild("A");
    auto* b = row->CreateChild("B");
    auto* c = row->CreateChild("C");
    b->AddComponent<LayoutElement>()->preferredWidth = 100;
    LayoutTree(root);
    // 400 - 100 - 2 * 10 = 280 shared by A and C.
    ExpectRect(a->rect.WorldRect, 160, 610, 140, 60);
    // The centred row starts at 160, A ends at 300 and the spacing of 10 puts B at 310; B ends at
    // 410, so C starts at 420.
    ExpectRect(b->rect.WorldRect, 310, 610, 100, 60);
    ExpectRect(c->rect.WorldRect, 420, 610, 140, 60);

    // A LayoutElement under no arrangement sets its object's own size (a keyboard row).
    auto* keys = root.CreateChild("KeyRow");
    keys->rect.SizeDelta = {300, 50};
    keys->AddComponent<LayoutElement>()->preferredWidth = 500;
    LayoutTree(root);
    // The preferred width of 500 wins over the 300 set in SizeDelta.
    EXPECT_FLOAT_EQ(RectSize(*keys).x, 500);
}

}  // namespace

#include <gtest/gtest.h>

#include <vector>

#include "UiFixture.h"
#include "platform/ui/DragSurface.h"
#include "platform/ui/DrawOrder.h"
#include "platform/ui/HitTest.h"
#include "platform/ui/GridArrangement.h"
#include "platform/ui/Mask.h"
#include "platform/ui/RectLayout.h"
#include "platform/ui/ScrollView.h"

using namespace platform;

namespace {

// A 300 x 400 list at (100, 100) with ten 100-high rows: content 1000 high, range 600.
class ScrollViewTest : public uitest::UiFixture {
protected:
    void SetUp() override {
        auto* screen = Screen();
        ForceLayout(engine);
        list = Box(screen, "List", 100, 100, 300, 400);
        list->AddComponent<Mask>();
        scroll = list->AddComponent<ScrollView>();
        content = list->CreateChild("Content");
        content->rect.AnchorMin = {0, 1};
        content->rect.AnchorMax = {1, 1};
        content->rect.Pivot = {0.5f, 1};
        content->rect.SizeDelta = {0, 0};
        auto* grid = content->AddComponent<GridArrangement>();
        grid->cellSize = {300, 100};
        grid->constraint = GridConstraint::FixedColumnCount;
        grid->constraintCount = 1;
        grid->fitHeight = true;
        scroll->content = content;
        for (int i = 0; i < 10; ++i) CountingButton(content->CreateChild("Row" + std::to_string(i)), &clicks);
        scroll->OnValueChanged.Add([this](Vec2 p) {
            changes.push_back(p.y);
            tops.push_back(FirstRowTop());
        });
        Frame();
    }
    float FirstRowTop() const { return content->Child(0)->rect.WorldRect.y; }

    GameObject* list = nullptr;
    GameObject* content = nullptr;
    ScrollView* scroll = nullptr;
    int clicks = 0;
    std::vector<float> changes;
    std::vector<float> tops;  // where the first row was when a change was heard
};

TEST_F(ScrollViewTest, DragMovesTheContentLikeAFingerAndClicksNothing) {
    EXPECT_FLOAT_EQ(scroll->Range().y, 600);
    EXPECT_FLOAT_EQ(scroll->VerticalNormalizedPosition(), 1);
    Press(250, 450);
    MoveTo(250, 443);  // within the threshold: still a press on the row
    EXPECT_FALSE(scroll->IsDragging());
    EXPECT_NE(ui.PressedButton(), nullptr);
    MoveTo(250, 438);  // exactly the threshold (12): still a press
    EXPECT_FALSE(scroll->IsDragging());
    EXPECT_NE(ui.PressedButton(), nullptr);
    MoveTo(250, 437);  // past it: a drag
    EXPECT_TRUE(scroll->IsDragging());
    for (float y = 430; y >= 330; y -= 20) MoveTo(250, y);
    EXPECT_TRUE(scroll->IsDragging());
    EXPECT_EQ(ui.PressedButton(), nullptr);
    EXPECT_FLOAT_EQ(scroll->Offset().y, 120);  // the finger went up 120 from the press
    EXPECT_FLOAT_EQ(FirstRowTop(), 100 - 120);
    EXPECT_NEAR(scroll->VerticalNormalizedPosition(), 1 - 120.0f / 600, 1e-5);

    Release();
    EXPECT_EQ(clicks, 0);
    // Inertia carries it on after the release, slowing down until it stops.
    float atRelease = scroll->Offset().y;
    std::vector<float> steps;
    for (int i = 0; i < 600 && scroll->Velocity().y != 0; ++i) {
        float before = scroll->Offset().y;
        Frame();
        steps.push_back(scroll->Offset().y - before);
    }
    EXPECT_EQ(scroll->Velocity().y, 0);
    ASSERT_GT(steps.size(), 10u);
    EXPECT_GT(scroll->Offset().y, atRelease + 50);
    EXPECT_LE(scroll->Offset().y, 600);
    EXPECT_GT(steps.front(), steps[steps.size() / 2]);
    // One change notification a frame while it moved, positions falling towards the bottom.
    ASSERT_GE(changes.size(), steps.size());
    for (std::size_t i = 1; i < changes.size(); ++i) EXPECT_LT(changes[i], changes[i - 1]);
}

TEST_F(ScrollViewTest, DragStopsAtTheEnds) {
    Press(250, 150);
    for (float y = 170; y <= 450; y += 40) MoveTo(250, y);  // pulling down at the top
    EXPECT_FLOAT_EQ(scroll->Offset().y, 0);
    Release();
    Frame();
    EXPECT_FLOAT_EQ(scroll->VerticalNormalizedPosition(), 1);
    EXPECT_TRUE(changes.empty());
}

TEST_F(ScrollViewTest, WheelScrollsTheViewUnderThePointer) {
    auto& in = engine.Input();
    in.pointerPosition = {250, 300};
    in.wheel = -2;  // towards the user: down the list
    Frame();
    EXPECT_FLOAT_EQ(scroll->Offset().y, 2 * scroll->scrollSensitivity);
    EXPECT_FLOAT_EQ(FirstRowTop(), 100 - 120);
    in.pointerPosition = {250, 300};
    in.wheel = 5;
    Frame();
    EXPECT_FLOAT_EQ(scroll->Offset().y, 0);
    in.pointerPosition = {600, 300};  // not over the list
    in.wheel = -1;
    Frame();
    EXPECT_FLOAT_EQ(scroll->Offset().y, 0);
    ASSERT_EQ(changes.size(), 2u);
    EXPECT_NEAR(changes[0], 0.8f, 1e-6);
    EXPECT_EQ(changes[1], 1.0f);
    EXPECT_EQ(tops, (std::vector<float>{100 - 120, 100}));  // listeners see the rows moved already
}

TEST_F(ScrollViewTest, PositionSetInCodeFollowsTheContentSizeOfThatFrame) {
    for (int i = 10; i < 20; ++i) CountingButton(content->CreateChild("Row" + std::to_string(i)), &clicks);
    scroll->SetVerticalNormalizedPosition(0);  // the content grew in this frame
    EXPECT_FLOAT_EQ(scroll->VerticalNormalizedPosition(), 0);
    Frame();
    EXPECT_FLOAT_EQ(scroll->Offset().y, 1600);
    Frame();
    EXPECT_EQ(changes, (std::vector<float>{0.0f}));
    // Rows leaving the content shrink the range; the offset is kept inside it.
    for (int i = 19; i >= 5; --i) content->Child(i)->SetActive(false);
    Frame();
    EXPECT_FLOAT_EQ(scroll->Offset().y, 100);
    EXPECT_FLOAT_EQ(FirstRowTop(), 0);
}

TEST_F(ScrollViewTest, ALongMaskedListLaysOutOnlyTheRowsNearItsViewport) {
    for (int i = 10; i < 1000; ++i) CountingButton(content->CreateChild("Row" + std::to_string(i)), &clicks);
    Frame();
    auto laidOut = [&] {
        int n = 0;
        for (auto& row : content->children()) n += row->rect.Culled ? 0 : 1;
        return n;
    };
    auto drawnRows = [&] {
        std::vector<DrawNode> nodes;
        CollectDrawOrder(engine, nodes);
        int n = 0;
        for (auto& node : nodes) n += node.object->parent() == content ? 1 : 0;
        return n;
    };
    // The viewport shows 4 rows; a viewport's height above and below, and a row more each way.
    EXPECT_LE(laidOut(), 14);
    EXPECT_EQ(drawnRows(), laidOut());
    EXPECT_FLOAT_EQ(scroll->Range().y, 99600);  // the content still has every row's height

    // A far row is culled, but asked where it is, it answers as a full pass would.
    GameObject* far = content->Child(700);
    EXPECT_TRUE(IsCulled(*far));
    Vec2 asked = WorldPivot(*far);
    EXPECT_TRUE(IsCulled(*far)) << "answering does not make it drawn";
    ForceLayout(engine);
    EXPECT_FALSE(IsCulled(*far));
    EXPECT_EQ(asked, WorldPivot(*far));
    EXPECT_FLOAT_EQ(far->rect.WorldRect.y, 100 + 700 * 100);

    // Scrolled to it, it is laid out, drawn and takes a tap; the rows it left are culled.
    Frame();
    scroll->SetVerticalNormalizedPosition(1 - 70000.0f / 99600.0f);
    Frame();
    EXPECT_FALSE(IsCulled(*far));
    EXPECT_FLOAT_EQ(far->rect.WorldRect.y, 100);
    EXPECT_TRUE(IsCulled(*content->Child(0)));
    EXPECT_LE(laidOut(), 14);
    EXPECT_EQ(HitTest(engine, {250, 150}).object, far);
    Tap(250, 150);
    EXPECT_EQ(clicks, 1);

    // A row above that leaves the content moves every later one up by a row.
    content->Child(3)->SetActive(false);
    Frame();
    EXPECT_FLOAT_EQ(far->rect.WorldRect.y, 0);
    EXPECT_EQ(HitTest(engine, {250, 150}).object, content->Child(701));
}

}  // namespace

namespace {

struct RecordingSurface : ComponentT<RecordingSurface, DragSurface> {
    int begins = 0, drags = 0, ends = 0;
    Vec2 from{};
    void BeginDrag(Vec2 press) override {
        ++begins;
        from = press;
    }
    void Drag(Vec2) override { ++drags; }
    void EndDrag() override { ++ends; }
};

}  // namespace

// The same threshold for a drag surface (the zoomed board): up to 12 units a press, past it a
// drag that clicks nothing, the distance measured in both directions at once.
TEST_F(ScrollViewTest, ADragSurfaceTakesThePressOnlyPastTheThreshold) {
    GameObject* board = Box(Screen(), "Board", 450, 100, 200, 200);
    auto* surface = board->AddComponent<RecordingSurface>();
    int boardClicks = 0;
    CountingButton(board->CreateChild("Cell"), &boardClicks);
    Frame();
    Press(550, 200);
    MoveTo(550, 212);  // exactly 12 units away
    EXPECT_EQ(surface->begins, 0);
    EXPECT_NE(ui.PressedButton(), nullptr);
    MoveTo(555, 212);  // 13 units away, diagonally
    EXPECT_EQ(surface->begins, 1);
    EXPECT_FLOAT_EQ(surface->from.x, 550);
    EXPECT_EQ(ui.PressedButton(), nullptr);
    Release();
    EXPECT_EQ(surface->ends, 1);
    EXPECT_EQ(boardClicks, 0);
    // A press that stays within the threshold clicks.
    Press(550, 200);
    MoveTo(556, 200);
    Release();
    EXPECT_EQ(boardClicks, 1);
    EXPECT_EQ(surface->begins, 1);
}

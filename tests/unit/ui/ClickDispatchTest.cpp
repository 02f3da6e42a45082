/*
 * Sends simulated presses, moves and releases through a laid-out screen and checks which button
 * clicks, if any. The fixture puts two overlapping buttons on the screen, each with a counter; the
 * tests change the tree, its groups or its masks and read the counters. Where a count can't tell
 * why nothing clicked, HitTest is asked what lies at the point. Counters run on through a test, so
 * expected values are totals since SetUp. Boxes added later need a Frame() before they are tapped.
 */
#include <gtest/gtest.h>

#include "UiFixture.h"
#include "platform/ui/DrawLayer.h"
#include "platform/ui/HitTest.h"
#include "platform/ui/Mask.h"
#include "platform/ui/OpacityGroup.h"
#include "platform/ui/RectLayout.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/TextLabel.h"

using namespace platform;

namespace {

// Back covers 100 to 300 on both axes and Front 150 to 350, so (200, 200) lies in both, (120, 120)
// only in Back and (320, 320) only in Front.
class ClickDispatch : public uitest::UiFixture {
protected:
    void SetUp() override {
        screen = Screen();
        ForceLayout(engine);
        back = Box(screen, "Back", 100, 100, 200, 200);
        front = Box(screen, "Front", 150, 150, 200, 200);
        CountingButton(back, &backClicks);
        CountingButton(front, &frontClicks);
        Frame();  // lay out
    }
    GameObject* screen = nullptr;
    GameObject* back = nullptr;
    GameObject* front = nullptr;
    int backClicks = 0, frontClicks = 0;
};

TEST_F(ClickDispatch, TopMostTargetWinsByTreeOrderThenDrawLayer) {
    Tap(200, 200);  // both cover it; Front is later in the tree
    EXPECT_EQ(frontClicks, 1);
    EXPECT_EQ(backClicks, 0);
    Tap(120, 120);  // only Back
    EXPECT_EQ(backClicks, 1);

    // Draw order beats tree order: Back comes first in the tree, yet now wins the point both
    // cover.
    back->AddComponent<DrawLayer>()->order = 5;
    Tap(200, 200);
    EXPECT_EQ(backClicks, 2);
    EXPECT_EQ(frontClicks, 1);
    EXPECT_EQ(HitTest(engine, {200, 200}).object, back);
}

TEST_F(ClickDispatch, ChildGraphicsClickTheirButtonAndLabelsDoNotBlock) {
    // Icon has no button of its own, so its tap has to reach the one on Front, its parent.
    auto* icon = Box(front, "Icon", 300, 300, 20, 20);
    icon->AddComponent<Image>();
    auto* caption = Box(screen, "Caption", 100, 100, 60, 60);  // a label over Back, in front of it
    caption->AddComponent<TextLabel>()->text = "x";
    Frame();
    Tap(310, 310);
    EXPECT_EQ(frontClicks, 1);
    Tap(110, 110);
    EXPECT_EQ(backClicks, 1);
}

TEST_F(ClickDispatch, InactiveHiddenAndTransparentObjectsLetThePressThrough) {
    struct Case {
        const char* what;
        std::function<void()> hide;
        std::function<void()> show;
    };
    // Shared by the hide and show callbacks: show removes the very group that the same case's hide
    // added.
    OpacityGroup* group = nullptr;
    const Case cases[] = {
        {"inactive", [&] { front->SetActive(false); }, [&] { front->SetActive(true); }},
        {"disabled button and image",
         [&] {
             front->GetComponent<Button>()->enabled = false;
             front->GetComponent<Image>()->enabled = false;
         },
         [&] {
             front->GetComponent<Button>()->enabled = true;
             front->GetComponent<Image>()->enabled = true;
         }},
        {"opacity 0", [&] { group = front->AddComponent<OpacityGroup>(), group->alpha = 0; },
         [&] { front->RemoveComponent(group); }},
        {"blocksRaycasts false", [&] { group = front->AddComponent<OpacityGroup>(), group->blocksRaycasts = false; },
         [&] { front->RemoveComponent(group); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        c.hide();
        Frame();
        // backClicks grows from case to case, so each one compares with its own start.
        int before = backClicks;
        Tap(200, 200);
        EXPECT_EQ(backClicks, before + 1);
        EXPECT_EQ(frontClicks, 0);
        // Front must be whole again before the next case, or two ways of hiding it would be in
        // force at once.
        c.show();
        Frame();
    }
}

TEST_F(ClickDispatch, GroupsThatStopThePointerWithoutClicking) {
    auto* group = front->AddComponent<OpacityGroup>();
    // The group makes Front's button inert but still solid: the tap neither clicks it nor falls
    // through to Back, and HitTest reports the button as inertButton.
    group->interactable = false;
    Tap(200, 200);
    EXPECT_EQ(frontClicks + backClicks, 0);
    EXPECT_EQ(HitTest(engine, {200, 200}).inertButton, front->GetComponent<Button>());

    group->interactable = true;
    group->alpha = 0;
    group->blocksWhenTransparent = true;  // a transparent curtain that still covers the screen
    Tap(200, 200);
    EXPECT_EQ(frontClicks + backClicks, 0);

    // The button's own flag stops the tap in the same way, now with the group opaque again.
    front->GetComponent<Button>()->interactable = false;
    group->alpha = 1;
    Tap(200, 200);
    EXPECT_EQ(frontClicks + backClicks, 0);
}

TEST_F(ClickDispatch, ReleaseMustBeOverTheSameButton) {
    Press(120, 120);
    EXPECT_TRUE(back->GetComponent<Button>()->IsPressed());
    MoveTo(320, 320);  // onto Front only
    Release();
    EXPECT_EQ(backClicks + frontClicks, 0);
    EXPECT_FALSE(back->GetComponent<Button>()->IsPressed());

    // A small wobble still clicks; the press survives a button destroyed under the finger.
    Press(120, 120);
    MoveTo(125, 126);
    Release();
    EXPECT_EQ(backClicks, 1);
    Press(120, 120);
    // The pressed button is gone before the release, which must then click nothing; the total
    // stays at 1.
    engine.Destroy(back);
    Release();
    EXPECT_EQ(backClicks, 1);
}

TEST_F(ClickDispatch, MasksClipHitsToTheirRectangle) {
    auto* viewport = Box(screen, "Viewport", 400, 400, 100, 100);
    viewport->AddComponent<Mask>();
    // Wide runs from x 400 to 700 but the mask ends at 500, so a tap at 450 hits it and one at 650
    // doesn't.
    auto* inside = Box(viewport, "Wide", 400, 400, 300, 50);
    int clicks = 0;
    CountingButton(inside, &clicks);
    Frame();
    Tap(450, 420);
    EXPECT_EQ(clicks, 1);
    Tap(650, 420);  // on the button, outside the mask
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(HitTest(engine, {650, 420}).object, nullptr);
}

// A mouse over the window (not pressed) marks the button under it as hovered, one at a time;
// pressing, leaving the window or moving off clears it. Touch input never hovers.
TEST_F(ClickDispatch, AMouseOverAButtonHoversIt) {
    auto* backButton = back->GetComponent<Button>();
    auto* frontButton = front->GetComponent<Button>();
    auto& in = engine.Input();
    in.pointerPosition = {120, 120};
    Frame();
    EXPECT_FALSE(backButton->IsHovered());  // no mouse: a touch screen
    in.pointerHovering = true;
    Frame();
    EXPECT_TRUE(backButton->IsHovered());
    in.pointerPosition = {320, 320};
    Frame();
    EXPECT_FALSE(backButton->IsHovered());
    EXPECT_TRUE(frontButton->IsHovered());
    // Pressing ends the hover even though the pointer is still over Front. It comes back after the
    // release, once a frame has run with pointerHovering set.
    Press(320, 320);
    EXPECT_FALSE(frontButton->IsHovered());
    Release();
    in.pointerHovering = true;
    Frame();
    EXPECT_TRUE(frontButton->IsHovered());
    in.pointerPosition = {600, 600};
    Frame();
    EXPECT_FALSE(frontButton->IsHovered());
    in.pointerHovering = false;
    // The one click comes from the press and release above; hovering adds none.
    EXPECT_EQ(frontClicks, 1);
}

}  // namespace

#include <gtest/gtest.h>

#include <memory>

#include "PreviewTestSupport.h"
#include "game/Game/BoardField/CellView.h"
#include "game/ScreenRect/ScreenRectExample.h"
#include "game/ScreenRect/ScreenShotRectUtils.h"
#include "game/Menu/ViewItemExample.h"
#include "platform/core/Engine.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectLayout.h"
#include "platform/ui/TextLabel.h"

using namespace previews_test;

namespace {

std::unique_ptr<platform::GameObject> Node(const std::string& name, platform::Vec2 size) {
    auto o = std::make_unique<platform::GameObject>(name);
    o->rect.SizeDelta = size;
    return o;
}

// A screen with a 240 x 240 container and a view carrying a cell template, as the tool screen
// has them.
struct Screen {
    platform::Engine engine;
    platform::GameObject* container = nullptr;
    game::ViewItemExample* view = nullptr;
    platform::GameObject* cellTemplate = nullptr;

    Screen() {
        engine.SetFixedStep(1.0 / 60.0);
        auto root = std::make_unique<platform::GameObject>("Tool");
        root->AddChild(Node("Container", {240, 240}));
        platform::GameObject* v = root->AddChild(Node("View", {10, 10}));
        v->SetActive(false);
        v->AddComponent<game::ViewItemExample>();
        for (const char* label : {"Name", "ComplitedPercent"}) v->AddChild(Node(label, {10, 10}))->AddComponent<platform::TextLabel>();
        v->AddChild(Node("Start", {10, 10}))->AddComponent<platform::Button>();
        v->AddChild(Node("imagePreview", {10, 10}))->AddComponent<platform::Image>();
        platform::GameObject* t = v->AddChild(Node("CellTemplate", {35, 35}));
        t->SetActive(false);
        t->AddComponent<game::CellView>();
        t->AddChild(Node("Background", {35, 35}))->AddComponent<platform::Image>();
        t->AddChild(Node("Number", {20, 12}))->AddComponent<platform::TextLabel>()->visible = false;
        t->AddChild(Node("Letter", {35, 35}))->AddComponent<platform::TextLabel>()->visible = false;
        t->AddChild(Node("SelectButton", {35, 35}))->AddComponent<platform::Button>();
        platform::GameObject* live = engine.Adopt(std::move(root));
        container = live->Find("Container");
        view = live->Find("View")->GetComponent<game::ViewItemExample>();
        cellTemplate = live->Find("View/CellTemplate");
    }

    std::vector<platform::GameObject*> Active() const {
        std::vector<platform::GameObject*> out;
        for (const auto& c : container->children())
            if (c->activeSelf()) out.push_back(c.get());
        return out;
    }
};

game::CellView* ViewOf(platform::GameObject* o) { return o->GetComponent<game::CellView>(); }

}  // namespace

// Cells of one size, as large as fits, placed by their raw grid positions around the
// container's centre; open cells show their letter; the next level hides the cells of the last
// one instead of removing them.
TEST(PreviewLayout, PaintsOneCellPerLetterCellAndHidesTheLastLevel) {
    Screen screen;
    game::ScreenRectExample tool;
    tool.Container = screen.container;
    ASSERT_EQ(game::ScreenRectExample::CellTemplateOf(*screen.view), screen.cellTemplate);

    auto corner = Level("Угол", {{0, 0, true, "КОТЫ"}, {0, 0, false, "КРАН"}}, {{0, 0}});
    tool.PaintPreviewImage(*corner, screen.view, screen.container);
    EXPECT_EQ(screen.cellTemplate->rect.SizeDelta.x, 60);
    EXPECT_EQ(screen.cellTemplate->rect.SizeDelta.y, 60);
    auto cells = screen.Active();
    ASSERT_EQ(cells.size(), corner->CellsWithLetter.size());
    for (std::size_t i = 0; i < cells.size(); ++i) {
        const auto& cell = corner->CellsWithLetter[i];
        game::CellView* v = ViewOf(cells[i]);
        ASSERT_TRUE(v && v->Letter);
        EXPECT_EQ(v->CellWithLetter, cell);
        const platform::Vec2Int p = cell->Position();
        EXPECT_EQ(cells[i]->rect.AnchoredPosition.x, 60.0f * p.x - 90) << i;
        EXPECT_EQ(cells[i]->rect.AnchoredPosition.y, 60.0f * p.y + 90) << i;
        EXPECT_EQ(cells[i]->rect.SizeDelta.x, 60);
        EXPECT_EQ(v->Letter->visible, cell->IsOpen) << i;
        if (cell->IsOpen) {
            EXPECT_EQ(v->Letter->text, "К");
        }
    }

    auto row = Level("Ряд", {{0, 0, true, "ДОМ"}});
    tool.PaintPreviewImage(*row, screen.view, screen.container);
    EXPECT_EQ(screen.container->ChildCount(), corner->CellsWithLetter.size() + 3);
    cells = screen.Active();
    ASSERT_EQ(cells.size(), 3u);
    EXPECT_EQ(screen.cellTemplate->rect.SizeDelta.x, 80);
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(cells[i]->rect.AnchoredPosition.x, 80.0f * i - 80);
        EXPECT_EQ(cells[i]->rect.AnchoredPosition.y, 0);
    }

    // No cells: nothing shown, and the template gets no size rather than a negative one.
    game::LevelData empty("Пусто");
    tool.PaintPreviewImage(empty, screen.view, screen.container);
    EXPECT_TRUE(screen.Active().empty());
    EXPECT_EQ(screen.cellTemplate->rect.SizeDelta.x, 0);
}

// Screen space: pixels of the output with y up; the size carries every scale above the
// object, the corner is the pivot's position less size times pivot.
TEST(PreviewLayout, RectTransformToScreenSpace) {
    platform::Engine engine;
    auto root = std::make_unique<platform::GameObject>("Root");
    platform::GameObject* parent = root->AddChild(Node("Parent", {400, 400}));
    platform::GameObject* child = parent->AddChild(Node("Child", {100, 50}));
    child->rect.Pivot = {0.25f, 0.75f};
    child->rect.AnchoredPosition = {10, 20};
    child->rect.Scale = {2, 1};
    engine.Adopt(std::move(root));
    platform::ForceLayout(engine);

    platform::Rect r = game::ScreenShotRectUtils::RectTransformToScreenSpace(*child);
    // Pivot at (370, 620) on the canvas, y down: 660 from the bottom of the 1280 high frame.
    EXPECT_FLOAT_EQ(r.w, 200);
    EXPECT_FLOAT_EQ(r.h, 50);
    EXPECT_FLOAT_EQ(r.x, 370 - 200 * 0.25f);
    EXPECT_FLOAT_EQ(r.y, 660 - 50 * 0.75f);

    parent->rect.Scale = {0.5f, 0.5f};
    platform::ForceLayout(engine);
    r = game::ScreenShotRectUtils::RectTransformToScreenSpace(*child);
    // The parent's scale shrinks the child and its offset from the centre.
    EXPECT_FLOAT_EQ(r.w, 100);
    EXPECT_FLOAT_EQ(r.h, 25);
    EXPECT_FLOAT_EQ(r.x, 365 - 100 * 0.25f);
    EXPECT_FLOAT_EQ(r.y, 650 - 25 * 0.75f);
}

// Board construction: cell size and placement, the cell views and what they show at start.
#include "GameTestSupport.h"

#include "game/Game/BoardField/BoardFieldView.h"
#include "platform/ui/RectLayout.h"

namespace game_test {
namespace {

class BoardFieldTest : public GameScreenTest {};

struct Geometry {
    const char* what;
    float boardWidth, boardHeight;
    std::vector<std::pair<int, int>> cells;  // one-letter across words at these positions
    float size;                              // expected template size
};

TEST_F(BoardFieldTest, SizesAndPlacesCellsFromTheBoardArea) {
    const Geometry cases[] = {
        // fit = min(400/1, 60) * 0.9 = 54; size = 54 * 1.1
        {"single cell", 400, 400, {{3, -2}}, 59.4f},
        // a huge area never gives more than 59.4
        {"large area", 5000, 5000, {{0, 0}, {1, 0}}, 59.4f},
        // 3 columns, 10 rows in 300 x 300: fitY = 30 * 0.9 = 27 decides
        {"tall narrow grid", 300, 300, {{0, 0}, {2, 0}, {1, -9}}, 27 * 1.1f},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        LevelBuilder b("Geometry");
        int n = 1;
        for (auto [x, y] : c.cells) b.Across(n++, x, y, "А");
        Open(b.Build(), c.boardWidth, c.boardHeight);
        ASSERT_EQ(board->AllCells.size(), c.cells.size());
        EXPECT_FLOAT_EQ(screen->BoardFieldView->CellTemplate->rect.SizeDelta.x, c.size);
        EXPECT_FLOAT_EQ(screen->BoardFieldView->CellTemplate->rect.SizeDelta.y, c.size);
        const float step = c.size * 0.9f;
        float minX = 1e9f, maxX = -1, minY = 1e9f, maxY = -1;
        for (auto [x, y] : c.cells) {
            minX = std::min(minX, float(x)), maxX = std::max(maxX, float(x));
            minY = std::min(minY, float(y)), maxY = std::max(maxY, float(y));
        }
        const float cols = maxX - minX + 1, rows = maxY - minY + 1;
        for (auto [x, y] : c.cells) {
            platform::GameObject* o = CellAt(x, y)->gameObject();
            EXPECT_EQ(o->name(), "Cell_" + std::to_string(x) + "_" + std::to_string(y));
            EXPECT_EQ(o->parent(), screen->BoardFieldView->TestBoard);
            EXPECT_FLOAT_EQ(o->rect.SizeDelta.x, c.size);
            EXPECT_NEAR(o->rect.AnchoredPosition.x, step * x - (cols - 1) * step / 2, 1e-3);
            EXPECT_NEAR(o->rect.AnchoredPosition.y, (rows - 1) * step / 2 + step * y, 1e-3);
        }
    }
}

TEST_F(BoardFieldTest, SingleCellSitsAtItsStepFromTheCentre) {
    Open(LevelBuilder("One").Across(1, 2, 3, "Я").Build());
    const float step = 59.4f * 0.9f;
    EXPECT_NEAR(CellAt(2, 3)->gameObject()->rect.AnchoredPosition.x, step * 2, 1e-3);
    EXPECT_NEAR(CellAt(2, 3)->gameObject()->rect.AnchoredPosition.y, step * 3, 1e-3);
}

TEST_F(BoardFieldTest, AxisBelowMinusOneCountsFromMinusOne) {
    // The maximum of y stays -1, so rows = -1 - (-3) + 1 = 3 and the cell is placed as the
    // lowest of three rows.
    Open(LevelBuilder("Low").Across(1, 0, -3, "Я").Build());
    const float step = 59.4f * 0.9f;
    EXPECT_NEAR(CellAt(0, -3)->gameObject()->rect.AnchoredPosition.y, step - 3 * step, 1e-3);
}

TEST_F(BoardFieldTest, LevelWithoutCellsBuildsAnEmptyBoard) {
    Open(LevelBuilder("Empty").Build());
    EXPECT_TRUE(board->AllCells.empty());
    EXPECT_EQ(screen->BoardFieldView->CellTemplate->rect.SizeDelta.x, 0);
    EXPECT_EQ(screen->BoardFieldView->TestBoard->ChildCount(), 0u);
    // Nothing to select, nothing to crash on.
    EXPECT_EQ(progress->SelectedCells, nullptr);
}

TEST_F(BoardFieldTest, OpenCellsShowTheirLetterAsStoredAndNumbersShow) {
    Open(LevelBuilder("Open").Across(7, 0, 0, "Кот").Open(1, 0).Build());
    EXPECT_EQ(Shown(1, 0), "о");  // as stored, not upper-cased
    EXPECT_EQ(Shown(2, 0), "");
    EXPECT_TRUE(Logged("board controller text о"));
    EXPECT_EQ(CellAt(0, 0)->Number->text, "7");
    EXPECT_TRUE(CellAt(0, 0)->Number->visible);
    EXPECT_FALSE(CellAt(1, 0)->Number->visible);
    // The model cells point back at their views.
    for (auto* v : board->AllCells) EXPECT_EQ(v->CellWithLetter->CurrentView, v);
}

TEST(BoardFieldMaxValue, IsTheLargestCoordinateNeverBelowZero) {
    auto level = LevelBuilder("Max").Across(1, -5, -2, "АБ").Down(2, 3, 7, "ВГ").Build();
    EXPECT_EQ(game::BoardFieldController::GetMaxValue(level->CellsWithLetter), 7);
    auto negative = LevelBuilder("Neg").Across(1, -5, -2, "АБ").Build();
    EXPECT_EQ(game::BoardFieldController::GetMaxValue(negative->CellsWithLetter), 0);
}

}  // namespace
}  // namespace game_test

#include "game/Game/BoardField/BoardFieldController.h"

#include <algorithm>
#include <string>

#include "game/Data/UserProgress/LevelProgressData.h"
#include "game/Game/BoardField/BoardFieldView.h"
#include "game/Game/BoardField/CellView.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/io/TextServices.h"
#include "platform/ui/RectLayout.h"
#include "platform/ui/TextLabel.h"

namespace game {

BoardFieldController::BoardFieldController(BoardFieldView* view, LevelProgressData* levelData) : _view(view) {
    FillBoard(levelData);
}

float BoardFieldController::GetMaxValue(const std::vector<std::shared_ptr<CellWithLetter>>& cells) {
    float max = 0;
    for (const auto& c : cells) {
        if (!c) continue;
        max = std::max({max, static_cast<float>(c->Position().x), static_cast<float>(c->Position().y)});
    }
    return max;
}

void BoardFieldController::FillBoard(LevelProgressData* levelData) {
    if (!_view || !_view->TestBoard || !_view->CellTemplate || !levelData || !levelData->Level) {
        platform::Log("board: no board view, cell template or level");
        return;
    }
    platform::GameObject* testBoard = _view->TestBoard;
    platform::GameObject* cellTemplate = _view->CellTemplate;
    platform::Engine* engine = testBoard->engine();
    if (!engine) return;

    // The board's size is read below, and the screen may have been built this very frame: lay
    // it out first.
    platform::ForceLayout(*engine);

    const auto& cells = levelData->Level->CellsWithLetter;
    // The bounds of the lettered cells. The maxima start at -1, not at the first cell's value.
    float minX = 3.4028235e38f, maxX = -1, minY = 3.4028235e38f, maxY = -1;
    for (const auto& c : cells) {
        if (!c) continue;
        const float x = static_cast<float>(c->Position().x), y = static_cast<float>(c->Position().y);
        minX = std::min(minX, x);
        maxX = std::max(maxX, x);
        minY = std::min(minY, y);
        maxY = std::max(maxY, y);
    }
    // The grid's size in cells, from the bounds.
    const float cols = maxX - minX + 1, rows = maxY - minY + 1;
    // The room the board has for them.
    const platform::Vec2 area = platform::RectSize(*testBoard);
    const float W = area.x, H = area.y;
    // The cell size that fits each direction, at most MaxFit and with a tenth left for the
    // overlap. A negative fit (no cells: hugely negative counts) becomes 0.
    auto fit = [](float f) { return f < 0 ? 0.0f : std::min(f, MaxFit) * 0.9f; };
    const float fitX = fit(W / cols), fitY = fit(H / rows);
    // The template takes the smaller fit, grown back by the overlap; every copy is made from
    // the resized template.
    const float size = std::min(fitX, fitY) * 1.1f;
    cellTemplate->rect.SizeDelta = {size, size};
    // The step between cells, read back from the template: neighbouring cells overlap by a
    // tenth of a cell.
    const float stepX = cellTemplate->rect.SizeDelta.x * 0.9f;
    const float stepY = cellTemplate->rect.SizeDelta.y * 0.9f;
    // The offsets that centre the grid on the board.
    const float offX = W / 2 - (W - cols * stepX) / 2 - stepX / 2;
    const float offY = H / 2 - (H - rows * stepY) / 2 - stepY / 2;

    // One copy of the template a lettered cell, named by its position, showing an open cell's
    // letter, and placed on the grid.
    AllCells.reserve(cells.size());
    for (const auto& cell : cells) {
        if (!cell) continue;
        platform::GameObject* copy = engine->Instantiate(*cellTemplate, testBoard);
        const platform::Vec2Int p = cell->Position();
        copy->SetName("Cell_" + std::to_string(p.x) + "_" + std::to_string(p.y));
        copy->SetActive(true);
        CellView* cellView = copy->GetComponent<CellView>();
        if (!cellView) {
            platform::Log("board: the cell template has no CellView");
            engine->Destroy(copy);
            return;
        }
        cellView->CellWithLetter = cell;
        if (cell->IsOpen) {
            const std::string letter = platform::TextServices::ToUtf8(cell->Letter);
            platform::Log("board controller text " + letter);
            if (cellView->Letter) {
                cellView->Letter->visible = true;
                cellView->Letter->text = letter;
            }
        }
        AllCells.push_back(cellView);
        copy->rect.AnchoredPosition = {stepX * static_cast<float>(p.x) - offX,
                                       offY + stepY * static_cast<float>(p.y)};
    }
}

}  // namespace game

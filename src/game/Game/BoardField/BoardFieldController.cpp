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
    platform::Engine* engine = testBoard->engine() ? testBoard->engine() : platform::Engine::Current();
    if (!engine) return;

    // 1. Sizes of what the screen just built.
    platform::ForceLayout(*engine);

    const auto& cells = levelData->Level->CellsWithLetter;
    // 2. Bounds. The maxima start at -1, not at the first cell's value.
    float minX = 3.4028235e38f, maxX = -1, minY = 3.4028235e38f, maxY = -1;
    for (const auto& c : cells) {
        if (!c) continue;
        const float x = static_cast<float>(c->Position().x), y = static_cast<float>(c->Position().y);
        minX = std::min(minX, x);
        maxX = std::max(maxX, x);
        minY = std::min(minY, y);
        maxY = std::max(maxY, y);
    }
    // 3.
    const float cols = maxX - minX + 1, rows = maxY - minY + 1;
    // 4.
    const platform::Vec2 area = platform::RectSize(*testBoard);
    const float W = area.x, H = area.y;
    // 5. A negative fit (no cells: hugely negative counts) becomes 0.
    auto fit = [](float f) { return f < 0 ? 0.0f : std::min(f, MaxFit) * 0.9f; };
    const float fitX = fit(W / cols), fitY = fit(H / rows);
    // 6. Every copy is made from the resized template.
    const float size = std::min(fitX, fitY) * 1.1f;
    cellTemplate->rect.SizeDelta = {size, size};
    // 7. Read back: neighbouring cells overlap by a tenth of a cell.
    const float stepX = cellTemplate->rect.SizeDelta.x * 0.9f;
    const float stepY = cellTemplate->rect.SizeDelta.y * 0.9f;
    // 8.
    const float offX = W / 2 - (W - cols * stepX) / 2 - stepX / 2;
    const float offY = H / 2 - (H - rows * stepY) / 2 - stepY / 2;

    // 9.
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

#include "game/Game/Training/TrainingController.h"

#include <algorithm>

#include "game/Game/BoardField/CellView.h"
#include "game/Game/GameProgress/GameProgressController.h"
#include "game/Game/Training/TrainingPanelView.h"
#include "game/Game/Training/TrainingView.h"
#include "game/Data/StaticData/WordData.h"
#include "platform/core/Engine.h"
#include "platform/ui/Button.h"
#include "platform/ui/DrawLayer.h"
#include "platform/ui/RectLayout.h"

namespace game {

namespace {

// The object of the first cell of the first word still to solve, or null.
platform::GameObject* FirstOpenWordCell(GameProgressController* progress) {
    if (!progress) return nullptr;
    for (const auto& word : progress->ClosedWords) {
        if (!word || word->Cells.empty() || !word->Cells.front()) return nullptr;
        CellView* view = word->Cells.front()->CurrentView;
        return view ? view->gameObject() : nullptr;
    }
    return nullptr;
}

// Puts frame exactly over target on the canvas, whatever the frame's parent is.
void PlaceOver(platform::GameObject& frame, const platform::GameObject& target) {
    const platform::Rect& t = target.rect.WorldRect;
    platform::GameObject* parent = frame.parent();
    platform::Rect p = parent ? parent->rect.WorldRect : platform::Rect{0, 0, 720, 1280};
    platform::Vec2 scale = parent ? parent->rect.WorldScale : platform::Vec2{1, 1};
    if (scale.x == 0) scale.x = 1;
    if (scale.y == 0) scale.y = 1;
    // Anchored at the parent's top left corner, pivot at the frame's centre (y up).
    frame.rect.AnchorMin = {0, 1};
    frame.rect.AnchorMax = {0, 1};
    frame.rect.Pivot = {0.5f, 0.5f};
    frame.rect.Scale = {1, 1};
    frame.rect.SizeDelta = {t.w / scale.x, t.h / scale.y};
    frame.rect.AnchoredPosition = {(t.x + t.w / 2 - p.x) / scale.x, -(t.y + t.h / 2 - p.y) / scale.y};
}

void Show(TrainingPanelView* screen, bool active) {
    if (screen) screen->gameObject()->SetActive(active);
}

}  // namespace

TrainingController::TrainingController(TrainingView* view, GameProgressController* gameProgressController)
    : _view(view), _gameProgressController(gameProgressController) {
    SubscribeButtons();
}

void TrainingController::SubscribeButtons() {
    if (!_view) return;
    for (auto* screen : _view->Screens) {
        if (!screen) continue;
        if (screen->NextButton) screen->NextButton->onClick.Add([this] { NextScreen(); });
        if (screen->SkipButton) screen->SkipButton->onClick.Add([this] { CloseTraining(); });
    }
}

void TrainingController::BringToFront(TrainingPanelView* screen) {
    if (!screen || std::find(_raised.begin(), _raised.end(), screen) != _raised.end()) return;
    for (auto* layer : screen->showedObjects)
        if (layer) layer->order += FrontStep;
    _raised.push_back(screen);
}

void TrainingController::SendBack(TrainingPanelView* screen) {
    auto it = std::find(_raised.begin(), _raised.end(), screen);
    if (it == _raised.end()) return;  // never brought forward: its layers are where the layout put them
    for (auto* layer : screen->showedObjects)
        if (layer) layer->order -= FrontStep;
    _raised.erase(it);
}

void TrainingController::ShowFirstScreen() {
    if (!_view || _view->Screens.empty()) return;
    if (_view->Cell) {
        if (platform::GameObject* cell = FirstOpenWordCell(_gameProgressController)) {
            // The board was built this frame: bring the sizes up to date before reading them.
            if (auto* engine = cell->engine()) platform::ForceLayout(*engine);
            PlaceOver(*_view->Cell, *cell);
            _view->Cell->SetActive(true);
        } else {
            _view->Cell->SetActive(false);
        }
    }
    _view->gameObject()->SetActive(true);
    for (auto* screen : _view->Screens) Show(screen, false);
    currentScreenIndex = std::clamp<std::int32_t>(currentScreenIndex, 0, static_cast<std::int32_t>(_view->Screens.size()) - 1);
    Show(_view->Screens[currentScreenIndex], true);
    // Like every other screen, the first brings its parts forward while it shows (and sends
    // them back when it is left), so they show through the overlay without the layout having
    // to start them in front.
    BringToFront(_view->Screens[currentScreenIndex]);
}

void TrainingController::ShowHintsScreen() {
    if (!_view || _view->Screens.empty()) return;
    currentScreenIndex = static_cast<std::int32_t>(_view->Screens.size()) - 1;
    _view->gameObject()->SetActive(true);
    for (auto* screen : _view->Screens) Show(screen, false);
    if (_view->Cell) _view->Cell->SetActive(false);
    SendBack(_view->Screens[currentScreenIndex]);
    TrainingPanelView* hints = _view->hintsScreen ? _view->hintsScreen : _view->Screens[currentScreenIndex];
    Show(hints, true);
    BringToFront(hints);
}

void TrainingController::NextScreen() {
    if (!_view || _view->Screens.empty()) return;
    const auto count = static_cast<std::int32_t>(_view->Screens.size());
    if (currentScreenIndex < 0 || currentScreenIndex >= count) return;  // already ended
    TrainingPanelView* current = _view->Screens[currentScreenIndex];
    Show(current, false);
    SendBack(current);
    if (_view->hintsScreen && _view->hintsScreen != current) {
        Show(_view->hintsScreen, false);
        SendBack(_view->hintsScreen);
    }
    if (_view->Cell) _view->Cell->SetActive(false);
    ++currentScreenIndex;
    if (currentScreenIndex == count) {
        _view->gameObject()->SetActive(false);
        return;
    }
    Show(_view->Screens[currentScreenIndex], true);
    BringToFront(_view->Screens[currentScreenIndex]);
}

void TrainingController::CloseTraining() {
    if (!_view) return;
    _view->gameObject()->SetActive(false);
    // Whatever was brought forward goes back, so the game screen draws as its layout says.
    while (!_raised.empty()) SendBack(_raised.back());
}

}  // namespace game

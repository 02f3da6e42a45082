#include "game/Side/Backgrounds/BackgroundsPanelController.h"

#include <algorithm>
#include <vector>

#include "game/Side/Ads/AdsService.h"
#include "game/Side/Backgrounds/BackgroundPanelView.h"
#include "game/Side/Backgrounds/BackgroundsPanelView.h"
#include "game/Data/StaticData/BackgroundData.h"
#include "game/Infrastructure/Services/Background/IBackgroundService.h"
#include "game/Infrastructure/Services/UserProgress/IUserProgressService.h"
#include "platform/core/Engine.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"

namespace game {

// Outlives the controller when a reward arrives after its screen is gone: the unlock and the
// selection still happen, the rebuild of the vanished chooser does not.
struct BackgroundsPanelController::Shared {
    BackgroundsPanelController* controller = nullptr;  // null once the controller is gone
    IBackgroundService* backgroundService = nullptr;
    std::shared_ptr<BackgroundData> rewardedBackground;
};

namespace {

bool SameBackground(const std::shared_ptr<BackgroundData>& a, const std::shared_ptr<BackgroundData>& b) {
    return a && b && a->Id == b->Id;
}

void Unlock(const std::shared_ptr<BackgroundsPanelController::Shared>& s) {
    if (!s->rewardedBackground || !s->backgroundService) return;
    s->backgroundService->AddBackground(s->rewardedBackground);
    s->backgroundService->SetNewBackground(s->rewardedBackground);
    if (s->controller) s->controller->FillBackgroundPanel();
}

}  // namespace

BackgroundsPanelController::BackgroundsPanelController(BackgroundsPanelView* view, IBackgroundService* backgroundService,
                                                       IUserProgressService* progressService)
    : _view(view),
      _backgroundService(backgroundService),
      _progressService(progressService),
      _shared(std::make_shared<Shared>()) {
    _shared->controller = this;
    _shared->backgroundService = backgroundService;
    FillBackgroundPanel();
}

BackgroundsPanelController::~BackgroundsPanelController() { _shared->controller = nullptr; }

const std::shared_ptr<BackgroundData>& BackgroundsPanelController::RewardedBackground() const {
    return _shared->rewardedBackground;
}

void BackgroundsPanelController::ClearBackgroundPanel() {
    currentView = nullptr;
    if (!_view || _view->Watch().expired() || !_view->BackgroundsContainer) return;
    platform::GameObject* container = _view->BackgroundsContainer;
    platform::Engine* engine = container->engine();
    std::vector<platform::GameObject*> tiles;
    for (auto& child : container->children())
        if (!child->IsDestroyed()) tiles.push_back(child.get());
    for (auto* tile : tiles) {
        // Deferred inside an event (a click, a routine step), so a tile's own handler never
        // loses its button while it runs; it is hidden at once so it takes no further taps.
        tile->SetActive(false);
        if (engine) engine->Destroy(tile);
    }
}

void BackgroundsPanelController::FillBackgroundPanel() {
    if (!_view || _view->Watch().expired() || !_view->BackgroundsContainer || !_backgroundService) return;
    platform::GameObject* container = _view->BackgroundsContainer;
    platform::Engine* engine = container->engine();
    if (!engine || !_view->BackgroundPanelTemplate) return;

    bool anyTiles = std::any_of(container->children().begin(), container->children().end(),
                                [](const auto& c) { return !c->IsDestroyed(); });
    if (anyTiles) ClearBackgroundPanel();

    const UserProgress* record = _progressService ? &_progressService->UserProgress() : nullptr;
    for (const auto& background : _backgroundService->AllBackgrounds()) {
        if (!background) continue;
        platform::GameObject* tile = engine->Instantiate(*_view->BackgroundPanelTemplate, container);
        tile->SetActive(true);
        tile->SetName("Background_" + std::to_string(background->Id));
        auto* panel = tile->GetComponent<BackgroundPanelView>();
        if (!panel) continue;

        bool opened = record && std::any_of(record->OpenedBackgrounds.begin(), record->OpenedBackgrounds.end(),
                                            [&](const auto& b) { return SameBackground(b, background); });
        if (opened && panel->LockedButton) panel->LockedButton->gameObject()->SetActive(false);
        if (record && SameBackground(record->CurrentBackground, background)) {
            if (panel->SelectImage) panel->SelectImage->SetActive(true);
            currentView = panel;
        }
        panel->BackgroundData = background;
        if (panel->Preview) panel->Preview->sprite = background->Preview;
        if (panel->LockedButton) panel->LockedButton->onClick.Add([this, background] { WatchAd(background); });
        if (panel->SelectButton)
            panel->SelectButton->onClick.Add([this, background, panel] { SelectBackground(background, panel); });
    }
}

void BackgroundsPanelController::SelectBackground(std::shared_ptr<BackgroundData> background,
                                                  BackgroundPanelView* panelViewSelectImage) {
    if (currentView && currentView->SelectImage) currentView->SelectImage->SetActive(false);
    if (_backgroundService) _backgroundService->SetNewBackground(background);
    if (panelViewSelectImage) {
        if (panelViewSelectImage->SelectImage) panelViewSelectImage->SelectImage->SetActive(true);
        currentView = panelViewSelectImage;
    }
    FillBackgroundPanel();
}

void BackgroundsPanelController::WatchAd(std::shared_ptr<BackgroundData> background) {
    _shared->rewardedBackground = std::move(background);
    AdsService* ads = AdsService::Instance();
    if (!ads) return;
    ads->ShowRewardAd([s = _shared] { Unlock(s); });
}

void BackgroundsPanelController::OpenBackground() { Unlock(_shared); }

}  // namespace game

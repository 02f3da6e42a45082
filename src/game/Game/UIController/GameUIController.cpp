#include "game/Game/UIController/GameUIController.h"

#include "game/Game/UIController/GameUIView.h"
#include "game/Infrastructure/Services/UserProgress/IUserProgressService.h"
#include "game/Infrastructure/IScreenFlow.h"
#include "platform/core/PlatformServices.h"
#include "platform/io/PreferenceStore.h"
#include "platform/ui/Button.h"

namespace game {

GameUIController::GameUIController(GameUIView* view, IScreenFlow* screenFlow, std::string categoryName,
                                   platform::GameObject* adsNotifyScreen, IUserProgressService* progressService,
                                   const platform::PlatformServices& platform)
    : _view(view), _screenFlow(screenFlow), _categoryName(std::move(categoryName)), _platform(platform) {
    if (_view && _view->Exit) _view->Exit->onClick.Add([this] { ExitToMain(); });
    CheckAdsNotify(adsNotifyScreen, progressService);
}

void GameUIController::CheckAdsNotify(platform::GameObject* adsNotifyScreen, IUserProgressService* _progressService) {
    platform::PreferenceStore* prefs = _platform.Prefs;
    if (!prefs || !_progressService) return;
    if (prefs->GetInt(AdsNotifyShowedKey, 0) != 0) return;
    if (_progressService->UserProgress().CountEndedLevels != 1) return;
    if (adsNotifyScreen) adsNotifyScreen->SetActive(true);
    prefs->SetInt(AdsNotifyShowedKey, 1);
}

void GameUIController::ExitToMain() {
    if (_screenFlow) _screenFlow->OpenCategory(_categoryName);
}

}  // namespace game

#include "game/Game/GameEndStatistic/GameEndStatisticController.h"

#include <charconv>
#include <cmath>

#include "game/Side/Ads/AdsService.h"
#include "game/Data/DataExtensions.h"
#include "game/Data/UserProgress/CustomTime.h"
#include "game/Data/UserProgress/LevelProgressData.h"
#include "game/Side/Effects/FXController.h"
#include "game/Game/GameEndStatistic/GameEndStatisticView.h"
#include "game/Game/GameScreen.h"
#include "game/Infrastructure/Services/StaticData/IStaticDataService.h"
#include "game/Infrastructure/Services/UserProgress/IUserProgressService.h"
#include "game/Infrastructure/IScreenFlow.h"
#include "game/Side/Sound/SoundController.h"
#include "platform/core/Log.h"
#include "platform/core/PlatformServices.h"
#include "platform/io/PreferenceStore.h"
#include "platform/media/AudioSource.h"
#include "platform/ui/Button.h"
#include "platform/ui/TextLabel.h"

namespace game {

namespace {

// A number as the default conversion writes it: whole values without a decimal part.
std::string NumberText(float v) {
    if (std::isfinite(v) && v == std::floor(v) && std::fabs(v) < 1e9f)
        return std::to_string(static_cast<long long>(v));
    char buf[32];
    auto [end, ec] = std::to_chars(buf, buf + sizeof buf, v);
    return ec == std::errc() ? std::string(buf, end) : std::string("0");
}

void Show(GameEndStatisticView* view, bool active) {
    if (view) view->gameObject()->SetActive(active);
}

void PlayLevelComplete(GameScreen* screen) {
    if (screen && screen->SoundController && screen->SoundController->LevelComplete)
        screen->SoundController->LevelComplete->Play();
}

}  // namespace

GameEndStatisticController::GameEndStatisticController(GameScreen* gameScreen, GameEndStatisticView* view,
                                                       GameEndStatisticView* restartedView,
                                                       IUserProgressService* progressService,
                                                       IStaticDataService* staticDataService,
                                                       IScreenFlow* screenFlow,
                                                       std::shared_ptr<LevelProgressData> level,
                                                       FXController* fxController,
                                                       const platform::PlatformServices& platform)
    : _gameScreen(gameScreen),
      _view(view),
      _restartedView(restartedView),
      _progressService(progressService),
      _staticDataService(staticDataService),
      _screenFlow(screenFlow),
      _level(std::move(level)),
      _fxController(fxController),
      _platform(platform) {}

GameEndStatisticController::~GameEndStatisticController() = default;

std::string GameEndStatisticController::FormatTime(const CustomTime& time) {
    const std::string days = time.Days != 0 ? "Days: " + NumberText(time.Days) + " \n" : std::string();
    const std::string hours = time.Hours != 0 ? NumberText(time.Hours) + ":" : std::string();
    const std::string minutes = (time.Minutes <= 9 ? "0" : "") + NumberText(time.Minutes) + ":";
    const std::string seconds = (time.Seconds <= 9 ? "0" : "") + NumberText(time.Seconds);
    return days + hours + minutes + seconds;
}

std::shared_ptr<LevelData> GameEndStatisticController::NextLevelOf(const LevelList& list, const LevelData* level) {
    if (!list || !level) return nullptr;
    std::size_t i = list->size();
    for (std::size_t k = 0; k < list->size() && i == list->size(); ++k)
        if ((*list)[k].get() == level) i = k;
    for (std::size_t k = 0; k < list->size() && i == list->size(); ++k)
        if ((*list)[k] && (*list)[k]->LevelName == level->LevelName) i = k;
    if (i + 1 >= list->size()) return nullptr;
    return (*list)[i + 1];
}

void GameEndStatisticController::EnterNextLevel(IScreenFlow* screenFlow, IStaticDataService* staticDataService,
                                                const LevelData* level) {
    if (!screenFlow || !level) return;
    std::shared_ptr<LevelData> next =
        NextLevelOf(staticDataService ? staticDataService->CurrLevelData() : nullptr, level);
    if (next) {
        screenFlow->OpenLevel(next);
        return;
    }
    // The last level of its list: back to the levels screen of its collection.
    screenFlow->OpenCategory(level->CategoryName);
}

void GameEndStatisticController::ShowEndGameScreen() {
    if (!_level || !_level->Level) return;
    // The following level is remembered for the main menu's continue panel; after the last
    // level of the list the stored one stays.
    LevelList list = _staticDataService ? _staticDataService->CurrLevelData() : nullptr;
    if (std::shared_ptr<LevelData> next = NextLevelOf(list, _level->Level.get()))
        if (platform::PreferenceStore* prefs = _platform.Prefs)
            prefs->SetString(CurrentLevelKey, DataExtensions::ToJson(*next));
    // Confetti for the solve, and the first locked level of the list opens.
    if (_fxController) _fxController->PlayBlastConfetti();
    OpenNextLevel();
    // A level solved before: the repeated-solve screen, with no hints to give.
    if (_level->IsCompletedOnce) {
        Show(_restartedView, true);
        BindButtons(_restartedView, false);
        FillEndGameScreen(_restartedView);
        return;
    }
    // A first solve: the statistics screen with its hints, which go to the stock at once.
    Show(_view, true);
    BindButtons(_view, true);
    FillEndGameScreen(_view);
    if (_progressService) _progressService->AddHints(FirstSolveHints);
}

void GameEndStatisticController::BindButtons(GameEndStatisticView* view, bool withAdvert) {
    if (!view) return;
    // Replaced, not added: a screen shown again must not run an action twice on one press.
    if (view->NextLevel) {
        view->NextLevel->onClick.RemoveAllListeners();
        view->NextLevel->onClick.Add([this] { LoadNextLevel(); });
    }
    if (view->ChoiseLevel) {
        view->ChoiseLevel->onClick.RemoveAllListeners();
        view->ChoiseLevel->onClick.Add([this] { ExitToMain(); });
    }
    if (withAdvert && view->AddHints) {
        view->AddHints->onClick.RemoveAllListeners();
        view->AddHints->onClick.Add([this] { WatchAd(); });
    }
}

void GameEndStatisticController::OpenNextLevel() {
    LevelList list = _staticDataService ? _staticDataService->CurrLevelData() : nullptr;
    if (!list) return;
    for (const auto& level : *list) {
        if (!level) continue;
        auto record = std::make_shared<LevelProgressData>(level, _progressService);
        if (record->IsOpen) continue;
        record->IsOpen = true;
        record->Save();
        return;
    }
}

void GameEndStatisticController::FillEndGameScreen(GameEndStatisticView* view) {
    if (!view || !view->TimeText || !_level || !_level->DecisionTime) return;
    view->TimeText->text = FormatTime(*_level->DecisionTime);
}

void GameEndStatisticController::WatchAd() {
    AdsService* ads = AdsService::Instance();
    if (!ads) {
        platform::Log("no ads service: no rewarded advert");
        return;
    }
    // The reward may come after this screen is gone: the hints are paid in any case, the
    // screen is touched only while this controller lives.
    std::weak_ptr<int> alive = _alive;
    IUserProgressService* progress = _progressService;
    ads->ShowRewardAd([this, alive, progress] {
        if (!alive.expired()) OnRewarded();
        else if (progress) progress->AddHints(RewardHints);
    });
}

void GameEndStatisticController::OnRewarded() {
    Show(_restartedView, true);
    BindButtons(_restartedView, false);
    FillEndGameScreen(_restartedView);
    PlayLevelComplete(_gameScreen);
    if (_progressService) _progressService->AddHints(RewardHints);
    Show(_view, false);
    if (_fxController) _fxController->PlayBlastConfetti();
}

void GameEndStatisticController::LoadNextLevel() {
    if (_level) EnterNextLevel(_screenFlow, _staticDataService, _level->Level.get());
}

void GameEndStatisticController::ExitToMain() {
    if (_screenFlow) _screenFlow->OpenMainMenu();
}

}  // namespace game

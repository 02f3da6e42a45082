#include "game/Menu/LevelsScreenController.h"

#include <nlohmann/json.hpp>

#include "game/Data/DataExtensions.h"
#include "game/Data/UserProgress/LevelProgressData.h"
#include "game/Infrastructure/ICoroutineRunner.h"
#include "game/Infrastructure/Services/StaticData/IStaticDataService.h"
#include "game/Infrastructure/Services/StaticData/ThemeStrings.h"
#include "game/Infrastructure/Services/UserProgress/IUserProgressService.h"
#include "game/Infrastructure/IScreenFlow.h"
#include "game/Menu/OpenLevel/OpenLevelController.h"
#include "game/Menu/LevelsView.h"
#include "game/UI/SwitcherModule.h"
#include "game/Menu/ScrollExample.h"
#include "platform/core/Log.h"
#include "platform/core/PlatformServices.h"
#include "platform/io/PreferenceStore.h"
#include "platform/ui/Button.h"
#include "platform/ui/TextLabel.h"

namespace game {

namespace {

void SetShown(platform::GameObject* o, bool shown) {
    if (o) o->SetActive(shown);
}

// The "LevelName" of a stored level; empty when the text is no JSON object or has none.
std::string StoredLevelName(const std::string& text) {
    auto json = nlohmann::ordered_json::parse(text, nullptr, false);
    if (!json.is_object()) return {};
    auto it = json.find("LevelName");
    return it != json.end() && it->is_string() ? it->get<std::string>() : std::string();
}

}  // namespace

LevelsScreenController::LevelsScreenController(LevelsView* view, IStaticDataService* staticDataService,
                                               IScreenFlow* screenFlow,
                                               IUserProgressService* userProgressService, std::string categoryName,
                                               ICoroutineRunner* coroutineRunner, const platform::PlatformServices& platform)
    : _view(view),
      _staticDataService(staticDataService),
      _screenFlow(screenFlow),
      _userProgressService(userProgressService), _platform(platform) {
    // The dialog that opens a locked level for hints, which the locked panels show.
    _openLevelController =
        std::make_unique<OpenLevelController>(view ? view->OpenLevelView : nullptr, view, userProgressService);
    // The list asks this controller to fill each panel it shows.
    ScrollExample* list = view ? view->PlaceHolderExample : nullptr;
    if (list) list->LevelsScreenController = this;
    // The collection's title, and the library's current list, which the caller loaded.
    _categoryName = std::move(categoryName);
    if (view && view->CollectionTitle) view->CollectionTitle->text = CollectionCaption(_categoryName);
    _coroutineRunner = coroutineRunner;
    _currCrosswords = staticDataService ? staticDataService->CurrLevelData() : nullptr;
    // Every level goes into the list, scrolled to the level last started, and the panels in view
    // are filled at once.
    InitialPanels();
    if (list) list->UpdateView({0, 1});
    // The stored hide-completed setting is applied once the panels exist (end of this frame).
    if (_coroutineRunner) _coroutineRunner->StartCoroutine(CheckSwitchCompletedLevels());
    // The hide-completed switch and the back button.
    if (view && view->LevelsSwitch) view->LevelsSwitch->onClick.Add([this] { SwitchCompetedLevels(); });
    if (view && view->BackButton) view->BackButton->onClick.Add([this] { Back(); });
}

LevelsScreenController::~LevelsScreenController() = default;

void LevelsScreenController::InitialPanels() {
    ScrollExample* list = _view ? _view->PlaceHolderExample : nullptr;
    if (!list) return;
    list->Clear();
    list->AddRange(_currCrosswords);  // Add for each level, in list order (the list is shared, not copied)
    SnapToCurrLevel();
}

void LevelsScreenController::SnapToCurrLevel() {
    ScrollExample* list = _view ? _view->PlaceHolderExample : nullptr;
    if (!list || !_currCrosswords || _currCrosswords->empty()) return;
    platform::PreferenceStore* prefs = _platform.Prefs;
    if (prefs && prefs->HasKey(CurrentLevelKey)) {
        std::string name = StoredLevelName(prefs->GetString(CurrentLevelKey, ""));
        for (auto& level : *_currCrosswords) {
            if (level && level->LevelName == name) {
                list->SnapTo(level);
                return;
            }
        }
    }
    list->SnapTo(_currCrosswords->front());
}

platform::Routine LevelsScreenController::CheckSwitchCompletedLevels() {
    std::weak_ptr<int> alive = _alive;
    platform::PreferenceStore* prefs = _platform.Prefs;
    int value = prefs ? prefs->GetInt(HideCompleteLevelsKey, 0) : 0;
    isHideCompleteLevels = value == 1;
    if (value != 1) co_return;
    if (_view && _view->LevelsSwitcherModule) _view->LevelsSwitcherModule->SwitchOnStart();
    co_await platform::WaitForEndOfFrame{};
    if (alive.expired()) co_return;
    platform::Log(std::to_string(_completedLevelPanels.size()));
    AddCompletedFilter();
    if (_view && _view->PlaceHolderExample) _view->PlaceHolderExample->Recalculate();
}

void LevelsScreenController::SwitchCompetedLevels() {
    isHideCompleteLevels = !isHideCompleteLevels;
    if (platform::PreferenceStore* prefs = _platform.Prefs)
        prefs->SetInt(HideCompleteLevelsKey, isHideCompleteLevels ? 1 : 0);
    if (isHideCompleteLevels) AddCompletedFilter();
    else if (_view && _view->PlaceHolderExample) _view->PlaceHolderExample->ClearFilters();
}

void LevelsScreenController::Back() {
    if (!_screenFlow) return;
    if (ThemeStrings::IsTheme(_categoryName)) _screenFlow->OpenThematic();
    else _screenFlow->OpenMainMenu();
}

std::string LevelsScreenController::CollectionCaption(const std::string& key) {
    return ThemeStrings::CollectionCaption(key);
}

int LevelsScreenController::ComplitedPercent(int done, int total) {
    // A record that claims more solved words than the level has (a damaged record) shows 100,
    // and a level without words counts as fully solved.
    if (done >= total || total <= 0) return 100;
    return (100 / total) * done;
}

void LevelsScreenController::FillPanel(ViewItemExample* newPanel, const std::shared_ptr<LevelData>& levelData) {
    if (!newPanel || !levelData) return;
    // A recycled panel shows another level: every part is set afresh, starting with the name.
    if (newPanel->Name) newPanel->Name->text = levelData->LevelName;
    // The level's stored record decides the rest.
    auto record = std::make_shared<LevelProgressData>(levelData, _userProgressService);
    // The locked look first, which an open level then undoes.
    SetShown(newPanel->LockedPanel ? newPanel->LockedPanel->gameObject() : nullptr, true);
    if (newPanel->ComplitedPercent) {
        newPanel->ComplitedPercent->text = "0%";
        SetShown(newPanel->ComplitedPercent->gameObject(), true);
    }
    SetShown(newPanel->CompleteImage, false);
    // An open level shows how much of it is solved, a solved one its mark instead; solved
    // levels are also collected for the hide-completed filter.
    if (record->IsOpen) {
        SetShown(newPanel->LockedPanel ? newPanel->LockedPanel->gameObject() : nullptr, false);
        int percent = ComplitedPercent(static_cast<int>(record->CompletedWords.size()),
                                       static_cast<int>(levelData->WordCount()));
        if (newPanel->ComplitedPercent) newPanel->ComplitedPercent->text = std::to_string(percent) + "%";
        if (record->IsComplete) {
            if (newPanel->ComplitedPercent) SetShown(newPanel->ComplitedPercent->gameObject(), false);
            SetShown(newPanel->CompleteImage, true);
            bool known = false;
            for (auto& r : _completedLevelPanels) known = known || r->Equals(record.get());
            if (!known) _completedLevelPanels.push_back(record);
        }
    }
    // Start opens this panel's level; the panel's earlier action goes, as it was another level's.
    if (newPanel->Start) {
        newPanel->Start->onClick.RemoveAllListeners();
        newPanel->Start->onClick.Add([this, levelData] { StartLevel(levelData); });
    }
    // The level's preview picture.
    newPanel->ShowPreview(levelData->Preview);
    // A tap on the locked cover offers to open the level for hints.
    if (newPanel->LockedPanel) {
        newPanel->LockedPanel->onClick.RemoveAllListeners();
        OpenLevelController* dialog = _openLevelController.get();
        newPanel->LockedPanel->onClick.Add([dialog, levelData] { dialog->ShowScreen(levelData); });
    }
}

void LevelsScreenController::StartLevel(const std::shared_ptr<LevelData>& data) {
    if (!data) return;
    if (platform::PreferenceStore* prefs = _platform.Prefs)
        prefs->SetString(CurrentLevelKey, DataExtensions::ToJson(*data));
    if (_screenFlow) _screenFlow->OpenLevel(data);
}

bool LevelsScreenController::IsNotCompletedPanel(const std::shared_ptr<LevelData>& level) const {
    if (!level) return true;
    for (auto& record : _completedLevelPanels)
        if (record->Level && record->Level->LevelName == level->LevelName) return false;
    return true;
}

void LevelsScreenController::AddCompletedFilter() {
    if (!_view || !_view->PlaceHolderExample) return;
    _view->PlaceHolderExample->AddFilter([this](const std::shared_ptr<LevelData>& level) {
        return IsNotCompletedPanel(level);
    });
}

}  // namespace game

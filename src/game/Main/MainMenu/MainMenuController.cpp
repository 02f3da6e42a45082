#include "game/Main/MainMenu/MainMenuController.h"

#include <optional>

#include <nlohmann/json.hpp>

#include "game/Data/DataExtensions.h"
#include "game/Data/UserProgress/LevelProgressData.h"
#include "game/Infrastructure/Services/StaticData/IStaticDataService.h"
#include "game/Infrastructure/Services/StaticData/ThemeStrings.h"
#include "game/Infrastructure/Services/UserProgress/IUserProgressService.h"
#include "game/Infrastructure/IScreenFlow.h"
#include "game/UI/CategoryButton.h"
#include "game/Main/MainMenu/LockedLevelsScreen.h"
#include "game/Main/MainMenu/MainMenuView.h"
#include "game/Menu/ViewItemExample.h"
#include "platform/core/Log.h"
#include "platform/core/PlatformServices.h"
#include "platform/io/PreferenceStore.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/TextLabel.h"

namespace game {

namespace {

// The menu reads what DataExtensions reads.
DataExtensions::StoredLevelNames ParseStoredLevel(const std::string& text) {
    return DataExtensions::ReadStoredLevelNames(text);
}

}  // namespace

MainMenuController::MainMenuController(MainMenuView* menuView, IStaticDataService* staticDataService,
                                       IScreenFlow* screenFlow, IUserProgressService* userProgressService,
                                       const platform::PlatformServices& platform)
    : _menuView(menuView),
      _staticDataService(staticDataService),
      _lastCrosswordData(std::make_shared<LevelData>("")),
      _screenFlow(screenFlow),
      _userProgressService(userProgressService),
      _platform(platform) {
    if (_userProgressService && _userProgressService->UserProgress().SetDefaultLevels == 0) SetDefaultLevels();
    GetLastLevelData();
    FillLastCompletedPanel();
    FillCategoryButtons();
    SetCategoryButtonsListeners();
    if (_userProgressService && _userProgressService->UserProgress().IsThematicUnlocked == 1) UnlockThematic();
    if (_userProgressService && _userProgressService->UserProgress().IsFiguredUnlocked == 1) UnlockFigured();
    ShowStorageNotice();
}

void MainMenuController::ShowStorageNotice() {
    platform::PreferenceStore* prefs = _platform.Prefs;
    if (!prefs || !_menuView || (prefs->IsPersistent() && !prefs->SaveFailed())) return;
    platform::GameObject* root = _menuView->gameObject();
    for (std::size_t i = 0; i < root->ChildCount(); ++i)
        if (root->Child(i)->name() == StorageNoticeName) return;
    // Between the logo and the continue panel, over the menu's background.
    platform::GameObject* notice = root->CreateChild(StorageNoticeName);
    notice->rect.AnchorMin = notice->rect.AnchorMax = {0.5f, 1.0f};
    notice->rect.Pivot = {0.5f, 1.0f};
    notice->rect.AnchoredPosition = {0, -206};
    notice->rect.SizeDelta = {672, 42};
    auto* label = notice->AddComponent<platform::TextLabel>();
    label->text = StorageNoticeText;
    label->fontSize = 24;
    label->color = {1.0f, 0.84f, 0.45f, 1.0f};
    label->alignment = platform::TextAlignment::MiddleCenter;
    label->bold = true;
    label->wrap = false;
}

void MainMenuController::SetDefaultLevels() {
    if (!_staticDataService || !_userProgressService) return;
    auto openFirstLevels = [this] {
        LevelList list = _staticDataService->CurrLevelData();
        if (!list) return;
        for (std::size_t i = 0; i < list->size() && i < DefaultOpenLevels; ++i) {
            auto record = std::make_shared<LevelProgressData>((*list)[i], _userProgressService);
            record->IsOpen = true;
            record->Save();
        }
    };
    _staticDataService->LoadStaticData(ThemeStrings::Figured);
    openFirstLevels();
    _staticDataService->LoadStaticData(ThemeStrings::Classic);
    _staticDataService->SetClassicLevelData(_staticDataService->CurrLevelData());
    openFirstLevels();
    _userProgressService->UserProgress().SetDefaultLevels = 1;
    _userProgressService->Save();
}

void MainMenuController::EnsureClassicLoaded() {
    if (!_staticDataService || _staticDataService->ClassicLevelData()) return;
    _staticDataService->LoadStaticData(ThemeStrings::Classic);
    _staticDataService->SetClassicLevelData(_staticDataService->CurrLevelData());
}

std::shared_ptr<LevelData> MainMenuController::FirstClassicLevel() {
    EnsureClassicLoaded();
    LevelList classic = _staticDataService ? _staticDataService->ClassicLevelData() : nullptr;
    return classic && !classic->empty() ? classic->front() : nullptr;
}

std::shared_ptr<LevelData> MainMenuController::Find(const LevelList& list, const std::string& name) {
    if (!list) return nullptr;
    for (auto& level : *list)
        if (level && level->LevelName == name) return level;
    return nullptr;
}

void MainMenuController::FallBackToFirstLevel() {
    isFirstRun = true;
    _lastCrosswordData = FirstClassicLevel();
}

void MainMenuController::GetLastLevelData() {
    platform::PreferenceStore* prefs = _platform.Prefs;
    std::string value = prefs ? prefs->GetString(CurrentLevelKey, "") : std::string();
    platform::Log(value.empty() ? "True" : "False");
    if (value.empty()) {
        FallBackToFirstLevel();
        return;
    }
    DataExtensions::StoredLevelNames stored = ParseStoredLevel(value);
    if (!stored.valid) {
        platform::Log("main menu: the stored last level is not a level record");
        FallBackToFirstLevel();
        return;
    }
    if (stored.LevelName) _lastCrosswordData->LevelName = *stored.LevelName;
    if (!stored.CategoryName) {
        FallBackToFirstLevel();
        return;
    }
    _lastCrosswordData->CategoryName = *stored.CategoryName;
    std::shared_ptr<LevelData> found;
    if (*stored.CategoryName == ThemeStrings::Classic) {
        EnsureClassicLoaded();
        found = Find(_staticDataService ? _staticDataService->ClassicLevelData() : nullptr,
                     _lastCrosswordData->LevelName);
    } else if (_staticDataService) {
        _staticDataService->LoadStaticData(*stored.CategoryName);
        found = Find(_staticDataService->CurrLevelData(), _lastCrosswordData->LevelName);
    }
    if (found) {
        _lastCrosswordData = found;
    } else {
        platform::Log("main menu: the stored last level '" + _lastCrosswordData->LevelName + "' of '" +
                      *stored.CategoryName + "' is not in the library");
        FallBackToFirstLevel();
    }
}

void MainMenuController::FillLastCompletedPanel() {
    ViewItemExample* panel = _menuView ? _menuView->lastPlayedCrossword : nullptr;
    if (!panel) return;
    if (panel->Name) panel->Name->text = _lastCrosswordData ? _lastCrosswordData->LevelName : std::string();
    if (panel->ComplitedPercent) panel->ComplitedPercent->text = isFirstRun ? StartCaption : ContinueCaption;
    panel->ShowPreview(_lastCrosswordData ? _lastCrosswordData->Preview.get() : nullptr);
    if (panel->Start) {
        panel->Start->onClick.RemoveAllListeners();
        panel->Start->onClick.Add([this] { StartLevel(_lastCrosswordData); });
    }
}

void MainMenuController::FillCategoryButtons() {
    if (!_menuView || !_staticDataService || !_userProgressService) return;
    auto fill = [](CategoryButton* button, const std::string& name, int done, int total) {
        if (!button) return;
        if (button->Progress) button->Progress->text = std::to_string(done) + "/" + std::to_string(total);
        if (button->Name) button->Name->text = name;
    };
    fill(_menuView->ClassicCrosswords, "Классические", _userProgressService->GetThemeProgress(ThemeStrings::Classic),
         _staticDataService->GetLevelsCount(ThemeStrings::Classic));
    fill(_menuView->FiguredCrosswords, "Фигурные", _userProgressService->GetThemeProgress(ThemeStrings::Figured),
         _staticDataService->GetLevelsCount(ThemeStrings::Figured));
    int themesDone = 0;
    for (const std::string& theme : ThemeStrings::thematicStrings())
        themesDone += _userProgressService->GetThemeProgress(theme);
    fill(_menuView->ThematicCrosswords, "Тематические", themesDone, _staticDataService->GetThematicLevelsCount());
}

void MainMenuController::SetCategoryButtonsListeners() {
    if (!_menuView) return;
    auto buttonOf = [](CategoryButton* c) { return c ? c->Button : nullptr; };
    if (platform::Button* classic = buttonOf(_menuView->ClassicCrosswords)) {
        classic->onClick.Add([this] {
            if (!_staticDataService) return;
            if (LevelList list = _staticDataService->ClassicLevelData()) {
                _staticDataService->SetCurrLevelData(list);
            } else {
                _staticDataService->LoadStaticData(ThemeStrings::Classic);
                _staticDataService->SetClassicLevelData(_staticDataService->CurrLevelData());
            }
            LoadCategory(ThemeStrings::Classic);
        });
    }
    auto showLocked = [this](const char* text) {
        LockedLevelsScreen* panel = _menuView->LockedLevelsScreen;
        if (!panel) return;
        if (panel->Text) panel->Text->text = text;
        panel->gameObject()->SetActive(true);
    };
    if (platform::Button* figured = buttonOf(_menuView->FiguredCrosswords))
        figured->onClick.Add([showLocked] { showLocked(FiguredLockedText); });
    if (platform::Button* thematic = buttonOf(_menuView->ThematicCrosswords))
        thematic->onClick.Add([showLocked] { showLocked(ThematicLockedText); });
}

void MainMenuController::UnlockThematic() {
    CategoryButton* button = _menuView ? _menuView->ThematicCrosswords : nullptr;
    if (!button) return;
    if (button->Button) {
        button->Button->onClick.RemoveAllListeners();
        button->Button->onClick.Add([this] { LoadThematicScreen(); });
    }
    if (button->LockImage) button->LockImage->gameObject()->SetActive(false);
}

void MainMenuController::UnlockFigured() {
    CategoryButton* button = _menuView ? _menuView->FiguredCrosswords : nullptr;
    if (!button) return;
    if (button->Button) {
        button->Button->onClick.RemoveAllListeners();
        button->Button->onClick.Add([this] {
            if (_staticDataService) _staticDataService->LoadStaticData(ThemeStrings::Figured);
            LoadCategory(ThemeStrings::Figured);
        });
    }
    if (button->LockImage) button->LockImage->gameObject()->SetActive(false);
}

void MainMenuController::StartLevel(const std::shared_ptr<LevelData>& data) {
    if (!data) return;
    if (platform::PreferenceStore* prefs = _platform.Prefs)
        prefs->SetString(CurrentLevelKey, DataExtensions::ToJson(*data));
    if (_screenFlow) _screenFlow->OpenLevel(data);
}

void MainMenuController::LoadCategory(const std::string& categoryName) {
    if (_screenFlow) _screenFlow->OpenCategory(categoryName);
}

void MainMenuController::LoadThematicScreen() {
    if (_screenFlow) _screenFlow->OpenThematic();
}

}  // namespace game

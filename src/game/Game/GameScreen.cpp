#include "game/Game/GameScreen.h"

#include "game/Side/Effects/FXView.h"
#include "game/Side/Backgrounds/BackgroundsPanelView.h"
#include "game/Game/BoardField/BoardFieldView.h"
#include "game/Game/CellSelect/CellSelectView.h"
#include "game/Game/CompletedPanel/CompletedPanelView.h"
#include "game/Game/GameEndStatistic/GameEndStatisticView.h"
#include "game/Game/GameHintsScreen/GameHintsView.h"
#include "game/Game/Keyboard/KeyboardView.h"
#include "game/Game/Questions/QuestionsView.h"
#include "game/Side/Settings/SettingsView.h"
#include "game/Game/Training/TrainingView.h"
#include "game/Game/UIController/GameUIView.h"
#include "game/Side/Hints/HintsView.h"
#include "game/UI/ViewBinding.h"
#include "game/Side/Sound/SoundController.h"

namespace game {

void GameScreen::OnCreated() { BindViews(); }

void GameScreen::BindViews() {
    const platform::GameObject& root = *gameObject();
    auto bind = [&root](auto*& field, std::string_view name) {
        using T = std::remove_pointer_t<std::remove_reference_t<decltype(field)>>;
        if (!field) field = BindByName<T>(root, name);
    };
    bind(BoardFieldView, "BoardFieldView");
    bind(HintsPanelView, "HintsPanelView");
    bind(HintsScreen, "HintsScreen");
    bind(CellSelectView, "CellSelectView");
    bind(KeyboardView, "KeyboardView");
    bind(QuestionsView, "QuestionsView");
    bind(BackgroundView, "BackgroundView");
    bind(TrainingView, "TrainingView");
    bind(SettingsView, "SettingsView");
    bind(GameEndStatisticView, "GameEndStatisticView");
    bind(RestartGameEndStatisticView, "RestartGameEndStatisticView");
    bind(CompletedPanelView, "CompletedPanelView");
    bind(GameHintsView, "GameHintsView");
    bind(RateUsScreen, "RateUsScreen");
    bind(SoundController, "SoundController");
    bind(FXView, "FXView");
    bind(AdsNotifyScreen, "AdsNotifyScreen");
}

void GameScreen::RemapReferences(const platform::CloneMap& map) {
    platform::Remap(BoardFieldView, map);
    platform::Remap(HintsPanelView, map);
    platform::Remap(HintsScreen, map);
    platform::Remap(CellSelectView, map);
    platform::Remap(KeyboardView, map);
    platform::Remap(QuestionsView, map);
    platform::Remap(BackgroundView, map);
    platform::Remap(TrainingView, map);
    platform::Remap(SettingsView, map);
    platform::Remap(GameEndStatisticView, map);
    platform::Remap(RestartGameEndStatisticView, map);
    platform::Remap(CompletedPanelView, map);
    platform::Remap(GameHintsView, map);
    platform::Remap(RateUsScreen, map);
    platform::Remap(SoundController, map);
    platform::Remap(FXView, map);
    platform::Remap(AdsNotifyScreen, map);
}

}  // namespace game

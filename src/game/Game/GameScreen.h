#pragma once
#include "platform/core/Object.h"

namespace game {

class BoardFieldView;
class GameUIView;
class HintsView;
class CellSelectView;
class KeyboardView;
class QuestionsView;
class BackgroundsPanelView;
class TrainingView;
class SettingsView;
class GameEndStatisticView;
class CompletedPanelView;
class GameHintsView;
class SoundController;
class FXView;

// The root view of the game screen (layout "Huds/GameHud"): every view of the screen, bound
// when the screen is created to the object of the field's name below the root (depth first).
// A plain holder; the controllers built by LoadLevelState do the work.
class GameScreen : public platform::ComponentT<GameScreen> {
public:
    game::BoardFieldView* BoardFieldView = nullptr;
    GameUIView* HintsPanelView = nullptr;  // the top bar with its hint counter
    HintsView* HintsScreen = nullptr;
    game::CellSelectView* CellSelectView = nullptr;
    game::KeyboardView* KeyboardView = nullptr;
    game::QuestionsView* QuestionsView = nullptr;
    BackgroundsPanelView* BackgroundView = nullptr;
    game::TrainingView* TrainingView = nullptr;
    game::SettingsView* SettingsView = nullptr;
    game::GameEndStatisticView* GameEndStatisticView = nullptr;
    game::GameEndStatisticView* RestartGameEndStatisticView = nullptr;
    game::CompletedPanelView* CompletedPanelView = nullptr;
    game::GameHintsView* GameHintsView = nullptr;
    platform::GameObject* RateUsScreen = nullptr;
    game::SoundController* SoundController = nullptr;
    game::FXView* FXView = nullptr;
    platform::GameObject* AdsNotifyScreen = nullptr;

    void OnCreated() override;
    void RemapReferences(const platform::CloneMap& map) override;
    // Binds every field by name now (a screen made in code calls it itself).
    void BindViews();
};

}  // namespace game

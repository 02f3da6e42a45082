#pragma once
#include "platform/core/Fields.h"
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

    static constexpr auto Fields() {
        using namespace platform::field;
        return platform::FieldList(Named("BoardFieldView", &GameScreen::BoardFieldView),
                                   Named("HintsPanelView", &GameScreen::HintsPanelView),
                                   Named("HintsScreen", &GameScreen::HintsScreen),
                                   Named("CellSelectView", &GameScreen::CellSelectView),
                                   Named("KeyboardView", &GameScreen::KeyboardView),
                                   Named("QuestionsView", &GameScreen::QuestionsView),
                                   Named("BackgroundView", &GameScreen::BackgroundView),
                                   Named("TrainingView", &GameScreen::TrainingView),
                                   Named("SettingsView", &GameScreen::SettingsView),
                                   Named("GameEndStatisticView", &GameScreen::GameEndStatisticView),
                                   Named("RestartGameEndStatisticView", &GameScreen::RestartGameEndStatisticView),
                                   Named("CompletedPanelView", &GameScreen::CompletedPanelView),
                                   Named("GameHintsView", &GameScreen::GameHintsView),
                                   Named("RateUsScreen", &GameScreen::RateUsScreen),
                                   Named("SoundController", &GameScreen::SoundController),
                                   Named("FXView", &GameScreen::FXView),
                                   Named("AdsNotifyScreen", &GameScreen::AdsNotifyScreen));
    }
    static void Register();

    void OnCreated() override;
    void RemapReferences(const platform::CloneMap& map) override;
    // Binds every field by name now (a screen made in code calls it itself).
    void BindViews();
};

}  // namespace game

#include "game/Game/GameScreen.h"

#include "game/Game/BoardField/BoardFieldView.h"
#include "game/Game/CellSelect/CellSelectView.h"
#include "game/Game/CompletedPanel/CompletedPanelView.h"
#include "game/Game/GameEndStatistic/GameEndStatisticView.h"
#include "game/Game/GameHintsScreen/GameHintsView.h"
#include "game/Game/Keyboard/KeyboardView.h"
#include "game/Game/Questions/QuestionsView.h"
#include "game/Game/Training/TrainingView.h"
#include "game/Game/UIController/GameUIView.h"
#include "game/Side/Backgrounds/BackgroundsPanelView.h"
#include "game/Side/Effects/FXView.h"
#include "game/Side/Hints/HintsView.h"
#include "game/Side/Settings/SettingsView.h"
#include "game/Side/Sound/SoundController.h"
#include "platform/ui/ComponentRegistry.h"

namespace game {

void GameScreen::OnCreated() { BindViews(); }

void GameScreen::BindViews() { platform::BindFields(*this); }

void GameScreen::RemapReferences(const platform::CloneMap& map) {
    platform::RemapFields(*this, map);
}

void GameScreen::Register() { platform::ComponentRegistry::Register<GameScreen>("GameScreen"); }

}  // namespace game

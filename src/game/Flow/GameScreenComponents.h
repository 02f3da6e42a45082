#pragma once
// Registers the game screen's components with the layout component registry so that the
// layout "Huds/GameHud" can name them: GameScreen, BoardFieldView, CellView, CellSelectView,
// KeyboardView, KeyView, PhysicalKeyboard, QuestionsView, TextTruncExt, GameHintsView,
// GameEndStatisticView, CompletedPanelView, ZoomScript, FixCellNumberPosition, FixTextSize,
// KeyboradLineFix. Safe to call again; the program calls it once at start-up.
namespace game {

void RegisterGameScreenComponents();

}  // namespace game

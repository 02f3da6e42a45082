#pragma once

namespace game {

// Registers the components of the menu screens with the layout component registry, so that
// layouts can name them: LoadingCurtain, IntroScreen, MainMenuView, CategoryButton,
// LockedLevelsScreen, MenuScreen, LevelsView, ThematicView, OpenLevelView, ViewItemExample,
// PlaceHolderExample, ScrollExample and SwitcherModule. Call it before the first of those
// layouts loads (the curtain's comes first, at start-up). Safe to call again.
void RegisterMenuComponents();

}  // namespace game

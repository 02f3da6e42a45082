#pragma once

namespace platform {
class GameObject;
}

namespace game {

// What the settings panel changes in the level being played: the checking setting and the
// crossword reset. The game screen supplies it (Game/GameProgress/LevelSettings.h); the panel
// of any other screen has none, and its two rows do nothing there.
class ILevelSettings {
public:
    virtual ~ILevelSettings() = default;
    virtual bool ShowErrors() const = 0;
    virtual void SetShowErrors(bool on) = 0;
    // Clears the level's letters, words and time, saves, hides panelToHide and selects as at
    // the start of the level.
    virtual void ResetCrossword(platform::GameObject* panelToHide) = 0;
};

}  // namespace game

#pragma once

namespace platform {
struct PlatformServices;
}

namespace game {

class ILevelSettings;
class SettingsView;
struct LinksConfig;

// The settings panel of one screen: sound switch, rating prompt, support mail, community pages,
// privacy policy, and on the game screen the checking setting and the crossword reset, through
// the level's settings (null outside the game screen). Links open through the
// platform's link opener (Config/Links). Owned by its screen.
class SettingsController {
public:
    SettingsController(SettingsView* view, ILevelSettings* level);

    void SwitchSounds();
    // The game screen's checking setting: on to off and back (stored, applied at once).
    void SwitchErrors();
    // Shows the run's rating prompt at once, whatever its schedule says.
    void RateUs();
    void SendMessage();
    void VK();
    void OK();
    void OpenPolitics();
    // Clears the level's letters, words and time, saves, hides the panel and selects as at
    // the start of the level (game screen only; does nothing without the game parts).
    void ResetCrossword();

private:
    // The platform services of the panel's engine (none without a panel), and the addresses
    // from its resources.
    const platform::PlatformServices& Platform() const;
    const LinksConfig& Links() const;

    SettingsView* _view;
    ILevelSettings* _level;
};

}  // namespace game

#pragma once
#include <memory>

namespace game {

class BackgroundsPanelView;
class BackgroundPanelView;
class BackgroundData;
class IBackgroundService;
class IUserProgressService;

// The background chooser of one screen. Owned by its screen (Engine::OwnForScene). Every tile
// is derived from the player record each time the chooser fills. A reward that arrives after
// the screen is gone still unlocks and selects the background; only the rebuild is skipped.
class BackgroundsPanelController {
public:
    BackgroundsPanelController(BackgroundsPanelView* view, IBackgroundService* backgroundService,
                               IUserProgressService* progressService);
    ~BackgroundsPanelController();
    BackgroundsPanelController(const BackgroundsPanelController&) = delete;
    BackgroundsPanelController& operator=(const BackgroundsPanelController&) = delete;

    void FillBackgroundPanel();
    // Removes every tile; they go after the current input event, never under a running handler.
    void ClearBackgroundPanel();
    void SelectBackground(std::shared_ptr<BackgroundData> background, BackgroundPanelView* panelViewSelectImage);
    // Remembers the background and asks for a rewarded advert with OpenBackground as reward.
    void WatchAd(std::shared_ptr<BackgroundData> background);
    // Unlocks the remembered background, makes it current and rebuilds the chooser.
    void OpenBackground();

    BackgroundPanelView* currentView = nullptr;
    const std::shared_ptr<BackgroundData>& RewardedBackground() const;

    struct Shared;  // what the reward callback keeps (defined in the source)

private:
    BackgroundsPanelView* _view;
    IBackgroundService* _backgroundService;
    IUserProgressService* _progressService;
    std::shared_ptr<Shared> _shared;  // holds _rewardedBackground
};

}  // namespace game

#pragma once
#include <string>

namespace platform {
class GameObject;
struct PlatformServices;
}

namespace game {

class GameUIView;
class IScreenFlow;
class IUserProgressService;

// The game screen's top bar: Exit leaves for the levels screen of the level's collection;
// on construction it shows the advertising notice once, on the first game screen opened with
// exactly one completed level ("adsNotifyScreenShowed").
class GameUIController {
public:
    static constexpr const char* AdsNotifyShowedKey = "adsNotifyScreenShowed";

    GameUIController(GameUIView* view, IScreenFlow* screenFlow, std::string categoryName,
                     platform::GameObject* adsNotifyScreen, IUserProgressService* progressService,
                     const platform::PlatformServices& platform);

    void CheckAdsNotify(platform::GameObject* adsNotifyScreen, IUserProgressService* _progressService);
    void ExitToMain();

private:
    GameUIView* _view;
    IScreenFlow* _screenFlow;
    std::string _categoryName;
    const platform::PlatformServices& _platform;
};

}  // namespace game

#include "game/Side/Settings/SettingsController.h"

#include "game/Side/Settings/ILevelSettings.h"
#include "game/Side/Settings/LinksConfig.h"
#include "game/Side/Settings/SettingsView.h"
#include "game/Infrastructure/Services/Audio/IAudioService.h"
#include "game/Infrastructure/Services/ServiceLocator.h"
#include "game/Side/Rate/RateScreen.h"
#include "game/UI/SwitcherModule.h"
#include "platform/core/Log.h"
#include "platform/core/PlatformServices.h"
#include "platform/io/LinkOpener.h"
#include "platform/ui/Button.h"

namespace game {

namespace {

IAudioService* Audio() {
    try {
        return ServiceLocator::GetService<IAudioService>();
    } catch (const ServiceNotRegistered&) {
        platform::Log("settings: no audio service");
        return nullptr;
    }
}

void OpenLink(const platform::PlatformServices& platform, const std::string& url) {
    // The opener checks the link and never goes through a shell; a failure is only logged.
    if (!platform::LinkOpener::Open(url, platform.OpenLink)) platform::Log("settings: link not opened: " + url);
}

}  // namespace

SettingsController::SettingsController(SettingsView* view, ILevelSettings* level) : _view(view), _level(level) {
    if (!_view) return;
    if (_view->ResetCrossword) _view->ResetCrossword->onClick.Add([this] { ResetCrossword(); });
    if (_view->MessageUs) _view->MessageUs->onClick.Add([this] { SendMessage(); });
    if (_view->Politics) _view->Politics->onClick.Add([this] { OpenPolitics(); });
    if (_view->RateUs) _view->RateUs->onClick.Add([this] { RateUs(); });
    if (_view->VK) _view->VK->onClick.Add([this] { VK(); });
    if (_view->OK) _view->OK->onClick.Add([this] { OK(); });
    IAudioService* audio = Audio();
    if (audio && !audio->isSoundsEnabled() && _view->SwitcherModule) _view->SwitcherModule->SwitchOnStart();
    if (_view->SwitchSounds) {
        _view->SwitchSounds->onClick.RemoveAllListeners();
        _view->SwitchSounds->onClick.Add([this] { SwitchSounds(); });
    }
    if (_view->SwitchErrors && _level) {
        if (_level->ShowErrors() && _view->ErrorsSwitcher) _view->ErrorsSwitcher->SwitchOnStart();
        _view->SwitchErrors->onClick.RemoveAllListeners();
        _view->SwitchErrors->onClick.Add([this] { SwitchErrors(); });
    }
}

void SettingsController::SwitchErrors() {
    if (!_level) return;
    _level->SetShowErrors(!_level->ShowErrors());
    if (_view && _view->ErrorsSwitcher && _view->SwitchErrors != _view->ErrorsSwitcher->SwitchButton)
        _view->ErrorsSwitcher->Switch();
}

void SettingsController::SwitchSounds() {
    IAudioService* audio = Audio();
    if (!audio) return;
    if (audio->isSoundsEnabled()) audio->DisableSound();
    else audio->EnableSound();
    // The switch row's button lies over the switch control, so the control never gets the
    // press itself: it is moved from here, once per change of the setting.
    if (_view && _view->SwitcherModule && _view->SwitchSounds != _view->SwitcherModule->SwitchButton)
        _view->SwitcherModule->Switch();
}

void SettingsController::RateUs() {
    if (RateScreen* prompt = RateScreen::Instance()) prompt->Show();
    else platform::Log("settings: no rating prompt");
}

const platform::PlatformServices& SettingsController::Platform() const {
    static const platform::PlatformServices none;
    return _view ? _view->platformServices() : none;
}

const LinksConfig& SettingsController::Links() const { return LinksConfig::Get(Platform().Assets); }

void SettingsController::SendMessage() { OpenLink(Platform(), Links().SupportEmail); }
void SettingsController::VK() { OpenLink(Platform(), Links().VkPage); }
void SettingsController::OK() { OpenLink(Platform(), Links().OkPage); }
void SettingsController::OpenPolitics() { OpenLink(Platform(), Links().PrivacyPolicy); }

void SettingsController::ResetCrossword() {
    // Outside the game screen there is nothing to reset (and no button for it).
    if (!_level) return;
    _level->ResetCrossword(_view ? _view->gameObject() : nullptr);
}

}  // namespace game

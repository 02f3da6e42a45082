#include "game/Infrastructure/Services/Background/BackgroundService.h"

#include <string>

#include "game/Infrastructure/Services/AssetManager/IAssetManagerService.h"
#include "game/Data/StaticData/BackgroundData.h"
#include "game/Infrastructure/Services/Background/BackgroundDataLoader.h"
#include "game/Infrastructure/Services/StaticData/ResourcesPath.h"
#include "game/Infrastructure/Services/UserProgress/IUserProgressService.h"
#include "platform/core/Log.h"
#include "platform/ui/Image.h"

namespace game {

BackgroundService::BackgroundService(IUserProgressService* userProgressService,
                                     platform::Image* mainBackground,
                                     IAssetManagerService* assetManager)
    : _userProgressService(userProgressService),
      _mainBackgroundObject(mainBackground),
      _assetManager(assetManager) {
    LoadBackgroundData();
    if (!_userProgressService) return;
    std::shared_ptr<BackgroundData> current =
        _userProgressService->UserProgress().CurrentBackground;
    std::shared_ptr<BackgroundData> chosen;
    if (!current) {
        platform::Log("bg null");
        chosen = FindById(FallbackBackgroundId);
    } else {
        platform::Log("bg " + std::to_string(current->Id));
        chosen = FindById(current->Id);
        if (!chosen) {
            // A record from another build of the game may name a background this one does not
            // ship: the player gets the default one, which every record has unlocked.
            chosen = DefaultBackground();
            platform::Log("bg " + std::to_string(current->Id) +
                          " is not packaged, using the default " +
                          (chosen ? std::to_string(chosen->Id) : std::string("(none)")));
        }
    }
    if (chosen) SetNewBackground(chosen);
}

void BackgroundService::LoadBackgroundData() {
    _allBackgrounds.clear();
    if (!_assetManager) return;
    if (auto* resources = _assetManager->GetResources()) BackgroundDataLoader::Register(*resources);
    for (auto& entry : _assetManager->LoadAll<BackgroundData>(ResourcesPath::Backgrounds))
        if (entry.Value) _allBackgrounds.push_back(entry.Value);
}

std::shared_ptr<BackgroundData> BackgroundService::DefaultBackground() const {
    // The catalogue's own entry for the record at DefaultBackgroundPath; the one with Id 6
    // when that path holds no packaged record.
    if (_assetManager && _userProgressService) {
        const std::string& path = _userProgressService->UserProgress().DefaultBackgroundPath;
        if (auto record = _assetManager->Load<BackgroundData>(path))
            if (auto entry = FindById(record->Id)) return entry;
    }
    return FindById(FallbackBackgroundId);
}

std::shared_ptr<BackgroundData> BackgroundService::FindById(int id) const {
    for (const auto& background : _allBackgrounds)
        if (background->Id == id) return background;
    return nullptr;
}

void BackgroundService::SetNewBackground(std::shared_ptr<BackgroundData> background) {
    if (!background || !_userProgressService) return;
    _userProgressService->UserProgress().CurrentBackground = background;
    _userProgressService->Save();
    if (_mainBackgroundObject) _mainBackgroundObject->sprite = background->PhoneSprite;
}

void BackgroundService::AddBackground(std::shared_ptr<BackgroundData> background) {
    if (!background || !_userProgressService) return;
    _userProgressService->UserProgress().OpenedBackgrounds.push_back(std::move(background));
    _userProgressService->Save();
}

}  // namespace game

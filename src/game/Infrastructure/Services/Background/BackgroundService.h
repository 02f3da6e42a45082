#pragma once
// The background catalogue and the full-screen background picture. On construction it
// loads the catalogue, takes the player's current background from the catalogue by Id (the
// one with Id 6 when the record has none; the default background, "Backgrounds/Default", when
// the record names an Id that is not packaged), makes it current (which saves the record) and
// paints it.
#include <memory>
#include <vector>

#include "game/Infrastructure/Services/Background/IBackgroundService.h"

namespace platform {
class Image;
}

namespace game {

class IAssetManagerService;
class IUserProgressService;

class BackgroundService : public IBackgroundService {
public:
    static constexpr int FallbackBackgroundId = 6;

    // None of the pointers is owned. mainBackground may be null (nothing is painted).
    BackgroundService(IUserProgressService* userProgressService, platform::Image* mainBackground,
                      IAssetManagerService* assetManager);

    void LoadBackgroundData() override;
    void SetNewBackground(std::shared_ptr<BackgroundData> background) override;
    void AddBackground(std::shared_ptr<BackgroundData> background) override;
    const std::vector<std::shared_ptr<BackgroundData>>& AllBackgrounds() const override {
        return _allBackgrounds;
    }
    void SetAllBackgrounds(std::vector<std::shared_ptr<BackgroundData>> value) override {
        _allBackgrounds = std::move(value);
    }

private:
    std::shared_ptr<BackgroundData> FindById(int id) const;
    std::shared_ptr<BackgroundData> DefaultBackground() const;

    IUserProgressService* _userProgressService;
    platform::Image* _mainBackgroundObject;
    IAssetManagerService* _assetManager;
    std::vector<std::shared_ptr<BackgroundData>> _allBackgrounds;
};

}  // namespace game

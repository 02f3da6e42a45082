#pragma once
#include <memory>
#include <vector>

#include "game/Infrastructure/Services/IService.h"

namespace game {

class BackgroundData;

// The catalogue of packaged backgrounds and the player's current one.
class IBackgroundService : public IService {
public:
    // Fills AllBackgrounds with every packaged record under "Backgrounds", by resource name.
    virtual void LoadBackgroundData() = 0;
    // Makes background current, saves the player record, shows its picture.
    virtual void SetNewBackground(std::shared_ptr<BackgroundData> background) = 0;
    // Appends background to the unlocked ones and saves the player record.
    virtual void AddBackground(std::shared_ptr<BackgroundData> background) = 0;
    virtual const std::vector<std::shared_ptr<BackgroundData>>& AllBackgrounds() const = 0;
    virtual void SetAllBackgrounds(std::vector<std::shared_ptr<BackgroundData>> value) = 0;
};

}  // namespace game

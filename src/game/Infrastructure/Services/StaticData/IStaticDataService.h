#pragma once
#include <memory>
#include <string>

#include "game/Data/StaticData/LevelData.h"
#include "game/Infrastructure/Services/IService.h"

namespace game {

class StaticData;

// The level library: one packaged level list at a time, with previews, and level counts.
class IStaticDataService : public IService {
public:
    // Loads the list named dataName into CurrLevelData (fresh objects on every call); ""
    // with nothing loaded means "Classic".
    virtual void LoadStaticData(std::string dataName) = 0;
    virtual std::shared_ptr<game::StaticData> StaticData() const = 0;
    virtual void SetStaticData(std::shared_ptr<game::StaticData> value) = 0;
    // The list most recently loaded; empty pointer before the first load and after a load
    // that found no list of levels.
    virtual LevelList CurrLevelData() const = 0;
    virtual void SetCurrLevelData(LevelList value) = 0;
    // A cache of the "Classic" list kept here by the main menu; the service never sets it.
    virtual LevelList ClassicLevelData() const = 0;
    virtual void SetClassicLevelData(LevelList value) = 0;
    // The number in the list's count file; 0 when there is no count file or it does not
    // hold a decimal integer.
    virtual int GetLevelsCount(const std::string& levelString) = 0;
    // The sum of GetLevelsCount over the seventeen themes.
    virtual int GetThematicLevelsCount() = 0;
};

}  // namespace game

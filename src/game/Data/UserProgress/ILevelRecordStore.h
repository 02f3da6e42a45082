#pragma once
#include <memory>
#include <string>
#include <unordered_map>

#include "game/Data/UserProgress/UserProgress.h"

namespace game {

class LevelProgressData;

// "LP" + LevelName -> the decoded level progress record.
using LevelProgressMap = std::unordered_map<std::string, std::shared_ptr<LevelProgressData>>;

// Where a level record loads from and saves to: the player record (its Levels texts), the
// decoded records and the save of the whole. The player's progress service is the one
// implementation (IUserProgressService); the data layer names only this.
class ILevelRecordStore {
public:
    virtual ~ILevelRecordStore() = default;
    virtual game::UserProgress& UserProgress() = 0;
    virtual LevelProgressMap& GetLevelProgressDatas() = 0;
    virtual void Save() = 0;
};

}  // namespace game

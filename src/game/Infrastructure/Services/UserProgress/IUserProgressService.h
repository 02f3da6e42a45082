#pragma once
#include <memory>
#include <string>
#include <unordered_map>

#include "game/Data/UserProgress/ILevelRecordStore.h"
#include "game/Data/UserProgress/UserProgress.h"
#include "game/Infrastructure/Services/IService.h"
#include "platform/core/Event.h"

namespace game {

class LevelData;
class LevelProgressData;

// The player record and its persistence.
class IUserProgressService : public IService, public ILevelRecordStore {
public:
    // The record, changed in place by its users and persisted by Save().
    game::UserProgress& UserProgress() override = 0;
    // Replaces the record's content (references to the record stay valid).
    virtual void SetUserProgress(const game::UserProgress& value) = 0;
    // Raised after every change of HintsNumber made through the service. The service's own
    // Save is the first handler, so the new stock is stored before any other handler runs.
    virtual platform::Event<>& OnHintsChange() = 0;
    virtual void SetOnHintsChange(platform::Event<> value) = 0;
    // The decoded level records (the map itself, not a copy).
    LevelProgressMap& GetLevelProgressDatas() override = 0;
    virtual void AddHints(int number) = 0;
    // No lower bound: callers check the stock first.
    virtual void ReduceHints(int number) = 0;
    // Records a completed level: counts, unlocks, the milestone event, Save.
    virtual void EndLevel(const LevelData& levelData) = 0;
    // Completions counted for theme (a CategoryName); 0 when none.
    virtual int GetThemeProgress(const std::string& theme) = 0;
    // Writes the whole record to the preference store.
    void Save() override = 0;
    // Saves asked for while saves are held are made once, when the outermost hold ends: a run
    // of record changes (every level of a list opened at once) writes the record once, and
    // what ends up stored is the same. Holds nest.
    virtual void HoldSaves() {}
    virtual void ReleaseSaves() {}
    // Reads the record back from the preference store.
    virtual void Load() = 0;
};

}  // namespace game

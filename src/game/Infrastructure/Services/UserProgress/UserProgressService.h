#pragma once
// Keeps the player record and stores it, whole, as one JSON text under the preference
// "UserProgress" after every change that goes through it.
//
// Unreadable storage never costs the player anything: a value under "UserProgress" that is
// not a JSON object (whatever it is stored as: text, a number, bytes) is moved to
// "UserProgress.corrupt-<unix seconds>" and the record keeps its defaults; text that is JSON
// but has members (or level records) that cannot be read is read as far as it goes and
// copied to such a key before anything overwrites it. A content already kept is not copied
// again, and only the newest MaxKeptAside copies are kept. Each step writes a debug line.
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "game/Data/UserProgress/LevelProgressData.h"
#include "game/Infrastructure/Services/UserProgress/IUserProgressService.h"

namespace platform {
class PreferenceStore;
class Resources;
class IAnalyticsSdk;
}  // namespace platform

namespace game {

class UserProgressService : public IUserProgressService {
public:
    static constexpr const char* PrefsKey = "UserProgress";
    static constexpr const char* CorruptKeyPrefix = "UserProgress.corrupt-";
    // Copies of unreadable records kept at most (the newest).
    static constexpr std::size_t MaxKeptAside = 3;

    // Defaults, the default background (loaded through resources) as the only unlocked and
    // current one, Save as the first OnHintsChange handler, then Load(). Neither pointer is
    // owned; both must outlive the service. A null store keeps the record in memory only.
    // analytics: where the level milestone events go (null: dropped with a debug line).
    UserProgressService(platform::PreferenceStore* preferences, platform::Resources* resources,
                        platform::IAnalyticsSdk* analytics = nullptr);
    UserProgressService(const UserProgressService&) = delete;
    UserProgressService& operator=(const UserProgressService&) = delete;

    game::UserProgress& UserProgress() override { return _userProgress; }
    void SetUserProgress(const game::UserProgress& value) override { _userProgress = value; }
    platform::Event<>& OnHintsChange() override { return _onHintsChange; }
    void SetOnHintsChange(platform::Event<> value) override { _onHintsChange = std::move(value); }
    LevelProgressMap& GetLevelProgressDatas() override { return _levelProgressDatas; }
    OpenedListMemo* OpenedList() override { return &_openedList; }
    void AddHints(int number) override;
    void ReduceHints(int number) override;
    void EndLevel(const LevelData& levelData) override;
    int GetThemeProgress(const std::string& theme) override;
    void Save() override;
    void HoldSaves() override;
    void ReleaseSaves() override;
    void Load() override;

    // ThemesProgress[theme] += 1 (a new theme starts at 1).
    void AddThemeProgress(const std::string& theme);

    // The stored text of a record: members in field order, compact, valid UTF-8 (bad bytes
    // in strings become U+FFFD). The same text as the JSON utility writes for the record.
    static std::string ToJson(const game::UserProgress& record);

private:
    // Copies the value under "UserProgress" (whatever its type) to a fresh
    // "UserProgress.corrupt-<unix seconds>" key, unless a kept copy holds the same value, and
    // drops the oldest copies beyond MaxKeptAside. Returns the key holding the copy, empty
    // when none could be made.
    std::string KeepAside();
    void ResolveBackgrounds();
    void RebuildLevelProgressDatas(std::string& problems);

    platform::PreferenceStore* _preferences;
    platform::Resources* _resources;
    platform::IAnalyticsSdk* _analytics;
    game::UserProgress _userProgress;
    platform::Event<> _onHintsChange;
    LevelProgressMap _levelProgressDatas;
    OpenedListMemo _openedList;
    // Save writes every level record on every call, and they change one at a time: each
    // entry's escaped key and text are kept with the entry version they were made from and
    // reused while it is unchanged. Entries of equal texts made in one save (every level of a
    // theme opened at once) share one escaped text.
    struct EscapedEntry {
        std::uint64_t Version = 0;  // the Levels entry version it was made from
        std::string Key;
        std::shared_ptr<const std::string> Value;
    };
    std::vector<EscapedEntry> _escapedLevels;  // by position in Levels
    // The last text built, with where its Levels dictionary lies in it and the version of
    // Levels it was built from (0: none yet); the members around Levels are written afresh.
    std::string _saveBuffer;
    std::size_t _levelsBegin = 0, _levelsEnd = 0;
    std::uint64_t _bufferLevelsVersion = 0;
    std::string _head, _tail;
    // What the store holds, as this service last wrote it: a save whose text would be the
    // same, to the byte, is not written again.
    struct StoredText {
        bool Valid = false;
        std::uint64_t LevelsVersion = 0;
        std::string Head, Tail;
        std::uint64_t Stamp = 0;
    } _stored;
    int _savesHeld = 0;
    bool _savePending = false;
    bool _warnedNoStore = false;
};

}  // namespace game

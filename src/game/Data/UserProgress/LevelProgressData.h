#pragma once
// The progress record of one level. Records are short-lived: built wherever a level's
// progress is needed, they copy the stored progress out of the player record on
// construction and write themselves back there with Save.
//
// Hold records in std::shared_ptr: after Save the user-progress service's map keeps this
// very record, so later records of the level copy from it. (A record that is not held by a
// shared_ptr still saves; the map then keeps a copy that shares its DecisionTime.)
//
// Stored form (the value of "LP" + LevelName in UserProgress.Levels), members in this order:
//   {"DecisionTime":{"Seconds":..,"Minutes":..,"Hours":..,"Days":..},
//    "IsComplete":b,"IsOpen":b,"IsCompletedOnce":b,
//    "CompletedWords":[{"Word":..,"Description":..,"Cells":[i,..],"Number":n},..]}
// A completed word's Cells are references to the level's shared cells, written as indices
// into the level's CellsWithLetter (-1 for a cell that is not in it). A stored word read back
// keeps Word, Description and Number; its cells are found again through the level's word of
// the same answer text when the record is saved.
#include <memory>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "game/Data/StaticData/LevelData.h"
#include "game/Data/StaticData/WordData.h"
#include "game/Data/UserProgress/CustomTime.h"

namespace game {

class ILevelRecordStore;
class LevelProgressData;

// What the last LevelProgressData::OpenEvery found, kept by the store: the names of the list's
// levels in order and, for each level whose record was stored open as is, that decoded record
// and the values that made it so, with the versions of the two maps when the call ended.
// While neither map has changed, a level whose record still holds those values is stored
// open as is: its stored text and its decoded record are the ones seen then.
struct OpenedListMemo {
    bool Valid = false;
    std::uint64_t LevelsVersion = 0;
    std::uint64_t DecodedVersion = 0;
    std::string Names;  // back to back; NameEnds[i] is where level i's ends
    std::vector<std::size_t> NameEnds;
    struct Entry {
        bool Listed = false;  // false for a null entry of the list
        std::shared_ptr<LevelProgressData> Record;  // null: not known to be stored as is
        CustomTime Time;
        bool IsComplete = false;
        bool IsCompletedOnce = false;
        void Take(std::shared_ptr<LevelProgressData> record);
        bool Holds() const;
    };
    std::vector<Entry> Entries;
};

class LevelProgressData : public std::enable_shared_from_this<LevelProgressData> {
public:
    static constexpr const char* PrefsName = "LP";

    // The level the record belongs to; null for a record decoded from storage.
    std::shared_ptr<LevelData> Level;
    // Shared: every record of a level made during a run, after one of them was saved or
    // loaded from storage, counts into the same time object.
    std::shared_ptr<CustomTime> DecisionTime = std::make_shared<CustomTime>();
    bool IsComplete = false;
    bool IsOpen = false;
    bool IsCompletedOnce = false;
    // In the order of completion.
    std::vector<std::shared_ptr<WordData>> CompletedWords;

    // A record decoded from storage: no level, no service.
    LevelProgressData() = default;
    // Fresh values, then Load().
    LevelProgressData(std::shared_ptr<LevelData> level, ILevelRecordStore* userProgressService);

    // Copies the stored progress of the level, if there is any (called by the constructor).
    void Load();
    // Writes this record into the player record and saves the player record.
    void Save();

    // Same level name (ordinal); false for null, or when either record has no level.
    bool Equals(const LevelProgressData* other) const;

    // "LP" + LevelName.
    static std::string KeyOf(std::string_view levelName);
    std::string Key() const;

    // The stored form of this record.
    std::string ToJson() const;
    // The same text, built through a JSON document whatever the record holds. ToJson writes
    // plain records (no completed words, whole-number times) directly; the two agree.
    std::string ToJsonDocument() const;
    // Appends the stored form of a plain record and returns true; returns false, with out
    // holding a partial text, for any other record.
    bool AppendPlainJson(std::string& out) const;
    // Whether AppendPlainJson would succeed.
    bool HasPlainForm() const;

    // True when the level's stored record is open and an opened record of the level (built,
    // IsOpen set, saved) would store the very same text: opening it again changes nothing.
    // False whenever that is not certain (no stored or decoded record, completed words,
    // times that are not whole numbers).
    // record (when given) receives the decoded record when the answer is true.
    static bool IsStoredOpenAsIs(const LevelData& level, ILevelRecordStore& service,
                                 std::shared_ptr<LevelProgressData>* record = nullptr);
    // Opens every level of levels, in order, as building an opened record of each and saving
    // it does, leaving a level whose stored record is open already and would be stored again
    // as it is (IsStoredOpenAsIs) untouched. Null entries are skipped. Returns whether the list
    // had a level. With the store's memo, a call on the list the previous call opened, with
    // nothing stored in between, reads each record once instead of looking it up.
    static bool OpenEvery(const std::vector<std::shared_ptr<LevelData>>& levels, ILevelRecordStore& service);
    // A decoded record, or none when text is not a JSON object. A member of the wrong type
    // keeps its fresh value; readError (when given) then says which.
    static std::optional<LevelProgressData> FromJson(std::string_view text,
                                                     std::string* readError = nullptr);

private:
    // IsStoredOpenAsIs; hasText (when given) tells whether the level has a stored text at all.
    static bool StoredOpenAsIs(const LevelData& level, ILevelRecordStore& service,
                               std::shared_ptr<LevelProgressData>* record, bool* hasText);

    // Save, with text as this record's stored form (ToJson).
    void SaveText(std::string text);

    ILevelRecordStore* _userProgressService = nullptr;
};

}  // namespace game

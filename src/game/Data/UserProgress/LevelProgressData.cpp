#include "game/Data/UserProgress/LevelProgressData.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <string_view>
#include <limits>
#include <cstdint>
#include <utility>

#include "game/Data/UserProgress/UserProgress.h"
#include "game/Data/UserProgress/ILevelRecordStore.h"
#include "platform/core/Log.h"
#include "platform/io/JsonUtility.h"

namespace game {

namespace {

using platform::Json;

// Indices of cells in the level's cell list; -1 for a cell that is not in it.
Json CellReferences(const std::vector<std::shared_ptr<CellWithLetter>>& cells,
                    const LevelData* level) {
    Json out = Json::array();
    for (const auto& cell : cells) {
        std::int64_t index = -1;
        if (level && cell) {
            auto& all = level->CellsWithLetter;
            auto it = std::find(all.begin(), all.end(), cell);
            if (it != all.end()) index = it - all.begin();
        }
        out.push_back(index);
    }
    return out;
}

// The cells a completed word refers to: its own, or, for a word read back from storage
// (which has none), those of the level's word with the same answer text.
const std::vector<std::shared_ptr<CellWithLetter>>& CellsOf(const WordData& word,
                                                            const LevelData* level) {
    static const std::vector<std::shared_ptr<CellWithLetter>> none;
    if (!word.Cells.empty() || !level) return word.Cells;
    for (const auto& candidate : level->Words)
        if (candidate && candidate->Equals(&word)) return candidate->Cells;
    return none;
}

template <class T>
bool ReadMember(const Json& object, const char* name, T& out, std::string& errors) {
    auto it = object.find(name);
    if (it == object.end()) return true;
    bool ok = false;
    if constexpr (std::is_same_v<T, bool>) {
        ok = it->is_boolean();
        if (ok) out = it->template get<bool>();
    } else if constexpr (std::is_same_v<T, float>) {
        // A number beyond a float's range would be stored back as infinity, which JSON cannot
        // hold: refused like a value of another type.
        ok = it->is_number() && std::fabs(it->template get<double>()) <= std::numeric_limits<float>::max();
        if (ok) out = static_cast<float>(it->template get<double>());
    } else if constexpr (std::is_same_v<T, std::string>) {
        ok = it->is_string();
        if (ok) out = it->template get<std::string>();
    } else {
        std::int32_t value = 0;
        ok = platform::json_detail::ReadInteger(*it, value);
        if (ok) out = value;
    }
    if (!ok) errors += std::string(errors.empty() ? "" : ", ") + name;
    return ok;
}

// A time member as the JSON document writes it ("12.0"), for the whole numbers below 2^24
// (every one a float holds exactly); false for any other value, -0 included.
bool IsWholeNumber(float value) {
    return value >= 0.0f && value < 16777216.0f && !std::signbit(value) && value == std::trunc(value);
}

bool AppendWholeNumber(std::string& out, float value) {
    if (!IsWholeNumber(value)) return false;
    out += std::to_string(static_cast<std::int32_t>(value));
    out += ".0";
    return true;
}

// Room for a plain record's text in one allocation (an opened record with no time takes 146
// bytes, the largest whole-number times 28 more).
constexpr std::size_t kPlainTextRoom = 192;

}  // namespace

LevelProgressData::LevelProgressData(std::shared_ptr<LevelData> level,
                                     ILevelRecordStore* userProgressService)
    : Level(std::move(level)), _userProgressService(userProgressService) {
    Load();
}

std::string LevelProgressData::KeyOf(std::string_view levelName) {
    std::string key(PrefsName);
    key += levelName;
    return key;
}

std::string LevelProgressData::Key() const { return KeyOf(Level ? Level->LevelName : ""); }

void LevelProgressData::Load() {
    if (!Level || !_userProgressService) return;
    std::string key = Key();
    if (!_userProgressService->UserProgress().Levels.ContainsKey(key)) return;
    const auto& decoded = std::as_const(_userProgressService->GetLevelProgressDatas());
    auto it = decoded.find(key);
    if (it == decoded.end() || !it->second) {
        // The stored text could not be decoded at load (the service kept a copy of it).
        platform::Log("level record " + key + " is unreadable: the level starts afresh");
        return;
    }
    const LevelProgressData& stored = *it->second;
    if (stored.DecisionTime) DecisionTime = stored.DecisionTime;
    IsComplete = stored.IsComplete;
    IsOpen = stored.IsOpen;
    IsCompletedOnce = stored.IsCompletedOnce;
    CompletedWords = stored.CompletedWords;
}

void LevelProgressData::Save() {
    if (!Level || !_userProgressService) {
        platform::Log("level record without a level or a service is not saved");
        return;
    }
    SaveText(ToJson());
}

void LevelProgressData::SaveText(std::string text) {
    std::string key = Key();
    _userProgressService->UserProgress().Levels.Set(key, std::move(text));
    std::shared_ptr<LevelProgressData> self = weak_from_this().lock();
    if (!self) self = std::make_shared<LevelProgressData>(*this);
    _userProgressService->GetLevelProgressDatas()[std::move(key)] = std::move(self);
    _userProgressService->Save();
}

bool LevelProgressData::Equals(const LevelProgressData* other) const {
    return other && other->Level && Level && other->Level->LevelName == Level->LevelName;
}

bool LevelProgressData::HasPlainForm() const {
    if (!CompletedWords.empty()) return false;
    if (!DecisionTime) return true;
    const CustomTime& t = *DecisionTime;
    return IsWholeNumber(t.Seconds) && IsWholeNumber(t.Minutes) && IsWholeNumber(t.Hours) && IsWholeNumber(t.Days);
}

bool LevelProgressData::AppendPlainJson(std::string& out) const {
    if (!CompletedWords.empty()) return false;
    const CustomTime zero;
    const CustomTime& t = DecisionTime ? *DecisionTime : zero;
    out += "{\"DecisionTime\":{\"Seconds\":";
    if (!AppendWholeNumber(out, t.Seconds)) return false;
    out += ",\"Minutes\":";
    if (!AppendWholeNumber(out, t.Minutes)) return false;
    out += ",\"Hours\":";
    if (!AppendWholeNumber(out, t.Hours)) return false;
    out += ",\"Days\":";
    if (!AppendWholeNumber(out, t.Days)) return false;
    out += "},\"IsComplete\":";
    out += IsComplete ? "true" : "false";
    out += ",\"IsOpen\":";
    out += IsOpen ? "true" : "false";
    out += ",\"IsCompletedOnce\":";
    out += IsCompletedOnce ? "true" : "false";
    out += ",\"CompletedWords\":[]}";
    return true;
}

bool LevelProgressData::IsStoredOpenAsIs(const LevelData& level, ILevelRecordStore& service,
                                         std::shared_ptr<LevelProgressData>* record) {
    return StoredOpenAsIs(level, service, record, nullptr);
}

bool LevelProgressData::StoredOpenAsIs(const LevelData& level, ILevelRecordStore& service,
                                       std::shared_ptr<LevelProgressData>* record, bool* hasText) {
    // Called for every level of a list in a row: the key and the text are built in place.
    thread_local std::string key;
    key.assign(PrefsName);
    key += level.LevelName;
    const std::string* text = std::as_const(service.UserProgress().Levels).TryGetValue(key);
    if (hasText) *hasText = text != nullptr;
    if (!text) return false;
    const auto& decoded = std::as_const(service.GetLevelProgressDatas());
    auto it = decoded.find(key);
    if (it == decoded.end() || !it->second) return false;
    // An opened record copies these values (Load), so it would store this record's text.
    const LevelProgressData& stored = *it->second;
    if (!stored.IsOpen) return false;
    thread_local std::string plain;
    plain.clear();
    if (!stored.AppendPlainJson(plain) || plain != *text) return false;
    if (record) *record = it->second;
    return true;
}

void OpenedListMemo::Entry::Take(std::shared_ptr<LevelProgressData> record) {
    Record = std::move(record);
    Time = Record->DecisionTime ? *Record->DecisionTime : CustomTime();
    IsComplete = Record->IsComplete;
    IsCompletedOnce = Record->IsCompletedOnce;
}

bool OpenedListMemo::Entry::Holds() const {
    if (!Record) return false;
    const LevelProgressData& r = *Record;
    // The stored text is made of exactly these values; times compare bit for bit (-0 is not 0).
    return r.IsOpen && r.CompletedWords.empty() && r.DecisionTime && r.IsComplete == IsComplete &&
           r.IsCompletedOnce == IsCompletedOnce &&
           std::memcmp(r.DecisionTime.get(), &Time, sizeof(CustomTime)) == 0;
}

bool LevelProgressData::OpenEvery(const std::vector<std::shared_ptr<LevelData>>& levels,
                                  ILevelRecordStore& service) {
    OpenedListMemo* memo = service.OpenedList();
    const auto& levelTexts = service.UserProgress().Levels;
    const auto& decoded = std::as_const(service.GetLevelProgressDatas());
    // The memo stands for this call when nothing was stored since it was made and the list
    // names the same levels in the same order.
    bool same = memo && memo->Valid && memo->LevelsVersion == levelTexts.Version() &&
                memo->DecodedVersion == decoded.Version() && memo->Entries.size() == levels.size();
    bool any = false;
    std::string freshText;
    // Opens level i (not null) as building an opened record and saving it does, unless its
    // stored record is open as is; entry (when kept) learns what the level's record is now.
    auto open = [&](std::size_t i, OpenedListMemo::Entry* entry) {
        const std::shared_ptr<LevelData>& level = levels[i];
        std::shared_ptr<LevelProgressData> stored;
        bool hasText = true;
        if (StoredOpenAsIs(*level, service, &stored, &hasText)) {
            if (entry) entry->Take(std::move(stored));
            return;
        }
        // A level without a stored text: its record starts fresh (what Load would find), so
        // it is not looked up again.
        auto record = std::make_shared<LevelProgressData>(level, hasText ? &service : nullptr);
        record->_userProgressService = &service;
        record->IsOpen = true;
        if (hasText) {
            record->Save();
        } else {
            // Every fresh record opened holds the same values, so it stores the same text: the
            // first one's, made once for the call.
            if (freshText.empty()) freshText = record->ToJson();
            record->SaveText(freshText);
        }
        if (!entry) return;
        // Stored in its plain form (what IsStoredOpenAsIs would find as is), or not known.
        if (record->HasPlainForm()) entry->Take(record);
        else entry->Record.reset();
    };
    if (same) {
        // One pass over the list, the memo and the records: the levels whose record no longer
        // holds the memo's values are opened afterwards, in order. (Opening one changes no
        // other level's record: the check of each can come first.)
        std::vector<std::size_t> changed;
        const std::string_view names = memo->Names;
        for (std::size_t i = 0, begin = 0; i < levels.size(); begin = memo->NameEnds[i++]) {
            const OpenedListMemo::Entry& entry = memo->Entries[i];
            const LevelData* level = levels[i].get();
            if (entry.Listed != (level != nullptr) ||
                (level && names.substr(begin, memo->NameEnds[i] - begin) != level->LevelName)) {
                same = false;
                break;
            }
            if (!level) continue;
            any = true;
            if (!entry.Holds()) changed.push_back(i);
        }
        if (same) {
            for (std::size_t i : changed) open(i, &memo->Entries[i]);
        } else {
            any = false;
        }
    }
    if (!same) {
        if (memo) {
            memo->Valid = false;
            memo->Names.clear();
            memo->NameEnds.clear();
            memo->Entries.assign(levels.size(), {});
            for (std::size_t i = 0; i < levels.size(); ++i) {
                if (levels[i]) memo->Names += levels[i]->LevelName;
                memo->NameEnds.push_back(memo->Names.size());
                memo->Entries[i].Listed = levels[i] != nullptr;
            }
        }
        // Room for every level of the list being new (a first open), so that neither map grows
        // and rehashes step by step on the way.
        service.UserProgress().Levels.Reserve(levelTexts.Count() + levels.size());
        service.GetLevelProgressDatas().reserve(decoded.size() + levels.size());
        for (std::size_t i = 0; i < levels.size(); ++i) {
            if (!levels[i]) continue;
            any = true;
            open(i, memo ? &memo->Entries[i] : nullptr);
        }
    }
    if (memo) {
        memo->LevelsVersion = levelTexts.Version();
        memo->DecodedVersion = decoded.Version();
        memo->Valid = true;
    }
    return any;
}

std::string LevelProgressData::ToJson() const {
    std::string plain;
    plain.reserve(kPlainTextRoom);
    if (AppendPlainJson(plain)) return plain;
    return ToJsonDocument();
}

std::string LevelProgressData::ToJsonDocument() const {
    Json out = Json::object();
    Json time = Json::object();
    const CustomTime zero;
    const CustomTime& t = DecisionTime ? *DecisionTime : zero;
    time["Seconds"] = t.Seconds;
    time["Minutes"] = t.Minutes;
    time["Hours"] = t.Hours;
    time["Days"] = t.Days;
    out["DecisionTime"] = std::move(time);
    out["IsComplete"] = IsComplete;
    out["IsOpen"] = IsOpen;
    out["IsCompletedOnce"] = IsCompletedOnce;
    Json words = Json::array();
    for (const auto& word : CompletedWords) {
        if (!word) {
            words.push_back(nullptr);
            continue;
        }
        // The word's declared fields, its cells as references into the level's cells.
        Json w = Json::object();
        model::ForEachField<WordData>([&](const auto& f) {
            constexpr model::Kind k = std::decay_t<decltype(f)>::kind;
            if constexpr (k == model::Kind::CellList) w[f.name] = CellReferences(CellsOf(*word, Level.get()), Level.get());
            else w[f.name] = (*word).*(f.member);
        });
        words.push_back(std::move(w));
    }
    out["CompletedWords"] = std::move(words);
    return out.dump(-1, ' ', false, Json::error_handler_t::replace);
}

std::optional<LevelProgressData> LevelProgressData::FromJson(std::string_view text,
                                                             std::string* readError) {
    Json in = Json::parse(text.begin(), text.end(), nullptr, /*allow_exceptions=*/false);
    if (in.is_discarded() || !in.is_object()) {
        if (readError) *readError = in.is_discarded() ? "not JSON" : "not a JSON object";
        return std::nullopt;
    }
    LevelProgressData record;
    std::string errors;
    if (auto time = in.find("DecisionTime"); time != in.end()) {
        if (time->is_object()) {
            ReadMember(*time, "Seconds", record.DecisionTime->Seconds, errors);
            ReadMember(*time, "Minutes", record.DecisionTime->Minutes, errors);
            ReadMember(*time, "Hours", record.DecisionTime->Hours, errors);
            ReadMember(*time, "Days", record.DecisionTime->Days, errors);
        } else {
            errors += std::string(errors.empty() ? "" : ", ") + "DecisionTime";
        }
    }
    ReadMember(in, "IsComplete", record.IsComplete, errors);
    ReadMember(in, "IsOpen", record.IsOpen, errors);
    ReadMember(in, "IsCompletedOnce", record.IsCompletedOnce, errors);
    if (auto words = in.find("CompletedWords"); words != in.end()) {
        if (words->is_array()) {
            for (const Json& w : *words) {
                // An entry that is not an object still counts as a completed word.
                auto word = std::make_shared<WordData>();
                // Its cells are not read back: they are found again through the level (CellsOf).
                if (w.is_object()) {
                    model::ForEachField<WordData>([&](const auto& f) {
                        constexpr model::Kind k = std::decay_t<decltype(f)>::kind;
                        if constexpr (k != model::Kind::CellList) ReadMember(w, f.name, (*word).*(f.member), errors);
                    });
                }
                record.CompletedWords.push_back(std::move(word));
            }
        } else {
            errors += std::string(errors.empty() ? "" : ", ") + "CompletedWords";
        }
    }
    if (readError) *readError = errors.empty() ? "" : "unreadable members: " + errors;
    return record;
}

}  // namespace game

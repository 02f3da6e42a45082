#include "game/Infrastructure/Services/UserProgress/UserProgressService.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <climits>
#include <cstdint>
#include <unordered_map>
#include <utility>
#include <vector>

#include "game/Data/StaticData/LevelData.h"
#include "game/Data/UserProgress/LevelProgressData.h"
#include "game/Infrastructure/Services/Background/BackgroundDataLoader.h"
#include "game/Infrastructure/Services/StaticData/ResourcesPath.h"
#include "game/Infrastructure/Services/Analytics/LevelsEventHandler.h"
#include "platform/core/Log.h"
#include "platform/io/Clock.h"
#include "platform/io/JsonUtility.h"
#include "platform/io/PreferenceStore.h"
#include "platform/io/Resources.h"

namespace game {

namespace {

std::int32_t SaturatingAdd(std::int32_t a, std::int64_t b) {
    return static_cast<std::int32_t>(
        std::clamp<std::int64_t>(static_cast<std::int64_t>(a) + b, INT32_MIN, INT32_MAX));
}

// Length of the well-formed UTF-8 sequence at p (RFC 3629: no overlong forms, no
// surrogates, nothing above U+10FFFF), or 0.
std::size_t Utf8SequenceLength(const unsigned char* p, const unsigned char* end) {
    unsigned char c = p[0];
    std::size_t n;
    unsigned char lo = 0x80, hi = 0xBF;
    if (c >= 0xC2 && c <= 0xDF) {
        n = 2;
    } else if (c >= 0xE0 && c <= 0xEF) {
        n = 3;
        if (c == 0xE0) lo = 0xA0;
        if (c == 0xED) hi = 0x9F;
    } else if (c >= 0xF0 && c <= 0xF4) {
        n = 4;
        if (c == 0xF0) lo = 0x90;
        if (c == 0xF4) hi = 0x8F;
    } else {
        return 0;
    }
    if (static_cast<std::size_t>(end - p) < n) return 0;
    if (p[1] < lo || p[1] > hi) return 0;
    for (std::size_t i = 2; i < n; ++i)
        if (p[i] < 0x80 || p[i] > 0xBF) return 0;
    return n;
}

// Bytes that end a run of plain text inside a JSON string: the quote, the backslash, control
// characters, and every non-ASCII byte (checked as UTF-8).
constexpr auto kSpecial = [] {
    std::array<bool, 256> table{};
    for (int c = 0; c < 0x20; ++c) table[c] = true;
    table['"'] = table['\\'] = true;
    for (int c = 0x80; c < 0x100; ++c) table[c] = true;
    return table;
}();

// A JSON string literal, escaped as nlohmann's compact dump does (so the text equals what the
// JSON utility would write for the same record), with U+FFFD for bytes that are not UTF-8.
// Plain text, valid UTF-8 included, is copied in runs.
void AppendString(std::string& out, std::string_view text) {
    static constexpr char kHex[] = "0123456789abcdef";
    out.push_back('"');
    auto* p = reinterpret_cast<const unsigned char*>(text.data());
    auto* end = p + text.size();
    auto* run = p;
    while (p < end) {
        unsigned char c = *p;
        if (!kSpecial[c]) {
            ++p;
            continue;
        }
        if (c >= 0x80) {
            // Two-byte letters (Cyrillic) first, then the general check.
            if (c >= 0xC2 && c <= 0xDF && end - p >= 2 && (p[1] & 0xC0) == 0x80) {
                p += 2;
                continue;
            }
            if (std::size_t n = Utf8SequenceLength(p, end)) {
                p += n;
                continue;
            }
        }
        out.append(reinterpret_cast<const char*>(run), static_cast<std::size_t>(p - run));
        if (c >= 0x80) {
            out.append("\xEF\xBF\xBD");
        } else {
            char escaped[6] = {'\\', 0, 0, 0, 0, 0};
            std::size_t length = 2;
            switch (c) {
                case '"':
                    escaped[1] = '"';
                    break;
                case '\\':
                    escaped[1] = '\\';
                    break;
                case '\b':
                    escaped[1] = 'b';
                    break;
                case '\f':
                    escaped[1] = 'f';
                    break;
                case '\n':
                    escaped[1] = 'n';
                    break;
                case '\r':
                    escaped[1] = 'r';
                    break;
                case '\t':
                    escaped[1] = 't';
                    break;
                default:
                    escaped[1] = 'u';
                    escaped[2] = escaped[3] = '0';
                    escaped[4] = kHex[c >> 4];
                    escaped[5] = kHex[c & 0xF];
                    length = 6;
            }
            out.append(escaped, length);
        }
        run = ++p;
    }
    out.append(reinterpret_cast<const char*>(run), static_cast<std::size_t>(p - run));
    out.push_back('"');
}

void AppendMember(std::string& out, std::string_view name) {
    out.push_back('"');
    out.append(name);  // member names are ASCII constants
    out.append("\":");
}

void AppendBackground(std::string& out, const std::shared_ptr<BackgroundData>& background) {
    if (!background) {
        out.append("null");
        return;
    }
    out.append("{\"Id\":");
    out.append(std::to_string(background->Id));
    out.push_back('}');
}

// A dictionary in its stored form: {"m_keys":[...],"m_values":[...]}. appendKey(out, i, key) and
// appendValue(out, i, key, value) write the string literal of entry i's key and its value.
template <class TValue, class AppendKey, class AppendValue>
void AppendDictionaryWith(std::string& out, const SerializableDictionary<TValue>& map, AppendKey appendKey,
                          AppendValue appendValue) {
    out.append("{\"m_keys\":[");
    std::size_t i = 0;
    for (const auto& [key, value] : map) {
        if (i) out.push_back(',');
        appendKey(out, i++, key);
    }
    out.append("],\"m_values\":[");
    i = 0;
    for (const auto& [key, value] : map) {
        if (i) out.push_back(',');
        appendValue(out, i++, key, value);
    }
    out.append("]}");
}

template <class TValue, class AppendValue>
void AppendDictionary(std::string& out, const SerializableDictionary<TValue>& map,
                      AppendValue appendValue) {
    AppendDictionaryWith(
        out, map, [](std::string& o, std::size_t, const std::string& key) { AppendString(o, key); },
        [&](std::string& o, std::size_t, const std::string& key, const TValue& value) { appendValue(o, key, value); });
}

// The stored text is written in three parts: the members before "Levels" (the head, ending
// with its member name), the Levels dictionary, and the members after it (the tail, starting
// with its comma). The head and the tail are short whatever the number of levels.
void AppendHead(std::string& out, const game::UserProgress& record) {
    out.push_back('{');
    AppendMember(out, "HintsNumber");
    out.append(std::to_string(record.HintsNumber));
    out.push_back(',');
    AppendMember(out, "DefaultBackgroundPath");
    AppendString(out, record.DefaultBackgroundPath);
    out.push_back(',');
    AppendMember(out, "CountEndedLevels");
    out.append(std::to_string(record.CountEndedLevels));
    out.push_back(',');
    AppendMember(out, "SetDefaultLevels");
    out.append(std::to_string(record.SetDefaultLevels));
    out.push_back(',');
    AppendMember(out, "IsFiguredUnlocked");
    out.append(std::to_string(record.IsFiguredUnlocked));
    out.push_back(',');
    AppendMember(out, "IsThematicUnlocked");
    out.append(std::to_string(record.IsThematicUnlocked));
    out.push_back(',');
    AppendMember(out, "ThemesProgress");
    AppendDictionary(
        out, record.ThemesProgress,
        [](std::string& o, const std::string&, std::int32_t v) { o.append(std::to_string(v)); });
    out.push_back(',');
    AppendMember(out, "Levels");
}

void AppendTail(std::string& out, const game::UserProgress& record) {
    out.push_back(',');
    AppendMember(out, "OpenedBackgrounds");
    out.push_back('[');
    for (std::size_t i = 0; i < record.OpenedBackgrounds.size(); ++i) {
        if (i) out.push_back(',');
        AppendBackground(out, record.OpenedBackgrounds[i]);
    }
    out.push_back(']');
    out.push_back(',');
    AppendMember(out, "CurrentBackground");
    AppendBackground(out, record.CurrentBackground);
    out.push_back(',');
    AppendMember(out, "IsTrainingComplete");
    out.append(record.IsTrainingComplete ? "true" : "false");
    out.push_back('}');
}

std::size_t LevelsSizeHint(const game::UserProgress& record) {
    std::size_t size = 64;
    for (const auto& [key, value] : record.Levels) size += key.size() + value.size() * 5 / 4 + 8;
    return size;
}

}  // namespace

UserProgressService::UserProgressService(platform::PreferenceStore* preferences,
                                         platform::Resources* resources, platform::IAnalyticsSdk* analytics)
    : _preferences(preferences), _resources(resources), _analytics(analytics) {
    if (_resources) BackgroundDataLoader::Register(*_resources);
    if (_userProgress.OpenedBackgrounds.empty()) {
        std::shared_ptr<BackgroundData> byDefault;
        if (_resources)
            byDefault = _resources->Load<BackgroundData>(_userProgress.DefaultBackgroundPath);
        if (byDefault) {
            _userProgress.OpenedBackgrounds.push_back(byDefault);
        } else {
            platform::Log("no default background at " + _userProgress.DefaultBackgroundPath);
        }
        _userProgress.CurrentBackground = _userProgress.OpenedBackgrounds.empty()
                                              ? nullptr
                                              : _userProgress.OpenedBackgrounds.front();
    }
    _onHintsChange.Add([this] { Save(); });
    Load();
}

void UserProgressService::AddHints(int number) {
    _userProgress.HintsNumber = SaturatingAdd(_userProgress.HintsNumber, number);
    _onHintsChange();
}

void UserProgressService::ReduceHints(int number) {
    _userProgress.HintsNumber =
        SaturatingAdd(_userProgress.HintsNumber, -static_cast<std::int64_t>(number));
    _onHintsChange();
}

void UserProgressService::EndLevel(const LevelData& levelData) {
    platform::Log("end lvl");
    _userProgress.CountEndedLevels = SaturatingAdd(_userProgress.CountEndedLevels, 1);
    AddThemeProgress(levelData.CategoryName);
    LevelsEventHandler::getInstance().HandleLevelEvents(levelData.CategoryName,
                                                        _userProgress.CountEndedLevels, _analytics);
    int classic = GetThemeProgress("Classic");
    if (classic >= 20) _userProgress.IsThematicUnlocked = 1;
    if (classic >= 50) _userProgress.IsFiguredUnlocked = 1;
    Save();
}

void UserProgressService::AddThemeProgress(const std::string& theme) {
    std::int32_t& count = _userProgress.ThemesProgress[theme];
    count = SaturatingAdd(count, 1);
}

int UserProgressService::GetThemeProgress(const std::string& theme) {
    const std::int32_t* count = std::as_const(_userProgress.ThemesProgress).TryGetValue(theme);
    return count ? *count : 0;
}


std::string UserProgressService::ToJson(const game::UserProgress& record) {
    std::string out;
    out.reserve(512 + LevelsSizeHint(record));
    AppendHead(out, record);
    AppendDictionary(out, record.Levels, [](std::string& o, const std::string&, const std::string& value) {
        AppendString(o, value);
    });
    AppendTail(out, record);
    return out;
}

void UserProgressService::HoldSaves() { ++_savesHeld; }

void UserProgressService::ReleaseSaves() {
    if (_savesHeld == 0 || --_savesHeld > 0 || !_savePending) return;
    _savePending = false;
    Save();
}

void UserProgressService::Save() {
    if (_savesHeld > 0) {
        _savePending = true;
        return;
    }
    if (!_preferences) {
        if (!_warnedNoStore)
            platform::Log("player record kept in memory only: no preference store");
        _warnedNoStore = true;
        return;
    }
    _head.clear();
    _tail.clear();
    AppendHead(_head, _userProgress);
    AppendTail(_tail, _userProgress);
    const std::uint64_t levelsVersion = _userProgress.Levels.Version();
    // The text would be the one the store holds already (the same members, the same Levels,
    // and the store has not changed the key since that text was written): nothing to write.
    if (_stored.Valid && levelsVersion == _stored.LevelsVersion && _head == _stored.Head &&
        _tail == _stored.Tail && _preferences->UnchangedSince(PrefsKey, _stored.Stamp))
        return;
    _stored.Valid = false;
    if (_bufferLevelsVersion != 0 && levelsVersion == _bufferLevelsVersion) {
        // Levels as in the last text built: only the members around it are written again.
        _saveBuffer.replace(_levelsEnd, std::string::npos, _tail);
        _saveBuffer.replace(0, _levelsBegin, _head);
        _levelsEnd = _levelsEnd - _levelsBegin + _head.size();
        _levelsBegin = _head.size();
    } else {
        // The buffer is kept between saves: a record of a few hundred kilobytes would otherwise
        // cost a fresh allocation (and its page faults) on every save.
        _saveBuffer.clear();
        _saveBuffer.reserve(_head.size() + LevelsSizeHint(_userProgress) + _tail.size());
        _saveBuffer.append(_head);
        _levelsBegin = _saveBuffer.size();
        // Levels, each entry's escaped key and value kept by position and made again only when
        // the entry's version changed (the keys are written first, so that pass refreshes both).
        _escapedLevels.resize(_userProgress.Levels.Count());
        // Many texts are alike (every level opened and nothing else): a text equal to the last
        // one escaped takes its escaped form.
        const std::string* lastText = nullptr;
        const std::shared_ptr<const std::string>* lastEscaped = nullptr;
        AppendDictionaryWith(
            _saveBuffer, _userProgress.Levels,
            [&](std::string& out, std::size_t i, const std::string& key) {
                EscapedEntry& cached = _escapedLevels[i];
                const std::uint64_t version = _userProgress.Levels.EntryVersion(i);
                if (cached.Version != version) {
                    const std::string& text = _userProgress.Levels.Entries()[i].second;
                    cached.Version = version;
                    cached.Key.clear();
                    AppendString(cached.Key, key);
                    if (lastText && *lastText == text) {
                        cached.Value = *lastEscaped;  // shared, not copied
                    } else {
                        auto escaped = std::make_shared<std::string>();
                        AppendString(*escaped, text);
                        cached.Value = std::move(escaped);
                    }
                    lastText = &text;
                    lastEscaped = &cached.Value;
                }
                out.append(cached.Key);
            },
            [&](std::string& out, std::size_t i, const std::string&, const std::string&) {
                out.append(*_escapedLevels[i].Value);
            });
        _levelsEnd = _saveBuffer.size();
        _saveBuffer.append(_tail);
        _bufferLevelsVersion = levelsVersion;
    }
    // The store logs a failed write and keeps the previous value.
    if (!_preferences->SetString(PrefsKey, _saveBuffer)) return;
    _stored.Valid = true;
    _stored.LevelsVersion = levelsVersion;
    std::swap(_stored.Head, _head);
    std::swap(_stored.Tail, _tail);
    _stored.Stamp = _preferences->ChangeStamp(PrefsKey);
}

std::string UserProgressService::KeepAside() {
    // One copy per distinct content: a record that stays unreadable is not copied again on
    // every launch.
    std::vector<std::string> kept = _preferences->KeysWithPrefix(CorruptKeyPrefix);
    for (const std::string& key : kept)
        if (_preferences->SameValue(PrefsKey, key)) {
            platform::Log("UserProgress: the same unreadable record is kept already in " + key);
            return key;
        }
    // "<seconds>" or "<seconds>-<n>" orders the copies; a copy made in the same second as an
    // earlier one takes the next n, so that the order holds after old copies are dropped.
    auto order = [](const std::string& k) {
        std::string_view rest = std::string_view(k).substr(std::string_view(CorruptKeyPrefix).size());
        long long seconds = 0, n = 1;
        auto [p, ec] = std::from_chars(rest.data(), rest.data() + rest.size(), seconds);
        if (ec == std::errc() && p < rest.data() + rest.size() && *p == '-')
            std::from_chars(p + 1, rest.data() + rest.size(), n);
        return std::pair(seconds, n);
    };
    const long long now = platform::Clock::UnixSeconds();
    long long n = 0;
    for (const std::string& k : kept)
        if (auto [seconds, index] = order(k); seconds == now) n = std::max(n, index);
    std::string key = CorruptKeyPrefix + std::to_string(now) + (n == 0 ? std::string() : "-" + std::to_string(n + 1));
    while (_preferences->HasKey(key)) key = CorruptKeyPrefix + std::to_string(now) + "-" + std::to_string(++n + 1);
    // The stored value itself, whatever its type (text, a number, bytes).
    if (!_preferences->CopyKey(PrefsKey, key)) return {};
    kept.push_back(key);  // the caller's line names it
    std::sort(kept.begin(), kept.end(), [&](const std::string& a, const std::string& b) { return order(a) < order(b); });
    for (std::size_t i = 0; i + MaxKeptAside < kept.size(); ++i) {
        if (_preferences->DeleteKey(kept[i])) platform::Log("UserProgress: dropped the oldest kept copy " + kept[i]);
    }
    return key;
}

void UserProgressService::Load() {
    if (!_preferences || !_preferences->HasKey(PrefsKey)) return;
    std::string text = _preferences->GetString(PrefsKey);
    // An empty text has nothing to keep; anything else that does not read is copied aside,
    // whatever it is stored as.
    bool emptyText = false;
    if (text.empty()) {
        // An empty string, an integer, or another type (bytes, a real number): an integer
        // reads as its digits.
        int a = _preferences->GetInt(PrefsKey, 0), b = _preferences->GetInt(PrefsKey, 1);
        if (a == b) text = std::to_string(a);
        emptyText = _preferences->GetString(PrefsKey, "\x01") != "\x01";
    }

    platform::JsonReadResult result = platform::JsonUtility::FromJsonOverwrite(text, _userProgress);
    if (!result.Ok()) {
        // Nothing was read: the record keeps its defaults. Move the text out of the way so
        // the next Save writes a valid record without losing it.
        std::string aside = emptyText ? std::string() : KeepAside();
        if (!emptyText && aside.empty()) {
            platform::Log("UserProgress is unreadable (" + result.Error +
                          ") and could not be kept aside: kept the defaults, left it in place");
            return;
        }
        _preferences->DeleteKey(PrefsKey);
        platform::Log("UserProgress is unreadable (" + result.Error + "): kept the defaults" +
                      (aside.empty() ? std::string() : ", moved the text to " + aside));
        _levelProgressDatas.clear();
        return;
    }

    ResolveBackgrounds();
    std::string problems;
    for (const auto& skipped : result.Skipped) problems += (problems.empty() ? "" : "; ") + skipped;
    RebuildLevelProgressDatas(problems);
    if (!problems.empty()) {
        std::string aside = KeepAside();
        platform::Log("UserProgress partly unreadable (" + problems + "): read the rest" +
                      (aside.empty() ? ", could not keep a copy" : ", kept a copy in " + aside));
    }
}

void UserProgressService::RebuildLevelProgressDatas(std::string& problems) {
    _levelProgressDatas.clear();
    _levelProgressDatas.reserve(_userProgress.Levels.Count());
    int unreadable = 0;
    std::string firstKey;
    for (const auto& [key, value] : _userProgress.Levels) {
        std::string error;
        auto record = LevelProgressData::FromJson(value, &error);
        if (!error.empty() && unreadable++ == 0) firstKey = key + ": " + error;
        // An undecodable entry stays in Levels (so it is saved back unchanged) but has no
        // decoded record: records of that level start afresh.
        if (record)
            _levelProgressDatas[key] = std::make_shared<LevelProgressData>(std::move(*record));
    }
    if (unreadable)
        problems += (problems.empty() ? "" : "; ") + std::to_string(unreadable) +
                    " level record(s), first " + firstKey;
}

void UserProgressService::ResolveBackgrounds() {
    if (!_resources) return;
    auto packaged = _resources->LoadAll<BackgroundData>(ResourcesPath::Backgrounds);
    std::unordered_map<std::int32_t, std::shared_ptr<BackgroundData>> byId;
    for (auto& entry : packaged)
        if (entry.Value) byId.emplace(entry.Value->Id, entry.Value);
    // A reference to an Id that is not packaged stays a bare record: the Id is saved back.
    auto resolve = [&](std::shared_ptr<BackgroundData>& ref) {
        if (!ref) return;
        auto it = byId.find(ref->Id);
        if (it != byId.end()) ref = it->second;
    };
    for (auto& ref : _userProgress.OpenedBackgrounds) resolve(ref);
    resolve(_userProgress.CurrentBackground);
}

}  // namespace game

#pragma once
// A string-keyed map that enumerates in insertion order, as the stored player record needs:
// its maps are written as two parallel arrays (m_keys, m_values) in enumeration order, and
// a record read back and saved again must come out in the same order.
//
// Replacing the value of a key keeps its position; Remove closes the gap.
//
// Version() names the content: every call that can change it (Set of another value, Remove, Clear, assignment,
// and the accessors that hand out a writable value: operator[], the non-const TryGetValue)
// gives the map a version no map has had before. Equal versions of one map therefore mean
// that nothing was changed through it in between; a writable value must not be kept and
// written after a later call that is meant to see the change. EntryVersion(i) does the same
// for entry i alone: it changes whenever that entry (its key or its value) may have changed,
// and a copied map keeps the versions of the entries it copied with them.
#include <atomic>
#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

#include "platform/io/JsonUtility.h"

namespace game {

template <class TValue>
class SerializableDictionary {
public:
    using Entry = std::pair<std::string, TValue>;

    SerializableDictionary() = default;
    SerializableDictionary(const SerializableDictionary& other)
        : _entries(other._entries), _index(other._index), _entryVersions(other._entryVersions) {}
    SerializableDictionary(SerializableDictionary&& other) noexcept
        : _entries(std::move(other._entries)),
          _index(std::move(other._index)),
          _entryVersions(std::move(other._entryVersions)) {
        other.Clear();
    }
    SerializableDictionary& operator=(const SerializableDictionary& other) {
        _entries = other._entries;
        _index = other._index;
        _entryVersions = other._entryVersions;
        Touch();
        return *this;
    }
    SerializableDictionary& operator=(SerializableDictionary&& other) noexcept {
        _entries = std::move(other._entries);
        _index = std::move(other._index);
        _entryVersions = std::move(other._entryVersions);
        Touch();
        other.Clear();
        return *this;
    }

    std::uint64_t Version() const { return _version; }
    std::uint64_t EntryVersion(std::size_t i) const { return _entryVersions[i]; }

    std::size_t Count() const { return _entries.size(); }
    bool Empty() const { return _entries.empty(); }
    bool ContainsKey(const std::string& key) const { return _index.contains(key); }

    // Null when absent.
    TValue* TryGetValue(const std::string& key) {
        auto it = _index.find(key);
        if (it == _index.end()) return nullptr;
        TouchEntry(it->second);
        return &_entries[it->second].second;
    }
    const TValue* TryGetValue(const std::string& key) const {
        auto it = _index.find(key);
        return it == _index.end() ? nullptr : &_entries[it->second].second;
    }

    // Adds the key with a default value when absent.
    TValue& operator[](const std::string& key) {
        auto it = _index.find(key);
        if (it != _index.end()) {
            TouchEntry(it->second);
            return _entries[it->second].second;
        }
        Touch();
        _index.emplace(key, _entries.size());
        _entries.emplace_back(key, TValue{});
        _entryVersions.push_back(_version);
        return _entries.back().second;
    }

    // Replaces the value of an existing key in place, or appends the pair. A value equal to
    // the one held changes nothing (the version stays).
    void Set(std::string key, TValue value) {
        auto it = _index.find(key);
        if (it != _index.end()) {
            TValue& held = _entries[it->second].second;
            if (held == value) return;
            TouchEntry(it->second);
            held = std::move(value);
            return;
        }
        Touch();
        _index.emplace(key, _entries.size());
        _entries.emplace_back(std::move(key), std::move(value));
        _entryVersions.push_back(_version);
    }

    bool Remove(const std::string& key) {
        auto it = _index.find(key);
        if (it == _index.end()) return false;
        Touch();
        std::size_t at = it->second;
        _index.erase(it);
        _entries.erase(_entries.begin() + static_cast<std::ptrdiff_t>(at));
        _entryVersions.erase(_entryVersions.begin() + static_cast<std::ptrdiff_t>(at));
        for (std::size_t i = at; i < _entries.size(); ++i) _index[_entries[i].first] = i;
        return true;
    }

    // Room for n entries (the content and its versions stay as they are).
    void Reserve(std::size_t n) {
        _entries.reserve(n);
        _entryVersions.reserve(n);
        _index.reserve(n);
    }

    void Clear() {
        Touch();
        _entries.clear();
        _index.clear();
        _entryVersions.clear();
    }

    auto begin() const { return _entries.begin(); }
    auto end() const { return _entries.end(); }
    const std::vector<Entry>& Entries() const { return _entries; }

    friend bool operator==(const SerializableDictionary& a, const SerializableDictionary& b) {
        return a._entries == b._entries;
    }

private:
    static std::uint64_t NextVersion() {
        static std::atomic<std::uint64_t> last{0};
        return last.fetch_add(1, std::memory_order_relaxed) + 1;
    }
    void Touch() { _version = NextVersion(); }
    void TouchEntry(std::size_t i) {
        Touch();
        _entryVersions[i] = _version;
    }

    std::vector<Entry> _entries;
    std::unordered_map<std::string, std::size_t> _index;
    std::vector<std::uint64_t> _entryVersions;
    std::uint64_t _version = NextVersion();
};

// Completions per category name.
using StringIntDictionary = SerializableDictionary<std::int32_t>;
// Stored level progress records: "LP" + level name -> the record's JSON text.
using StringStringDictionary = SerializableDictionary<std::string>;

}  // namespace game

// Stored form: {"m_keys":[...],"m_values":[...]}, entry i of one array paired with entry i of
// the other. Reading rebuilds the map pair by pair (a repeated key keeps its last value) only
// when both arrays are present, of the same length and of the right entry types; otherwise
// the read is refused and the map keeps what it had.
template <class TValue>
struct platform::JsonCodec<game::SerializableDictionary<TValue>> {
    static Json Write(const game::SerializableDictionary<TValue>& map, JsonContext& ctx) {
        Json keys = Json::array();
        Json values = Json::array();
        for (const auto& [key, value] : map) {
            keys.push_back(key);
            values.push_back(JsonUtility::ToJsonValue(value, ctx));
        }
        Json out = Json::object();
        out["m_keys"] = std::move(keys);
        out["m_values"] = std::move(values);
        return out;
    }

    static bool Read(const Json& in, game::SerializableDictionary<TValue>& map, JsonContext& ctx) {
        if (!in.is_object()) return false;
        auto keys = in.find("m_keys");
        auto values = in.find("m_values");
        if (keys == in.end() || values == in.end() || !keys->is_array() || !values->is_array() ||
            keys->size() != values->size())
            return false;
        game::SerializableDictionary<TValue> rebuilt;
        for (std::size_t i = 0; i < keys->size(); ++i) {
            const Json& key = (*keys)[i];
            if (!key.is_string()) return false;
            TValue value{};
            if (!JsonUtility::FromJsonValueOverwrite((*values)[i], value, ctx).Skipped.empty())
                return false;
            rebuilt.Set(key.get<std::string>(), std::move(value));
        }
        map = std::move(rebuilt);
        return true;
    }
};

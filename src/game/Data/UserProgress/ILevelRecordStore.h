#pragma once
#include <atomic>
#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>

#include "game/Data/UserProgress/UserProgress.h"

namespace game {

class LevelProgressData;
struct OpenedListMemo;

// "LP" + LevelName -> the decoded level progress record: a hash map whose Version() names its
// content. Every call that can change it (operator[], the non-const at and find, erase, clear,
// assignment) gives it a version it has not had before; a record pointer handed out must not
// be stored into it later, behind such a call.
class LevelProgressMap {
public:
    using Map = std::unordered_map<std::string, std::shared_ptr<LevelProgressData>>;
    using iterator = Map::iterator;
    using const_iterator = Map::const_iterator;

    LevelProgressMap() = default;
    LevelProgressMap(const LevelProgressMap& other) : _map(other._map) {}
    LevelProgressMap& operator=(const LevelProgressMap& other) {
        _map = other._map;
        Touch();
        return *this;
    }

    std::uint64_t Version() const { return _version; }
    std::size_t size() const { return _map.size(); }
    bool empty() const { return _map.empty(); }
    bool contains(const std::string& key) const { return _map.contains(key); }
    std::size_t count(const std::string& key) const { return _map.count(key); }
    const_iterator find(const std::string& key) const { return _map.find(key); }
    const std::shared_ptr<LevelProgressData>& at(const std::string& key) const { return _map.at(key); }
    const_iterator begin() const { return _map.begin(); }
    const_iterator end() const { return _map.end(); }

    iterator find(const std::string& key) {
        Touch();
        return _map.find(key);
    }
    std::shared_ptr<LevelProgressData>& at(const std::string& key) {
        Touch();
        return _map.at(key);
    }
    std::shared_ptr<LevelProgressData>& operator[](const std::string& key) {
        Touch();
        return _map[key];
    }
    std::shared_ptr<LevelProgressData>& operator[](std::string&& key) {
        Touch();
        return _map[std::move(key)];
    }
    iterator begin() {
        Touch();
        return _map.begin();
    }
    iterator end() { return _map.end(); }
    std::size_t erase(const std::string& key) {
        Touch();
        return _map.erase(key);
    }
    void clear() {
        Touch();
        _map.clear();
    }
    void reserve(std::size_t n) { _map.reserve(n); }

private:
    static std::uint64_t NextVersion() {
        static std::atomic<std::uint64_t> last{0};
        return last.fetch_add(1, std::memory_order_relaxed) + 1;
    }
    void Touch() { _version = NextVersion(); }

    Map _map;
    std::uint64_t _version = NextVersion();
};

// Where a level record loads from and saves to: the player record (its Levels texts), the
// decoded records and the save of the whole. The player's progress service is the one
// implementation (IUserProgressService); the data layer names only this.
class ILevelRecordStore {
public:
    virtual ~ILevelRecordStore() = default;
    virtual game::UserProgress& UserProgress() = 0;
    virtual LevelProgressMap& GetLevelProgressDatas() = 0;
    virtual void Save() = 0;
    // Where LevelProgressData::OpenEvery keeps what it found between calls; none: it looks
    // every level up each time.
    virtual OpenedListMemo* OpenedList() { return nullptr; }
};

}  // namespace game

#pragma once
// An indexed level file (LevelIndex.h) opened for reading level by level: opening reads the
// index alone; each level's records are read from the file when that level is asked for.
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "game/Data/StaticData/LevelData.h"
#include "game/Data/StaticData/Nrbf/LevelIndex.h"

namespace game {

class LevelFile {
public:
    // The file's index; none when the file has no index, or (with the reason in why) when
    // it cannot be read or its index is malformed.
    static std::shared_ptr<const LevelFile> Open(const std::filesystem::path& path, std::string& why);

    const std::vector<Nrbf::LevelIndexEntry>& Entries() const { return _index.entries; }
    const std::filesystem::path& Path() const { return _path; }

    // The level of entry i, read from the file: fresh objects on every call; none, with the
    // reason in error, when the file cannot be read or the records are not a level.
    std::shared_ptr<LevelData> ReadLevel(std::size_t i, std::string& error) const;

    // The file's levels, in list order, whose names come from the index and whose cells and
    // words are read on first use (LevelData::SetSource; source answers for the previews too).
    // A level listed twice is one object twice, as in the file. The levels of the list made
    // last time with the same source, while that list is still held, are taken over where
    // nothing has been brought into them yet (LevelData::Untouched) and they still have the
    // name, theme, place and word count of their entry: they are what a fresh load would
    // make, and a long list loads again in a fraction of the time. When every level of that
    // list is taken over (and none is listed twice), the list is that very list; otherwise
    // it is a new one, unless the caller gives that list back (given) and nothing else holds
    // it: then the levels not taken over are made anew in it and it is returned. given is
    // let go in every case (a list not updated in place only once the new one is made).
    LevelList Levels(const std::shared_ptr<const LevelSource>& source, LevelList given = nullptr) const;

private:
    // Whether old, at place i of the last list, is what entry i would make afresh.
    bool TakesOver(const LevelData* old, std::size_t i) const;

    std::filesystem::path _path;
    Nrbf::LevelIndex _index;
    mutable std::weak_ptr<std::vector<std::shared_ptr<LevelData>>> _lastList;
    mutable std::weak_ptr<const LevelSource> _lastSource;
};

}  // namespace game

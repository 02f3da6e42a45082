#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "game/Data/StaticData/CellWithLetter.h"
#include "game/Data/StaticData/LevelParts.h"
#include "game/Data/StaticData/ModelFields.h"
#include "game/Data/StaticData/WordData.h"

namespace game {

class LevelData;

// Where a level's parts come from when they are not in memory yet: a level file read on first
// use (its cells and words) and the library's pictures (its preview). Shared by the levels of
// one loaded list; it keeps no level object.
class LevelSource {
public:
    virtual ~LevelSource() = default;
    // Fresh cells and words of the stored level at index; the lists stay empty (and a log line
    // says why) when the stored level cannot be read.
    virtual void LoadParts(std::uint32_t index, const LevelData& level,
                           std::vector<std::shared_ptr<CellWithLetter>>& cells,
                           std::vector<std::shared_ptr<WordData>>& words) const = 0;
    // The level's preview picture, or none.
    virtual std::shared_ptr<platform::Sprite> PreviewOf(const LevelData& level) const = 0;
};

// One crossword. Owns its cells and words; the cells' word pointers point into Words.
class LevelData {
public:
    std::string LevelName;     // unique in the whole library; keys progress and previews
    std::string CategoryName;  // "Classic", "Figured" or a theme name; empty when none
    // Every letter cell once, in board-building order; the same objects as in the words.
    LevelPart<CellWithLetter> CellsWithLetter{this};
    LevelPart<WordData> Words{this};
    // Run time only, never serialized: the preview picture attached by the level library,
    // or empty when the library has none for this level.
    LevelPreview Preview{this};

    LevelData() = default;
    explicit LevelData(std::string levelName) : LevelName(std::move(levelName)) {}
    // A copy holds the same cell and word objects (read in first if they were still stored).
    LevelData(const LevelData& other);
    LevelData& operator=(const LevelData& other);

    // Leaves the cells and words (when partsStored) and the preview (when previewStored) to
    // source: each is brought in on its first use, once, and then lives in this level as if it
    // had always been here. Play state written into the cells therefore stays with this level
    // object; another load of the list makes other objects.
    void SetSource(std::shared_ptr<const LevelSource> source, std::uint32_t index, bool partsStored,
                   bool previewStored);
    // True while the cells and words are still stored.
    bool PartsStored() const { return _partsStored; }
    // True while nothing has been brought in from the source yet (cells, words, preview): the
    // level is then just what a fresh load of its list would make.
    bool Untouched() const { return _partsStored && _previewStored; }
    std::uint32_t SourceIndex() const { return _index; }
    // The number of words; while they are still stored, the count the file gives for them.
    std::size_t WordCount() const { return _partsStored ? _storedWordCount : Words.size(); }
    void SetStoredWordCount(std::size_t count) { _storedWordCount = count; }

    // The stored fields, in stored order (see ModelFields.h).
    static constexpr auto ModelFields() {
        using namespace model;
        return std::make_tuple(Declare<Kind::Text>("LevelName", &LevelData::LevelName),
                               Declare<Kind::Text>("CategoryName", &LevelData::CategoryName),
                               Declare<Kind::CellList>("CellsWithLetter", &LevelData::CellsWithLetter),
                               Declare<Kind::WordList>("Words", &LevelData::Words));
    }

private:
    template <typename T>
    friend class LevelPart;
    friend class LevelPreview;
    void BringParts() const;
    void BringPreview() const;
    void DropSourceWhenDone() const;

    mutable std::shared_ptr<const LevelSource> _source;
    std::uint32_t _index = 0;
    std::size_t _storedWordCount = 0;
    mutable bool _partsStored = false;
    mutable bool _previewStored = false;
};

template <typename T>
void LevelPart<T>::Ensure() const {
    if (_owner->_partsStored) _owner->BringParts();
}

inline const LevelPreview::Pointer& LevelPreview::get() const {
    if (_owner->_previewStored) _owner->BringPreview();
    return _sprite;
}

inline void LevelPreview::Set(Pointer sprite) {
    _owner->_previewStored = false;
    _owner->DropSourceWhenDone();
    _sprite = std::move(sprite);
}

// A loaded level list. Empty pointer = "no list" (a file that is not a list of levels).
using LevelList = std::shared_ptr<std::vector<std::shared_ptr<LevelData>>>;

namespace model {
// The vector behind a list field, whichever way the class holds it.
template <typename T>
std::vector<std::shared_ptr<T>>& Items(std::vector<std::shared_ptr<T>>& v) {
    return v;
}
template <typename T>
const std::vector<std::shared_ptr<T>>& Items(const std::vector<std::shared_ptr<T>>& v) {
    return v;
}
template <typename T>
std::vector<std::shared_ptr<T>>& Items(LevelPart<T>& p) {
    return p.get();
}
template <typename T>
const std::vector<std::shared_ptr<T>>& Items(const LevelPart<T>& p) {
    return p.get();
}
}  // namespace model

}  // namespace game

#include "game/Data/StaticData/LevelData.h"

namespace game {

LevelData::LevelData(const LevelData& other) : LevelName(other.LevelName), CategoryName(other.CategoryName) {
    CellsWithLetter._items = other.CellsWithLetter.get();
    Words._items = other.Words.get();
    Preview._sprite = other.Preview.get();
}

LevelData& LevelData::operator=(const LevelData& other) {
    if (this == &other) return *this;
    LevelName = other.LevelName;
    CategoryName = other.CategoryName;
    CellsWithLetter._items = other.CellsWithLetter.get();
    Words._items = other.Words.get();
    Preview._sprite = other.Preview.get();
    _source.reset();
    _partsStored = _previewStored = false;
    return *this;
}

void LevelData::SetSource(std::shared_ptr<const LevelSource> source, std::uint32_t index, bool partsStored,
                          bool previewStored) {
    _source = std::move(source);
    _index = index;
    _partsStored = partsStored && _source;
    _previewStored = previewStored && _source;
    if (_partsStored) {
        CellsWithLetter._items.clear();
        Words._items.clear();
    }
    if (_previewStored) Preview._sprite.reset();
    DropSourceWhenDone();
}

void LevelData::BringParts() const {
    _partsStored = false;  // first: a failing or re-entrant read must not try again
    if (_source) _source->LoadParts(_index, *this, CellsWithLetter._items, Words._items);
    DropSourceWhenDone();
}

void LevelData::BringPreview() const {
    _previewStored = false;
    if (_source) Preview._sprite = _source->PreviewOf(*this);
    DropSourceWhenDone();
}

void LevelData::DropSourceWhenDone() const {
    if (!_partsStored && !_previewStored) _source.reset();
}

}  // namespace game

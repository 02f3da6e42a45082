#include "game/Data/StaticData/LevelFile.h"

#include <algorithm>
#include <fstream>
#include <unordered_map>

#include "game/Data/StaticData/Nrbf/LevelListReader.h"

namespace game {
namespace {

bool ReadAt(std::ifstream& in, std::uint64_t offset, std::size_t length, std::vector<std::uint8_t>& out) {
    out.resize(length);
    in.seekg(static_cast<std::streamoff>(offset));
    in.read(reinterpret_cast<char*>(out.data()), static_cast<std::streamsize>(length));
    return static_cast<std::size_t>(in.gcount()) == length;
}

}  // namespace

std::shared_ptr<const LevelFile> LevelFile::Open(const std::filesystem::path& path, std::string& why) {
    why.clear();
    std::ifstream in(path, std::ios::binary);
    std::error_code ec;
    const std::uint64_t size = std::filesystem::file_size(path, ec);
    if (!in || ec) {
        why = "cannot read " + path.string();
        return nullptr;
    }
    if (size < Nrbf::kIndexFooter || size > static_cast<std::uint64_t>(INT32_MAX)) return nullptr;
    std::vector<std::uint8_t> bytes;
    if (!ReadAt(in, size - Nrbf::kIndexFooter, Nrbf::kIndexFooter, bytes)) {
        why = "cannot read " + path.string();
        return nullptr;
    }
    std::optional<std::uint32_t> start = Nrbf::LevelIndex::Start(bytes, size);
    if (!start) return nullptr;  // no index: an MS-NRBF stream alone
    if (!ReadAt(in, *start, static_cast<std::size_t>(size - Nrbf::kIndexFooter - *start), bytes)) {
        why = "cannot read " + path.string();
        return nullptr;
    }
    std::optional<Nrbf::LevelIndex> index = Nrbf::LevelIndex::Parse(bytes, *start, why);
    if (!index) {
        why = "the index of " + path.string() + " is malformed: " + why;
        return nullptr;
    }
    auto file = std::make_shared<LevelFile>();
    file->_path = path;
    file->_index = std::move(*index);
    return file;
}

std::shared_ptr<LevelData> LevelFile::ReadLevel(std::size_t i, std::string& error) const {
    if (i >= _index.entries.size()) {
        error = "no level " + std::to_string(i);
        return nullptr;
    }
    const Nrbf::LevelIndexEntry& e = _index.entries[i];
    std::ifstream in(_path, std::ios::binary);
    std::vector<std::uint8_t> records;
    if (!in || !ReadAt(in, e.offset, e.length, records)) {
        error = "cannot read " + _path.string();
        return nullptr;
    }
    return LevelListReader::TryReadLevel(records, e.id, error);
}

bool LevelFile::TakesOver(const LevelData* old, std::size_t i) const {
    const Nrbf::LevelIndexEntry& e = _index.entries[i];
    return old && old->Untouched() && old->SourceIndex() == i && old->WordCount() == e.wordCount &&
           old->LevelName == e.LevelName && old->CategoryName == e.CategoryName;
}

LevelList LevelFile::Levels(const std::shared_ptr<const LevelSource>& source, LevelList given) const {
    const std::vector<Nrbf::LevelIndexEntry>& entries = _index.entries;
    LevelList previous = source && _lastSource.lock() == source ? _lastList.lock() : nullptr;
    if (previous && previous->size() != entries.size()) previous = nullptr;
    // The last list given back, held by nothing else (this call's two pointers to it alone):
    // no one can see it change, so it is brought up to date in place.
    const bool inPlace = previous && given == previous && previous.use_count() == 2;
    // Any other list given is let go only on return, once the new one is made (as assigning the
    // result over it would): the memory it frees then is there for what comes next. Freed
    // before, it would go to this list instead, and a new player's first start (the figured
    // list loaded for its first levels, then left for the classic one) would leave none for the
    // first open of the figured collection, which would then make its levels in fresh pages.
    if (inPlace) given.reset();
    // The writer numbers levels in list order, so a level seen before has an id no larger than
    // the last new one; only then is the table of earlier levels needed.
    std::int32_t lastNew = 0;
    // The levels of the last list taken over from the start, none listed twice: all of them,
    // and that list is what this load would make, element for element, and is returned itself.
    std::size_t start = 0;
    if (previous) {
        for (; start < entries.size(); ++start) {
            if (entries[start].id <= lastNew || !TakesOver((*previous)[start].get(), start)) break;
            lastNew = entries[start].id;
        }
        if (start == entries.size()) return previous;
    }
    LevelList list = inPlace ? previous : std::make_shared<std::vector<std::shared_ptr<LevelData>>>(entries.size());
    // Those are checked already: a new list takes them as they are, the list updated in place has them.
    if (!inPlace && start > 0) std::copy(previous->begin(), previous->begin() + start, list->begin());
    // Each level is an allocation of its own (not one block for the list): a level kept after
    // its list is dropped (the main menu's last level) keeps only itself.
    std::unordered_map<std::int32_t, std::shared_ptr<LevelData>> byId;
    for (std::size_t i = start; i < entries.size(); ++i) {
        const Nrbf::LevelIndexEntry& e = entries[i];
        std::shared_ptr<LevelData>& slot = (*list)[i];
        if (e.id <= lastNew) {
            if (byId.empty()) {
                for (std::size_t k = 0; k < i; ++k) byId.emplace(entries[k].id, (*list)[k]);
            }
            if (auto it = byId.find(e.id); it != byId.end()) {
                slot = it->second;
                continue;
            }
        }
        if (previous && TakesOver((*previous)[i].get(), i)) {
            if (!inPlace) slot = (*previous)[i];
        } else {
            auto level = std::make_shared<LevelData>(e.LevelName);
            level->CategoryName = e.CategoryName;
            level->SetSource(source, static_cast<std::uint32_t>(i), /*partsStored=*/true, /*previewStored=*/true);
            level->SetStoredWordCount(e.wordCount);
            slot = std::move(level);
        }
        lastNew = std::max(lastNew, e.id);
        if (!byId.empty()) byId.emplace(e.id, slot);
    }
    _lastList = list;
    _lastSource = source;
    return list;
}

}  // namespace game

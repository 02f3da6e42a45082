#include "game/Data/StaticData/LevelFile.h"

#include <algorithm>
#include <atomic>
#include <cstdlib>
#include <fstream>
#include <new>
#include <unordered_map>

#if defined(__SANITIZE_ADDRESS__)
#include <sanitizer/asan_interface.h>
#define LEVEL_BLOCK_POISON(p, n) ASAN_POISON_MEMORY_REGION(p, n)
#define LEVEL_BLOCK_UNPOISON(p, n) ASAN_UNPOISON_MEMORY_REGION(p, n)
#else
#define LEVEL_BLOCK_POISON(p, n) ((void)(p), (void)(n))
#define LEVEL_BLOCK_UNPOISON(p, n) ((void)(p), (void)(n))
#endif

#include "game/Data/StaticData/Nrbf/LevelListReader.h"

namespace game {
namespace {

bool ReadAt(std::ifstream& in, std::uint64_t offset, std::size_t length, std::vector<std::uint8_t>& out) {
    out.resize(length);
    in.seekg(static_cast<std::streamoff>(offset));
    in.read(reinterpret_cast<char*>(out.data()), static_cast<std::streamsize>(length));
    return static_cast<std::size_t>(in.gcount()) == length;
}

// The levels of a list are made in blocks of a few dozen (each level with its reference count),
// not one allocation each: a long list loads with a fraction of the allocations, and its levels
// lie side by side for every later pass over the list. A block goes when the last level made in
// it goes, so a level kept after its list keeps one block, not the list.
std::atomic<std::size_t> liveBlocks{0};

struct LevelBlock {
    static constexpr std::size_t kBytes = 16 * 1024;  // well under the allocator's own mmap size
    static constexpr std::size_t kAlign = alignof(std::max_align_t);
    // While the maker still allocates from the block it holds kMaker, far more than the block
    // has room for; each allocation given back takes one off. The maker, done with the block,
    // takes off kMaker less what it handed out: one for each allocation still out then.
    static constexpr std::uint32_t kMaker = 1u << 30;
    std::atomic<std::uint32_t> holds{kMaker};
    std::uint32_t handed = 0;  // allocations handed out (the maker's own count)
    std::size_t used = 0;      // bytes of room handed out

    static std::size_t Header() { return (sizeof(LevelBlock) + kAlign - 1) / kAlign * kAlign; }
    static LevelBlock* Make() {
        void* memory = std::aligned_alloc(kAlign, kBytes);
        if (!memory) throw std::bad_alloc();
        liveBlocks.fetch_add(1, std::memory_order_relaxed);
        auto* block = new (memory) LevelBlock;
        LEVEL_BLOCK_POISON(reinterpret_cast<char*>(memory) + Header(), kBytes - Header());
        return block;
    }
    void Release(std::uint32_t n = 1) {
        if (holds.fetch_sub(n, std::memory_order_acq_rel) != n) return;
        this->~LevelBlock();
        LEVEL_BLOCK_UNPOISON(this, kBytes);
        std::free(this);
        liveBlocks.fetch_sub(1, std::memory_order_relaxed);
    }
    // Each allocation is preceded by its block's address, so that it finds its block again.
    static std::size_t Slot(std::size_t bytes) { return (kAlign + bytes + kAlign - 1) / kAlign * kAlign; }
};

// Where one call of Levels takes room from: the block being filled.
class LevelBlocks {
public:
    LevelBlocks() = default;
    LevelBlocks(const LevelBlocks&) = delete;
    LevelBlocks& operator=(const LevelBlocks&) = delete;
    ~LevelBlocks() { Leave(); }
    void* Allocate(std::size_t bytes) {
        const std::size_t slot = LevelBlock::Slot(bytes);
        if (slot > LevelBlock::kBytes - LevelBlock::Header()) throw std::bad_alloc();
        if (!_block || _block->used + slot > LevelBlock::kBytes - LevelBlock::Header()) {
            LevelBlock* fresh = LevelBlock::Make();
            Leave();
            _block = fresh;
        }
        char* at = reinterpret_cast<char*>(_block) + LevelBlock::Header() + _block->used;
        _block->used += slot;
        ++_block->handed;
        LEVEL_BLOCK_UNPOISON(at, slot);
        *reinterpret_cast<LevelBlock**>(at) = _block;
        return at + LevelBlock::kAlign;
    }
    static void Deallocate(void* p, std::size_t bytes) {
        char* at = reinterpret_cast<char*>(p) - LevelBlock::kAlign;
        LevelBlock* block = *reinterpret_cast<LevelBlock**>(at);
        LEVEL_BLOCK_POISON(at, LevelBlock::Slot(bytes));
        block->Release();
    }

private:
    void Leave() {
        if (_block) _block->Release(LevelBlock::kMaker - _block->handed);
        _block = nullptr;
    }
    LevelBlock* _block = nullptr;
};

// The allocator std::allocate_shared makes a level and its reference count with. The copy kept
// in a level's control block only gives the room back (through the block address before it),
// so it never reaches the LevelBlocks it was made from, which is gone by then.
template <typename T>
struct LevelBlockAllocator {
    using value_type = T;
    LevelBlocks* blocks;
    explicit LevelBlockAllocator(LevelBlocks* b) : blocks(b) {}
    template <typename U>
    LevelBlockAllocator(const LevelBlockAllocator<U>& other) : blocks(other.blocks) {}
    T* allocate(std::size_t n) {
        static_assert(alignof(T) <= LevelBlock::kAlign);
        if (n > (LevelBlock::kBytes / sizeof(T))) throw std::bad_alloc();
        return static_cast<T*>(blocks->Allocate(n * sizeof(T)));
    }
    void deallocate(T* p, std::size_t n) { LevelBlocks::Deallocate(p, n * sizeof(T)); }
    template <typename U>
    bool operator==(const LevelBlockAllocator<U>& other) const {
        return blocks == other.blocks;
    }
};

}  // namespace

std::size_t LevelFile::LiveLevelBlocks() { return liveBlocks.load(std::memory_order_relaxed); }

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

LevelList LevelFile::Levels(const std::shared_ptr<const LevelSource>& source) const {
    auto list = std::make_shared<std::vector<std::shared_ptr<LevelData>>>();
    list->reserve(_index.entries.size());
    LevelList previous = source && _lastSource.lock() == source ? _lastList.lock() : nullptr;
    if (previous && previous->size() != _index.entries.size()) previous = nullptr;
    // New levels come in blocks of a few dozen (LevelBlock): a level kept after its list is
    // dropped (the main menu's last level) keeps its own block, not the list's.
    LevelBlocks blocks;
    // The writer numbers levels in list order, so a level seen before has an id no larger than
    // the last new one; only then is the table of earlier levels needed.
    std::int32_t lastNew = 0;
    std::unordered_map<std::int32_t, std::shared_ptr<LevelData>> byId;
    for (std::size_t i = 0; i < _index.entries.size(); ++i) {
        const Nrbf::LevelIndexEntry& e = _index.entries[i];
        if (e.id <= lastNew) {
            if (byId.empty()) {
                for (std::size_t k = 0; k < i; ++k) byId.emplace(_index.entries[k].id, (*list)[k]);
            }
            if (auto it = byId.find(e.id); it != byId.end()) {
                list->push_back(it->second);
                continue;
            }
        }
        std::shared_ptr<LevelData> level;
        if (previous) {
            const std::shared_ptr<LevelData>& old = (*previous)[i];
            if (old && old->Untouched() && old->SourceIndex() == i && old->LevelName == e.LevelName &&
                old->CategoryName == e.CategoryName && old->WordCount() == e.wordCount)
                level = old;
        }
        if (!level) {
            level = std::allocate_shared<LevelData>(LevelBlockAllocator<LevelData>(&blocks), e.LevelName);
            level->CategoryName = e.CategoryName;
            level->SetSource(source, static_cast<std::uint32_t>(i), /*partsStored=*/true, /*previewStored=*/true);
            level->SetStoredWordCount(e.wordCount);
        }
        lastNew = std::max(lastNew, e.id);
        if (!byId.empty()) byId.emplace(e.id, level);
        list->push_back(std::move(level));
    }
    _lastList = list;
    _lastSource = source;
    return list;
}

}  // namespace game

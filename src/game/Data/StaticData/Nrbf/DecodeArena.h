#pragma once
// Memory for the model objects of one decoded list: each object with its control block is
// bumped out of large blocks, which costs far less than one heap allocation per object.
// The arena counts the control blocks living in it (each is allocated and deallocated exactly
// once) plus one hold for the decoder, and frees itself when the count drops to zero, that is
// when the last object of the list is gone.
#include <algorithm>
#include <atomic>
#include <cstddef>
#include <cstdint>
#include <new>
#include <vector>

namespace game::Nrbf {

class Arena {
public:
    static Arena* Create() { return new Arena(); }
    Arena(const Arena&) = delete;
    Arena& operator=(const Arena&) = delete;

    [[gnu::always_inline]] void* Allocate(std::size_t n, std::size_t align) {
        std::uintptr_t at = Align(_next, align);
        if (_next == nullptr || at + n > reinterpret_cast<std::uintptr_t>(_end)) {
            std::size_t size = std::max<std::size_t>(_block, n + align);
            _blocks.reserve(_blocks.size() + 1);
            _blocks.push_back(::operator new(size));
            _next = static_cast<char*>(_blocks.back());
            _end = _next + size;
            at = Align(_next, align);
        }
        _next = reinterpret_cast<char*>(at + n);
        _live.fetch_add(1, std::memory_order_relaxed);
        return reinterpret_cast<void*>(at);
    }
    void Release() {
        if (_live.fetch_sub(1, std::memory_order_acq_rel) == 1) delete this;
    }
    // The size of the blocks taken after this call (a decode of one level needs far less than
    // a list's default).
    void SetBlockSize(std::size_t bytes) { _block = bytes; }

private:
    Arena() = default;
    ~Arena() {
        for (void* b : _blocks) ::operator delete(b);
    }
    static std::uintptr_t Align(const char* p, std::size_t align) {
        auto v = reinterpret_cast<std::uintptr_t>(p);
        return (v + align - 1) & ~(static_cast<std::uintptr_t>(align) - 1);
    }
    std::size_t _block = 256 * 1024;
    std::vector<void*> _blocks;
    char* _next = nullptr;
    char* _end = nullptr;
    std::atomic<std::size_t> _live{1};  // the decoder's hold
};

template <typename T>
struct ArenaAllocator {
    using value_type = T;
    Arena* arena;
    explicit ArenaAllocator(Arena* a) : arena(a) {}
    template <typename U>
    ArenaAllocator(const ArenaAllocator<U>& other) : arena(other.arena) {}
    T* allocate(std::size_t n) { return static_cast<T*>(arena->Allocate(n * sizeof(T), alignof(T))); }
    void deallocate(T*, std::size_t) noexcept { arena->Release(); }
    template <typename U>
    bool operator==(const ArenaAllocator<U>& other) const {
        return arena == other.arena;
    }
};

// The decoder's hold on its arena.
struct ArenaHold {
    Arena* arena = Arena::Create();
    ArenaHold() = default;
    ArenaHold(const ArenaHold&) = delete;
    ArenaHold& operator=(const ArenaHold&) = delete;
    ~ArenaHold() { arena->Release(); }
};

}  // namespace game::Nrbf

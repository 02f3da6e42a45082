#pragma once
// The records a virtualised list keeps, small for a long list: its items, in order, and the
// placeholders whose objects exist (a handful, by item). See VerticalScrollRender.h.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

namespace game {

// The items, in order: a loaded list taken whole (shared with its owner rather than copied
// item by item, as a loaded list does not change afterwards), then the items added one by one.
template <class K>
class ListItems {
public:
    using Item = std::shared_ptr<K>;
    using Shared = std::shared_ptr<const std::vector<Item>>;

    // Only while empty.
    void Take(Shared list) {
        _shared = std::move(list);
        _sharedCount = _shared ? _shared->size() : 0;
    }
    void Push(Item item) { _added.push_back(std::move(item)); }
    void Reserve(std::size_t more) { _added.reserve(_added.size() + more); }
    void Clear() {
        Take(nullptr);
        _added.clear();
    }
    std::size_t size() const { return _sharedCount + _added.size(); }
    const Item& operator[](std::size_t i) const { return i < _sharedCount ? (*_shared)[i] : _added[i - _sharedCount]; }

private:
    Shared _shared;
    std::size_t _sharedCount = 0;
    std::vector<Item> _added;
};

// The placeholders whose objects exist, in item order.
template <class H>
class MadeHolders {
public:
    struct Made {
        std::uint32_t slot;
        H* holder;
    };
    using iterator = typename std::vector<Made>::iterator;

    // The first at or after slot.
    iterator At(std::uint32_t slot) {
        return std::lower_bound(_made.begin(), _made.end(), slot,
                                [](const Made& made, std::uint32_t s) { return made.slot < s; });
    }
    // The placeholder of slot, or null.
    H* Of(std::uint32_t slot) const {
        auto at = std::lower_bound(_made.begin(), _made.end(), slot,
                                   [](const Made& made, std::uint32_t s) { return made.slot < s; });
        return at != _made.end() && at->slot == slot ? at->holder : nullptr;
    }
    void Insert(iterator at, std::uint32_t slot, H* holder) { _made.insert(at, Made{slot, holder}); }
    // Keeps those for which keep(made) is true, in order.
    template <class Keep>
    void KeepIf(Keep keep) {
        std::size_t kept = 0;
        for (std::size_t i = 0; i < _made.size(); ++i) {
            const Made made = _made[i];
            if (keep(made)) _made[kept++] = made;
        }
        _made.resize(kept);
    }
    void clear() { _made.clear(); }
    std::size_t size() const { return _made.size(); }
    iterator begin() { return _made.begin(); }
    iterator end() { return _made.end(); }
    typename std::vector<Made>::const_iterator begin() const { return _made.begin(); }
    typename std::vector<Made>::const_iterator end() const { return _made.end(); }

private:
    std::vector<Made> _made;
};

}  // namespace game

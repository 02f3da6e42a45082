#pragma once
// The records a virtualised list keeps, small for a long list: its items, in order, their cells
// and which pass the filters, and the placeholders whose objects exist (a handful, by item).
// See VerticalScrollRender.h.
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

// Which items are active (an active item has a cell of the content's grid; the cells go to
// the active items in item order) and which pass the filters, in item order. While every item
// is both, nothing is kept per item (an item's cell and its place among those passing are its
// index); the first item left out has the numbers written out per item, and clearing the
// filters goes back to none.
class ListCells {
public:
    std::size_t ItemCount() const { return _items; }
    // -1 while inactive.
    std::int32_t CellOf(std::uint32_t item) const {
        return _spelled ? _cellOf[item] : static_cast<std::int32_t>(item);
    }
    std::size_t CellCount() const { return _spelled ? _cells.size() : _items; }
    std::uint32_t ItemOfCell(std::size_t cell) const {
        return _spelled ? _cells[cell] : static_cast<std::uint32_t>(cell);
    }
    std::size_t PassingCount() const { return _spelled ? _passing.size() : _items; }
    std::uint32_t Passing(std::size_t i) const { return _spelled ? _passing[i] : static_cast<std::uint32_t>(i); }

    void Reserve(std::size_t more) {
        if (!_spelled) return;
        _cellOf.reserve(_cellOf.size() + more);
        _cells.reserve(_cells.size() + more);
        _passing.reserve(_passing.size() + more);
    }
    // New items, active and passing.
    void Push(std::size_t count = 1) {
        if (!_spelled) {
            _items += count;
            return;
        }
        for (std::size_t i = 0; i < count; ++i, ++_items) {
            _cellOf.push_back(static_cast<std::int32_t>(_cells.size()));
            _cells.push_back(static_cast<std::uint32_t>(_items));
            _passing.push_back(static_cast<std::uint32_t>(_items));
        }
    }
    // The newest item does not pass the filters; it stays active.
    void LeaveOutNewest() {
        Spell();
        _passing.pop_back();
    }
    // Of the items passing, those for which keep(item) is false pass no more and go inactive
    // (off(item) for each, in item order); the cells are numbered again.
    template <class Keep, class Off>
    void Filter(Keep keep, Off off) {
        Spell();
        std::vector<std::uint32_t> kept;
        kept.reserve(_passing.size());
        for (std::uint32_t item : _passing) {
            if (keep(item)) {
                kept.push_back(item);
            } else {
                _cellOf[item] = -1;
                off(item);
            }
        }
        _passing = std::move(kept);
        _cells.clear();
        for (std::uint32_t item = 0; item < _items; ++item) {
            if (_cellOf[item] < 0) continue;
            _cellOf[item] = static_cast<std::int32_t>(_cells.size());
            _cells.push_back(item);
        }
    }
    // Every item active and passing again.
    void Reset() {
        _spelled = false;
        _cellOf.clear();
        _cells.clear();
        _passing.clear();
    }
    void Clear() {
        Reset();
        _items = 0;
    }

private:
    void Spell() {
        if (_spelled) return;
        _spelled = true;
        _cellOf.resize(_items);
        _cells.resize(_items);
        _passing.resize(_items);
        for (std::uint32_t item = 0; item < _items; ++item) {
            _cellOf[item] = static_cast<std::int32_t>(item);
            _cells[item] = _passing[item] = item;
        }
    }

    std::size_t _items = 0;
    bool _spelled = false;                // the numbers below are kept
    std::vector<std::int32_t> _cellOf;    // each item's cell, -1 while inactive
    std::vector<std::uint32_t> _cells;    // the item of each cell
    std::vector<std::uint32_t> _passing;  // the items that pass the filters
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
    iterator At(std::uint32_t slot) { return std::lower_bound(_made.begin(), _made.end(), slot, Before); }
    // The placeholder of slot, or null.
    H* Of(std::uint32_t slot) const {
        auto at = std::lower_bound(_made.begin(), _made.end(), slot, Before);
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
    static bool Before(const Made& made, std::uint32_t slot) { return made.slot < slot; }

    std::vector<Made> _made;
};

}  // namespace game

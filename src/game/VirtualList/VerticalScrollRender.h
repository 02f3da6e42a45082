#pragma once
// A virtualised vertical list: one light placeholder per item in a scroll view's content, so
// that the content has its full height, and real panels only for the placeholders that overlap
// the visible extent. Panels come from a pool and go back to it when their placeholder leaves
// the visible extent, so a long list scrolls through a handful of panels.
//
// T is the panel type (a RenderViewItem of K), K the item type; items are shared with their
// owner (the level library) and only referenced here. The placeholders are children of the
// content and belong to the list (Clear destroys them).
//
// Placeholders by index: the list keeps a small record per item (its cell in the content's
// grid, none while inactive; a loaded list's items are shared whole, not copied one by one, and
// the few placeholder objects are kept apart, by item) and makes a placeholder's object only
// while it is needed: near the visible extent, holding a panel (lent or idle), or asked for (views[i],
// a script or the tree dump naming "PlaceHolder12"); the others are given back at the next
// update. The content's grid takes its cells from the list (platform::CellSource), so the
// content has the height of every active item and each object sits in the cell of its index;
// views, targetViews, the snap's count of the content's children and the automation still see
// every item. Without a grid on the content every placeholder is made at once.
//
// Which placeholders are looked at: a window of countRender placeholders around the tracked
// scroll position, taken over the placeholders that pass the filters (the ones the content's
// arrangement places), so that under a filter too the window covers what is on screen. The
// tracked position (threshold) moves in steps of about one item (the rate limiter); an update
// lets it catch up with the scroll position in one go, so that after a jump (a snap, a fling)
// the placeholders in view get their panels at once.
#include <algorithm>
#include <charconv>
#include <cstddef>
#include <string_view>
#include <utility>
#include <cmath>
#include <cstdint>
#include <functional>
#include <limits>
#include <memory>
#include <string>
#include <unordered_set>
#include <vector>

#include "game/VirtualList/ListRecords.h"
#include "game/VirtualList/PlaceHolder.h"
#include "game/VirtualList/PlaceHolderExtension.h"
#include "game/VirtualList/PoolItem.h"
#include "game/VirtualList/VerticalBounds.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/Routine.h"
#include "platform/ui/Bind.h"
#include "platform/ui/GridArrangement.h"
#include "platform/ui/RectLayout.h"
#include "platform/ui/ScrollView.h"

namespace game {

template <class T, class K>
class VerticalScrollRender : public platform::Component, public platform::CellSource {
public:
    using Holder = PlaceHolder<T, K>;
    using Controller = typename T::Controller;
    using Filter = std::function<bool(const std::shared_ptr<K>&)>;
    using Made = typename MadeHolders<Holder>::Made;

    // Every placeholder (views) or those that pass the filters (targetViews), in item order.
    // Indexing makes the placeholder's object when it has none; the list gives it back at its
    // next update unless it is needed then.
    class Placeholders {
    public:
        class iterator {
        public:
            using value_type = Holder*;
            using difference_type = std::ptrdiff_t;
            iterator(const Placeholders* list, std::size_t i) : _list(list), _i(i) {}
            Holder* operator*() const { return (*_list)[_i]; }
            iterator& operator++() {
                ++_i;
                return *this;
            }
            bool operator==(const iterator& o) const { return _i == o._i; }
            bool operator!=(const iterator& o) const { return _i != o._i; }

        private:
            const Placeholders* _list;
            std::size_t _i;
        };

        std::size_t size() const { return _passing ? _list->_cells.PassingCount() : _list->_cells.ItemCount(); }
        bool empty() const { return size() == 0; }
        Holder* operator[](std::size_t i) const {
            return _list->HolderAsked(_passing ? _list->_cells.Passing(i) : static_cast<std::uint32_t>(i));
        }
        iterator begin() const { return {this, 0}; }
        iterator end() const { return {this, size()}; }

    private:
        friend class VerticalScrollRender;
        Placeholders(VerticalScrollRender* list, bool passing) : _list(list), _passing(passing) {}
        VerticalScrollRender* _list;
        bool _passing;
    };

    // ---- layout settings ----
    platform::ScrollView* scroll = nullptr;  // null: the scroll view of this object
    float threshold = 1;
    float updateFrequency = 0;
    std::int32_t countRender = 25;
    VerticalBounds bounds;
    // Names of the layout templates the placeholders and the panels are copied from.
    std::string placeHolderTemplateName;
    std::string viewTemplateName;
    Controller* LevelsScreenController = nullptr;

    static constexpr auto Fields() {
        using namespace platform::field;
        return platform::FieldList(Layout("scroll", &VerticalScrollRender::scroll),
                                   Layout("threshold", &VerticalScrollRender::threshold),
                                   Layout("countRender", &VerticalScrollRender::countRender),
                                   Layout("upPoint", &VerticalScrollRender::bounds, &VerticalBounds::upPoint),
                                   Layout("downPoint", &VerticalScrollRender::bounds, &VerticalBounds::downPoint),
                                   Layout("placeHolderTemplate", &VerticalScrollRender::placeHolderTemplateName),
                                   Layout("viewTemplate", &VerticalScrollRender::viewTemplateName));
    }

    // ---- run time ----
    std::shared_ptr<PoolItem<T>> pool;
    Placeholders views{this, false};
    Placeholders targetViews{this, true};
    std::unordered_set<Holder*> _hashSet;
    std::vector<Filter> Filters;
    bool isAwaitUpdate = false;
    const platform::GameObject* placeHolderTemplate = nullptr;
    const platform::GameObject* viewTemplate = nullptr;

    VerticalScrollRender() = default;
    // A copy is a fresh list with the same settings.
    VerticalScrollRender(const VerticalScrollRender& o)
        : platform::Component(o),
          scroll(o.scroll),
          threshold(o.threshold),
          updateFrequency(o.updateFrequency),
          countRender(o.countRender),
          bounds(o.bounds),
          placeHolderTemplateName(o.placeHolderTemplateName),
          viewTemplateName(o.viewTemplateName),
          LevelsScreenController(o.LevelsScreenController) {}
    VerticalScrollRender& operator=(const VerticalScrollRender&) = delete;

    void OnCreated() override {
        placeHolderTemplate = FindTemplate(placeHolderTemplateName);
        viewTemplate = FindTemplate(viewTemplateName);
        pool = std::make_shared<PoolItem<T>>(gameObject()->engine(), viewTemplate);
        if (placeHolderTemplate) {
            _templateHasHolder = placeHolderTemplate->template GetComponent<Holder>() != nullptr;
            _templateChildren = placeHolderTemplate->ChildCount();
        }
        if (!scroll) scroll = gameObject()->template GetComponent<platform::ScrollView>();
        if (scroll && scroll->content) {
            _grid = scroll->content->template GetComponent<platform::GridArrangement>();
            if (_grid) _grid->SetSource(this);
        }
        if (scroll) {
            _scrollLife = scroll->Watch();
            _subscription = scroll->OnValueChanged.Add([this](platform::Vec2 v) { UpdateView(v); });
            _subscribed = true;
        } else {
            platform::Log("list " + gameObject()->Path() + ": no scroll view");
        }
    }
    void OnActiveChanged(bool activeInHierarchy) override {
        if (!activeInHierarchy) Unsubscribe();
    }
    void OnDestroyed() override {
        Unsubscribe();
        if (_grid && _grid->Source() == this) _grid->SetSource(nullptr);
        _grid = nullptr;
    }
    // Gives back the placeholders made on request (views[i], the automation) that are not needed.
    void Update(float) override {
        if (!_askedFor) return;
        _askedFor = false;
        Trim();
    }
    void RemapReferences(const platform::CloneMap& map) override { platform::RemapFields(*this, map); }

    // The scroll view's change handler (only context.y, the vertical position, is used).
    void UpdateView(platform::Vec2 context) {
        if (!IsUpdateRequired(context.y)) return;
        CatchUp(context.y);
        RenderWindow();
    }

    // Rebuilds the set of panels for the current scroll position, also when the position has
    // not left its step (the arrangement changed under it: a filter, a snap).
    void RefreshView() {
        if (scroll) CatchUp(scroll->VerticalNormalizedPosition());
        RenderWindow();
    }

    // The rate limiter: false while value stays inside the current step above threshold;
    // otherwise threshold moves one step towards value and the answer is true.
    bool IsUpdateRequired(float value) {
        if (threshold < value && value < threshold + updateFrequency) return false;
        if (threshold < value) threshold += updateFrequency;
        else threshold -= updateFrequency;
        return true;
    }

    // Add for each item, in order.
    void AddRange(const std::vector<std::shared_ptr<K>>& data) {
        Reserve(data.size());
        _items.Reserve(data.size());
        for (auto& d : data) Add(d);
    }
    // The same for a loaded list, which an empty list takes whole instead of copying each item
    // (a loaded list does not change afterwards).
    void AddRange(std::shared_ptr<const std::vector<std::shared_ptr<K>>> data) {
        if (!data) return;
        if (data->empty() || _cells.ItemCount() != 0 || !CanAdd()) return AddRange(*data);
        Reserve(data->size());
        _items.Take(std::move(data));
        const auto count = static_cast<std::uint32_t>(_items.size());
        // As Add for each; the step Recalculate takes once is taken at the first item. With the
        // content's grid and no filter, an item's records are its place in the list alone.
        Place(0);
        Recalculate();
        if (_grid && Filters.empty()) _cells.Push(count - 1);
        else
            for (std::uint32_t slot = 1; slot < count; ++slot) Place(slot);
        Recalculate();
    }

    void Add(std::shared_ptr<K> data) {
        if (!placeHolderTemplate || !scroll || !scroll->content) {
            platform::Log("list " + gameObject()->Path() + ": no placeholder template or content");
            return;
        }
        if (!_templateHasHolder) return;
        _items.Push(std::move(data));
        Place(static_cast<std::uint32_t>(_cells.ItemCount()));
        Recalculate();
    }

    void Clear() {
        pool = std::make_shared<PoolItem<T>>(gameObject()->engine(), viewTemplate);
        if (platform::Engine* engine = gameObject()->engine())
            for (const Made& made : _live) engine->Destroy(made.holder->gameObject());
        _items.Clear();
        _cells.Clear();
        _live.clear();
        _hashSet.clear();  // the destroyed placeholders must never be reached through it
        Recalculate();
    }

    // Adds a filter (true keeps the item) and applies it to the shown placeholders.
    void AddFilter(Filter action) {
        platform::Log("add filter");
        Filters.push_back(action);
        _cells.Filter([&](std::uint32_t slot) { return action(ItemAt(slot)); },
                      [&](std::uint32_t slot) {
                          if (Holder* holder = HolderOf(slot)) holder->gameObject()->SetActive(false);
                      });
        TellCells();
        Recalculate();
        ScheduleRefresh();
    }

    void ClearFilters() {
        Filters.clear();
        _cells.Reset();
        for (const Made& made : _live) made.holder->gameObject()->SetActive(true);
        TellCells();
        Recalculate();
        ScheduleRefresh();
    }

    void Recalculate() {
        if (!isAwaitUpdate) {
            _hashSet.clear();
            isAwaitUpdate = true;
            StartOwnRoutine(FirstRefresh());
        }
        updateFrequency = 1.0f / static_cast<float>(_cells.PassingCount() + 5);
    }

    // Rebuilds the panel of every placeholder that holds this very item.
    void RecalculateView(const std::shared_ptr<K>& data) {
        for (std::uint32_t slot = 0; slot < _cells.ItemCount(); ++slot)
            if (ItemAt(slot).get() == data.get())
                if (Holder* holder = MakeHolder(slot)) holder->OnView();
    }

    void SnapTo(std::shared_ptr<K> data) { StartOwnRoutine(Snap(std::move(data))); }

    // Placeholders holding a panel now (tests, benchmarks).
    std::size_t VisibleCount() const {
        std::size_t n = 0;
        for (const Made& made : _live) n += made.holder->visible ? 1 : 0;
        return n;
    }
    // Placeholders whose objects exist now.
    std::size_t MadeCount() const { return _live.size(); }
    // The content's children as the snap counts them: every item's placeholder, made or not,
    // and whatever else the content holds.
    std::size_t ContentChildCount() const {
        if (!scroll || !scroll->content) return 0;
        std::size_t children = 0;
        for (auto& c : scroll->content->children()) children += c->IsDestroyed() ? 0 : 1;
        return children - _live.size() + _cells.ItemCount();
    }

    // ---- the content grid's cells (platform::CellSource) ----
    int CellCount() const override { return static_cast<int>(_cells.CellCount()); }
    std::size_t ItemCount() const override { return _cells.ItemCount(); }
    platform::GameObject* ItemObject(std::size_t i) override {
        Holder* holder = i < _cells.ItemCount() ? HolderAsked(static_cast<std::uint32_t>(i)) : nullptr;
        return holder ? holder->gameObject() : nullptr;
    }
    // "PlaceHolder12" is the twelfth item (the template's name and the item's number from 1).
    std::size_t ItemNamed(std::string_view name) const override {
        const std::string& prefix = placeHolderTemplate ? placeHolderTemplate->name() : std::string();
        if (prefix.empty() || name.size() <= prefix.size() || name.substr(0, prefix.size()) != prefix)
            return _cells.ItemCount();
        std::string_view digits = name.substr(prefix.size());
        std::size_t number = 0;
        auto [end, ec] = std::from_chars(digits.data(), digits.data() + digits.size(), number);
        if (ec != std::errc() || end != digits.data() + digits.size() || digits.front() == '0' || number == 0 ||
            number > _cells.ItemCount())
            return _cells.ItemCount();
        return number - 1;
    }

private:
    bool CanAdd() const { return placeHolderTemplate && scroll && scroll->content && _templateHasHolder; }
    void Reserve(std::size_t more) { _cells.Reserve(more); }
    // The records of a new item, stored already: its cell, its placeholder without a grid, and
    // whether it passes the filters.
    void Place(std::uint32_t slot) {
        _cells.Push();
        if (!_grid) MakeHolder(slot);
        for (auto& filter : Filters) {
            if (!filter(ItemAt(slot))) {
                _cells.LeaveOutNewest();
                return;
            }
        }
    }

    const std::shared_ptr<K>& ItemAt(std::uint32_t slot) const { return _items[slot]; }
    // The placeholder of a slot while it has its object, else null.
    Holder* HolderOf(std::uint32_t slot) const { return _live.Of(slot); }

    // The placeholder of a slot, made now when it has none: a copy of the template in the
    // content, after the placeholders of earlier items, in the cell of its item.
    Holder* MakeHolder(std::uint32_t slot) {
        if (Holder* made = HolderOf(slot)) return made;
        Holder* holder = PlaceHolderExtension::Create<T, K>(*placeHolderTemplate, scroll->content, ItemAt(slot), pool,
                                                            LevelsScreenController);
        if (!holder) return nullptr;
        platform::GameObject* object = holder->gameObject();
        // Numbered from 1 in item order, so that each can be told apart ("PlaceHolder12").
        object->SetName(placeHolderTemplate->name() + std::to_string(slot + 1));
        const std::int32_t cell = _cells.CellOf(slot);
        if (cell < 0) object->SetActive(false);
        auto at = _live.At(slot);
        if (at != _live.end()) object->SetSiblingIndex(at->holder->gameObject()->SiblingIndex());
        _live.Insert(at, slot, holder);
        if (_grid) {
            // Its numbers are worked out when asked for until the layout pass places it.
            object->rect.CellIndex = cell;
            object->rect.Culled = true;
        }
        return holder;
    }

    // The same when asked from outside the list, laid out at once (its numbers are what a
    // caller wants); given back at the next frame when not needed.
    Holder* HolderAsked(std::uint32_t slot) {
        if (Holder* made = HolderOf(slot)) return made;
        _askedFor = true;
        Holder* holder = MakeHolder(slot);
        if (holder && _grid) platform::RefreshCulled(*holder->gameObject());
        return holder;
    }

    // The objects made are told their items' cells, numbered again.
    void TellCells() {
        if (_grid)
            for (const Made& made : _live) made.holder->gameObject()->rect.CellIndex = _cells.CellOf(made.slot);
    }

    // The cells that can overlap the visible extent: those whose rows reach within a row of it
    // (a placeholder's markers lie in its cell), or every cell when that cannot be told.
    std::pair<int, int> NearCells() {
        const int n = static_cast<int>(_cells.CellCount());
        int begin = 0, end = n;
        if (_grid && scroll && scroll->content) {
            const float top = -bounds.Up(), bottom = -bounds.Down();  // canvas, y down
            if (!platform::GridCellsInBand(*scroll->content, std::min(top, bottom), std::max(top, bottom), 1, begin,
                                           end)) {
                begin = 0;
                end = n;
            }
        }
        return {begin, end};
    }
    bool IsNear(std::uint32_t slot) const {
        const std::int32_t cell = _cells.CellOf(slot);
        return !_grid || (cell >= _near.first && cell < _near.second);
    }

    // Gives back the objects of placeholders that hold no panel (lent or idle) and lie away from
    // the visible extent. Not without a grid: there every placeholder keeps its object.
    void Trim() {
        if (!_grid) return;
        platform::Engine* engine = gameObject()->engine();
        if (!engine) return;
        _live.KeepIf([&](const Made& made) {
            platform::GameObject* object = made.holder->gameObject();
            if (made.holder->visible || object->ChildCount() != _templateChildren || IsNear(made.slot)) return true;
            _hashSet.erase(made.holder);
            engine->Destroy(object);
            return false;
        });
    }

    const platform::GameObject* FindTemplate(const std::string& name) {
        if (name.empty()) return nullptr;
        try {
            return platform::BindTemplate(*gameObject(), name);
        } catch (const std::exception& e) {
            platform::Log(std::string("list: ") + e.what());
            return nullptr;
        }
    }

    void Unsubscribe() {
        if (_subscribed && !_scrollLife.expired()) scroll->OnValueChanged.Remove(_subscription);
        _subscribed = false;
    }

    void StartOwnRoutine(platform::Routine routine) {
        platform::Engine* engine = gameObject()->engine();
        if (engine) engine->StartRoutine(std::move(routine), gameObject());
    }

    // Steps the tracked position until value is inside its step, or until a step has carried
    // it past value (the next one would only bounce back), or it cannot move.
    void CatchUp(float value) {
        std::size_t limit = 2 * (_cells.PassingCount() + 5) + 2;
        for (std::size_t i = 0; i < limit; ++i) {
            if (threshold < value && value < threshold + updateFrequency) break;
            float before = threshold;
            IsUpdateRequired(value);
            if (threshold == before || (before < value) != (threshold < value)) break;
        }
    }

    // The placeholders of the window that overlap the visible extent get panels; those that
    // had one at the last update and are no longer among them hand it back. The hand-backs come
    // first, so that a jump lends the panels it frees instead of making new ones.
    void RenderWindow() {
        const int count = static_cast<int>(_cells.PassingCount());
        const int half = countRender / 2;
        const int center = TruncateToInt((1.0f - threshold) * static_cast<float>(count));
        const int begin = std::max(center - half, 0);
        const int end = std::min(center + half, count);
        _near = NearCells();
        std::unordered_set<Holder*> shown;
        for (int i = begin; i < end; ++i) {
            const std::uint32_t slot = _cells.Passing(static_cast<std::size_t>(i));
            if (!IsNear(slot)) continue;  // far from the visible extent: cannot overlap it
            Holder* holder = MakeHolder(slot);
            if (holder && bounds.Include(holder->bounds())) shown.insert(holder);
        }
        for (Holder* holder : shown) _hashSet.erase(holder);
        for (Holder* holder : _hashSet) {
            platform::Log("hide " + NameOf(holder->data));
            holder->OnHide();
        }
        for (int i = begin; i < end; ++i) {
            Holder* holder = HolderOf(_cells.Passing(static_cast<std::size_t>(i)));
            if (holder && shown.count(holder) && !holder->IsVisible()) holder->OnView();
        }
        _hashSet = std::move(shown);
        Trim();
    }

    static int TruncateToInt(float v) {
        if (!std::isfinite(v) || v >= 2147483648.0f || v < -2147483648.0f) return std::numeric_limits<int>::min();
        return static_cast<int>(v);
    }

    static std::string NameOf(const std::shared_ptr<K>& item) {
        if constexpr (requires { item->LevelName; }) return item ? item->LevelName : std::string();
        else return std::string();
    }

    void ScheduleRefresh() {
        if (_refreshPending) return;
        _refreshPending = true;
        StartOwnRoutine(LayoutRefresh());
    }

    platform::Routine FirstRefresh() {
        co_await platform::WaitForEndOfFrame{};
        isAwaitUpdate = true;
        UpdateView({0, 1});
    }

    // After the frame's layout pass has placed what a filter change moved.
    platform::Routine LayoutRefresh() {
        co_await platform::WaitForEndOfFrame{};
        _refreshPending = false;
        RefreshView();
    }

    platform::Routine Snap(std::shared_ptr<K> data) {
        co_await platform::WaitForSeconds{0.1};
        if (!scroll || !scroll->content) co_return;
        auto* grid = scroll->content->template GetComponent<platform::GridArrangement>();
        float cellWidth = grid ? grid->cellSize.x : 0;
        int columns = cellWidth > 0 ? static_cast<int>(std::floor(platform::RectSize(*gameObject()).x / cellWidth)) : 1;
        if (columns < 1) columns = 1;
        int a = 1;
        int rows = 0;
        bool found = false;
        for (std::uint32_t slot = 0; slot < _cells.ItemCount(); ++slot) {
            if (ItemAt(slot) == data) {
                found = true;
                break;
            }
            if (a > columns) {
                a = 2;
                ++rows;
            } else {
                ++a;
            }
        }
        if (!found) co_return;
        float childCount = static_cast<float>(ContentChildCount());
        float position = rows == 0 ? 1.0f
                                   : 1.0f - static_cast<float>(rows) / (childCount / static_cast<float>(columns));
        scroll->SetVerticalNormalizedPosition(position);
        Recalculate();
        co_await platform::WaitForSeconds{0.1};
        // Every active placeholder by index (the cells are the active items in order); only those
        // near the visible extent can overlap it.
        _near = NearCells();
        for (int cell = _near.first; cell < _near.second; ++cell) {
            Holder* holder = MakeHolder(_cells.ItemOfCell(static_cast<std::size_t>(cell)));
            if (!holder || !holder->gameObject()->activeInHierarchy()) continue;
            if (bounds.Include(holder->bounds()) && !holder->IsVisible()) holder->OnView();
        }
        Trim();
    }

    std::weak_ptr<void> _scrollLife;
    platform::EventToken _subscription = 0;
    bool _subscribed = false;
    bool _refreshPending = false;

    ListItems<K> _items;                  // every item, in order (views)
    ListCells _cells;                     // their cells in the content's grid, those passing (targetViews)
    MadeHolders<Holder> _live;            // the items whose placeholders have objects, in order
    std::pair<int, int> _near{0, 0};      // cells near the visible extent at the last update
    platform::GridArrangement* _grid = nullptr;  // the content's grid, whose cells come from here
    bool _templateHasHolder = false;
    std::size_t _templateChildren = 0;
    bool _askedFor = false;  // placeholders were made on request since the last trim
};

}  // namespace game

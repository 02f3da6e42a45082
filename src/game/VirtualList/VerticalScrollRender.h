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
// Which placeholders are looked at: a window of countRender placeholders around the tracked
// scroll position, taken over the placeholders that pass the filters (the ones the content's
// arrangement places), so that under a filter too the window covers what is on screen. The
// tracked position (threshold) moves in steps of about one item (the rate limiter); an update
// lets it catch up with the scroll position in one go, so that after a jump (a snap, a fling)
// the placeholders in view get their panels at once.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <functional>
#include <limits>
#include <memory>
#include <string>
#include <unordered_set>
#include <vector>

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

class LevelsScreenController;

template <class T, class K>
class VerticalScrollRender : public platform::Component {
public:
    using Holder = PlaceHolder<T, K>;
    using Filter = std::function<bool(const std::shared_ptr<K>&)>;

    // ---- layout settings ----
    platform::ScrollView* scroll = nullptr;  // null: the scroll view of this object
    float threshold = 1;
    float updateFrequency = 0;
    std::int32_t countRender = 25;
    VerticalBounds bounds;
    // Names of the layout templates the placeholders and the panels are copied from.
    std::string placeHolderTemplateName;
    std::string viewTemplateName;
    game::LevelsScreenController* LevelsScreenController = nullptr;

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
    std::vector<Holder*> views;
    std::vector<Holder*> targetViews;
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
        if (!scroll) scroll = gameObject()->template GetComponent<platform::ScrollView>();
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
    void OnDestroyed() override { Unsubscribe(); }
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

    void AddRange(const std::vector<std::shared_ptr<K>>& data) {
        for (auto& d : data) Add(d);
    }

    void Add(std::shared_ptr<K> data) {
        if (!placeHolderTemplate || !scroll || !scroll->content) {
            platform::Log("list " + gameObject()->Path() + ": no placeholder template or content");
            return;
        }
        Holder* holder =
            PlaceHolderExtension::Create<T, K>(*placeHolderTemplate, scroll->content, data, pool, LevelsScreenController);
        if (!holder) return;
        views.push_back(holder);
        // Numbered from 1 in item order, so that each can be told apart ("PlaceHolder12").
        holder->gameObject()->SetName(placeHolderTemplate->name() + std::to_string(views.size()));
        for (auto& filter : Filters) {
            if (!filter(data)) {
                Recalculate();
                return;
            }
        }
        targetViews.push_back(holder);
        Recalculate();
    }

    void Clear() {
        pool = std::make_shared<PoolItem<T>>(gameObject()->engine(), viewTemplate);
        if (platform::Engine* engine = gameObject()->engine())
            for (Holder* holder : views) engine->Destroy(holder->gameObject());
        views.clear();
        targetViews.clear();
        _hashSet.clear();  // the destroyed placeholders must never be reached through it
        Recalculate();
    }

    // Adds a filter (true keeps the item) and applies it to the shown placeholders.
    void AddFilter(Filter action) {
        platform::Log("add filter");
        Filters.push_back(action);
        std::vector<Holder*> removed;
        std::vector<Holder*> kept;
        kept.reserve(targetViews.size());
        for (Holder* holder : targetViews) (action(holder->data) ? kept : removed).push_back(holder);
        targetViews = std::move(kept);
        for (Holder* holder : removed) holder->gameObject()->SetActive(false);
        Recalculate();
        ScheduleRefresh();
    }

    void ClearFilters() {
        Filters.clear();
        targetViews = views;
        for (Holder* holder : views) holder->gameObject()->SetActive(true);
        Recalculate();
        ScheduleRefresh();
    }

    void Recalculate() {
        if (!isAwaitUpdate) {
            _hashSet.clear();
            isAwaitUpdate = true;
            StartOwnRoutine(FirstRefresh());
        }
        updateFrequency = 1.0f / static_cast<float>(targetViews.size() + 5);
    }

    // Rebuilds the panel of every placeholder that holds this very item.
    void RecalculateView(const std::shared_ptr<K>& data) {
        for (Holder* holder : views)
            if (holder->data.get() == data.get()) holder->OnView();
    }

    void SnapTo(std::shared_ptr<K> data) { StartOwnRoutine(Snap(std::move(data))); }

    // Placeholders holding a panel now (tests, benchmarks).
    std::size_t VisibleCount() const {
        std::size_t n = 0;
        for (Holder* holder : views) n += holder->visible ? 1 : 0;
        return n;
    }

private:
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
        std::size_t limit = 2 * (targetViews.size() + 5) + 2;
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
        const int count = static_cast<int>(targetViews.size());
        const int half = countRender / 2;
        const int center = TruncateToInt((1.0f - threshold) * static_cast<float>(count));
        const int begin = std::max(center - half, 0);
        const int end = std::min(center + half, count);
        std::unordered_set<Holder*> shown;
        for (int i = begin; i < end; ++i) {
            Holder* holder = targetViews[static_cast<std::size_t>(i)];
            if (bounds.Include(holder->bounds())) shown.insert(holder);
        }
        for (Holder* holder : shown) _hashSet.erase(holder);
        for (Holder* holder : _hashSet) {
            platform::Log("hide " + NameOf(holder->data));
            holder->OnHide();
        }
        for (int i = begin; i < end; ++i) {
            Holder* holder = targetViews[static_cast<std::size_t>(i)];
            if (shown.count(holder) && !holder->IsVisible()) holder->OnView();
        }
        _hashSet = std::move(shown);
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
        for (Holder* holder : views) {
            if (holder->data == data) {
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
        float childCount = static_cast<float>(scroll->content->ChildCount());
        float position = rows == 0 ? 1.0f
                                   : 1.0f - static_cast<float>(rows) / (childCount / static_cast<float>(columns));
        scroll->SetVerticalNormalizedPosition(position);
        Recalculate();
        co_await platform::WaitForSeconds{0.1};
        for (std::size_t i = 0; i < views.size(); ++i) {
            Holder* holder = views[i];
            if (!holder->gameObject()->activeInHierarchy()) continue;
            if (bounds.Include(holder->bounds()) && !holder->IsVisible()) holder->OnView();
        }
    }

    std::weak_ptr<void> _scrollLife;
    platform::EventToken _subscription = 0;
    bool _subscribed = false;
    bool _refreshPending = false;
};

}  // namespace game

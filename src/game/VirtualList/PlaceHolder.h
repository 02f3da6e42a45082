#pragma once
#include <memory>

#include "game/VirtualList/PoolItem.h"
#include "game/VirtualList/VerticalBounds.h"
#include "platform/core/Fields.h"
#include "platform/core/Object.h"

namespace game {

// One item's light stand-in in the list's content: a layout cell with two markers and no
// widgets, which holds a panel from the pool only while it is in view. T is the panel type
// (a RenderViewItem of K), K the item type. The list makes a placeholder's object only while
// the list needs it (near the view, holding a panel, or asked for by name): see
// VerticalScrollRender.h.
template <class T, class K>
class PlaceHolder : public platform::Component {
public:
    using Controller = typename T::Controller;

    game::VerticalBounds VerticalBounds;
    Controller* LevelsScreenController = nullptr;
    std::shared_ptr<PoolItem<T>> pool;
    T* pooled = nullptr;  // meaningful only while visible
    bool visible = false;
    bool visibleFlag = false;
    std::shared_ptr<K> data;

    const game::VerticalBounds& bounds() const { return VerticalBounds; }
    bool IsVisible() const { return visible; }

    virtual void OnHide() {
        visible = false;
        if (pool) pool->Retrieve(pooled);
    }

    // Takes a panel (handing back the one it holds first), puts it in this cell and builds it.
    virtual void OnView() {
        if (visible && pool) pool->Retrieve(pooled);
        visible = true;
        pooled = pool ? pool->Get() : nullptr;
        if (!pooled) return;
        pooled->gameObject()->SetParent(gameObject());
        pooled->LevelController = LevelsScreenController;
        pooled->Build(data);
    }

    static constexpr auto Fields() {
        using namespace platform::field;
        return platform::FieldList(Layout("upPoint", &PlaceHolder::VerticalBounds, &game::VerticalBounds::upPoint),
                                   Layout("downPoint", &PlaceHolder::VerticalBounds, &game::VerticalBounds::downPoint));
    }
    void RemapReferences(const platform::CloneMap& map) override { platform::RemapFields(*this, map); }
};

}  // namespace game

#pragma once
#include <memory>

#include "platform/core/Object.h"
#include "platform/ui/LifeToken.h"

namespace game {

// Base of every panel type of the virtualised list; K is the item type and C the type of the
// screen controller that fills the panels (the list only hands a pointer to it down, so it
// knows nothing of the screen). A panel is lent by the list's pool to one placeholder at a
// time, which sets LevelController and calls Build.
template <class K, class C>
class RenderViewItem : public platform::Component {
public:
    using Item = K;
    using Controller = C;

    C* LevelController = nullptr;

    // Fills the panel for one item. Called every time the panel is shown for an item, so it
    // must set everything that differs between items.
    virtual void Build(std::shared_ptr<K> data) = 0;

    // Expires when this panel goes (the pool checks it before lending a panel again).
    std::weak_ptr<void> Watch() const { return _life.Watch(); }

private:
    platform::LifeToken _life;
};

}  // namespace game

#pragma once
#include <cstddef>
#include <deque>
#include <memory>
#include <utility>

#include "platform/core/Engine.h"
#include "platform/core/Object.h"

namespace game {

// The panel pool of a virtualised list. Idle panels are lent again oldest first; a panel
// handed back keeps its place and its look until it is lent again. The panels are world
// objects (children of the placeholders they were last lent to, or roots while never lent):
// they end with their screen, and a panel destroyed with its placeholder is skipped.
template <class T>
class PoolItem {
public:
    // New panels are made on engine, the engine of the list that owns the pool.
    PoolItem(platform::Engine* engine, const platform::GameObject* templateObject)
        : _engine(engine), _template(templateObject) {}

    // The oldest idle panel, or a new one copied from the template (at the origin, with no
    // parent). Null only when there is no template or it carries no T.
    T* Get() {
        while (!free.empty()) {
            auto [panel, life] = free.front();
            free.pop_front();
            if (!life.expired()) return panel;
        }
        if (!_template || !_engine) return nullptr;
        platform::GameObject* object = _engine->Instantiate(*_template);
        T* panel = object->GetComponent<T>();
        if (!panel) panel = object->template GetComponentInChildren<T>(true);
        if (panel) ++_created;
        return panel;
    }

    // Hands a panel back; it is neither hidden nor moved.
    void Retrieve(T* pollItem) {
        if (pollItem) free.emplace_back(pollItem, pollItem->Watch());
    }

    const platform::GameObject* Template() const { return _template; }
    // Panels this pool has made so far.
    std::size_t CreatedCount() const { return _created; }

    std::deque<std::pair<T*, std::weak_ptr<void>>> free;

private:
    platform::Engine* _engine;
    const platform::GameObject* _template;
    std::size_t _created = 0;
};

}  // namespace game

#pragma once
#include <memory>

#include "game/VirtualList/PlaceHolder.h"
#include "platform/core/Engine.h"

namespace game {

class PlaceHolderExtension {
public:
    PlaceHolderExtension() = delete;

    // A placeholder copied from holderTemplate as the last child of content (the content's
    // arrangement places it), holding data. Null when the template carries no placeholder.
    template <class T, class K>
    static PlaceHolder<T, K>* Create(const platform::GameObject& holderTemplate, platform::GameObject* content,
                                     std::shared_ptr<K> data, std::shared_ptr<PoolItem<T>> pool,
                                     typename T::Controller* levelsScreenController) {
        platform::Engine* engine = content ? content->engine() : nullptr;
        if (!engine) return nullptr;
        platform::GameObject* object = engine->Instantiate(holderTemplate, content);
        auto* holder = object->GetComponent<PlaceHolder<T, K>>();
        if (!holder) {
            engine->Destroy(object);
            return nullptr;
        }
        holder->data = std::move(data);
        holder->pool = std::move(pool);
        holder->LevelsScreenController = levelsScreenController;
        return holder;
    }
};

}  // namespace game

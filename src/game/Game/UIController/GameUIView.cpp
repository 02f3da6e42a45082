#include "game/Game/UIController/GameUIView.h"

#include "game/Side/Hints/HintsPanelView.h"
#include "game/UI/ViewBinding.h"
#include "platform/ui/Button.h"

namespace game {

void GameUIView::OnCreated() {
    const platform::GameObject& root = *gameObject();
    if (!Exit) Exit = BindByName<platform::Button>(root, "Exit");
    if (!UIView) {
        // The hint area is the child "UIView", or this very object when it carries both views.
        UIView = root.GetComponent<HintsPanelView>();
        if (!UIView) UIView = BindByName<HintsPanelView>(root, "UIView");
    }
}

void GameUIView::RemapReferences(const platform::CloneMap& map) {
    platform::Remap(Exit, map);
    platform::Remap(UIView, map);
}

}  // namespace game

#include "game/Game/UIController/GameUIView.h"

#include "game/Side/Hints/HintsPanelView.h"
#include "platform/ui/Button.h"
#include "platform/ui/ComponentRegistry.h"

namespace game {

void GameUIView::OnCreated() {
    const platform::GameObject& root = *gameObject();
    platform::BindFields(*this);
    if (!UIView) {
        // The hint area is the child "UIView", or this very object when it carries both views.
        UIView = root.GetComponent<HintsPanelView>();
    }
}

void GameUIView::RemapReferences(const platform::CloneMap& map) {
    platform::RemapFields(*this, map);
}

void GameUIView::Register() { platform::ComponentRegistry::Register<GameUIView>("GameUIView"); }

}  // namespace game

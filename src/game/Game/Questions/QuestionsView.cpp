#include "game/Game/Questions/QuestionsView.h"

#include "game/Game/Questions/TextTruncExt.h"
#include "game/UI/ViewBinding.h"
#include "platform/ui/Button.h"
#include "platform/ui/ComponentRegistry.h"
#include "platform/ui/LayoutRoot.h"
#include "platform/ui/TextLabel.h"

namespace game {

void QuestionsView::OnCreated() {
    const platform::GameObject& root = *gameObject();
    platform::BindFields(*this);
    // The whole-clue screen is an overlay: a layout may keep it below the panel or anywhere on
    // the screen.
    const platform::GameObject* screen = &root;
    while (screen->parent()) screen = screen->parent();
    if (!ZoomScreen) ZoomScreen = BindByName<platform::GameObject>(*screen, "ZoomScreen");
    if (!ZoomText && ZoomScreen) ZoomText = BindByName<platform::TextLabel>(*ZoomScreen, "ZoomText");
    if (!ClueListScreen) ClueListScreen = BindByName<platform::GameObject>(*screen, "ClueListScreen", false);
    if (!ClueListContent && ClueListScreen)
        ClueListContent = BindByName<platform::GameObject>(*ClueListScreen, "ClueListContent", false);
    for (const platform::GameObject* p = &root; p; p = p->parent())
        if (auto* layout = p->GetComponent<platform::LayoutRoot>()) {
            if (!ClueRowTemplate) ClueRowTemplate = layout->Template("ClueRow");
            if (!ClueHeaderTemplate) ClueHeaderTemplate = layout->Template("ClueHeader");
        }
}

void QuestionsView::RemapReferences(const platform::CloneMap& map) {
    platform::RemapFields(*this, map);
}

void QuestionsView::Register() { platform::ComponentRegistry::Register<QuestionsView>("QuestionsView"); }

}  // namespace game

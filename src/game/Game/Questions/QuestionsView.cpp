#include "game/Game/Questions/QuestionsView.h"

#include "game/UI/ViewBinding.h"
#include "game/Game/Questions/TextTruncExt.h"
#include "platform/ui/LayoutRoot.h"
#include "platform/ui/Button.h"
#include "platform/ui/TextLabel.h"

namespace game {

void QuestionsView::OnCreated() {
    const platform::GameObject& root = *gameObject();
    if (!QuestionText) QuestionText = BindByName<TextTruncExt>(root, "QuestionText");
    if (!RightSwitch) RightSwitch = BindByName<platform::Button>(root, "RightSwitch");
    if (!LeftSwitch) LeftSwitch = BindByName<platform::Button>(root, "LeftSwitch");
    if (!Zoom) Zoom = BindByName<platform::Button>(root, "Zoom");
    // The whole-clue screen is an overlay: a layout may keep it below the panel or anywhere on
    // the screen.
    const platform::GameObject* screen = &root;
    while (screen->parent()) screen = screen->parent();
    if (!ZoomScreen) ZoomScreen = BindByName<platform::GameObject>(root, "ZoomScreen", false);
    if (!ZoomScreen) ZoomScreen = BindByName<platform::GameObject>(*screen, "ZoomScreen");
    if (!ZoomText && ZoomScreen) ZoomText = BindByName<platform::TextLabel>(*ZoomScreen, "ZoomText");
    if (!ClueLine) ClueLine = BindByName<platform::TextLabel>(root, "ClueLine", false);
    if (!List) List = BindByName<platform::Button>(root, "List", false);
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
    platform::Remap(QuestionText, map);
    platform::Remap(RightSwitch, map);
    platform::Remap(LeftSwitch, map);
    platform::Remap(Zoom, map);
    platform::Remap(ZoomScreen, map);
    platform::Remap(ZoomText, map);
    platform::Remap(ClueLine, map);
    platform::Remap(List, map);
    platform::Remap(ClueListScreen, map);
    platform::Remap(ClueListContent, map);
}

}  // namespace game

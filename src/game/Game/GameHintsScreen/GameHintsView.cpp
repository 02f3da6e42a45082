#include "game/Game/GameHintsScreen/GameHintsView.h"

#include "game/UI/ViewBinding.h"
#include "platform/ui/Button.h"

namespace game {

void GameHintsView::OnCreated() {
    const platform::GameObject& root = *gameObject();
    if (!OpenLetter) OpenLetter = BindByName<platform::Button>(root, "OpenLetter");
    if (!OpenWord) OpenWord = BindByName<platform::Button>(root, "OpenWord");
}

void GameHintsView::RemapReferences(const platform::CloneMap& map) {
    platform::Remap(OpenLetter, map);
    platform::Remap(OpenWord, map);
}

}  // namespace game

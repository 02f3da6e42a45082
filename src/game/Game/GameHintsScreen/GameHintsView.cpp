#include "game/Game/GameHintsScreen/GameHintsView.h"

#include "platform/ui/Button.h"
#include "platform/ui/ComponentRegistry.h"

namespace game {

void GameHintsView::OnCreated() {
    platform::BindFields(*this);
}

void GameHintsView::RemapReferences(const platform::CloneMap& map) {
    platform::RemapFields(*this, map);
}

void GameHintsView::Register() { platform::ComponentRegistry::Register<GameHintsView>("GameHintsView"); }

}  // namespace game

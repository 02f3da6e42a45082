#include "game/Game/GameEndStatistic/GameEndStatisticView.h"

#include "platform/ui/Button.h"
#include "platform/ui/ComponentRegistry.h"
#include "platform/ui/TextLabel.h"

namespace game {

void GameEndStatisticView::OnCreated() {
    platform::BindFields(*this);
    // The repeated-solve screen has no advert button.
}

void GameEndStatisticView::RemapReferences(const platform::CloneMap& map) {
    platform::RemapFields(*this, map);
}

void GameEndStatisticView::Register() { platform::ComponentRegistry::Register<GameEndStatisticView>("GameEndStatisticView"); }

}  // namespace game

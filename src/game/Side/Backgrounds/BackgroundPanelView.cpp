#include "game/Side/Backgrounds/BackgroundPanelView.h"

#include "game/Data/StaticData/BackgroundData.h"
#include "platform/ui/Button.h"
#include "platform/ui/ComponentRegistry.h"
#include "platform/ui/Image.h"

namespace game {

void BackgroundPanelView::OnCreated() {
    platform::BindFields(*this);
}

void BackgroundPanelView::RemapReferences(const platform::CloneMap& map) {
    platform::RemapFields(*this, map);
}

void BackgroundPanelView::Register() { platform::ComponentRegistry::Register<BackgroundPanelView>("BackgroundPanelView"); }

}  // namespace game

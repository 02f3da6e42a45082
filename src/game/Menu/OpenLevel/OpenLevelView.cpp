#include "game/Menu/OpenLevel/OpenLevelView.h"

#include "game/UI/ViewBinding.h"
#include "platform/ui/Button.h"

namespace game {

void OpenLevelView::OnCreated() {
    if (!OpenNow) OpenNow = BindByName<platform::Button>(*gameObject(), "OpenNow");
}

void OpenLevelView::RemapReferences(const platform::CloneMap& map) { platform::Remap(OpenNow, map); }

}  // namespace game

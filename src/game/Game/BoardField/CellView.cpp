#include "game/Game/BoardField/CellView.h"

#include "game/UI/ViewBinding.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/TextLabel.h"

namespace game {

void CellView::OnCreated() { BindWidgets(); }

void CellView::BindWidgets() {
    const platform::GameObject& root = *gameObject();
    if (!Background) Background = BindByName<platform::Image>(root, "Background");
    if (!Number) Number = BindByName<platform::TextLabel>(root, "Number");
    if (!Letter) Letter = BindByName<platform::TextLabel>(root, "Letter");
    if (!SelectButton) SelectButton = BindByName<platform::Button>(root, "SelectButton");
}

void CellView::RemapReferences(const platform::CloneMap& map) {
    platform::Remap(Background, map);
    platform::Remap(Number, map);
    platform::Remap(Letter, map);
    platform::Remap(SelectButton, map);
}

}  // namespace game

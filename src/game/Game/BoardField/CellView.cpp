#include "game/Game/BoardField/CellView.h"

#include "platform/ui/Button.h"
#include "platform/ui/ComponentRegistry.h"
#include "platform/ui/Image.h"
#include "platform/ui/TextLabel.h"

namespace game {

void CellView::OnCreated() { BindWidgets(); }

void CellView::BindWidgets() { platform::BindFields(*this); }

void CellView::RemapReferences(const platform::CloneMap& map) {
    platform::RemapFields(*this, map);
}

void CellView::Register() { platform::ComponentRegistry::Register<CellView>("CellView"); }

}  // namespace game

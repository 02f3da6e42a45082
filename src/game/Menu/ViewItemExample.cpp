#include "game/Menu/ViewItemExample.h"

#include "game/Menu/LevelsScreenController.h"
#include "platform/ui/Button.h"
#include "platform/ui/ComponentRegistry.h"
#include "platform/ui/Image.h"
#include "platform/ui/TextLabel.h"

namespace game {

void ViewItemExample::OnCreated() {
    platform::BindFields(*this);
}

void ViewItemExample::RemapReferences(const platform::CloneMap& map) {
    platform::RemapFields(*this, map);
}

void ViewItemExample::Build(std::shared_ptr<LevelData> data) {
    if (LevelController) LevelController->FillPanel(this, data);
}

void ViewItemExample::ShowPreview(const std::shared_ptr<platform::Sprite>& sprite) {
    if (!imagePreview) return;
    imagePreview->sprite = sprite;
    imagePreview->enabled = sprite != nullptr;
    if (Placeholder) Placeholder->SetActive(sprite == nullptr);
}

void ViewItemExample::Register() { platform::ComponentRegistry::Register<ViewItemExample>("ViewItemExample"); }

}  // namespace game

#include "game/Menu/ViewItemExample.h"

#include "game/UI/ViewBinding.h"
#include "game/Menu/LevelsScreenController.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/TextLabel.h"

namespace game {

void ViewItemExample::OnCreated() {
    const platform::GameObject& root = *gameObject();
    if (!Name) Name = BindByName<platform::TextLabel>(root, "Name");
    if (!ComplitedPercent) ComplitedPercent = BindByName<platform::TextLabel>(root, "ComplitedPercent");
    if (!Start) Start = BindByName<platform::Button>(root, "Start");
    if (!Preview) Preview = BindByName<platform::GameObject>(root, "Preview", false);
    if (!LockedPanel) LockedPanel = BindByName<platform::Button>(root, "LockedPanel", false);
    if (!CompleteImage) CompleteImage = BindByName<platform::GameObject>(root, "CompleteImage", false);
    if (!imagePreview) imagePreview = BindByName<platform::Image>(root, "imagePreview");
    if (!Placeholder) Placeholder = BindByName<platform::GameObject>(root, "Placeholder", false);
}

void ViewItemExample::RemapReferences(const platform::CloneMap& map) {
    platform::Remap(Name, map);
    platform::Remap(ComplitedPercent, map);
    platform::Remap(Start, map);
    platform::Remap(Preview, map);
    platform::Remap(LockedPanel, map);
    platform::Remap(CompleteImage, map);
    platform::Remap(imagePreview, map);
    for (auto*& o : CellObjects) platform::Remap(o, map);
    platform::Remap(Placeholder, map);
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

}  // namespace game

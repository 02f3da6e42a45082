#include "game/UI/CategoryButton.h"

#include "game/UI/ViewBinding.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/TextLabel.h"

namespace game {

void CategoryButton::OnCreated() {
    const platform::GameObject& root = *gameObject();
    if (!Name) Name = BindByName<platform::TextLabel>(root, "Name");
    if (!Progress) Progress = BindByName<platform::TextLabel>(root, "Progress");
    if (!LockImage) LockImage = BindByName<platform::Image>(root, "LockImage", false);
    if (!Button) Button = root.GetComponent<platform::Button>();
    if (!Button) platform::Log("view " + root.Path() + ": no button on the category button");
}

void CategoryButton::RemapReferences(const platform::CloneMap& map) {
    platform::Remap(Name, map);
    platform::Remap(Progress, map);
    platform::Remap(LockImage, map);
    platform::Remap(Button, map);
}

}  // namespace game

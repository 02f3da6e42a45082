#include "game/UI/CategoryButton.h"

#include "platform/ui/Button.h"
#include "platform/ui/ComponentRegistry.h"
#include "platform/ui/Image.h"
#include "platform/ui/TextLabel.h"

namespace game {

void CategoryButton::OnCreated() {
    const platform::GameObject& root = *gameObject();
    platform::BindFields(*this);
    if (!Button) Button = root.GetComponent<platform::Button>();
    if (!Button) platform::Log("view " + root.Path() + ": no button on the category button");
}

void CategoryButton::RemapReferences(const platform::CloneMap& map) {
    platform::RemapFields(*this, map);
}

void CategoryButton::Register() { platform::ComponentRegistry::Register<CategoryButton>("CategoryButton"); }

}  // namespace game

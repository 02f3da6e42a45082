#pragma once
#include "platform/core/Object.h"

namespace platform {
class Button;
class Image;
class TextLabel;
}  // namespace platform

namespace game {

// A collection or theme button: its caption, its progress ("3/40") and the padlock shown while
// the collection is locked (the layout delivers it visible). Button is the button widget of
// the same object. Fields bind by object name below the button when it is created.
class CategoryButton : public platform::ComponentT<CategoryButton> {
public:
    platform::TextLabel* Name = nullptr;
    platform::TextLabel* Progress = nullptr;
    platform::Image* LockImage = nullptr;
    platform::Button* Button = nullptr;

    void OnCreated() override;
    void RemapReferences(const platform::CloneMap& map) override;
};

}  // namespace game

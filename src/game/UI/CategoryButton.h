#pragma once
#include "platform/core/Fields.h"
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

    static constexpr auto Fields() {
        using namespace platform::field;
        return platform::FieldList(Named("Name", &CategoryButton::Name),
                                   Named("Progress", &CategoryButton::Progress),
                                   Named("LockImage", &CategoryButton::LockImage, platform::kOptional),
                                   Ref(&CategoryButton::Button));
    }
    static void Register();

    void OnCreated() override;
    void RemapReferences(const platform::CloneMap& map) override;
};

}  // namespace game

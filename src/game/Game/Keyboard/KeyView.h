#pragma once
#include "platform/core/Fields.h"
#include "platform/core/Object.h"

namespace platform {
class TextLabel;
class Button;
}  // namespace platform

namespace game {

// One key of the on-screen keyboard: the key is the Button on the same object, "Letter" the
// label whose text is the letter it types. Binds by name when created.
class KeyView : public platform::ComponentT<KeyView> {
public:
    platform::TextLabel* Letter = nullptr;

    static constexpr auto Fields() {
        using namespace platform::field;
        return platform::FieldList(Named("Letter", &KeyView::Letter));
    }
    static void Register();

    platform::Button* KeyButton() const;

    void OnCreated() override;
    void RemapReferences(const platform::CloneMap& map) override;
};

}  // namespace game

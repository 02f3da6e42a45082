#pragma once
#include <vector>

#include "platform/core/Fields.h"
#include "platform/core/Object.h"

namespace platform {
class Button;
}

namespace game {

class KeyView;

// The on-screen keyboard: every KeyView below it in layout order ("Keys") and the erase
// button ("ClearButton"). Binds when created.
class KeyboardView : public platform::ComponentT<KeyboardView> {
public:
    std::vector<KeyView*> Keys;
    platform::Button* ClearButton = nullptr;

    static constexpr auto Fields() {
        using namespace platform::field;
        return platform::FieldList(Named("ClearButton", &KeyboardView::ClearButton),
                                   Ref(&KeyboardView::Keys));
    }
    static void Register();

    void OnCreated() override;
    void RemapReferences(const platform::CloneMap& map) override;
};

}  // namespace game

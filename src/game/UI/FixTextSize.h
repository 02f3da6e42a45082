#pragma once
#include "platform/core/Fields.h"
#include "platform/core/Object.h"

namespace game {

// Scales a label with the object two levels above it: at creation m = _sizeMultiplier *
// (grandparent's width) / 35, and the object's width and height are multiplied by m. A text
// label on the object gets its font size multiplied by m too, so the text grows with its
// rectangle.
class FixTextSize : public platform::ComponentT<FixTextSize> {
public:
    static constexpr float ReferenceWidth = 35.0f;

    float _sizeMultiplier = 1.0f;

    static constexpr auto Fields() {
        using namespace platform::field;
        return platform::FieldList(Layout("_sizeMultiplier", &FixTextSize::_sizeMultiplier));
    }
    static void Register();

    void OnCreated() override;
};

}  // namespace game

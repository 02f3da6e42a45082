#pragma once
#include "platform/core/Fields.h"
#include "platform/core/Object.h"

namespace platform {
class LayoutElement;
}

namespace game {

// Widens a keyboard row on wide screens: at creation the row's preferred width is multiplied
// by (screen width / screen height) / _defaultRatio. The row never grows wider than its
// parent, so a wide window cannot push keys off the canvas.
class KeyboradLineFix : public platform::ComponentT<KeyboradLineFix> {
public:
    // The row's layout element; the one on the same object when not set.
    platform::LayoutElement* _layoutElement = nullptr;
    float _defaultRatio = 0.45f;

    static constexpr auto Fields() {
        using namespace platform::field;
        return platform::FieldList(Layout("_layoutElement", &KeyboradLineFix::_layoutElement),
                                   Layout("_defaultRatio", &KeyboradLineFix::_defaultRatio));
    }
    static void Register();

    void OnCreated() override;
    void RemapReferences(const platform::CloneMap& map) override;
};

}  // namespace game

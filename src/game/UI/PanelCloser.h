#pragma once
#include "platform/core/Fields.h"
#include "platform/core/Object.h"

namespace game {

// Layout wiring for a panel's "Close" button: on click it hides the object `up` levels above
// the button (1: its parent). Counting levels instead of naming the panel keeps it working
// when a screen renames the fragment it includes.
class PanelCloser : public platform::ComponentT<PanelCloser> {
public:
    int up = 1;

    static constexpr auto Fields() {
        using namespace platform::field;
        return platform::FieldList(Layout("up", &PanelCloser::up));
    }
    static void Register();

    void OnCreated() override;
    platform::GameObject* Target() const;
};

}  // namespace game

#pragma once
#include <string>
#include <vector>

#include "platform/core/Fields.h"
#include "platform/core/Object.h"

namespace game {

// Layout wiring for a button that opens a panel of the same screen which its own layout
// fragment cannot reach by path (the top bar opening the settings panel, say): on click it
// shows the first live object named like one of targets, searched in the screen the button
// belongs to (its root), then in every other root. Nothing is shown when none exists.
class PanelOpener : public platform::ComponentT<PanelOpener> {
public:
    std::vector<std::string> targets;

    static constexpr auto Fields() {
        using namespace platform::field;
        return platform::FieldList(Layout("targets", &PanelOpener::targets));
    }
    static void Register();

    void OnCreated() override;
    // The object a click shows now, or null.
    platform::GameObject* FindTarget() const;
    void Open() const;
};

}  // namespace game

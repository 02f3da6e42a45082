#pragma once
#include "platform/core/Fields.h"
#include "platform/core/Object.h"

namespace platform {
class Button;
}

namespace game {

// The open-level dialog of the levels screen; the view's object is the dialog, delivered
// hidden by the layout. OpenNow confirms the purchase; the layout's "Close" button closes it.
class OpenLevelView : public platform::ComponentT<OpenLevelView> {
public:
    platform::Button* OpenNow = nullptr;

    static constexpr auto Fields() {
        using namespace platform::field;
        return platform::FieldList(Named("OpenNow", &OpenLevelView::OpenNow));
    }
    static void Register();

    void OnCreated() override;
    void RemapReferences(const platform::CloneMap& map) override;
};

}  // namespace game

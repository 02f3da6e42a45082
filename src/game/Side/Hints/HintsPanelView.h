#pragma once
#include "platform/core/Fields.h"
#include "platform/ui/FieldComponent.h"

namespace platform {
class Button;
class TextLabel;
}  // namespace platform

namespace game {

// The top bar's hint area (layout fragment "Huds/Parts/TopBar"). Fields bind by object name
// below the view's own object when it is created: "Menu", "Hints", "HintCounter" (Menu and
// Hints may be absent, the counter may not). The actions of Menu and Hints belong to the screen
// layout; no controller sets them.
class HintsPanelView : public platform::FieldComponentT<HintsPanelView> {
public:
    platform::Button* Menu = nullptr;
    platform::Button* Hints = nullptr;
    platform::TextLabel* HintCounter = nullptr;

    static constexpr auto Fields() {
        using namespace platform::field;
        return platform::FieldList(Named("Menu", &HintsPanelView::Menu, platform::kOptional),
                                   Named("Hints", &HintsPanelView::Hints, platform::kOptional),
                                   Named("HintCounter", &HintsPanelView::HintCounter));
    }
    static void Register();
};

}  // namespace game

// Compiled in HintsPanelView.cpp, where the field types are complete.
extern template class platform::FieldComponentT<game::HintsPanelView>;

#pragma once
#include "platform/core/Fields.h"
#include "platform/ui/FieldComponent.h"

namespace platform {
class Button;
class TextLabel;
}  // namespace platform

namespace game {

// The hints screen (layout fragment "Huds/Parts/HintsScreen"): the view's own object is the
// screen that is shown and hidden. Fields bind by object name when it is created:
// "AddHints" (watch a rewarded advert), "HintsField" (the stock). Its "Close" button is wired
// by the layout.
class HintsView : public platform::FieldComponentT<HintsView> {
public:
    platform::Button* AddHints = nullptr;
    platform::TextLabel* HintsField = nullptr;

    static constexpr auto Fields() {
        using namespace platform::field;
        return platform::FieldList(Named("AddHints", &HintsView::AddHints),
                                   Named("HintsField", &HintsView::HintsField));
    }
    static void Register();
};

}  // namespace game

// Compiled in HintsView.cpp, where the field types are complete.
extern template class platform::FieldComponentT<game::HintsView>;

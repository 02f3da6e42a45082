#pragma once
#include <memory>

#include "platform/core/Fields.h"
#include "platform/core/Object.h"
#include "platform/ui/LifeToken.h"

namespace platform {
class Button;
class TextLabel;
}  // namespace platform

namespace game {

// The hints screen (layout fragment "Huds/Parts/HintsScreen"): the view's own object is the
// screen that is shown and hidden. Fields bind by object name when it is created:
// "AddHints" (watch a rewarded advert), "HintsField" (the stock). Its "Close" button is wired
// by the layout.
class HintsView : public platform::ComponentT<HintsView> {
public:
    platform::Button* AddHints = nullptr;
    platform::TextLabel* HintsField = nullptr;

    static constexpr auto Fields() {
        using namespace platform::field;
        return platform::FieldList(Named("AddHints", &HintsView::AddHints),
                                   Named("HintsField", &HintsView::HintsField));
    }
    static void Register();

    void OnCreated() override;
    void RemapReferences(const platform::CloneMap& map) override;
    std::weak_ptr<void> Watch() const { return _life.Watch(); }

private:
    platform::LifeToken _life;
};

}  // namespace game

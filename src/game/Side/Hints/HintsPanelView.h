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

// The top bar's hint area (layout fragment "Huds/Parts/TopBar"). Fields bind by object name
// below the view's own object when it is created: "Menu", "Hints", "HintCounter".
// The actions of Menu and Hints belong to the screen layout; no controller sets them.
class HintsPanelView : public platform::ComponentT<HintsPanelView> {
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

    void OnCreated() override;
    void RemapReferences(const platform::CloneMap& map) override;
    // Expires when this component goes (controllers outliving their screen check it).
    std::weak_ptr<void> Watch() const { return _life.Watch(); }

private:
    platform::LifeToken _life;
};

}  // namespace game

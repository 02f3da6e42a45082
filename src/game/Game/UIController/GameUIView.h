#pragma once
#include "platform/core/Fields.h"
#include "platform/core/Object.h"

namespace platform {
class Button;
}

namespace game {

class HintsPanelView;

// The game screen's top bar (fragment "Huds/Parts/GameTopBar"): Exit ("Exit") and the hint
// area UIView (the HintsPanelView on the child "UIView").
class GameUIView : public platform::ComponentT<GameUIView> {
public:
    platform::Button* Exit = nullptr;
    HintsPanelView* UIView = nullptr;

    static constexpr auto Fields() {
        using namespace platform::field;
        return platform::FieldList(Named("Exit", &GameUIView::Exit),
                                   Named("UIView", &GameUIView::UIView));
    }
    static void Register();

    void OnCreated() override;
    void RemapReferences(const platform::CloneMap& map) override;
};

}  // namespace game

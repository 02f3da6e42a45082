#pragma once
#include "platform/core/Fields.h"
#include "platform/core/Object.h"

namespace platform {
class Button;
}

namespace game {

// The panel shown in place of the keyboard on a solved level: "Reset" (play again from
// scratch) and "NextCrossword". Binds by name when created.
class CompletedPanelView : public platform::ComponentT<CompletedPanelView> {
public:
    platform::Button* Reset = nullptr;
    platform::Button* NextCrossword = nullptr;

    static constexpr auto Fields() {
        using namespace platform::field;
        return platform::FieldList(Named("Reset", &CompletedPanelView::Reset),
                                   Named("NextCrossword", &CompletedPanelView::NextCrossword));
    }
    static void Register();

    void OnCreated() override;
    void RemapReferences(const platform::CloneMap& map) override;
};

}  // namespace game

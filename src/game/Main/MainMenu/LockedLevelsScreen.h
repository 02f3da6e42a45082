#pragma once
#include "platform/core/Fields.h"
#include "platform/core/Object.h"

namespace platform {
class TextLabel;
}

namespace game {

// The message panel of a locked collection; the view's object is the panel, delivered hidden
// by the layout and closed by the layout's own "Close" button. Text binds by object name.
class LockedLevelsScreen : public platform::ComponentT<LockedLevelsScreen> {
public:
    platform::TextLabel* Text = nullptr;

    static constexpr auto Fields() {
        using namespace platform::field;
        return platform::FieldList(Named("Text", &LockedLevelsScreen::Text));
    }
    static void Register();

    void OnCreated() override;
    void RemapReferences(const platform::CloneMap& map) override;
};

}  // namespace game

#pragma once
#include "platform/core/Fields.h"
#include "platform/core/Object.h"

namespace platform {
class Button;
}

namespace game {

// The two hint buttons of the game screen: "OpenLetter" (1 hint) and "OpenWord" (3 hints).
// Binds by name when created.
class GameHintsView : public platform::ComponentT<GameHintsView> {
public:
    platform::Button* OpenLetter = nullptr;
    platform::Button* OpenWord = nullptr;

    static constexpr auto Fields() {
        using namespace platform::field;
        return platform::FieldList(Named("OpenLetter", &GameHintsView::OpenLetter),
                                   Named("OpenWord", &GameHintsView::OpenWord));
    }
    static void Register();

    void OnCreated() override;
    void RemapReferences(const platform::CloneMap& map) override;
};

}  // namespace game

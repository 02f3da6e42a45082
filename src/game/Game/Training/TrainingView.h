#pragma once
#include <vector>

#include "platform/core/Fields.h"
#include "platform/core/Object.h"

namespace game {

class TrainingPanelView;

// The training overlay of the game screen (fragment "Huds/Parts/Training"), hidden when the
// screen loads. Screens are the TrainingPanelViews of the children of "Screens", in order; the
// hints screen is the last of them and is also bound as hintsScreen ("HintsTraining"). Cell is
// the frame ("Cell") put over one board cell on the first screen.
//
// On creation it resolves the showedObjectNames of every screen to drawing layers of the
// screen it is part of (the root of its tree), adding a layer with the inherited order to an
// object that has none.
class TrainingView : public platform::ComponentT<TrainingView> {
public:
    std::vector<TrainingPanelView*> Screens;
    TrainingPanelView* hintsScreen = nullptr;
    platform::GameObject* Cell = nullptr;

    static constexpr auto Fields() {
        using namespace platform::field;
        return platform::FieldList(Ref(&TrainingView::Screens),
                                   Ref(&TrainingView::hintsScreen),
                                   Named("Cell", &TrainingView::Cell));
    }
    static void Register();

    void OnCreated() override;
    void RemapReferences(const platform::CloneMap& map) override;
    // Binds the fields and resolves the layers against searchRoot (OnCreated uses the root of
    // the tree); callable again by code that builds the screen by hand.
    void Bind(platform::GameObject& searchRoot);
};

}  // namespace game

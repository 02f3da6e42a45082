#pragma once
#include <string>
#include <vector>

#include "platform/core/Fields.h"
#include "platform/core/Object.h"

namespace platform {
class Button;
class DrawLayer;
}  // namespace platform

namespace game {

// One training screen. SkipButton ("SkipButton") and NextButton ("NextButton") bind by name
// and may be absent. showedObjects are the drawing layers of the game screen that this screen
// brings to the front; the layout names them in showedObjectNames (object names looked up in
// the whole screen the overlay belongs to) and TrainingView resolves them when it is created.
class TrainingPanelView : public platform::ComponentT<TrainingPanelView> {
public:
    platform::Button* SkipButton = nullptr;
    platform::Button* NextButton = nullptr;
    std::vector<platform::DrawLayer*> showedObjects;

    // Layout field: names of the objects whose layers this screen brings forward.
    std::vector<std::string> showedObjectNames;

    static constexpr auto Fields() {
        using namespace platform::field;
        return platform::FieldList(Layout("showedObjects", &TrainingPanelView::showedObjectNames),
                                   Named("SkipButton", &TrainingPanelView::SkipButton, platform::kOptional),
                                   Named("NextButton", &TrainingPanelView::NextButton, platform::kOptional),
                                   Ref(&TrainingPanelView::showedObjects));
    }
    static void Register();

    void OnCreated() override;
    void RemapReferences(const platform::CloneMap& map) override;
};

}  // namespace game

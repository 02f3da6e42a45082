#pragma once
#include <memory>

#include "platform/core/Fields.h"
#include "platform/core/Object.h"
#include "platform/ui/ComponentRegistry.h"
#include "platform/ui/Sprite.h"

namespace game {

// The pictures of a board cell, set in the game screen layout.
class CellSelectView : public platform::ComponentT<CellSelectView> {
public:
    std::shared_ptr<platform::Sprite> EnableCell;    // cells of the selected word
    std::shared_ptr<platform::Sprite> DisableCell;   // idle cells
    std::shared_ptr<platform::Sprite> SelectedCell;  // the cursor cell
    std::shared_ptr<platform::Sprite> CompleteCell;  // cells of completed words
    std::shared_ptr<platform::Sprite> ErrorCell;     // a wrong letter in a filled word, while checking is on

    static constexpr auto Fields() {
        using namespace platform::field;
        return platform::FieldList(Layout("EnableCell", &CellSelectView::EnableCell),
                                   Layout("DisableCell", &CellSelectView::DisableCell),
                                   Layout("SelectedCell", &CellSelectView::SelectedCell),
                                   Layout("CompleteCell", &CellSelectView::CompleteCell),
                                   Layout("ErrorCell", &CellSelectView::ErrorCell));
    }
    static void Register() { platform::ComponentRegistry::Register<CellSelectView>("CellSelectView"); }
};

}  // namespace game

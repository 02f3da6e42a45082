#pragma once
#include "platform/core/Fields.h"
#include "platform/core/Object.h"

namespace game {

// The board area of the game screen. "Board" is the area itself (the layout's business),
// "TestBoard" the rectangle that parents every cell and whose size drives the board's layout,
// and "CellTemplate" the layout template ("templates" of the game screen layout) copied once
// per letter cell. Binds by object name (the template by template name) when created.
class BoardFieldView : public platform::ComponentT<BoardFieldView> {
public:
    platform::GameObject* Board = nullptr;
    platform::GameObject* TestBoard = nullptr;
    // A detached template tree carrying a CellView; owned by the screen's layout root.
    platform::GameObject* CellTemplate = nullptr;

    static constexpr auto Fields() {
        using namespace platform::field;
        return platform::FieldList(Named("Board", &BoardFieldView::Board),
                                   Named("TestBoard", &BoardFieldView::TestBoard),
                                   Named("CellTemplate", &BoardFieldView::CellTemplate));
    }
    static void Register();

    void OnCreated() override;
    void RemapReferences(const platform::CloneMap& map) override;
};

}  // namespace game

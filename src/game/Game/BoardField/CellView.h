#pragma once
#include <memory>

#include "platform/core/Fields.h"
#include "platform/core/Object.h"
#include "platform/ui/LifeToken.h"

namespace platform {
class Image;
class TextLabel;
class Button;
}  // namespace platform

namespace game {

class CellWithLetter;

// The view of one board cell: a copy of the board's cell template. Its widgets bind by object
// name below the cell when the copy is created ("Background", "Number", "Letter",
// "SelectButton"); fields already set on the template are remapped into the copy instead.
class CellView : public platform::ComponentT<CellView> {
public:
    platform::Image* Background = nullptr;
    platform::TextLabel* Number = nullptr;
    platform::TextLabel* Letter = nullptr;
    platform::Button* SelectButton = nullptr;
    // The model cell shown; set once, when the board creates the view. The level owns it.
    std::shared_ptr<game::CellWithLetter> CellWithLetter;

    static constexpr auto Fields() {
        using namespace platform::field;
        return platform::FieldList(Named("Background", &CellView::Background),
                                   Named("Number", &CellView::Number),
                                   Named("Letter", &CellView::Letter),
                                   Named("SelectButton", &CellView::SelectButton));
    }
    static void Register();

    void OnCreated() override;
    void RemapReferences(const platform::CloneMap& map) override;
    // Binds the widgets by name now (views made in code call it themselves).
    void BindWidgets();
    // Expires when this view goes (a torn-down screen).
    std::weak_ptr<void> Watch() const { return _life.Watch(); }

private:
    platform::LifeToken _life;
};

}  // namespace game

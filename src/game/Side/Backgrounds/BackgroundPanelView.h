#pragma once
#include <memory>

#include "platform/core/Fields.h"
#include "platform/core/Object.h"

namespace platform {
class Button;
class Image;
}  // namespace platform

namespace game {

class BackgroundData;

// One tile of the background chooser (template "BackgroundPanel" of the fragment
// "Huds/Parts/BackgroundChooser"). Binds its children by name when created.
class BackgroundPanelView : public platform::ComponentT<BackgroundPanelView> {
public:
    platform::Button* LockedButton = nullptr;   // covers a locked tile
    platform::Button* SelectButton = nullptr;   // makes this background current
    platform::Image* Preview = nullptr;
    platform::GameObject* SelectImage = nullptr;  // marker of the current background
    std::shared_ptr<game::BackgroundData> BackgroundData;

    static constexpr auto Fields() {
        using namespace platform::field;
        return platform::FieldList(Named("LockedButton", &BackgroundPanelView::LockedButton),
                                   Named("SelectButton", &BackgroundPanelView::SelectButton),
                                   Named("Preview", &BackgroundPanelView::Preview),
                                   Named("SelectImage", &BackgroundPanelView::SelectImage));
    }
    static void Register();

    void OnCreated() override;
    void RemapReferences(const platform::CloneMap& map) override;
};

}  // namespace game

#pragma once
#include "platform/core/Fields.h"
#include "platform/core/Object.h"

namespace platform {
class Button;
class TextLabel;
}  // namespace platform

namespace game {

class SwitcherModule;
class OpenLevelView;
class ScrollExample;

// The levels area of the levels screen: the list of level panels (PlaceHolderExample), the
// hide-completed switch (LevelsSwitch, whose press the screen handles, and the switch graphic
// LevelsSwitcherModule), the back button and the open-level dialog. Fields bind by object name
// below the view when it is created; LevelsPanel, ThemeButtonEnable, ThemeButtonDisable and
// CollectionTitle (the screen's heading, which shows the collection's caption) are optional.
class LevelsView : public platform::ComponentT<LevelsView> {
public:
    platform::GameObject* LevelsPanel = nullptr;
    platform::Button* LevelsSwitch = nullptr;
    SwitcherModule* LevelsSwitcherModule = nullptr;
    platform::Button* BackButton = nullptr;
    platform::GameObject* ThemeButtonEnable = nullptr;
    platform::GameObject* ThemeButtonDisable = nullptr;
    game::OpenLevelView* OpenLevelView = nullptr;
    ScrollExample* PlaceHolderExample = nullptr;
    platform::TextLabel* CollectionTitle = nullptr;

    static constexpr auto Fields() {
        using namespace platform::field;
        return platform::FieldList(Named("LevelsPanel", &LevelsView::LevelsPanel, platform::kOptional),
                                   Named("LevelsSwitch", &LevelsView::LevelsSwitch),
                                   Named("LevelsSwitcherModule", &LevelsView::LevelsSwitcherModule),
                                   Named("BackButton", &LevelsView::BackButton),
                                   Named("ThemeButtonEnable", &LevelsView::ThemeButtonEnable, platform::kOptional),
                                   Named("ThemeButtonDisable", &LevelsView::ThemeButtonDisable, platform::kOptional),
                                   Named("OpenLevelView", &LevelsView::OpenLevelView),
                                   Named("PlaceHolderExample", &LevelsView::PlaceHolderExample),
                                   Named("CollectionTitle", &LevelsView::CollectionTitle, platform::kOptional));
    }
    static void Register();

    void OnCreated() override;
    void RemapReferences(const platform::CloneMap& map) override;
};

}  // namespace game

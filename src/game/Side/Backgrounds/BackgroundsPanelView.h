#pragma once
#include <memory>

#include "platform/core/Fields.h"
#include "platform/core/Object.h"
#include "platform/ui/LifeToken.h"

namespace game {

// The background chooser (fragment "Huds/Parts/BackgroundChooser"): BackgroundsContainer is
// the parent of the tiles, BackgroundPanelTemplate the tile cloned once per background (a
// template of the layout named "BackgroundPanel"). The fragment's "Close" button hides it.
class BackgroundsPanelView : public platform::ComponentT<BackgroundsPanelView> {
public:
    platform::GameObject* BackgroundsContainer = nullptr;
    const platform::GameObject* BackgroundPanelTemplate = nullptr;

    static constexpr auto Fields() {
        using namespace platform::field;
        return platform::FieldList(Named("BackgroundsContainer", &BackgroundsPanelView::BackgroundsContainer));
    }
    static void Register();

    void OnCreated() override;
    void RemapReferences(const platform::CloneMap& map) override;
    std::weak_ptr<void> Watch() const { return _life.Watch(); }

private:
    platform::LifeToken _life;
};

}  // namespace game

#include "game/Game/GameEndStatistic/GameEndStatisticView.h"

#include "game/UI/ViewBinding.h"
#include "platform/ui/Button.h"
#include "platform/ui/TextLabel.h"

namespace game {

void GameEndStatisticView::OnCreated() {
    const platform::GameObject& root = *gameObject();
    if (!NextLevel) NextLevel = BindByName<platform::Button>(root, "NextLevel");
    if (!ChoiseLevel) ChoiseLevel = BindByName<platform::Button>(root, "ChoiseLevel");
    // The repeated-solve screen has no advert button.
    if (!AddHints) AddHints = BindByName<platform::Button>(root, "AddHints", false);
    if (!TimeText) TimeText = BindByName<platform::TextLabel>(root, "TimeText");
}

void GameEndStatisticView::RemapReferences(const platform::CloneMap& map) {
    platform::Remap(NextLevel, map);
    platform::Remap(ChoiseLevel, map);
    platform::Remap(AddHints, map);
    platform::Remap(TimeText, map);
}

}  // namespace game

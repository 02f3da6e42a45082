#pragma once
#include "platform/core/Fields.h"
#include "platform/core/Object.h"

namespace platform {
class Button;
class TextLabel;
}  // namespace platform

namespace game {

// A statistics screen shown when a level is solved; its own object is the screen that is
// shown. "NextLevel", "ChoiseLevel", "AddHints" (the first-solve screen only; may be absent)
// and "TimeText". Binds by name when created.
class GameEndStatisticView : public platform::ComponentT<GameEndStatisticView> {
public:
    platform::Button* NextLevel = nullptr;
    platform::Button* ChoiseLevel = nullptr;
    platform::Button* AddHints = nullptr;
    platform::TextLabel* TimeText = nullptr;

    static constexpr auto Fields() {
        using namespace platform::field;
        return platform::FieldList(Named("NextLevel", &GameEndStatisticView::NextLevel),
                                   Named("ChoiseLevel", &GameEndStatisticView::ChoiseLevel),
                                   Named("AddHints", &GameEndStatisticView::AddHints, platform::kOptional),
                                   Named("TimeText", &GameEndStatisticView::TimeText));
    }
    static void Register();

    void OnCreated() override;
    void RemapReferences(const platform::CloneMap& map) override;
};

}  // namespace game

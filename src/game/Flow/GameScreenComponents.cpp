#include "game/Flow/GameScreenComponents.h"

#include "game/Game/BoardField/FixCellNumberPosition.h"
#include "game/UI/FixTextSize.h"
#include "game/Game/BoardField/BoardFieldView.h"
#include "game/Game/BoardField/CellView.h"
#include "game/Game/CellSelect/CellSelectView.h"
#include "game/Game/CompletedPanel/CompletedPanelView.h"
#include "game/Game/GameEndStatistic/GameEndStatisticView.h"
#include "game/Game/GameHintsScreen/GameHintsView.h"
#include "game/Game/Keyboard/KeyView.h"
#include "game/Game/Keyboard/KeyboardView.h"
#include "game/Game/Keyboard/PhysicalKeyboard.h"
#include "game/Game/Questions/QuestionsView.h"
#include "game/Game/GameScreen.h"
#include "game/Game/Keyboard/KeyboradLineFix.h"
#include "game/Game/Questions/TextTruncExt.h"
#include "game/Game/BoardField/ZoomScript.h"
#include "platform/ui/ComponentRegistry.h"
#include "platform/ui/LayoutElement.h"

namespace game {

void RegisterGameScreenComponents() {
    static bool done = false;
    if (done) return;
    done = true;
    using platform::ComponentRegistry;
    using platform::FieldReader;
    ComponentRegistry::Register<GameScreen>("GameScreen");
    ComponentRegistry::Register<BoardFieldView>("BoardFieldView");
    ComponentRegistry::Register<CellView>("CellView");
    ComponentRegistry::Register<CellSelectView>("CellSelectView", [](CellSelectView& c, FieldReader& r) {
        r.ReadSprite("EnableCell", c.EnableCell);
        r.ReadSprite("DisableCell", c.DisableCell);
        r.ReadSprite("SelectedCell", c.SelectedCell);
        r.ReadSprite("CompleteCell", c.CompleteCell);
        r.ReadSprite("ErrorCell", c.ErrorCell);
    });
    ComponentRegistry::Register<KeyboardView>("KeyboardView");
    ComponentRegistry::Register<KeyView>("KeyView");
    ComponentRegistry::Register<PhysicalKeyboard>("PhysicalKeyboard", [](PhysicalKeyboard& c, FieldReader& r) {
        r.ReadComponent("Keyboard", c.Keyboard);
        r.ReadComponent("Questions", c.Questions);
    });
    ComponentRegistry::Register<QuestionsView>("QuestionsView");
    ComponentRegistry::Register<TextTruncExt>("TextTruncExt", [](TextTruncExt& c, FieldReader& r) {
        // The fields of a text label.
        r.Read("raycastTarget", c.raycastTarget);
        r.Read("text", c.text);
        r.Read("color", c.color);
        r.Read("fontSize", c.fontSize);
        r.ReadEnum("alignment", c.alignment,
                   {{"UpperLeft", platform::TextAlignment::UpperLeft},
                    {"UpperCenter", platform::TextAlignment::UpperCenter},
                    {"UpperRight", platform::TextAlignment::UpperRight},
                    {"MiddleLeft", platform::TextAlignment::MiddleLeft},
                    {"MiddleCenter", platform::TextAlignment::MiddleCenter},
                    {"MiddleRight", platform::TextAlignment::MiddleRight},
                    {"LowerLeft", platform::TextAlignment::LowerLeft},
                    {"LowerCenter", platform::TextAlignment::LowerCenter},
                    {"LowerRight", platform::TextAlignment::LowerRight}});
        r.Read("wrap", c.wrap);
        r.Read("bold", c.bold);
        r.Read("overflow", c.overflow);
        r.Read("visible", c.visible);
        r.Read("fullText", c.fullText);
    });
    ComponentRegistry::Register<GameHintsView>("GameHintsView");
    ComponentRegistry::Register<GameEndStatisticView>("GameEndStatisticView");
    ComponentRegistry::Register<CompletedPanelView>("CompletedPanelView");
    ComponentRegistry::Register<ZoomScript>("ZoomScript");
    ComponentRegistry::Register<FixCellNumberPosition>("FixCellNumberPosition");
    ComponentRegistry::Register<FixTextSize>("FixTextSize", [](FixTextSize& c, FieldReader& r) {
        r.Read("_sizeMultiplier", c._sizeMultiplier);
    });
    ComponentRegistry::Register<KeyboradLineFix>("KeyboradLineFix", [](KeyboradLineFix& c, FieldReader& r) {
        r.ReadComponent("_layoutElement", c._layoutElement);
        r.Read("_defaultRatio", c._defaultRatio);
    });
}

}  // namespace game

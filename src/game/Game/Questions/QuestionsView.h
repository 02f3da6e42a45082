#pragma once
#include "platform/core/Fields.h"
#include "platform/core/Object.h"

namespace platform {
class Button;
class TextLabel;
}  // namespace platform

namespace game {

class TextTruncExt;

// The clue panel: the clue ("QuestionText", shortened when it does not fit), the next and
// previous word buttons ("RightSwitch", "LeftSwitch"), the button that shows the whole clue
// ("Zoom") on its own screen ("ZoomScreen" with "ZoomText"; the layout closes it with its
// "Close" button). Binds by object name below the panel when created; the whole-clue screen,
// an overlay, may also sit anywhere else on the screen.
class QuestionsView : public platform::ComponentT<QuestionsView> {
public:
    TextTruncExt* QuestionText = nullptr;
    platform::Button* RightSwitch = nullptr;
    platform::Button* LeftSwitch = nullptr;
    platform::Button* Zoom = nullptr;
    platform::GameObject* ZoomScreen = nullptr;
    platform::TextLabel* ZoomText = nullptr;
    // The line above the clue with the word's number, direction and length ("ClueLine"), the
    // button that opens the list of every clue ("List") and that list: an overlay
    // ("ClueListScreen") whose scroll content ("ClueListContent") is filled from the layout
    // templates "ClueHeader" (a direction's heading) and "ClueRow" (one clue, with "Number",
    // "Text" and the "Solved" mark). All optional.
    platform::TextLabel* ClueLine = nullptr;
    platform::Button* List = nullptr;
    platform::GameObject* ClueListScreen = nullptr;
    platform::GameObject* ClueListContent = nullptr;
    platform::GameObject* ClueRowTemplate = nullptr;
    platform::GameObject* ClueHeaderTemplate = nullptr;

    static constexpr auto Fields() {
        using namespace platform::field;
        return platform::FieldList(Named("QuestionText", &QuestionsView::QuestionText),
                                   Named("RightSwitch", &QuestionsView::RightSwitch),
                                   Named("LeftSwitch", &QuestionsView::LeftSwitch),
                                   Named("Zoom", &QuestionsView::Zoom),
                                   Named("ZoomScreen", &QuestionsView::ZoomScreen, platform::kOptional),
                                   Named("ClueLine", &QuestionsView::ClueLine, platform::kOptional),
                                   Named("List", &QuestionsView::List, platform::kOptional),
                                   Ref(&QuestionsView::ZoomText),
                                   Ref(&QuestionsView::ClueListScreen),
                                   Ref(&QuestionsView::ClueListContent));
    }
    static void Register();

    void OnCreated() override;
    void RemapReferences(const platform::CloneMap& map) override;
};

}  // namespace game

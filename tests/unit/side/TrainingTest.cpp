#include <string>
#include <vector>

#include "SideFixture.h"
#include "game/Game/Training/TrainingController.h"
#include "game/Game/Training/TrainingPanelView.h"
#include "game/Game/Training/TrainingView.h"
#include "platform/ui/Button.h"
#include "platform/ui/DrawLayer.h"
#include "platform/ui/LayoutLoader.h"
#include "platform/ui/TextLabel.h"

using namespace game;

namespace {
// A game screen with three areas and an overlay of three screens; screen i shows area i
// (screen 2, the hints screen, lists its area twice); screen 1 has no Next button.
constexpr const char* kScreen = R"({
  "name": "GameHud",
  "children": [
    {"name": "Board", "components": [{"type": "DrawLayer", "order": 0}]},
    {"name": "Clues", "children": [{"name": "Inner"}]},
    {"name": "Panel", "components": [{"type": "DrawLayer", "order": 2}], "children": [{"name": "Keys"}]},
    {"name": "TrainingView", "active": false, "components": [{"type": "TrainingView"}], "children": [
      {"name": "Screens", "children": [
        {"name": "S0", "active": false, "components": [{"type": "TrainingPanelView", "showedObjects": ["Board"]}],
         "children": [{"name": "NextButton", "components": [{"type": "Button"}]},
                      {"name": "SkipButton", "components": [{"type": "Button"}]}]},
        {"name": "S1", "active": false, "components": [{"type": "TrainingPanelView", "showedObjects": ["Clues"]}],
         "children": [{"name": "SkipButton", "components": [{"type": "Button"}]}]},
        {"name": "HintsTraining", "active": false,
         "components": [{"type": "TrainingPanelView", "showedObjects": ["Keys", "Keys"]}],
         "children": [{"name": "NextButton", "components": [{"type": "Button"}]},
                      {"name": "SkipButton", "components": [{"type": "Button"}]}]}
      ]},
      {"name": "Cell", "active": false}
    ]}
  ]
})";
}  // namespace

class TrainingTest : public side_test::SideTest {
protected:
    void SetUp() override {
        SideTest::SetUp();
        auto tmpl = platform::LayoutLoader::LoadText(kScreen, "Test", "test");
        hud = engine->Instantiate(*tmpl);
        view = hud->GetComponentInChildren<TrainingView>(true);
        ASSERT_NE(view, nullptr);
        ASSERT_EQ(view->Screens.size(), 3u);
        controller = std::make_unique<TrainingController>(view, nullptr);
    }
    int Order(const char* name) const { return hud->FindDeep(name)->GetComponent<platform::DrawLayer>()->order; }
    std::vector<int> Orders() const { return {Order("Board"), Order("Clues"), Order("Keys")}; }
    bool Shown(int i) const { return view->Screens[i]->gameObject()->activeSelf(); }
    bool Overlay() const { return view->gameObject()->activeSelf(); }

    platform::GameObject* hud = nullptr;
    TrainingView* view = nullptr;
    std::unique_ptr<TrainingController> controller;
};

TEST_F(TrainingTest, LayersAreResolvedByNameWithTheOrderTheyAlreadyDrawAt) {
    EXPECT_EQ(Orders(), (std::vector<int>{0, 0, 2})) << "Clues gets layer 0, Keys inherits its panel's 2";
    EXPECT_EQ(view->hintsScreen, view->Screens.back());
    EXPECT_EQ(view->Screens[1]->NextButton, nullptr);
}

TEST_F(TrainingTest, NextThroughEveryScreenRaisesEachWhileShownAndRestoresAll) {
    controller->ShowFirstScreen();
    EXPECT_TRUE(Overlay());
    EXPECT_TRUE(Shown(0));
    EXPECT_EQ(Orders(), (std::vector<int>{10, 0, 2}));
    Click(view->Screens[0]->NextButton->gameObject());
    EXPECT_FALSE(Shown(0));
    EXPECT_TRUE(Shown(1));
    EXPECT_EQ(Orders(), (std::vector<int>{0, 10, 2}));
    controller->NextScreen();  // screen 1 has no Next button of its own
    EXPECT_EQ(Orders(), (std::vector<int>{0, 0, 22})) << "a layer listed twice moves twice";
    Click(view->Screens[2]->NextButton->gameObject());
    EXPECT_FALSE(Overlay());
    EXPECT_EQ(Orders(), (std::vector<int>{0, 0, 2}));
}

TEST_F(TrainingTest, SkipOnTheSecondScreenEndsTheTrainingAndRestoresItsLayersOnly) {
    controller->ShowFirstScreen();
    controller->NextScreen();
    Click(view->Screens[1]->SkipButton->gameObject());
    EXPECT_FALSE(Overlay());
    EXPECT_EQ(Orders(), (std::vector<int>{0, 0, 2}));
}

TEST_F(TrainingTest, HintsScreenAloneIsRaisedOnceAndRestoredOnEitherButton) {
    for (const char* button : {"NextButton", "SkipButton"}) {
        SCOPED_TRACE(button);
        controller->ShowHintsScreen();
        EXPECT_TRUE(Overlay());
        EXPECT_TRUE(Shown(2));
        EXPECT_FALSE(Shown(0));
        EXPECT_EQ(Orders(), (std::vector<int>{0, 0, 22}));
        Click(view->Screens[2]->gameObject()->Find(button));
        EXPECT_FALSE(Overlay());
        EXPECT_EQ(Orders(), (std::vector<int>{0, 0, 2}));
    }
}

TEST_F(TrainingTest, PackagedOverlayTeachesFourPartsInRussianWithSkipOnEveryScreen) {
    auto tmpl = resources->Load<platform::GameObject>("Huds/Parts/Training");
    ASSERT_NE(tmpl, nullptr);
    platform::GameObject* overlay = engine->Instantiate(*tmpl);
    auto* packaged = overlay->GetComponent<TrainingView>();
    ASSERT_EQ(packaged->Screens.size(), 4u);
    EXPECT_EQ(packaged->hintsScreen, packaged->Screens.back());
    const std::vector<std::vector<std::string>> parts{
        {"BoardFieldView"}, {"QuestionsView"}, {"KeyboardView"}, {"GameHintsView", "HintsPanelView"}};
    for (std::size_t i = 0; i < 4; ++i) {
        auto* screen = packaged->Screens[i];
        EXPECT_EQ(screen->showedObjectNames, parts[i]);
        ASSERT_NE(screen->SkipButton, nullptr);
        auto* label = screen->SkipButton->gameObject()->GetComponentInChildren<platform::TextLabel>();
        ASSERT_NE(label, nullptr);
        EXPECT_EQ(label->text, "Пропустить");
    }
    EXPECT_NE(packaged->Cell, nullptr);
}

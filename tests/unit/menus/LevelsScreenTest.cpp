#include <nlohmann/json.hpp>

#include "MenuFixture.h"
#include "game/Data/DataExtensions.h"
#include "game/Flow/StateMachine/States/LoadCategoryState.h"
#include "game/Menu/LevelsScreenController.h"
#include "game/Menu/MenuScreen.h"
#include "game/Menu/LevelsView.h"
#include "game/UI/SwitcherModule.h"
#include "game/Menu/ScrollExample.h"
#include "game/Menu/ViewItemExample.h"

using namespace game;
using menus_test::MenuTest;

namespace {

class LevelsScreenTest : public MenuTest {
protected:
    void SetUp() override {
        MenuTest::SetUp();
        classic = WriteList("Classic", "C", 40);
        WriteList("Figured", "F", 5);
        WriteList("Music", "M", 6);
    }

    // Start-up to the main menu; prepare runs once the services exist, before the menu is built.
    void ToMainMenu(const std::function<void()>& prepare = {}) {
        Boot();
        Frames(1);
        if (prepare) prepare();
        ASSERT_TRUE(RunUntilState("CategoryState")) << State();
    }
    void OpenClassic() {
        Click("ClassicCrosswords");
        ASSERT_TRUE(RunUntilState("MenuState")) << State();
        Frames(12);  // the snap waits 0.1 s twice
        view = engine->FindObjectOfType<MenuScreen>()->LevelsView;
        list = view->PlaceHolderExample;
    }
    // The panel shown for the level named name, or null.
    ViewItemExample* PanelOf(const std::string& name) {
        for (auto* h : list->views)
            if (h->data->LevelName == name && h->IsVisible()) return h->pooled;
        return nullptr;
    }
    // Classic levels loaded by the library (the same objects the screen lists).
    std::shared_ptr<LevelData> Loaded(int index) { return (*Library()->ClassicLevelData())[index]; }

    std::vector<std::shared_ptr<LevelData>> classic;
    LevelsView* view = nullptr;
    ScrollExample* list = nullptr;
};

TEST(ComplitedPercentTest, IntegerShareOfSolvedWords) {
    struct Case {
        int done, total, percent;
    } cases[] = {{0, 3, 0},   {1, 3, 33},    {2, 3, 66},  {3, 3, 100}, {1, 101, 0},
                 {3, 7, 42},  {29, 30, 87},  {0, 0, 100}, {4, 3, 100}, {5, 0, 100}};
    for (auto& c : cases)
        EXPECT_EQ(LevelsScreenController::ComplitedPercent(c.done, c.total), c.percent) << c.done << "/" << c.total;
}

TEST_F(LevelsScreenTest, PanelsShowLockedOpenAndCompletedLevels) {
    ToMainMenu();
    // C4 open with one of three words, C5 complete; the rest of C1..C3 as the defaults left them.
    StoreRecord(Loaded(3), [&](LevelProgressData& r) {
        r.IsOpen = true;
        r.CompletedWords.push_back(Loaded(3)->Words[0]);
    });
    StoreRecord(Loaded(4), [&](LevelProgressData& r) {
        r.IsOpen = r.IsComplete = true;
        r.CompletedWords = Loaded(4)->Words;
    });
    OpenClassic();
    EXPECT_EQ(view->CollectionTitle ? view->CollectionTitle->text : "", "Классические");
    struct Expect {
        const char* name;
        bool locked;
        const char* percent;  // null: the completion mark instead
    } expects[] = {{"C1", false, "0%"}, {"C3", false, "0%"}, {"C4", false, "33%"},
                   {"C5", false, nullptr}, {"C6", true, "0%"}};  // C6: the last row in reach
    for (auto& e : expects) {
        SCOPED_TRACE(e.name);
        ViewItemExample* panel = PanelOf(e.name);
        ASSERT_NE(panel, nullptr);
        EXPECT_EQ(panel->Name->text, e.name);
        EXPECT_EQ(panel->LockedPanel->gameObject()->activeSelf(), e.locked);
        EXPECT_EQ(panel->CompleteImage->activeSelf(), e.percent == nullptr);
        EXPECT_EQ(panel->ComplitedPercent->gameObject()->activeSelf(), e.percent != nullptr);
        if (e.percent) {
            EXPECT_EQ(panel->ComplitedPercent->text, e.percent);
        }
    }

    // A panel refilled for another level keeps nothing of the first one.
    ViewItemExample* completed = PanelOf("C5");
    auto* controller = list->LevelsScreenController;
    controller->FillPanel(completed, Loaded(9));
    EXPECT_EQ(completed->Name->text, "C10");
    EXPECT_TRUE(completed->LockedPanel->gameObject()->activeSelf());
    EXPECT_FALSE(completed->CompleteImage->activeSelf());
    EXPECT_EQ(completed->ComplitedPercent->text, "0%");
    EXPECT_EQ(completed->Start->onClick.RuntimeCount(), 1u);
    EXPECT_EQ(completed->LockedPanel->onClick.RuntimeCount(), 1u);

    // An open panel starts its level; the level becomes the current one.
    Click("Start");  // the first panel's
    EXPECT_EQ(State(), "LoadLevelState");
    EXPECT_EQ(nlohmann::json::parse(prefs->GetString("CurrentLevel"))["LevelName"], "C1");
}

TEST_F(LevelsScreenTest, AThousandLevelsScrollThroughAHandfulOfPanels) {
    WriteList("Classic", "K", 1000);
    ToMainMenu();
    OpenClassic();
    EXPECT_EQ(list->views.size(), 1000u);
    auto inView = [&] {
        std::vector<ScrollExample::Holder*> out;
        const platform::Rect view = list->gameObject()->rect.WorldRect;
        for (auto* h : list->views) {
            const platform::Rect r = h->gameObject()->rect.WorldRect;
            if (r.y < view.y + view.h && r.y + r.h > view.y) out.push_back(h);
        }
        return out;
    };
    std::size_t mostInView = 0;
    const float range = list->scroll->Range().y;
    for (float offset = 0; offset <= range + 500; offset += 500) {  // a jump of 1.5 rows a frame
        list->scroll->SetVerticalNormalizedPosition(1 - std::min(offset, range) / range);
        Frames(1);
        auto seen = inView();
        mostInView = std::max(mostInView, seen.size());
        for (auto* h : seen) {
            ASSERT_TRUE(h->IsVisible()) << h->data->LevelName << " at " << offset;
            EXPECT_EQ(h->pooled->Name->text, h->data->LevelName);
        }
    }
    EXPECT_EQ(PanelOf("K1000") != nullptr, true);
    // Panels for what is in view and near it only, reused all the way down.
    EXPECT_LE(list->pool->CreatedCount(), 2 * mostInView);
}

TEST_F(LevelsScreenTest, OpensScrolledToTheCurrentLevelOfThisCollectionOnly) {
    struct Case {
        const char* label;
        std::string stored;  // "" = no key
        bool scrolled;
    } cases[] = {{"no key", "", false},
                 {"a level of this list", R"({"LevelName":"C31","CategoryName":"Classic"})", true},
                 {"a level of another list", R"({"LevelName":"M2","CategoryName":"Music"})", false},
                 {"no name", R"({"CategoryName":"Classic"})", false}};
    ToMainMenu();
    for (auto& c : cases) {
        SCOPED_TRACE(c.label);
        if (c.stored.empty()) prefs->DeleteKey("CurrentLevel");
        else prefs->SetString("CurrentLevel", c.stored);
        Machine()->Enter<LoadCategoryState>("Classic");
        ASSERT_TRUE(RunUntilState("MenuState"));
        Frames(14);
        view = engine->FindObjectOfType<MenuScreen>()->LevelsView;
        list = view->PlaceHolderExample;
        float position = list->scroll->VerticalNormalizedPosition();
        if (c.scrolled) {
            EXPECT_LT(position, 0.5f);
            EXPECT_NE(PanelOf("C31"), nullptr);
        } else {
            EXPECT_FLOAT_EQ(position, 1);
            EXPECT_NE(PanelOf("C1"), nullptr);
        }
    }
}

TEST_F(LevelsScreenTest, HidingCompletedLevelsIsSwitchedAndRemembered) {
    ToMainMenu();
    for (int i : {0, 1, 20})
        StoreRecord(Loaded(i), [&](LevelProgressData& r) {
            r.IsOpen = r.IsComplete = true;
            r.CompletedWords = Loaded(i)->Words;
        });
    prefs->SetInt("isHideCompleteLevels", 1);
    log.clear();
    Click("ClassicCrosswords");
    ASSERT_TRUE(RunUntilState("MenuState"));
    view = engine->FindObjectOfType<MenuScreen>()->LevelsView;
    list = view->PlaceHolderExample;
    SwitcherModule* knob = view->LevelsSwitcherModule;
    EXPECT_FALSE(knob->isLeft);  // jumped to the other end at once
    EXPECT_EQ(knob->Switcher->rect.AnchoredPosition.x, knob->rightLocalPosition);
    // At the end of the first frame the completed levels filled so far (C1, C2; C21 was not in
    // view) disappear, with a line saying how many were known.
    EXPECT_TRUE(Logged("add filter"));
    EXPECT_TRUE(std::find(log.begin(), log.end(), "2") != log.end());
    auto hidden = [&] {
        std::vector<std::string> out;
        for (auto* h : list->views)
            if (!h->gameObject()->activeSelf()) out.push_back(h->data->LevelName);
        return out;
    };
    EXPECT_EQ(hidden(), (std::vector<std::string>{"C1", "C2"}));
    Frames(14);
    EXPECT_NE(PanelOf("C3"), nullptr);  // the list closed up; what moved into view has panels

    // Showing them again, then hiding what has been filled by then.
    Click("LevelsSwitch");
    EXPECT_EQ(prefs->GetInt("isHideCompleteLevels"), 0);
    EXPECT_TRUE(hidden().empty());
    list->scroll->SetVerticalNormalizedPosition(0.5f);
    Frames(3);
    Click("LevelsSwitch");
    EXPECT_EQ(prefs->GetInt("isHideCompleteLevels"), 1);
    EXPECT_EQ(hidden(), (std::vector<std::string>{"C1", "C2", "C21"}));
    EXPECT_TRUE(knob->isLeft == false);
    Frames(30);
    EXPECT_NEAR(knob->Switcher->rect.AnchoredPosition.x, knob->rightLocalPosition, 8);
}

TEST_F(LevelsScreenTest, BackGoesToTheThematicScreenForAThemeElseToTheMainMenu) {
    ToMainMenu();
    struct Case {
        const char* category;
        const char* target;
    } cases[] = {{"Music", "LoadThematicState"}, {"Classic", "LoadMenuState"}, {"Figured", "LoadMenuState"}};
    for (auto& c : cases) {
        SCOPED_TRACE(c.category);
        Library()->LoadStaticData(c.category);
        Machine()->Enter<LoadCategoryState>(std::string(c.category));
        ASSERT_TRUE(RunUntilState("MenuState"));
        Click("BackButton");
        EXPECT_EQ(State(), c.target);
        ASSERT_TRUE(RunUntilState(c.target == std::string("LoadMenuState") ? "CategoryState" : "ThematicState"));
    }
}

TEST_F(LevelsScreenTest, ALockedLevelOpensForThreeHints) {
    ToMainMenu([&] { Progress()->UserProgress().HintsNumber = 5; });
    OpenClassic();
    ViewItemExample* panel = PanelOf("C4");
    ASSERT_NE(panel, nullptr);
    ASSERT_TRUE(panel->LockedPanel->gameObject()->activeSelf());
    EXPECT_FALSE(Shown("OpenLevelView"));
    engine->Dispatch([&] { panel->LockedPanel->Click(); });
    EXPECT_TRUE(Shown("OpenLevelView"));
    EXPECT_EQ(Text("hintsPanelView/Hints/HintCounter"), "5");

    Click("OpenLevelView/Card/OpenNow");
    EXPECT_EQ(Progress()->UserProgress().HintsNumber, 2);
    EXPECT_EQ(Text("hintsPanelView/Hints/HintCounter"), "2");
    EXPECT_FALSE(Shown("OpenLevelView"));
    EXPECT_TRUE(std::make_shared<LevelProgressData>(Loaded(3), Progress())->IsOpen);
    ViewItemExample* rebuilt = PanelOf("C4");
    ASSERT_NE(rebuilt, nullptr);
    EXPECT_FALSE(rebuilt->LockedPanel->gameObject()->activeSelf());
    EXPECT_EQ(rebuilt->ComplitedPercent->text, "0%");

    // Two hints are not enough: nothing changes, the dialog stays.
    ViewItemExample* other = PanelOf("C5");
    ASSERT_NE(other, nullptr);
    engine->Dispatch([&] { other->LockedPanel->Click(); });
    Click("OpenLevelView/Card/OpenNow");
    EXPECT_EQ(Progress()->UserProgress().HintsNumber, 2);
    EXPECT_TRUE(Shown("OpenLevelView"));
    EXPECT_FALSE(std::make_shared<LevelProgressData>(Loaded(4), Progress())->IsOpen);
    Click("OpenLevelView/Card/Close");
    EXPECT_FALSE(Shown("OpenLevelView"));

    // Exactly the price is enough, and leaves none.
    Progress()->AddHints(1);
    ASSERT_EQ(Progress()->UserProgress().HintsNumber, 3);
    other = PanelOf("C5");
    ASSERT_NE(other, nullptr);
    engine->Dispatch([&] { other->LockedPanel->Click(); });
    Click("OpenLevelView/Card/OpenNow");
    EXPECT_EQ(Progress()->UserProgress().HintsNumber, 0);
    EXPECT_FALSE(Shown("OpenLevelView"));
    EXPECT_TRUE(std::make_shared<LevelProgressData>(Loaded(4), Progress())->IsOpen);
    ASSERT_NE(PanelOf("C5"), nullptr);
    EXPECT_FALSE(PanelOf("C5")->LockedPanel->gameObject()->activeSelf());
}

}  // namespace

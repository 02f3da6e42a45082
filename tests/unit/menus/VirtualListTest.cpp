// The virtualised list over a panel type of the test's own, in a small layout: a viewport of
// 1000 units of height with 100 x 100 cells in one or more columns, the visible extent of the
// list one row beyond the viewport at either end (the rate limiter moves in steps of up to a
// row, so a list's extent reaches that far past what the player sees).
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <nlohmann/json.hpp>
#include <sstream>
#include <set>
#include <string>
#include <vector>

#include "game/Data/StaticData/LevelData.h"
#include "game/VirtualList/PlaceHolder.h"
#include "game/VirtualList/RenderViewItem.h"
#include "game/VirtualList/VerticalBounds.h"
#include "game/VirtualList/VerticalScrollRender.h"
#include "platform/automation/ScriptDriver.h"
#include "platform/automation/TreeDump.h"
#include "platform/core/Engine.h"
#include "platform/host/EngineAutomationHost.h"
#include "platform/core/Log.h"
#include "platform/ui/ComponentRegistry.h"
#include "platform/ui/LayoutLoader.h"
#include "platform/ui/RectLayout.h"
#include "platform/ui/UiSystem.h"

using game::LevelData;

namespace {

struct TestController {};
struct TestPanel : platform::ComponentT<TestPanel, game::RenderViewItem<LevelData, TestController>> {
    std::shared_ptr<LevelData> shown;
    int builds = 0;
    void Build(std::shared_ptr<LevelData> data) override {
        shown = data;
        ++builds;
    }
};
struct TestHolder : platform::ComponentT<TestHolder, game::PlaceHolder<TestPanel, LevelData>> {};
struct TestList : platform::ComponentT<TestList, game::VerticalScrollRender<TestPanel, LevelData>> {};

void Register() {
    using platform::ComponentRegistry;
    ComponentRegistry::Register<TestPanel>("TestPanel");
    ComponentRegistry::Register<TestHolder>("TestHolder", [](TestHolder& c, platform::FieldReader& r) {
        r.ReadObject("upPoint", c.VerticalBounds.upPoint);
        r.ReadObject("downPoint", c.VerticalBounds.downPoint);
    });
    ComponentRegistry::Register<TestList>("TestList", [](TestList& c, platform::FieldReader& r) {
        r.ReadObject("upPoint", c.bounds.upPoint);
        r.ReadObject("downPoint", c.bounds.downPoint);
        r.Read("placeHolderTemplate", c.placeHolderTemplateName);
        r.Read("viewTemplate", c.viewTemplateName);
        r.Read("countRender", c.countRender);
    });
}

std::string Layout(int columns) {
    std::string w = std::to_string(columns * 100);
    return R"({"name": "Screen", "children": [
      {"name": "List", "rect": {"anchors": "top", "pivot": [0.5, 1], "position": [0, -100], "size": [)" + w +
           R"(, 1000]},
       "components": [
         {"type": "TestList", "upPoint": "List/Up", "downPoint": "List/Down", "countRender": 61,
          "placeHolderTemplate": "Holder", "viewTemplate": "Panel"},
         {"type": "ScrollView", "viewport": "List", "content": "List/Content", "inertia": false},
         {"type": "Mask"}],
       "children": [
         {"name": "Content", "rect": {"anchors": "top-stretch", "pivot": [0.5, 1], "size": [0, 100]},
          "components": [{"type": "GridArrangement", "cellSize": [100, 100], "constraint": "FixedColumnCount",
                          "constraintCount": )" +
           std::to_string(columns) + R"(, "fitHeight": true}]},
         {"name": "Up", "rect": {"anchors": "top", "position": [0, 100], "size": [0, 0]}},
         {"name": "Down", "rect": {"anchors": "bottom", "position": [0, -100], "size": [0, 0]}}]}],
     "templates": {
       "Holder": {"name": "Holder", "components": [{"type": "TestHolder", "upPoint": "Up", "downPoint": "Down"}],
                  "children": [{"name": "Up", "rect": {"anchors": "top", "size": [0, 0]}},
                               {"name": "Down", "rect": {"anchors": "bottom", "size": [0, 0]}}]},
       "Panel": {"name": "Panel", "rect": {"anchors": "stretch"}, "components": [{"type": "TestPanel"}]}}})";
}

class VirtualListTest : public ::testing::Test {
protected:
    void SetUp() override {
        Register();
        platform::SetLogSink([this](std::string_view line) { log.emplace_back(line); });
        engine = std::make_unique<platform::Engine>();
        engine->SetFixedStep(1.0 / 60);
        ui = std::make_unique<platform::UiSystem>(*engine);
    }
    void TearDown() override {
        ui.reset();
        engine.reset();
        platform::SetLogSink({});
    }

    // A list of n items (named "0", "1", ...) in a screen of that many columns, after the
    // first frame (the refresh at its end built the panels at the top).
    void Build(int n, int columns = 1) {
        tmpl = platform::LayoutLoader::LoadText(Layout(columns), "Test", "test layout");
        screen = engine->Instantiate(*tmpl);
        list = screen->GetComponentInChildren<TestList>();
        ASSERT_NE(list, nullptr);
        for (int i = 0; i < n; ++i) {
            items.push_back(std::make_shared<LevelData>(std::to_string(i)));
            list->Add(items.back());
        }
        Frames(1);
    }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) engine->Tick();
    }
    // Scrolls so that the content's top is offset units above the viewport's top, and lets the
    // scroll view report it.
    void ScrollTo(float offset) {
        auto* scroll = list->scroll;
        float range = scroll->Range().y;
        scroll->SetVerticalNormalizedPosition(range > 0 ? 1 - offset / range : 1);
        Frames(1);
    }

    // Names of the items whose placeholders hold a panel.
    std::set<std::string> WithPanels() const {
        std::set<std::string> out;
        for (auto* h : list->views)
            if (h->IsVisible()) out.insert(h->data->LevelName);
        return out;
    }
    // Names of the items whose placeholders are active and overlap the viewport.
    std::set<std::string> InView() const {
        std::set<std::string> out;
        const platform::Rect view = list->gameObject()->rect.WorldRect;
        for (auto* h : list->views) {
            // A cell the layout pass culled is far from the viewport; work out where it is now.
        if (platform::IsCulled(*h->gameObject())) platform::RefreshCulled(*h->gameObject());
        const platform::Rect r = h->gameObject()->rect.WorldRect;
            if (h->gameObject()->activeInHierarchy() && r.y < view.y + view.h && r.y + r.h > view.y)
                out.insert(h->data->LevelName);
        }
        return out;
    }
    void ExpectEveryPlaceholderInViewHasItsPanel() {
        std::set<std::string> panels = WithPanels();
        for (auto& name : InView()) EXPECT_TRUE(panels.count(name)) << "no panel for item " << name;
        for (auto* h : list->views)
            if (h->IsVisible()) {
                ASSERT_NE(h->pooled, nullptr);
                EXPECT_EQ(h->pooled->shown, h->data);  // built for its own item
                EXPECT_EQ(h->pooled->gameObject()->parent(), h->gameObject());
            }
    }

    std::vector<std::string> log;
    std::unique_ptr<platform::Engine> engine;
    std::unique_ptr<platform::UiSystem> ui;
    std::unique_ptr<platform::GameObject> tmpl;
    platform::GameObject* screen = nullptr;
    TestList* list = nullptr;
    std::vector<std::shared_ptr<LevelData>> items;
};

TEST(VerticalBoundsTest, OverlapIsStrictAndTheTextFormIsFixed) {
    platform::Engine engine;
    platform::UiSystem ui(engine);
    auto* root = engine.CreateObject("Root");
    auto marker = [&](const char* name, float y) {
        auto* o = root->CreateChild(name);
        o->rect.AnchorMin = o->rect.AnchorMax = {0.5f, 1};
        o->rect.SizeDelta = {0, 0};
        o->rect.AnchoredPosition = {0, -y};  // y units below the canvas top
        return o;
    };
    game::VerticalBounds view{marker("Top", 100), marker("Bottom", 500)};
    struct Case {
        float top, bottom;
        bool overlaps;
    } cases[] = {{0, 100, false},   {0, 101, true},   {499, 600, true}, {500, 600, false},
                 {200, 300, true},  {50, 700, true},  {600, 700, false}};
    for (auto& c : cases) {
        game::VerticalBounds other{marker("A", c.top), marker("B", c.bottom)};
        engine.Tick();
        EXPECT_EQ(view.Include(other), c.overlaps) << c.top << ".." << c.bottom;
    }
    EXPECT_EQ(view.Up(), -100);
    EXPECT_EQ(view.Down(), -500);
    EXPECT_EQ(view.ToString(), "Up: -100 \nDown: -500");
}

TEST_F(VirtualListTest, RateLimiterFollowsThePositionOneStepAtATime) {
    Build(100);
    const float step = 1.0f / 105;
    EXPECT_FLOAT_EQ(list->updateFrequency, step);
    list->threshold = 1;
    EXPECT_TRUE(list->IsUpdateRequired(1));  // 1 is not above 1: one step down
    EXPECT_FLOAT_EQ(list->threshold, 1 - step);
    EXPECT_TRUE(list->IsUpdateRequired(1));  // 1 is not below threshold + step: back up
    EXPECT_FLOAT_EQ(list->threshold, 1);
    list->threshold = 0.5f;
    EXPECT_FALSE(list->IsUpdateRequired(0.5f + step / 2));  // inside the step: nothing moves
    EXPECT_FLOAT_EQ(list->threshold, 0.5f);
    EXPECT_TRUE(list->IsUpdateRequired(0.2f));  // a jump moves one step per call
    EXPECT_FLOAT_EQ(list->threshold, 0.5f - step);
}

TEST_F(VirtualListTest, BuildsPanelsOnlyInViewAndRecyclesThemWhileScrolling) {
    Build(200);
    EXPECT_EQ(list->views.size(), 200u);
    EXPECT_EQ(list->ContentChildCount(), 200u);
    // Ten rows of 100 in view at the top, and the row below: the refresh at the end of the
    // first frame built them.
    EXPECT_EQ(InView().size(), 10u);
    EXPECT_EQ(WithPanels().size(), 11u);
    ExpectEveryPlaceholderInViewHasItsPanel();
    EXPECT_EQ(list->pool->CreatedCount(), 11u);

    // Down the list in steps of a third of a row, and once with a jump of many rows.
    for (float offset = 0; offset <= 5000; offset += 33) {
        ScrollTo(offset);
        ExpectEveryPlaceholderInViewHasItsPanel();
        EXPECT_LE(list->VisibleCount(), 13u);
    }
    ScrollTo(17000);
    ExpectEveryPlaceholderInViewHasItsPanel();
    ScrollTo(19000);
    ExpectEveryPlaceholderInViewHasItsPanel();
    // A row beyond either end is the most ever built at once, jumps included: the pool
    // never grew past it.
    EXPECT_LE(list->pool->CreatedCount(), 13u);
    EXPECT_TRUE(std::any_of(log.begin(), log.end(), [](auto& l) { return l.rfind("hide ", 0) == 0; }));
}

// Ten thousand items: a handful of placeholder objects wherever the list is, each item in view
// with a panel of its own, and every item still there for what counts or names them (views,
// the snap's count of the content's children, the content's height, a script naming a far
// placeholder, the tree dump).
TEST_F(VirtualListTest, TenThousandItemsKeepAHandfulOfObjectsAndEveryItemStaysReachable) {
    Build(10000);
    platform::GameObject* content = list->scroll->content;
    EXPECT_EQ(list->views.size(), 10000u);
    EXPECT_EQ(list->ContentChildCount(), 10000u);
    EXPECT_FLOAT_EQ(platform::RectSize(*content).y, 10000 * 100.0f);

    std::size_t mostObjects = 0;
    const float range = list->scroll->Range().y;
    for (float offset = 0; offset <= range + 3000; offset += 3030) {
        ScrollTo(std::min(offset, range));
        const float at = std::min(offset, range);
        mostObjects = std::max(mostObjects, content->ChildCount());
        // The cells of items at / 100 up to (at + 1000) / 100 overlap the viewport.
        const int first = static_cast<int>(at / 100), last = std::min(9999, static_cast<int>(std::ceil((at + 1000) / 100)) - 1);
        for (int i = first; i <= last; ++i) {
            auto* h = list->views[static_cast<std::size_t>(i)];
            ASSERT_TRUE(h->IsVisible()) << "item " << i << " at offset " << at;
            EXPECT_EQ(h->gameObject()->name(), "Holder" + std::to_string(i + 1));
            EXPECT_EQ(h->pooled->shown, items[static_cast<std::size_t>(i)]);
            EXPECT_EQ(h->pooled->gameObject()->parent(), h->gameObject());
        }
    }
    EXPECT_LE(mostObjects, 40u);
    EXPECT_LE(list->pool->CreatedCount(), 13u);

    // Back at the top, a script reaches an item 9,000 rows below the view where its cell is.
    ScrollTo(0);
    platform::EngineAutomationHost host(*engine, nullptr);
    platform::ScriptDriver driver(host);
    std::ostringstream err;
    EXPECT_EQ(driver.RunText("expect-at Holder9000 360 900050 1\nexpect-hidden Holder9000/Panel\n", err), 1);
    EXPECT_NE(err.str().find("expect-hidden Holder9000/Panel: no object matches"), std::string::npos) << err.str();
    err.str("");
    EXPECT_EQ(driver.RunText("expect-at Holder9000 360 900050 1\nexpect-at Holder2 360 250 1\n", err), 0) << err.str();

    // The tree dump lists every item in order; the objects it needed go again at the next frame.
    auto dump = nlohmann::json::parse(platform::DumpTree(*engine));
    const nlohmann::json* node = &dump["roots"][0];
    for (const char* name : {"List", "Content"})
        for (auto& child : (*node)["children"])
            if (child["name"] == name) {
                node = &child;
                break;
            }
    ASSERT_EQ((*node)["name"], "Content");
    ASSERT_EQ((*node)["children"].size(), 10000u);
    EXPECT_EQ((*node)["children"][0]["name"], "Holder1");
    EXPECT_EQ((*node)["children"][9999]["name"], "Holder10000");
    EXPECT_EQ((*node)["children"][9999]["rect"][1], 100 + 9999 * 100);
    Frames(1);
    EXPECT_LE(content->ChildCount(), 40u);
}

// A loaded list goes in whole, shared rather than copied item by item; items added after it
// follow it; each item shows in its own placeholder with a panel built for it, through a
// filter, its clearing and a snap; and the screen opened again over a fresh list shows only
// the new items.
TEST_F(VirtualListTest, ALoadedListTakenWholeAndItemsAddedAfterItEachShowTheirOwnItem) {
    using Items = std::vector<std::shared_ptr<LevelData>>;
    auto loadedList = [](int n, const std::string& prefix) {
        auto list = std::make_shared<Items>();
        for (int i = 0; i < n; ++i) list->push_back(std::make_shared<LevelData>(prefix + std::to_string(i)));
        return list;
    };
    for (const std::string prefix : {"a", "b"}) {
        SCOPED_TRACE("list " + prefix);
        if (screen) engine->Destroy(screen);
        Build(0);
        list->Clear();  // as the levels screen does before it fills its list
        auto loaded = loadedList(1200, prefix);
        auto more = loadedList(2, prefix + "+");
        list->AddRange(loaded);
        list->AddRange(*more);  // after the loaded list: added one by one
        list->AddRange(more);   // the list is not empty: copied after them
        Frames(1);
        ASSERT_EQ(list->views.size(), 1204u);
        EXPECT_EQ(list->ContentChildCount(), 1204u);
        EXPECT_FLOAT_EQ(platform::RectSize(*list->scroll->content).y, 1204 * 100.0f);
        EXPECT_EQ((*loaded)[800].use_count(), 1);  // far from view: referenced by its list alone
        const std::pair<std::size_t, std::shared_ptr<LevelData>> expected[] = {
            {0, loaded->front()}, {600, (*loaded)[600]}, {1199, loaded->back()},
            {1200, (*more)[0]},   {1201, (*more)[1]},    {1202, (*more)[0]}, {1203, (*more)[1]}};
        for (auto& [index, item] : expected) {
            EXPECT_EQ(list->views[index]->data, item) << index;
            EXPECT_EQ(list->views[index]->gameObject()->name(), "Holder" + std::to_string(index + 1));
        }
        ExpectEveryPlaceholderInViewHasItsPanel();
        EXPECT_TRUE(WithPanels().count(prefix + "0"));
        ScrollTo(list->scroll->Range().y);
        ExpectEveryPlaceholderInViewHasItsPanel();
        EXPECT_TRUE(WithPanels().count(prefix + "+1"));
        EXPECT_TRUE(WithPanels().count(prefix + "1199"));

        // Every other item of the loaded list, and the added ones, hidden; then shown again.
        list->AddFilter([&](const std::shared_ptr<LevelData>& l) {
            return l->LevelName.find('+') == std::string::npos && std::stoi(l->LevelName.substr(1)) % 2 == 0;
        });
        Frames(1);
        ASSERT_EQ(list->targetViews.size(), 600u);
        EXPECT_EQ(list->targetViews[1]->data, (*loaded)[2]);
        EXPECT_FALSE(list->views[1201]->gameObject()->activeSelf());
        ExpectEveryPlaceholderInViewHasItsPanel();
        list->ClearFilters();
        Frames(1);
        EXPECT_EQ(list->targetViews.size(), 1204u);
        EXPECT_EQ(list->targetViews[1201]->data, (*more)[1]);
        EXPECT_TRUE(list->views[1201]->gameObject()->activeSelf());
        // A filter that keeps every item so far, and an item added after it that it leaves out:
        // the item keeps its cell but is not among those passing, until the filter goes.
        list->AddFilter([](const std::shared_ptr<LevelData>& l) { return l->LevelName.back() != '!'; });
        auto odd = std::make_shared<LevelData>(prefix + "!");
        list->Add(odd);
        Frames(1);
        ASSERT_EQ(list->views.size(), 1205u);
        EXPECT_EQ(list->CellCount(), 1205);
        EXPECT_EQ(list->targetViews.size(), 1204u);
        EXPECT_EQ(list->views[1204]->data, odd);
        EXPECT_TRUE(list->views[1204]->gameObject()->activeSelf());
        list->ClearFilters();
        Frames(1);
        ASSERT_EQ(list->targetViews.size(), 1205u);
        EXPECT_EQ(list->targetViews[1204]->data, odd);

        list->SnapTo((*loaded)[900]);
        Frames(15);
        EXPECT_TRUE(InView().count(prefix + "900"));
        ExpectEveryPlaceholderInViewHasItsPanel();
        list->RecalculateView((*loaded)[900]);  // its panel is built again for it
        ExpectEveryPlaceholderInViewHasItsPanel();
    }
    // A loaded list taken whole meets the filters in force: the items they leave out keep their
    // cells but are not among those passing.
    engine->Destroy(screen);
    Build(0);
    list->AddFilter([](const std::shared_ptr<LevelData>& l) { return std::stoi(l->LevelName.substr(1)) % 2 == 0; });
    list->AddRange(loadedList(40, "c"));
    Frames(1);
    ASSERT_EQ(list->views.size(), 40u);
    EXPECT_EQ(list->CellCount(), 40);
    ASSERT_EQ(list->targetViews.size(), 20u);
    EXPECT_EQ(list->targetViews[19]->data->LevelName, "c38");
    EXPECT_TRUE(list->targetViews[0]->IsVisible());
    EXPECT_EQ(list->targetViews[0]->pooled->shown->LevelName, "c0");
}

TEST_F(VirtualListTest, APanelLeavingTheViewGoesToTheNextPlaceholderOldestFirst) {
    Build(30);
    TestPanel* first = list->views[0]->pooled;
    ASSERT_NE(first, nullptr);
    ScrollTo(210);  // item 0 leaves the extent, 11 to 13 come in: 11 gets the freed panel
    EXPECT_FALSE(list->views[0]->IsVisible());
    ASSERT_TRUE(list->views[11]->IsVisible());
    EXPECT_EQ(list->views[11]->pooled, first);
    EXPECT_EQ(first->shown, items[11]);
    EXPECT_EQ(first->builds, 2);
    EXPECT_EQ(first->gameObject()->parent(), list->views[11]->gameObject());
    EXPECT_EQ(list->pool->CreatedCount(), 13u);  // 11 at the top, then 12 and 13 new
}

TEST_F(VirtualListTest, RecalculateViewRebuildsThePanelOfThatVeryItem) {
    Build(30);
    TestPanel* panel = list->views[3]->pooled;
    list->RecalculateView(items[3]);
    // The pool was empty: the panel handed back is lent again at once and built again.
    EXPECT_EQ(list->views[3]->pooled, panel);
    EXPECT_EQ(panel->builds, 2);
    auto lookalike = std::make_shared<LevelData>("3");
    list->RecalculateView(lookalike);  // same name, another object: nothing
    EXPECT_EQ(panel->builds, 2);
}

TEST_F(VirtualListTest, FiltersHideTheUnionAndEveryShownPlaceholderKeepsItsPanel) {
    Build(120, 2);
    auto odd = [](const std::shared_ptr<LevelData>& l) { return std::stoi(l->LevelName) % 2 == 0; };
    auto byThree = [](const std::shared_ptr<LevelData>& l) { return std::stoi(l->LevelName) % 3 != 0; };
    list->AddFilter(odd);
    list->AddFilter(byThree);
    Frames(1);
    std::vector<std::string> shown;
    for (auto* h : list->targetViews) shown.push_back(h->data->LevelName);
    ASSERT_EQ(shown.size(), 40u);  // the even numbers not divisible by three
    EXPECT_EQ(shown[0], "2");
    EXPECT_EQ(shown[1], "4");
    EXPECT_EQ(shown[2], "8");
    for (auto* h : list->views) {
        int n = std::stoi(h->data->LevelName);
        EXPECT_EQ(h->gameObject()->activeSelf(), n % 2 == 0 && n % 3 != 0) << n;
    }
    // Through the filtered list: whatever is placed in view has its panel.
    ExpectEveryPlaceholderInViewHasItsPanel();
    EXPECT_FALSE(InView().empty());
    for (float offset = 0; offset <= 1100; offset += 50) {
        ScrollTo(offset);
        ExpectEveryPlaceholderInViewHasItsPanel();
    }
    // A new item meets the filters in force.
    items.push_back(std::make_shared<LevelData>("999"));
    list->Add(items.back());
    EXPECT_EQ(list->targetViews.size(), 40u);
    EXPECT_EQ(list->views.size(), 121u);

    list->ClearFilters();
    Frames(1);
    ASSERT_EQ(list->targetViews.size(), list->views.size());
    for (std::size_t i = 0; i < list->views.size(); ++i) {
        EXPECT_EQ(list->targetViews[i], list->views[i]);
        EXPECT_TRUE(list->views[i]->gameObject()->activeSelf());
    }
    ExpectEveryPlaceholderInViewHasItsPanel();
}

TEST_F(VirtualListTest, FiltersThatRejectEverythingLeaveNothingToExamine) {
    Build(20);
    list->AddFilter([](const std::shared_ptr<LevelData>&) { return false; });
    Frames(1);
    EXPECT_TRUE(list->targetViews.empty());
    EXPECT_FLOAT_EQ(list->updateFrequency, 1.0f / 5);
    list->UpdateView({0, 0.3f});
    EXPECT_TRUE(InView().empty());
}

struct SnapCase {
    int columns;
    int index;
    int rows;
};

TEST_F(VirtualListTest, SnapScrollsTheItemIntoViewAndBuildsItsPanel) {
    // Three columns: indices 0 to 3 give row 0 (position 1), 4 to 6 row 1, 7 to 9 row 2; one
    // column puts the item one row below the top.
    const SnapCase cases[] = {{3, 0, 0}, {3, 3, 0}, {3, 4, 1}, {3, 6, 1}, {3, 7, 2}, {3, 9, 2},
                              {3, 80, 26}, {1, 0, 0}, {1, 1, 0}, {1, 50, 49}};
    for (auto& c : cases) {
        SCOPED_TRACE("columns " + std::to_string(c.columns) + ", index " + std::to_string(c.index));
        items.clear();
        if (screen) engine->Destroy(screen);
        Build(90, c.columns);
        list->SnapTo(items[c.index]);
        Frames(5);  // 0.1 s has not passed
        EXPECT_FLOAT_EQ(list->scroll->VerticalNormalizedPosition(), 1);
        Frames(2);
        float expected = c.rows == 0 ? 1.0f : 1.0f - c.rows / (90.0f / c.columns);
        EXPECT_NEAR(list->scroll->VerticalNormalizedPosition(), std::clamp(expected, 0.0f, 1.0f), 1e-5);
        Frames(8);
        EXPECT_TRUE(InView().count(std::to_string(c.index)));
        ExpectEveryPlaceholderInViewHasItsPanel();
    }
}

TEST_F(VirtualListTest, SnapToAnItemNotInTheListOrOnAnEmptyListDoesNotScroll) {
    Build(0);
    list->UpdateView({0, 0.5f});
    list->SnapTo(std::make_shared<LevelData>("x"));
    Frames(20);
    EXPECT_FLOAT_EQ(list->scroll->VerticalNormalizedPosition(), 1);
    EXPECT_EQ(list->pool->CreatedCount(), 0u);

    for (int i = 0; i < 40; ++i) list->Add(std::make_shared<LevelData>(std::to_string(i)));
    Frames(1);
    list->SnapTo(std::make_shared<LevelData>("5"));  // a lookalike is not the item
    Frames(20);
    EXPECT_FLOAT_EQ(list->scroll->VerticalNormalizedPosition(), 1);
}

TEST_F(VirtualListTest, ClearDestroysThePlaceholdersAndForgetsThem) {
    Build(30);
    list->Clear();
    Frames(1);
    EXPECT_TRUE(list->views.empty());
    EXPECT_TRUE(list->_hashSet.empty());
    EXPECT_EQ(list->scroll->content->ChildCount(), 0u);
    list->Add(std::make_shared<LevelData>("new"));
    Frames(1);  // laid out
    list->UpdateView({0, 0.9f});
    list->UpdateView({0, 1});
    EXPECT_EQ(WithPanels(), std::set<std::string>{"new"});
}

}  // namespace

/*
 * Loads layouts from JSON text and checks the object tree that comes out, then the errors for bad
 * files and failed lookups. One sample, kLayout, feeds the tests of good input: LoadText builds
 * the tree, Bind and BindTemplate fetch components and templates from it, and Engine::Instantiate
 * copies it with its references moved to the copies. Scaler, a component defined here, shows that
 * a type from outside the platform can be read, remapped and told of its creation. It has to be
 * registered before kLayout is loaded, which the suite's set-up does.
 */
#include <gtest/gtest.h>

#include <string>

#include "platform/core/Engine.h"
#include "platform/ui/Bind.h"
#include "platform/ui/Button.h"
#include "platform/ui/ComponentRegistry.h"
#include "platform/ui/GridArrangement.h"
#include "platform/ui/Image.h"
#include "platform/ui/LayoutLoader.h"
#include "platform/ui/LayoutRoot.h"
#include "platform/ui/OpacityGroup.h"
#include "platform/ui/RectLayout.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/TextLabel.h"

using namespace platform;

namespace {

// A game-side component registered with the loader.
struct Scaler : ComponentT<Scaler> {
    float factor = 1;
    // A plain pointer to another object, so a copy needs RemapReferences to point it at its own
    // counterpart.
    GameObject* target = nullptr;
    // Stays 0 in a template and becomes 1 in an object instantiated from it, which is how the
    // tests tell the two apart.
    int createdCount = 0;
    void RemapReferences(const CloneMap& map) override { Remap(target, map); }
    void OnCreated() override { ++createdCount; }
};

// Paths start in different places: "Dialog" and "List/Content" are looked up from the layout's
// root, "./Content" from the object that holds the component, and "Label" inside the template from
// the template's own root. The tests below expect these values exactly, so change both together.
const char* kLayout = R"({
  "name": "Screen",
  "rect": { "anchors": "stretch" },
  "components": [ { "type": "OpacityGroup", "alpha": 0.5, "blocksRaycasts": false } ],
  "children": [
    { "name": "Title", "rect": { "anchors": "top-stretch", "pivot": [0.5, 1], "size": [-40, 80] },
      "components": [ { "type": "TextLabel", "text": "Привет", "color": "#FF000080", "fontSize": 40,
                        "alignment": "MiddleCenter", "bold": true } ] },
    { "name": "Dialog", "active": false, "rect": { "size": [400, 300] },
      "children": [ { "name": "Close", "components": [ { "type": "Button", "onClick": [ { "hide": "Dialog" } ] } ] } ] },
    { "name": "Open", "components": [ { "type": "Image", "sprite": "Art/Icons/hint", "color": "#00FF00" },
                                       { "type": "Button", "onClick": [ { "show": "Dialog" } ], "interactable": false } ] },
    { "name": "List", "rect": { "anchors": "stretch", "offsetMin": [10, 20], "offsetMax": [-30, -40] },
      "components": [ { "type": "ScrollView", "content": "List/Content" },
                      { "type": "Scaler", "factor": 2.5, "target": "./Content" } ],
      "children": [ { "name": "Content", "components": [
          { "type": "GridArrangement", "cellSize": [90, 90], "spacing": [4, 4], "padding": [1, 2, 3, 4],
            "constraint": "FixedColumnCount", "constraintCount": 3, "fitHeight": true } ] } ],
      "templates": {
        "Item": { "name": "Item", "rect": { "size": [90, 90] },
                  "components": [ { "type": "Scaler", "target": "Label" } ],
                  "children": [ { "name": "Label", "components": [ { "type": "TextLabel", "text": "0" } ] } ] } } }
  ]
})";

class LayoutLoaderTest : public ::testing::Test {
protected:
    // Runs once, before the first test of the suite. The callback maps Scaler's JSON fields to its
    // members; ReadObject takes a path and yields the object it names.
    static void SetUpTestSuite() {
        ComponentRegistry::Register<Scaler>("Scaler", [](Scaler& s, FieldReader& r) {
            r.Read("factor", s.factor);
            r.ReadObject("target", s.target);
        });
    }
    // The second argument becomes the layout's name, which LayoutNameOf and bind errors give back;
    // the third is the file name that starts a load error.
    std::unique_ptr<GameObject> Load(const std::string& json) { return LayoutLoader::LoadText(json, "Huds/Test", "Test.json"); }
};

TEST_F(LayoutLoaderTest, ReadsObjectsRectsComponentsAndReferences) {
    auto root = Load(kLayout);
    EXPECT_EQ(LayoutNameOf(*root), "Huds/Test");
    auto* group = root->GetComponent<OpacityGroup>();
    // Ends the test here on null, since the next lines dereference the pointer.
    ASSERT_NE(group, nullptr);
    EXPECT_FLOAT_EQ(group->alpha, 0.5f);
    EXPECT_FALSE(group->blocksRaycasts);

    auto* title = Bind<TextLabel>(*root, "Title");
    EXPECT_EQ(title->text, "Привет");
    // The last pair of hex digits is alpha: 0x80 is 128 out of 255.
    EXPECT_EQ(title->color, (Color{1, 0, 0, 128 / 255.0f}));
    EXPECT_EQ(title->alignment, TextAlignment::MiddleCenter);
    EXPECT_TRUE(title->bold);
    // top-stretch spans the parent's width along its top edge, so the width of -40 makes the title
    // 40 units narrower than the parent.
    EXPECT_EQ(title->gameObject()->rect.AnchorMin, (Vec2{0, 1}));
    EXPECT_EQ(title->gameObject()->rect.SizeDelta, (Vec2{-40, 80}));

    EXPECT_FALSE(root->Find("Dialog")->activeSelf());
    auto* open = Bind<Button>(*root, "Open");
    EXPECT_FALSE(open->interactable);
    ASSERT_EQ(open->onClick.WiredActions().size(), 1u);
    // The wired action holds the object itself, found by its path even though Dialog is inactive.
    EXPECT_EQ(open->onClick.WiredActions()[0].target, root->Find("Dialog"));
    EXPECT_EQ(Bind<Image>(*root, "Open")->sprite->name, "Art/Icons/hint");

    auto* scroll = Bind<ScrollView>(*root, "List");
    EXPECT_EQ(scroll->content, root->Find("List/Content"));
    auto* scaler = Bind<Scaler>(*root, "List");
    EXPECT_FLOAT_EQ(scaler->factor, 2.5f);
    EXPECT_EQ(scaler->target, root->Find("List/Content"));
    auto* grid = Bind<GridArrangement>(*root, "List/Content");
    EXPECT_EQ(grid->constraintCount, 3);
    // Padding is read as left, right, top, bottom, so the second of [1, 2, 3, 4] is the right
    // side.
    EXPECT_FLOAT_EQ(grid->padding.right, 2);

    LayoutTree(*root);
    // Offsets count y upwards, WorldRect downwards: offsetMin's 20 insets the bottom and
    // offsetMax's -40 the top. On the 720 x 1280 canvas that leaves 720 - 10 - 30 = 680 by 1280 -
    // 20 - 40 = 1220, starting 40 down.
    EXPECT_EQ(root->Find("List")->rect.WorldRect, (Rect{10, 40, 680, 1220}));
}

TEST_F(LayoutLoaderTest, TemplatesStayOutOfTheTreeAndEachCopyOfTheLayoutOwnsItsOwn) {
    auto layout = Load(kLayout);
    // A template is kept apart from its owner's children, so even a deep search misses it;
    // BindTemplate is the way to it.
    EXPECT_EQ(layout->FindDeep("Item"), nullptr);
    GameObject* item = BindTemplate(*layout, "Item");
    EXPECT_EQ(item->GetComponent<Scaler>()->target, item->Find("Label"));
    EXPECT_EQ(item->GetComponent<Scaler>()->createdCount, 0);

    Engine engine;
    GameObject* screen = engine.Instantiate(*layout);
    GameObject* mine = BindTemplate(*screen, "Item");
    EXPECT_NE(mine, item);
    EXPECT_EQ(mine->GetComponent<Scaler>()->createdCount, 0);  // a template is never created
    // Copying the layout copies its templates and remaps the references inside them; otherwise
    // this would still point at the first layout's Label.
    EXPECT_EQ(mine->GetComponent<Scaler>()->target, mine->Find("Label"));
    mine->rect.SizeDelta = {50, 50};  // this screen resizes its template
    EXPECT_EQ(item->rect.SizeDelta, (Vec2{90, 90}));

    auto* content = screen->Find("List/Content");
    for (int i = 0; i < 4; ++i) {
        // Instantiating from this screen's template makes a live object, so OnCreated runs, and
        // just once.
        GameObject* copy = engine.Instantiate(*mine, content);
        EXPECT_EQ(copy->GetComponent<Scaler>()->createdCount, 1);
        EXPECT_EQ(copy->GetComponent<Scaler>()->target, copy->Find("Label"));
    }
    // A sixth would mean that the template's own Scaler had got into the scene.
    EXPECT_EQ(engine.FindObjectsOfType<Scaler>().size(), 5u);  // List's and the four items
    ForceLayout(engine);
    // Top padding 3, a row of 90, spacing 4, a second row of 90 and bottom padding 4: 191 in all.
    EXPECT_FLOAT_EQ(content->rect.WorldRect.h, 3 + 90 + 4 + 90 + 4);  // two rows of three
}

TEST_F(LayoutLoaderTest, BadFilesGiveMessagesNamingFilePathAndField) {
    // The message only has to occur somewhere in the error text, so an entry may leave out the
    // tail.
    struct Case {
        const char* json;
        const char* message;
    };
    // Messages go from file to object path to component and field: "A/B: Button.interactable" is a
    // button on B, a child of A. An object without a usable name is reported under its parent, and
    // a file whose top level isn't an object under "(root)".
    const Case cases[] = {
        {R"({"name": "A", "children": [ {"name": "B",)", "Test.json: not valid JSON"},
        {R"({"name": "A", "children": [ {"name": "B", "components": [ {"type": "Sprinkles"} ]} ]})",
         "Test.json: A/B: unknown component type 'Sprinkles'"},
        {R"({"name": "A", "children": [ {"name": "B", "components": [ {"type": "Button", "interactable": "yes"} ]} ]})",
         "Test.json: A/B: Button.interactable: expected a boolean, got a string"},
        {R"({"name": "A", "components": [ {"type": "TextLabel", "txet": "hi"} ]})",
         "Test.json: A: TextLabel: unknown field 'txet'"},
        {R"({"name": "A", "components": [ {"type": "Image", "color": "#12345"} ]})",
         "Test.json: A: Image.color: expected a colour"},
        {R"({"name": "A", "components": [ {"type": "TextLabel", "alignment": "Middle"} ]})",
         "Test.json: A: TextLabel.alignment: unknown value \"Middle\""},
        {R"({"name": "A", "rect": {"anchors": "everywhere"}})", "Test.json: A: rect.anchors: unknown preset"},
        {R"({"name": "A", "rect": {"size": [1]}})", "Test.json: A: rect.size: expected [x, y]"},
        {R"({"name": "A", "children": [ {"name": "B", "components": [ {"type": "Button", "onClick": [ {"hide": "Nowhere"} ]} ]} ]})",
         "Test.json: A/B: Button.onClick: no object 'Nowhere'"},
        {R"({"name": "A", "components": [ {"type": "ScrollView", "content": 7} ]})",
         "Test.json: A: ScrollView.content: expected an object path, got a number"},
        {R"({"name": "A", "children": [ {"nam": "B"} ]})", "Test.json: A: every object needs a non-empty \"name\""},
        {R"({"name": "A", "kids": []})", "Test.json: A: unknown member 'kids'"},
        {R"([1, 2])", "Test.json: (root): expected an object"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.json);
        try {
            Load(c.json);
            // Reached only if nothing was thrown. ADD_FAILURE records it without leaving the test,
            // so the remaining cases still run.
            ADD_FAILURE() << "loaded";
        } catch (const LayoutError& e) {
            EXPECT_NE(std::string(e.what()).find(c.message), std::string::npos) << e.what();
        }
    }
    // Each turn opens an object and an array, so the leaf sits 10,000 brackets deep. The text is
    // balanced and every object has a name, so depth alone has to bring the LayoutError.
    std::string deep;
    for (int i = 0; i < 5000; ++i) deep += R"({"name": "N", "children": [)";
    deep += R"({"name": "Leaf"})";
    for (int i = 0; i < 5000; ++i) deep += "]}";
    EXPECT_THROW(Load(deep), LayoutError);

    std::string error;
    // TryLoadFile answers a missing file with null and a message instead of an exception; the
    // message has to name the file.
    EXPECT_EQ(LayoutLoader::TryLoadFile("/nonexistent/Huds/X.json", "Huds/X", &error), nullptr);
    EXPECT_NE(error.find("/nonexistent/Huds/X.json"), std::string::npos);
}

TEST_F(LayoutLoaderTest, BindingAMissingObjectNamesTheLayoutAndThePath) {
    auto root = Load(kLayout);
    // Runs a lookup and hands back the text of its bind error. If nothing is thrown it gives "no
    // error", so the comparison fails with a readable value. Both returns build a std::string
    // because a lambda's deduced return type must be the same on every path.
    auto message = [&](auto fn) {
        try {
            fn();
        } catch (const LayoutBindError& e) {
            return std::string(e.what());
        }
        return std::string("no error");
    };
    EXPECT_EQ(message([&] { Bind<GameObject>(*root, "BoardFieldView/TestBoard"); }),
              "layout Huds/Test: no object 'BoardFieldView/TestBoard' (needed as GameObject)");
    // Title exists but has no Button, which is reported differently from a missing object.
    EXPECT_EQ(message([&] { Bind<Button>(*root, "Title"); }),
              "layout Huds/Test: no component on object 'Title' (needed as Button)");
    EXPECT_EQ(message([&] { BindTemplate(*root, "CellTemplate"); }), "layout Huds/Test: no template 'CellTemplate'");
    // TryBind answers null for a path where Bind would throw.
    EXPECT_EQ(TryBind<Button>(*root, "Nope"), nullptr);
}

}  // namespace

#include <gtest/gtest.h>

#include <sstream>

#include "platform/host/EngineAutomationHost.h"
#include "platform/automation/ScriptDriver.h"
#include "platform/core/Engine.h"
#include "platform/io/Resources.h"
#include "platform/ui/Bind.h"
#include "platform/ui/Button.h"
#include "platform/ui/LayoutResource.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/UiSystem.h"

using namespace platform;

// The gallery layout as shipped, driven by the same script that runs against the real program
// headless: it loads as a resource, its wired buttons work, its list scrolls by drag, and
// run-time actions added to its buttons run.
TEST(Gallery, TheGalleryScriptPassesOnTheShippedLayout) {
    Resources resources({std::string(CROSSWORD_SOURCE_DIR) + "/resources"});
    RegisterLayoutType(resources);
    auto layout = resources.Load<GameObject>("Huds/Gallery");
    ASSERT_NE(layout, nullptr);

    Engine engine;
    UiSystem ui(engine);
    GameObject* gallery = engine.Instantiate(*layout);
    int opened = 0, tile = 0;
    // Found by name: the layout's look (and with it where things sit) is free to change.
    auto button = [&](const char* name) {
        GameObject* o = gallery->FindDeep(name);
        EXPECT_NE(o, nullptr) << name;
        return o ? o->GetComponent<Button>() : nullptr;
    };
    ASSERT_NE(button("PrimaryButton"), nullptr);
    ASSERT_NE(button("Item_11"), nullptr);
    button("PrimaryButton")->onClick.Add([&] { ++opened; });
    button("Item_11")->onClick.Add([&] { ++tile; });
    EngineAutomationHost host(engine);
    std::ostringstream err;
    ScriptDriver driver(host);
    int rc = driver.RunFile(std::string(CROSSWORD_SOURCE_DIR) + "/tests/unit/automation/gallery.script", err);
    EXPECT_EQ(rc, 0) << err.str();
    EXPECT_EQ(opened, 1);
    EXPECT_EQ(tile, 1);
    auto* list = gallery->FindDeep("List")->GetComponent<ScrollView>();
    ASSERT_NE(list, nullptr);
    EXPECT_GT(list->Offset().y, 200);  // dragged 200 up, then carried on

    EXPECT_EQ(driver.RunText("tap DisabledButton", err), 1);
    EXPECT_NE(err.str().find("is not interactable"), std::string::npos);
}

// Layout fragments named by "include": the fragment's root created in place, with the
// entry's overrides, its paths relative to itself; and the errors of a bad include.
#include <gtest/gtest.h>

#include <map>
#include <string>

#include "platform/ui/Button.h"
#include "platform/ui/ClickActionList.h"
#include "platform/ui/DrawLayer.h"
#include "platform/ui/LayoutError.h"
#include "platform/ui/LayoutLoader.h"
#include "platform/ui/LayoutRoot.h"
#include "platform/ui/TextLabel.h"

namespace game_test {
namespace {

class LayoutInclude : public ::testing::Test {
protected:
    void SetUp() override {
        sources.includes = [this](const std::string& name) -> std::optional<std::string> {
            auto it = fragments.find(name);
            if (it == fragments.end()) return std::nullopt;
            return it->second;
        };
    }
    std::map<std::string, std::string> fragments;
    platform::LayoutSources sources;
};

TEST_F(LayoutInclude, CreatesTheFragmentWithTheEntrysOverrides) {
    fragments["Parts/Panel"] = R"({"name": "Panel", "active": false, "rect": {"size": [10, 10]},
        "components": [{"type": "TextLabel", "text": "панель"}],
        "children": [{"name": "Close", "components": [{"type": "Button", "onClick": [{"hide": "Close"}]}]}],
        "templates": {"Tile": {"name": "Tile"}}})";
    auto root = platform::LayoutLoader::LoadText(R"({"name": "Screen", "children": [
        {"include": "Parts/Panel", "name": "SettingsView", "active": true, "rect": {"size": [300, 200]},
         "components": [{"type": "DrawLayer", "order": 7}]}]})", "Huds/Screen", "test", sources);
    platform::GameObject* panel = root->Find("SettingsView");
    ASSERT_NE(panel, nullptr);
    EXPECT_TRUE(panel->activeSelf());
    EXPECT_EQ(panel->rect.SizeDelta.x, 300);
    EXPECT_EQ(panel->GetComponent<platform::TextLabel>()->text, "панель");
    EXPECT_EQ(panel->GetComponent<platform::DrawLayer>()->order, 7);
    // Paths inside the fragment start at the fragment's root, not at the screen's.
    auto wired = panel->Find("Close")->GetComponent<platform::Button>()->onClick.WiredActions();
    ASSERT_EQ(wired.size(), 1u);
    EXPECT_EQ(wired[0].target, panel->Find("Close"));
    EXPECT_NE(root->GetComponent<platform::LayoutRoot>()->Template("Tile"), nullptr);
}

TEST_F(LayoutInclude, BadIncludesAreLayoutErrors) {
    fragments["Parts/Self"] = R"({"include": "Parts/Self"})";
    fragments["Parts/NotJson"] = "{";
    const char* cases[] = {
        R"({"name": "S", "children": [{"include": "Parts/Missing"}]})",
        R"({"name": "S", "children": [{"include": "Parts/NotJson"}]})",
        R"({"name": "S", "children": [{"include": "Parts/Self"}]})",
        R"({"name": "S", "children": [{"include": "Parts/Self", "children": []}]})",
        R"({"name": "S", "children": [{"include": 5}]})",
    };
    for (const char* text : cases)
        EXPECT_THROW(platform::LayoutLoader::LoadText(text, "Huds/S", "test", sources), platform::LayoutError) << text;
}

}  // namespace
}  // namespace game_test

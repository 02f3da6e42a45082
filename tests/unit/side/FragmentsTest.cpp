#include <string>
#include <vector>

#include "SideFixture.h"
#include "game/Side/Backgrounds/BackgroundScreen.h"
#include "game/Side/Settings/SettingsView.h"
#include "game/UI/PanelOpener.h"
#include "game/Side/Rate/RateScreen.h"
#include "platform/ui/Image.h"

using namespace game;

class FragmentsTest : public side_test::SideTest {};

TEST_F(FragmentsTest, EveryFragmentLoadsAndItsViewsFindTheirObjects) {
    for (const char* name : {"Huds/Parts/TopBar", "Huds/Parts/GameTopBar", "Huds/Parts/HintsScreen",
                             "Huds/Parts/SettingsPanel", "Huds/Parts/GameSettingsPanel", "Huds/Parts/BackgroundChooser",
                             "Huds/Parts/AdsNotice", "Huds/Parts/FX", "Huds/Parts/Sounds", "Huds/Parts/MenuBanner",
                             "Huds/Parts/RatePrompt", "Huds/BackgroundScreen"}) {
        log.clear();
        platform::GameObject* o = Create(name);
        ASSERT_NE(o, nullptr) << name;
        for (auto& line : log) EXPECT_EQ(line.find("view "), std::string::npos) << name << ": " << line;
    }
    // The training names parts of the game screen, which a fragment alone does not have.
    EXPECT_NE(Create("Huds/Parts/Training"), nullptr);
}

TEST_F(FragmentsTest, EveryOverlayClosesWithItsCloseButton) {
    struct Case {
        const char* layout;
        const char* overlay;  // "" = the fragment's root
    };
    for (Case c : {Case{"Huds/Parts/HintsScreen", ""}, Case{"Huds/Parts/SettingsPanel", ""},
                   Case{"Huds/Parts/GameSettingsPanel", ""}, Case{"Huds/Parts/BackgroundChooser", ""},
                   Case{"Huds/Parts/AdsNotice", ""}, Case{"Huds/Parts/RatePrompt", "content"}}) {
        SCOPED_TRACE(c.layout);
        platform::GameObject* root = Create(c.layout);
        ASSERT_NE(root, nullptr);
        platform::GameObject* overlay = *c.overlay ? root->Find(c.overlay) : root;
        EXPECT_FALSE(overlay->activeSelf()) << "delivered hidden";
        overlay->SetActive(true);
        platform::GameObject* close = root->FindDeep("Close");
        ASSERT_NE(close, nullptr);
        Click(close);
        EXPECT_FALSE(overlay->activeSelf());
    }
}

TEST_F(FragmentsTest, TopBarOpensThePanelsOfItsScreenByName) {
    // A screen as the menus include the fragments: panels renamed the way their views name them.
    platform::GameObject* screen = engine->CreateObject("Screen");
    auto add = [&](const char* layout, const char* as) {
        auto tmpl = resources->Load<platform::GameObject>(layout);
        platform::GameObject* o = engine->Instantiate(*tmpl, screen);
        o->SetName(as);
        return o;
    };
    platform::GameObject* bar = add("Huds/Parts/TopBar", "hintsPanelView");
    platform::GameObject* hints = add("Huds/Parts/HintsScreen", "HintsView");
    platform::GameObject* settings = add("Huds/Parts/SettingsPanel", "SettingsView");
    platform::GameObject* chooser = add("Huds/Parts/BackgroundChooser", "BackgroundsPanelView");
    Click(bar->Find("Hints"));
    Click(bar->Find("Menu"));
    Click(bar->Find("BackgroundsButton"));
    EXPECT_TRUE(hints->activeSelf());
    EXPECT_TRUE(settings->activeSelf());
    EXPECT_TRUE(chooser->activeSelf());
    EXPECT_EQ(settings->GetComponent<SettingsView>()->ResetCrossword, nullptr);
}

TEST_F(FragmentsTest, BackgroundScreenNamesItsFullScreenImage) {
    platform::GameObject* o = Create("Huds/BackgroundScreen");
    auto* screen = o->GetComponent<BackgroundScreen>();
    ASSERT_NE(screen, nullptr);
    ASSERT_NE(screen->Background, nullptr);
    EXPECT_EQ(screen->Background->gameObject()->name(), "Background");
}

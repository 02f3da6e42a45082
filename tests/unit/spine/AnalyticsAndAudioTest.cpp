#include <string>
#include <vector>

#include "SpineFixture.h"
#include "game/Infrastructure/Services/Audio/AudioService.h"
#include "game/Infrastructure/Services/Analytics/LevelsEventHandler.h"

using namespace game;

using LevelsEventTest = spine_test::SpineTest;

TEST_F(LevelsEventTest, MilestonesOfTheTotalByCollection) {
    struct Case {
        const char* category;
        int total;
        const char* event;  // "" for none
    };
    const std::vector<Case> cases{
        {"Classic", 1, "Level1"},
        {"Figured", 1, ""},
        {"Space", 1, ""},
        {"Classic", 2, ""},
        {"Figured", 2, ""},
        {"Economy", 2, ""},
        {"Classic", 3, "Level3"},
        {"Figured", 3, "flevel3"},
        {"Biology1", 3, "tlevel3"},
        {"Figured", 10, "flevel10"},
        {"Classic", 100, "Level100"},
        {"Chemistry", 100, "tlevel100"},
        {"Classic", 200, "Level200"},
        {"Classic", 250, ""},
        {"classic", 1, ""},
        {"Unknown", 3, ""},
        {"", 3, ""},
        {"Figured", 50, ""},
    };
    for (const auto& c : cases) {
        analytics.events.clear();
        LevelsEventHandler::getInstance().HandleLevelEvents(c.category, c.total, &analytics);
        std::vector<std::string> expected;
        if (*c.event) expected.push_back(c.event);
        EXPECT_EQ(analytics.events, expected) << c.category << " " << c.total;
    }
    // No SDK wired: dropped with a debug line.
    LevelsEventHandler::getInstance().HandleLevelEvents("Classic", 1, nullptr);
    EXPECT_TRUE(Logged("Level1"));
}

using AudioServiceTest = spine_test::SpineTest;

TEST_F(AudioServiceTest, StoredSettingAndSwitching) {
    struct Case {
        bool stored;
        int value;
        bool enabled;
    };
    for (const Case& c :
         {Case{false, 0, true}, Case{true, 1, true}, Case{true, 0, false}, Case{true, 2, false}}) {
        if (c.stored)
            prefs->SetInt("soundsEnabled", c.value);
        else
            prefs->DeleteKey("soundsEnabled");
        EXPECT_EQ(AudioService(prefs.get()).isSoundsEnabled(), c.enabled)
            << c.stored << " " << c.value;
    }

    AudioService audio(prefs.get());
    std::vector<bool> seen;
    audio.OnChangeSoundState().Add([&] { seen.push_back(audio.isSoundsEnabled()); });
    audio.EnableSound();
    EXPECT_EQ(prefs->GetInt("soundsEnabled", -1), 1);
    audio.DisableSound();
    EXPECT_EQ(prefs->GetInt("soundsEnabled", -1), 0);
    EXPECT_EQ(seen, (std::vector<bool>{true, false}));
    EXPECT_FALSE(AudioService(prefs.get()).isSoundsEnabled());
}

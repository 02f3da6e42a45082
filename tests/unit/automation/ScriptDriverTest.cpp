#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

#include "platform/host/EngineAutomationHost.h"
#include "platform/automation/ScriptDriver.h"
#include "platform/core/Engine.h"
#include "platform/io/Clock.h"
#include "platform/io/PreferenceStore.h"
#include "platform/ui/Bind.h"
#include "platform/ui/Button.h"
#include "platform/ui/LayoutLoader.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/TextLabel.h"
#include "platform/ui/UiSystem.h"

using namespace platform;
namespace fs = std::filesystem;

namespace {

// Records what the frames delivered to the game.
struct InputProbe : ComponentT<InputProbe> {
    std::string keys, text;
    int pauses = 0, resumes = 0, quits = 0;
    void Update(float) override {
        auto& in = gameObject()->engine()->Input();
        for (auto& k : in.keysUp) keys += k.key == Key::Escape ? "E" : k.key == Key::Backspace ? "B" : "?";
        text += in.text;
    }
    void OnPause() override { ++pauses; }
    void OnResume() override { ++resumes; }
    void OnQuit() override { ++quits; }
};

const char* kScreen = R"({
  "name": "Screen",
  "children": [
    { "name": "Menu", "rect": { "anchors": "stretch" }, "children": [
      { "name": "Play", "rect": { "position": [0, 300], "size": [300, 100] },
        "components": [ { "type": "Image" }, { "type": "Button", "onClick": [ { "show": "Dialog" } ] } ],
        "children": [ { "name": "Caption", "components": [ { "type": "TextLabel", "text": "Играть" } ] } ] },
      { "name": "Score", "rect": { "position": [0, 150] },
        "components": [ { "type": "TextLabel", "text": "0" } ] },
      { "name": "Card", "rect": { "position": [0, 0], "size": [200, 100] },
        "children": [ { "name": "Inner", "rect": { "size": [50, 50] },
                        "components": [ { "type": "Image" }, { "type": "Button" } ] } ] },
      { "name": "List", "rect": { "position": [0, -300], "size": [400, 300] },
        "components": [ { "type": "Image" }, { "type": "Mask" },
                        { "type": "ScrollView", "content": "Menu/List/Content" } ],
        "children": [ { "name": "Content", "rect": { "anchors": "top-stretch", "pivot": [0.5, 1], "size": [0, 900] } } ] },
      { "name": "Veil", "active": false, "rect": { "anchors": "stretch" }, "components": [ { "type": "Image" } ] }
    ] },
    { "name": "Dialog", "active": false, "rect": { "size": [500, 400] },
      "components": [ { "type": "DrawLayer", "order": 3 }, { "type": "Image" } ],
      "children": [ { "name": "Close", "rect": { "size": [200, 80] },
                      "components": [ { "type": "Button", "onClick": [ { "hide": "Dialog" } ] } ],
                      "children": [ { "name": "Caption", "components": [ { "type": "TextLabel", "text": "Закрыть" } ] } ] } ] }
  ]
})";

class ScriptDriverTest : public ::testing::Test {
protected:
    ScriptDriverTest()
        : dir(fs::temp_directory_path() / ("ui-auto-" + std::to_string(::getpid()) + "-" +
                                           ::testing::UnitTest::GetInstance()->current_test_info()->name())),
          ui(engine) {
        fs::remove_all(dir);
        fs::create_directories(dir);
        prefs = std::make_unique<PreferenceStore>(dir);
        host = std::make_unique<EngineAutomationHost>(engine, prefs.get());
        layout = LayoutLoader::LoadText(kScreen, "Huds/Screen", "Screen.json");
        screen = engine.Instantiate(*layout);
        probe = screen->AddComponent<InputProbe>();
        Bind<Button>(*screen, "Menu/Card/Inner")->onClick.Add([this] {
            ++innerClicks;
            prefs->SetInt("clicks", innerClicks);
            prefs->SetString("name", "Вася");
            Bind<TextLabel>(*screen, "Menu/Score")->text = std::to_string(innerClicks);
        });
    }
    ~ScriptDriverTest() override {
        Clock::Reset();
        fs::remove_all(dir);
    }

    int Run(const std::string& script) {
        err.str("");
        ScriptDriver driver(*host);
        int rc = driver.RunText(script, err);
        frames = driver.FramesRun();
        return rc;
    }

    fs::path dir;
    Engine engine;
    UiSystem ui;
    std::unique_ptr<PreferenceStore> prefs;
    std::unique_ptr<EngineAutomationHost> host;
    std::unique_ptr<GameObject> layout;
    GameObject* screen = nullptr;
    InputProbe* probe = nullptr;
    int innerClicks = 0;
    long frames = 0;
    std::ostringstream err;
};

TEST_F(ScriptDriverTest, ACompleteScriptDrivesTheScreen) {
    engine.Services().StateProbe = [] { return std::string("CategoryState"); };
    Clock::SetFixed(1000);
    std::string dump = (dir / "tree.json").string(), prefsFile = (dir / "prefs.json").string();
    std::string script = R"(# a comment
frames 2
wait 0.5
wait 0.01
expect-hidden Dialog
tap Menu/Play
expect-visible Dialog
expect-text Dialog/Close/Caption Закрыть
tap-text Закрыть
expect-hidden Dialog
tap Card
tap Inner
expect-text Score 2
expect-pref clicks 2
expect-pref name Вася
key Escape
key Backspace
type ёж
pause
resume
clock +5
expect-state CategoryState
touch 360 1000
touch 360 900
touch 360 800
release
dump )" + dump + R"(
dump-prefs )" + prefsFile + R"(
quit
tap NotReached
)";
    EXPECT_EQ(Run(script), 0) << err.str();
    EXPECT_EQ(err.str(), "");
    EXPECT_EQ(innerClicks, 2);  // `tap Card` pressed the first button inside Card
    EXPECT_EQ(probe->keys, "EB");
    EXPECT_EQ(probe->text, "ёж");
    EXPECT_EQ(probe->pauses, 1);
    EXPECT_EQ(probe->resumes, 1);
    EXPECT_EQ(probe->quits, 1);
    EXPECT_EQ(Clock::UnixSeconds(), 1005);
    // 2 + 30 (half a second) + 1 (0.6 of a frame, rounded up) + 4 taps + 3 keys/text + 4 touches
    EXPECT_EQ(frames, 2 + 30 + 1 + 4 + 3 + 4);
    // Dragged 200 up; the release frame's inertia carries it a little further.
    EXPECT_GT(Bind<ScrollView>(*screen, "Menu/List")->Offset().y, 200);

    std::ifstream in(dump);
    auto tree = nlohmann::json::parse(in);
    auto& s = tree["roots"][0];
    EXPECT_EQ(s["name"], "Screen");
    auto& score = s["children"][0]["children"][1];
    EXPECT_EQ(score["path"], "Screen/Menu/Score");
    EXPECT_EQ(score["text"], "2");
    EXPECT_EQ(score["textColor"], "#000000FF");
    EXPECT_EQ(score["visible"], true);
    auto& dialog = s["children"][1];
    EXPECT_EQ(dialog["visible"], false);
    EXPECT_EQ(dialog["drawOrder"], 3);
    EXPECT_EQ(dialog["children"][0]["button"], true);
    EXPECT_EQ(s["children"][0]["children"][0]["rect"], nlohmann::json::parse("[210, 290, 300, 100]"));

    std::ifstream pin(prefsFile);
    EXPECT_EQ(nlohmann::json::parse(pin), nlohmann::json::parse(R"({"clicks": 2, "name": "Вася"})"));
}

TEST_F(ScriptDriverTest, FailuresNameTheLineAndWhatWentWrong) {
    struct Case {
        const char* script;
        const char* message;
    };
    const Case cases[] = {
        {"frames 1\n\nexpect-text Score 7\n", "line 3: expect-text Score: expected \"7\", found \"0\" on 'Screen/Menu/Score'\n"},
        {"expect-visible Dialog", "line 1: expect-visible Dialog: 'Screen/Dialog' is inactive\n"},
        {"# hi\nexpect-hidden Play", "line 2: expect-hidden Play: 'Screen/Menu/Play' is visible\n"},
        {"tap Dialog/Close", "line 1: tap Dialog/Close: 'Screen/Dialog/Close' is not visible\n"},
        {"tap Nothing", "line 1: tap Nothing: no object matches\n"},
        {"tap Score", "line 1: tap Score: 'Screen/Menu/Score' has no button\n"},
        {"tap-text Играть!", "line 1: tap-text Играть!: no visible button shows this text\n"},
        {"frames x", "line 1: frames: expected a whole number >= 0, got 'x'\n"},
        {"jump 3", "line 1: unknown command 'jump'\n"},
        {"key Space", "line 1: key: unknown key 'Space' (Escape, Backspace, Return, Tab, Left, Right, Up, Down)\n"},
        {"expect-pref clicks 1", "line 1: expect-pref clicks: not set (expected 1)\n"},
        {"tap Inner\nexpect-pref clicks 3", "line 2: expect-pref clicks: holds 1, expected 3\n"},
        {"tap Inner\nexpect-pref name Петя", "line 2: expect-pref name: holds \"Вася\", expected \"Петя\"\n"},
        {"expect-state GameLoopState", "line 1: expect-state: the game registered no state probe\n"},
        {"ad complete", "line 1: ad complete: no advert is showing\n"},
        {"screenshot x.png", "line 1: screenshot x.png: this host draws nothing (no renderer)\n"},
        {"clock 5", "line 1: clock: expected +SECONDS, got '5'\n"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.script);
        EXPECT_EQ(Run(c.script), 1);
        EXPECT_EQ(err.str(), c.message);
    }
}

TEST_F(ScriptDriverTest, ATapThatSomethingInFrontWouldTakeFailsNamingIt) {
    screen->Find("Menu/Veil")->SetActive(true);  // a full-screen image in front of the menu
    EXPECT_EQ(Run("frames 1\ntap Play"), 1);
    EXPECT_EQ(err.str(), "line 2: tap Play: the press at (360.0, 340.0) goes to 'Screen/Menu/Veil', in front of "
                         "'Screen/Menu/Play'\n");
    screen->Find("Menu/Veil")->SetActive(false);
    Bind<Button>(*screen, "Menu/Card/Inner")->interactable = false;
    EXPECT_EQ(Run("tap Inner"), 1);
    EXPECT_EQ(err.str(), "line 1: tap Inner: the button 'Screen/Menu/Card/Inner' is not interactable\n");
    EXPECT_EQ(innerClicks, 0);
}

// Asks the engine to quit when Escape is released, as the game's bootstrapper does.
struct QuitsOnEscape : ComponentT<QuitsOnEscape> {
    void Update(float) override {
        if (gameObject()->engine()->Input().KeyUp(Key::Escape)) gameObject()->engine()->RequestQuit();
    }
};

TEST_F(ScriptDriverTest, AGameThatQuitsEndsTheScriptThereWithStatusZero) {
    struct Case {
        const char* script;
        int quitAtFrame;  // the game also asks to quit in this frame (0: only on Escape)
        int line;         // the line named on stderr
        long frames;      // frames run, the quitting one included
    };
    const Case cases[] = {
        // Nothing after the quitting line runs, not even an expectation that would fail.
        {"frames 2\nkey Escape\nexpect-text Score 7\ntap Nothing\n", 0, 2, 3},
        // A quit inside a longer command ends it at that frame.
        {"# first\nframes 1\n\nwait 1\nexpect-text Score 7\n", 3, 4, 3},
        {"frames 10\nexpect-text Score 7\n", 1, 1, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.script);
        Engine fresh;  // a quit request is never taken back: each case on its own engine
        UiSystem freshUi(fresh);
        EngineAutomationHost freshHost(fresh, prefs.get());
        GameObject* s = fresh.Instantiate(*layout);
        auto* p = s->AddComponent<InputProbe>();
        s->AddComponent<QuitsOnEscape>();
        int frame = 0;
        fresh.AddStage(FrameStage::Input, [&] {
            if (++frame == c.quitAtFrame) fresh.RequestQuit();
        });
        err.str("");
        ScriptDriver driver(freshHost);
        EXPECT_EQ(driver.RunText(c.script, err), 0);
        EXPECT_EQ(err.str(), "line " + std::to_string(c.line) + ": the game quit; the rest of the script is not run\n");
        EXPECT_EQ(driver.GameQuitLine(), c.line);
        EXPECT_EQ(driver.FramesRun(), c.frames);
        EXPECT_EQ(p->quits, 1) << "the quit notifications ran once";
    }
}

TEST_F(ScriptDriverTest, RunFileReportsAMissingScript) {
    ScriptDriver driver(*host);
    EXPECT_EQ(driver.RunFile((dir / "none.script").string(), err), 1);
    EXPECT_NE(err.str().find("line 0: cannot read the script"), std::string::npos);
}

}  // namespace

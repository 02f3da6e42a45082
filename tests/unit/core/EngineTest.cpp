#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/core/Engine.h"

using namespace platform;

namespace {

std::vector<std::string>* gLog = nullptr;

struct Probe : ComponentT<Probe> {
    std::string tag;
    GameObject* other = nullptr;
    explicit Probe(std::string t = "") : tag(std::move(t)) {}
    void RemapReferences(const CloneMap& map) override { Remap(other, map); }
    void OnCreated() override { if (gLog) gLog->push_back("created " + tag); }
    void OnDestroyed() override { if (gLog) gLog->push_back("destroyed " + tag); }
    void Update(float) override { if (gLog) gLog->push_back("update " + tag); }
    void OnPause() override { if (gLog) gLog->push_back("pause " + tag); }
    void OnResume() override { if (gLog) gLog->push_back("resume " + tag); }
    void OnQuit() override { if (gLog) gLog->push_back("quit " + tag); }
};

struct Other : ComponentT<Other> {};

class EngineTest : public ::testing::Test {
protected:
    void SetUp() override { gLog = &log; engine.SetFixedStep(1.0 / 60); }
    void TearDown() override { gLog = nullptr; }
    std::vector<std::string> log;
    Engine engine;
};

std::unique_ptr<GameObject> MakeTemplate() {
    auto root = std::make_unique<GameObject>("Root");
    root->AddComponent<Probe>("root");
    auto* a = root->CreateChild("A");
    a->AddComponent<Probe>("a");
    auto* b = a->CreateChild("B");
    b->AddComponent<Probe>("b");
    root->GetComponent<Probe>()->other = b;
    return root;
}

}  // namespace

TEST_F(EngineTest, InstantiateCopiesDeeplyRemapsAndNotifiesEveryObject) {
    auto tmpl = MakeTemplate();
    GameObject* copy = engine.Instantiate(*tmpl);
    EXPECT_EQ((std::vector<std::string>{"created root", "created a", "created b"}), log);
    ASSERT_NE(copy, tmpl.get());
    GameObject* b = copy->Find("A/B");
    ASSERT_NE(b, nullptr);
    EXPECT_EQ(copy->GetComponent<Probe>()->other, b);  // points into the copy
    EXPECT_EQ(b->Path(), "Root/A/B");
    EXPECT_EQ(engine.Find("Root/A/B"), b);
    // The template is not live: world queries find only the copy.
    EXPECT_EQ(engine.FindObjectOfType<Probe>()->gameObject(), copy);
    EXPECT_EQ(engine.FindObjectsOfType<Probe>().size(), 3u);
    EXPECT_EQ(engine.FindObjectOfType<Other>(), nullptr);
}

TEST_F(EngineTest, DestroyInsideAHandlerTakesEffectAfterTheEvent) {
    auto tmpl = MakeTemplate();
    GameObject* copy = engine.Instantiate(*tmpl);
    log.clear();
    engine.Dispatch([&] {
        engine.Destroy(copy);
        EXPECT_TRUE(log.empty());              // nothing torn down yet
        EXPECT_EQ(engine.Find("Root"), nullptr);  // but no longer live
    });
    EXPECT_EQ((std::vector<std::string>{"destroyed root", "destroyed a", "destroyed b"}), log);
    EXPECT_TRUE(engine.Roots().empty());
}

TEST_F(EngineTest, SceneLoadCompletesOnALaterFrameAndKeepsPersistentObjects) {
    GameObject* keep = engine.CreateObject("Keep");
    engine.DontDestroyOnLoad(keep);
    engine.CreateObject("Gone");
    int built = 0;
    engine.RegisterScene("Menu", [&](Engine& e) { ++built; e.CreateObject("SceneRoot"); });
    std::vector<std::string> loaded;
    engine.SceneLoaded += [&](const std::string& n) { loaded.push_back(n); };
    auto op = engine.LoadSceneAsync("Menu");
    EXPECT_FALSE(op->isDone);
    EXPECT_NE(engine.Find("Gone"), nullptr);
    engine.Tick();
    EXPECT_TRUE(op->isDone);
    EXPECT_EQ(engine.ActiveSceneName(), "Menu");
    EXPECT_EQ(loaded, std::vector<std::string>{"Menu"});
    EXPECT_EQ(engine.Find("Gone"), nullptr);
    EXPECT_NE(engine.Find("Keep"), nullptr);
    EXPECT_NE(engine.Find("SceneRoot"), nullptr);
    // Loading the active scene again replaces it with a fresh copy.
    GameObject* first = engine.Find("SceneRoot");
    engine.LoadSceneAsync("Menu");
    engine.Tick();
    EXPECT_EQ(built, 2);
    EXPECT_EQ(engine.FindObjectsOfType<Component>().size(), 0u);
    EXPECT_NE(engine.Find("SceneRoot"), nullptr);
    (void)first;
}

TEST_F(EngineTest, SceneOwnedObjectsEndWithTheNextLoad) {
    struct Controller {
        explicit Controller(bool* a) : alive(a) {}
        bool* alive;
        ~Controller() { *alive = false; }
    };
    bool alive = true;
    engine.OwnForScene(std::make_unique<Controller>(&alive));
    engine.LoadSceneAsync("Game");
    EXPECT_TRUE(alive);
    engine.Tick();
    EXPECT_FALSE(alive);
}

namespace {
Routine Steps(std::vector<std::string>& out, Engine& e) {
    out.push_back("first@" + std::to_string(e.FrameCount()));
    co_await WaitForFrame{};
    out.push_back("frame@" + std::to_string(e.FrameCount()));
    co_await WaitForSeconds{0.05};
    out.push_back("seconds@" + std::to_string(e.FrameCount()));
    co_await WaitForEndOfFrame{};
    out.push_back("eof@" + std::to_string(e.FrameCount()));
}
Routine Inner(std::vector<std::string>& out) {
    out.push_back("inner");
    co_await WaitForFrame{};
    out.push_back("inner done");
}
Routine Outer(std::vector<std::string>& out) {
    co_await Inner(out);
    out.push_back("outer done");
}
Routine Forever(int& n) {
    for (;;) {
        ++n;
        co_await WaitForFrame{};
    }
}
}  // namespace

TEST_F(EngineTest, RoutinesRunFirstStepAtOnceThenWaitAsAsked) {
    std::vector<std::string> out;
    auto h = engine.StartRoutine(Steps(out, engine));
    EXPECT_EQ(out, std::vector<std::string>{"first@0"});
    EXPECT_TRUE(engine.Routines().IsRunning(h));
    for (int i = 0; i < 6; ++i) engine.Tick();
    // 0.05 s at 1/60 s per frame: three frames after frame 1.
    EXPECT_EQ((std::vector<std::string>{"first@0", "frame@1", "seconds@4", "eof@4"}), out);
    EXPECT_FALSE(engine.Routines().IsRunning(h));
}

TEST_F(EngineTest, NestedRoutineResumesItsCaller) {
    std::vector<std::string> out;
    engine.StartRoutine(Outer(out));
    EXPECT_EQ(out, std::vector<std::string>{"inner"});
    engine.Tick();
    EXPECT_EQ((std::vector<std::string>{"inner", "inner done", "outer done"}), out);
}

TEST_F(EngineTest, StopByHandleAndByDestroyingTheOwner) {
    int a = 0, b = 0;
    GameObject* owner = engine.CreateObject("Owner");
    auto ha = engine.StartRoutine(Forever(a));
    engine.StartRoutine(Forever(b), owner);
    engine.Tick();
    engine.StopRoutine(ha);
    engine.Destroy(owner);
    engine.Tick();
    engine.Tick();
    EXPECT_EQ(a, 2);
    EXPECT_EQ(b, 2);
    EXPECT_EQ(engine.Routines().Count(), 0u);
}

TEST_F(EngineTest, GameTimeStopsWhilePausedAndLifecycleNotifies) {
    GameObject* o = engine.CreateObject("O");
    o->AddComponent<Probe>("o");
    log.clear();
    engine.Tick();
    double t = engine.Time();
    engine.Pause();
    engine.Tick();
    EXPECT_DOUBLE_EQ(engine.Time(), t);
    engine.Resume();
    engine.NotifyQuit();
    engine.NotifyQuit();  // once only
    EXPECT_EQ((std::vector<std::string>{"update o", "pause o", "update o", "resume o", "quit o"}), log);
}

TEST_F(EngineTest, AResumeIsDeliveredWithoutAPauseInThisRun) {
    // An app stopped while paused comes back with a resume only.
    GameObject* o = engine.CreateObject("O");
    o->AddComponent<Probe>("o");
    int resumed = 0;
    engine.Resumed.Add([&] { ++resumed; });
    log.clear();
    engine.Resume();
    EXPECT_EQ(log, std::vector<std::string>{"resume o"});
    EXPECT_EQ(resumed, 1);
    EXPECT_FALSE(engine.IsPaused());
    engine.Pause();
    engine.Pause();  // a second pause while paused: one notification
    engine.Resume();
    EXPECT_EQ((std::vector<std::string>{"resume o", "pause o", "resume o"}), log);
}

TEST_F(EngineTest, InactiveObjectsGetNoUpdates) {
    GameObject* o = engine.CreateObject("O");
    GameObject* c = o->CreateChild("C");
    c->AddComponent<Probe>("c");
    log.clear();
    o->SetActive(false);
    EXPECT_FALSE(c->activeInHierarchy());
    engine.Tick();
    EXPECT_TRUE(log.empty());
    o->SetActive(true);
    engine.Tick();
    EXPECT_EQ(log, std::vector<std::string>{"update c"});
}

// The frame's update walk passes over sub-trees without an Update to call; the ones with one
// are still found wherever objects move.
TEST_F(EngineTest, UpdatesReachEveryUpdatingComponentWhereverItMoves) {
    struct Later : Probe {  // derived further without the helper: still updated
        Later() : Probe("later") {}
    };
    EXPECT_FALSE(Other().UsesUpdate());
    EXPECT_TRUE(Probe().UsesUpdate());
    GameObject* quiet = engine.CreateObject("Quiet");
    for (int i = 0; i < 3; ++i) quiet->CreateChild("Cell")->AddComponent<Other>();
    GameObject* holder = engine.CreateObject("Holder");
    GameObject* tree = engine.Instantiate(*MakeTemplate(), holder);
    log.clear();
    engine.Tick();
    EXPECT_EQ(log, (std::vector<std::string>{"update root", "update a", "update b"}));

    // Moved under the quiet tree, added, removed, destroyed: each change is followed.
    tree->Find("A")->SetParent(quiet->Child(1));
    auto* later = quiet->Child(2)->AddComponent<Later>();
    tree->RemoveComponent(tree->GetComponent<Probe>());
    log.clear();
    engine.Tick();
    EXPECT_EQ(log, (std::vector<std::string>{"update a", "update b", "update later"}));
    quiet->Child(2)->RemoveComponent(later);
    engine.Destroy(quiet->Child(1));
    log.clear();
    engine.Tick();
    EXPECT_TRUE(log.empty());
    quiet->Child(0)->AddComponent<Probe>("new");
    log.clear();
    engine.Tick();
    EXPECT_EQ(log, std::vector<std::string>{"update new"});
}

// Each engine carries the platform services its host gave it; components read those of their
// object's engine, and a service that cannot be done without names the fix when it is missing.
TEST(PlatformServicesTest, PerEngineReachedThroughTheObjectAndRequiredOnesNameTheFix) {
    int marker = 0;
    Engine first;
    Engine second;
    first.Services().Assets = reinterpret_cast<Resources*>(&marker);
    Probe* live = first.CreateObject("Live")->AddComponent<Probe>();
    EXPECT_EQ(live->platformServices().Assets, first.Services().Assets);
    EXPECT_EQ(second.Services().Assets, nullptr);
    GameObject detached("Template");
    EXPECT_EQ(detached.AddComponent<Probe>()->platformServices().Assets, nullptr);

#if GTEST_HAS_DEATH_TEST  // not under WebAssembly, which has no child processes
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_DEATH(second.Services().RequirePrefs(),
                 "no preference store \\(Prefs\\).*Set engine.Services\\(\\).Prefs before the first scene loads");
    EXPECT_DEATH(second.Services().RequireAssets(), "no packaged resources \\(Assets\\).*engine.Services\\(\\).Assets");
#endif
}

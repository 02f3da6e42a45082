/*
 * Checks a button's click actions: the order they run in, how run-time callbacks differ from
 * actions wired to an object, and what happens when the list changes in mid-click. Each test
 * builds a small object tree, fills onClick and calls Click() directly, so no pointer takes part.
 * Callbacks show in what they record, wired actions in the target's active state.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/core/Engine.h"
#include "platform/ui/Button.h"

using namespace platform;

namespace {

TEST(ButtonActions, RunInOrderAddedAndRemoveOnlyWhatWasAsked) {
    GameObject root("Root");
    auto* dialog = root.CreateChild("Dialog");
    auto* b = root.AddComponent<Button>();
    std::string log;
    b->onClick.Add([&] { log += "a"; });
    // Every click flips Dialog, so its state tells whether the wired action ran: off, on, off over
    // the first three clicks.
    b->onClick.AddWired({WiredActionKind::Toggle, dialog, "Dialog"});
    auto tb = b->onClick.Add([&] { log += "b"; });
    b->onClick.Add([&] { log += "c"; });
    b->Click();
    EXPECT_EQ(log, "abc");
    EXPECT_FALSE(dialog->activeSelf());

    b->onClick.Remove(tb);
    b->Click();
    EXPECT_EQ(log, "abcac");
    EXPECT_TRUE(dialog->activeSelf());

    b->onClick.RemoveAllListeners();  // run-time actions go, the layout's wiring stays
    b->Click();
    EXPECT_EQ(log, "abcac");
    EXPECT_FALSE(dialog->activeSelf());
    EXPECT_EQ(b->onClick.Count(), 1u);

    // Unlike RemoveAllListeners, Clear drops the wired action too, so Dialog stays off.
    b->onClick.Clear();
    b->Click();
    EXPECT_FALSE(dialog->activeSelf());
    EXPECT_EQ(b->onClick.Count(), 0u);
}

TEST(ButtonActions, ChangesDuringAClickApplyAsEventsDo) {
    GameObject root("Root");
    auto* b = root.AddComponent<Button>();
    std::vector<int> ran;
    // Captured by reference: the first action is added before this token exists.
    ClickActionList::Token second = 0;
    b->onClick.Add([&] {
        ran.push_back(1);
        b->onClick.Remove(second);  // skipped this time
        b->onClick.Add([&] { ran.push_back(3); });  // runs from the next click
    });
    second = b->onClick.Add([&] { ran.push_back(2); });
    b->Click();
    EXPECT_EQ(ran, (std::vector<int>{1}));
    // This click adds another 3, which waits too; only the one added by the first click runs.
    b->Click();
    EXPECT_EQ(ran, (std::vector<int>{1, 1, 3}));
}

TEST(ButtonActions, CopiesKeepTheWiringRemappedButNotRunTimeActions) {
    Engine engine;
    GameObject tmpl("Cell");
    auto* hint = tmpl.CreateChild("Hint");
    auto* b = tmpl.AddComponent<Button>();
    int clicks = 0;
    b->onClick.Add([&] { ++clicks; });
    b->onClick.AddWired({WiredActionKind::Hide, hint, "Hint"});

    GameObject* copy = engine.Instantiate(tmpl);
    auto* cb = copy->GetComponent<Button>();
    EXPECT_EQ(cb->onClick.RuntimeCount(), 0u);
    ASSERT_EQ(cb->onClick.WiredActions().size(), 1u);
    EXPECT_EQ(cb->onClick.WiredActions()[0].target, copy->Find("Hint"));
    cb->onClick.Add([&] { clicks += 10; });
    cb->Click();
    // 11 would mean the template's own callback had been copied.
    EXPECT_EQ(clicks, 10);
    EXPECT_FALSE(copy->Find("Hint")->activeSelf());
    EXPECT_TRUE(hint->activeSelf());
    EXPECT_EQ(b->onClick.RuntimeCount(), 1u);
}

TEST(ButtonActions, AnActionMayDestroyItsOwnScreen) {
    Engine engine;
    auto* screen = engine.CreateObject("Screen");
    auto* b = screen->CreateChild("Close")->AddComponent<Button>();
    bool after = false;
    b->onClick.Add([&] { engine.Destroy(screen); });
    b->onClick.Add([&] { after = true; });
    b->Click();
    // Destroying the screen doesn't cut the click short: the next action still runs.
    EXPECT_TRUE(after);
    EXPECT_EQ(engine.Find("Screen"), nullptr);
}

}  // namespace

// The end of a level: the statistics screens, the hints paid, unlocking, "CurrentLevel", the
// next level and the crossword reset.
#include "GameTestSupport.h"

#include "game/Data/DataExtensions.h"
#include "game/Data/UserProgress/CustomTime.h"
#include "game/Game/CompletedPanel/CrosswordReset.h"
#include "game/Game/Keyboard/KeyboardView.h"
#include "game/Side/Sound/SoundController.h"

namespace game_test {
namespace {

std::shared_ptr<LevelData> Small(const std::string& name) {
    return LevelBuilder(name).Across(1, 0, 0, "ДОМ").Down(2, 2, 0, "МИР").Build();
}

class LevelEndTest : public GameScreenTest {
protected:
    // Solves the open level by typing.
    void Solve() {
        screen->QuestionsView->LeftSwitch->Click();  // МИР, at М unless open
        screen->QuestionsView->RightSwitch->Click();  // ДОМ
        Type("ДОМ");
        Type("ИР");
    }
    // Unlocks a level in the player record, as the menus do.
    void Unlock(const std::shared_ptr<LevelData>& level) {
        auto r = Stored(level);
        r->IsOpen = true;
        r->Save();
    }
    std::string CurrentLevelName() {
        auto level = game::DataExtensions::LevelFromJson(prefs->GetString("CurrentLevel"));
        return level ? level->LevelName : std::string();
    }
};

TEST(TimeText, FormatsAsTheStatisticsScreenShowsIt) {
    const std::pair<game::CustomTime, const char*> cases[] = {
        {{7, 5, 0, 0}, "05:07"},
        {{3, 2, 1, 0}, "1:02:03"},
        {{0, 12, 0, 0}, "12:00"},
        {{59, 9, 0, 0}, "09:59"},
        {{10, 10, 10, 0}, "10:10:10"},
        {{0, 0, 0, 0}, "00:00"},
        {{7, 5, 0, 2}, "Days: 2 \n05:07"},
        {{1, 0, 23, 1}, "Days: 1 \n23:00:01"},
    };
    for (const auto& [time, text] : cases) EXPECT_EQ(game::GameEndStatisticController::FormatTime(time), text);
}

TEST_F(LevelEndTest, AFirstSolvePaysFiveHintsAndAnAdvertFiveMore) {
    auto a = Small("A"), b = Small("B"), c = Small("C");
    SetList({a, b, c});
    Unlock(a);
    Open(a);
    record->DecisionTime->AddSeconds(65);
    Solve();
    EXPECT_TRUE(Active(screen->GameEndStatisticView));
    EXPECT_FALSE(Active(screen->RestartGameEndStatisticView));
    EXPECT_EQ(screen->GameEndStatisticView->TimeText->text, "01:05");
    EXPECT_EQ(Hints(), 10);
    EXPECT_EQ(CurrentLevelName(), "B");
    EXPECT_TRUE(Stored(b)->IsOpen);
    EXPECT_FALSE(Stored(c)->IsOpen);
    // The advert's reward: 5 more, the repeated-solve screen in place of the first, sound again.
    statistics->OnRewarded();
    EXPECT_EQ(Hints(), 15);
    EXPECT_FALSE(Active(screen->GameEndStatisticView));
    EXPECT_TRUE(Active(screen->RestartGameEndStatisticView));
    EXPECT_EQ(screen->RestartGameEndStatisticView->TimeText->text, "01:05");
    EXPECT_EQ(PlayCount(screen->SoundController->LevelComplete), 2);
}

TEST_F(LevelEndTest, ASolvedLevelSolvedAgainShowsTheRepeatedScreenWithoutHints) {
    auto a = Small("A");
    SetList({a, Small("B")});
    Open(a);
    Solve();
    ASSERT_EQ(Hints(), 10);
    screen->GameEndStatisticView->gameObject()->SetActive(false);
    screen->CompletedPanelView->Reset->Click();
    Solve();
    EXPECT_TRUE(Active(screen->RestartGameEndStatisticView));
    EXPECT_EQ(Hints(), 10);
    EXPECT_EQ(userProgress->UserProgress().CountEndedLevels, 2);
}

TEST_F(LevelEndTest, AScreenShownAgainRunsEachActionOnce) {
    auto a = Small("A");
    SetList({a, Small("B")});
    Open(a);
    Solve();
    statistics->OnRewarded();        // the repeated-solve screen, first time
    screen->CompletedPanelView->Reset->Click();
    Solve();                         // shown again
    auto* again = screen->RestartGameEndStatisticView;
    EXPECT_EQ(again->NextLevel->onClick.RuntimeCount(), 1u);
    EXPECT_EQ(again->ChoiseLevel->onClick.RuntimeCount(), 1u);
    EXPECT_EQ(screen->GameEndStatisticView->AddHints->onClick.RuntimeCount(), 1u);
}

TEST_F(LevelEndTest, TheFirstLockedLevelOfTheListIsUnlocked) {
    auto a = Small("A"), b = Small("B"), c = Small("C");
    SetList({a, b, c});
    Unlock(b);
    Open(b);
    Solve();
    EXPECT_TRUE(Stored(a)->IsOpen);  // the first locked one, not the next
    EXPECT_FALSE(Stored(c)->IsOpen);
    EXPECT_EQ(CurrentLevelName(), "C");
}

TEST_F(LevelEndTest, TheLastLevelLeavesCurrentLevelAsItIs) {
    auto a = Small("A"), b = Small("B");
    SetList({a, b});
    prefs->SetString("CurrentLevel", game::DataExtensions::ToJson(*a));
    Open(b);
    Solve();
    EXPECT_EQ(CurrentLevelName(), "A");
    EXPECT_TRUE(Active(screen->GameEndStatisticView));
    EXPECT_TRUE(Stored(b)->IsComplete);
}

TEST(NextLevel, IsTheFollowingLevelOfTheListOrNone) {
    auto a = Small("A"), b = Small("B"), copyOfA = Small("A"), stranger = Small("X");
    game::LevelList list = std::make_shared<std::vector<std::shared_ptr<LevelData>>>(
        std::vector<std::shared_ptr<LevelData>>{a, b});
    EXPECT_EQ(game::GameEndStatisticController::NextLevelOf(list, a.get()), b);
    EXPECT_EQ(game::GameEndStatisticController::NextLevelOf(list, copyOfA.get()), b);  // by name
    EXPECT_EQ(game::GameEndStatisticController::NextLevelOf(list, b.get()), nullptr);
    EXPECT_EQ(game::GameEndStatisticController::NextLevelOf(list, stranger.get()), nullptr);
    EXPECT_EQ(game::GameEndStatisticController::NextLevelOf(nullptr, a.get()), nullptr);
}

TEST_F(LevelEndTest, ResetFromTheCompletedPanelStartsTheCrosswordAgain) {
    auto a = Small("A");
    Unlock(a);
    Open(a);
    record->DecisionTime->AddSeconds(30);
    Solve();
    ASSERT_FALSE(Active(screen->KeyboardView));
    screen->CompletedPanelView->Reset->Click();
    EXPECT_TRUE(Active(screen->KeyboardView));
    EXPECT_FALSE(Active(screen->CompletedPanelView));
    for (int x = 0; x < 3; ++x) {
        EXPECT_EQ(Shown(x, 0), "");
        EXPECT_EQ(Picture(x, 0), x == 0 ? "Cursor" : "Word");
        EXPECT_FALSE(CellAt(x, 0)->CellWithLetter->IsOpen);
        EXPECT_FALSE(CellAt(x, 0)->CellWithLetter->isComplete);
    }
    EXPECT_EQ(CellAt(0, 0)->Number->text, "1");
    EXPECT_EQ(SelectedWord(), "ДОМ");
    EXPECT_EQ(progress->ClosedWords.size(), 2u);
    auto stored = Stored(a);
    EXPECT_FALSE(stored->IsComplete);
    EXPECT_TRUE(stored->IsCompletedOnce);
    EXPECT_TRUE(stored->IsOpen);
    EXPECT_TRUE(stored->CompletedWords.empty());
    EXPECT_EQ(*stored->DecisionTime, game::CustomTime());
    // Taps work again on the formerly completed cells.
    Tap(2, -1);
    EXPECT_EQ(SelectedWord(), "МИР");
}

TEST_F(LevelEndTest, ResetFromTheSettingsPanelInTheMiddleOfALevel) {
    auto a = Small("A");
    Open(a);
    platform::GameObject* settings = engine.CreateObject("SettingsView");
    Type("ДОМ");
    Type("И");
    screen->QuestionsView->RightSwitch->Click();
    record->DecisionTime->AddSeconds(12);
    game::CrosswordReset::Reset(screen, board->AllCells, progress.get(), record.get(), settings);
    EXPECT_FALSE(settings->activeSelf());
    EXPECT_EQ(Shown(2, -1), "");
    EXPECT_EQ(Shown(1, 0), "");
    EXPECT_EQ(SelectedWord(), "ДОМ");  // the first word by number
    EXPECT_EQ(Cursor(), (platform::Vec2Int{0, 0}));
    EXPECT_TRUE(Stored(a)->CompletedWords.empty());
    EXPECT_EQ(*Stored(a)->DecisionTime, game::CustomTime());
}

TEST_F(LevelEndTest, ResetOfASolvedLevelFromTheSettingsKeepsTheCompletedPanel) {
    auto a = Small("A");
    Open(a);
    Solve();
    platform::GameObject* settings = engine.CreateObject("SettingsView");
    game::CrosswordReset::Reset(screen, board->AllCells, progress.get(), record.get(), settings);
    EXPECT_TRUE(Active(screen->KeyboardView));
    EXPECT_TRUE(Active(screen->CompletedPanelView));
    EXPECT_EQ(SelectedWord(), "ДОМ");
}

}  // namespace
}  // namespace game_test

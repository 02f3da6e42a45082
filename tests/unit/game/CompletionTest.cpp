// Forming the play state, completing words and the level, and resuming a level.
#include "GameTestSupport.h"

#include "game/Game/CompletedPanel/CompletedPanelView.h"
#include "game/Game/GameEndStatistic/GameEndStatisticView.h"
#include "game/Game/Keyboard/KeyboardView.h"
#include "game/Side/Sound/SoundController.h"

namespace game_test {
namespace {

// К О Т      1 КОТ across, 2 КОЛ down, 3 ТОК down, 4 ЛУК across
// О . О
// Л У К
std::shared_ptr<LevelData> Ring() {
    return LevelBuilder("Ring")
        .Across(1, 0, 0, "КОТ")
        .Down(2, 0, 0, "КОЛ")
        .Down(3, 2, 0, "ТОК")
        .Across(4, 0, -2, "ЛУК")
        .Build();
}

std::vector<std::string> Answers(const std::vector<WordData*>& words) {
    std::vector<std::string> out;
    for (auto* w : words) out.push_back(w->Word);
    return out;
}

std::vector<std::string> Answers(const std::vector<std::shared_ptr<WordData>>& words) {
    std::vector<std::string> out;
    for (auto& w : words) out.push_back(w->Word);
    return out;
}

class CompletionTest : public GameScreenTest {};

TEST_F(CompletionTest, CompletingAWordSavesItAndSelectsTheNextByNumber) {
    Open(Ring());
    Tap(2, -1);  // ТОК, number 3
    Type("Т");   // wrong for О: nothing
    Tap(2, 0);   // the Т cell, down: ТОК is already selected ... the tap switches to across
    ASSERT_EQ(SelectedWord(), "КОТ");
    Tap(2, 0);
    ASSERT_EQ(SelectedWord(), "ТОК");
    Type("ТОК");
    EXPECT_EQ(Answers(Stored(record->Level)->CompletedWords), std::vector<std::string>{"ТОК"});
    EXPECT_EQ(Answers(progress->ClosedWords), (std::vector<std::string>{"КОТ", "КОЛ", "ЛУК"}));
    EXPECT_EQ(PlayCount(screen->SoundController->WordComplete), 1);
    EXPECT_EQ(PlayCount(screen->SoundController->LevelComplete), 0);
    // ТОК had index 2; the word now at index 2 is the next one by number.
    EXPECT_EQ(SelectedWord(), "ЛУК");
    EXPECT_EQ(Cursor(), (platform::Vec2Int{0, -2}));
    for (int y = 0; y >= -2; --y) EXPECT_EQ(Picture(2, y), "Complete");
    EXPECT_TRUE(CellAt(2, -1)->CellWithLetter->isComplete);
}

TEST_F(CompletionTest, CompletingTheLastWordByNumberWrapsToTheFirst) {
    Open(Ring());
    screen->QuestionsView->LeftSwitch->Click();  // the last word by number, ЛУК, at Л
    Type("ЛУК");
    EXPECT_EQ(SelectedWord(), "КОТ");
}

TEST_F(CompletionTest, TheLastWordEndsTheLevel) {
    auto level = Ring();
    SetList({level, LevelBuilder("Next").Across(1, 0, 0, "ДА").Build()});
    Open(level);
    Type("КОТ");
    Type("ОЛ");
    Type("ОК");
    EXPECT_TRUE(Active(screen->KeyboardView));
    Type("У");  // ЛУК: the last word
    EXPECT_TRUE(progress->ClosedWords.empty());
    EXPECT_EQ(PlayCount(screen->SoundController->LevelComplete), 1);
    EXPECT_EQ(PlayCount(screen->SoundController->WordComplete), 3);
    EXPECT_TRUE(Active(screen->GameEndStatisticView));
    EXPECT_FALSE(Active(screen->RestartGameEndStatisticView));
    EXPECT_FALSE(Active(screen->KeyboardView));
    EXPECT_TRUE(Active(screen->CompletedPanelView));
    auto stored = Stored(level);
    EXPECT_TRUE(stored->IsComplete);
    EXPECT_TRUE(stored->IsCompletedOnce);
    EXPECT_EQ(Answers(stored->CompletedWords), (std::vector<std::string>{"КОТ", "КОЛ", "ТОК", "ЛУК"}));
    auto& player = userProgress->UserProgress();
    EXPECT_EQ(player.CountEndedLevels, 1);
    EXPECT_EQ(userProgress->GetThemeProgress("Classic"), 1);
    EXPECT_EQ(player.HintsNumber, 10);  // 5 on a first solve
    EXPECT_EQ(progress->SelectedCells, nullptr);
    EXPECT_EQ(progress->SelectedCell, nullptr);
}

TEST_F(CompletionTest, ResumingDrawsTheRecordedWordsAndSelectsTheFirstUnsolved) {
    auto level = Ring();
    Open(level);
    Type("КОТ");
    screen->QuestionsView->LeftSwitch->Click();
    Type("ЛУК");
    // Reopened from the stored record, on fresh level objects as after a restart.
    auto again = Ring();
    list.reset();
    Open(again);
    EXPECT_EQ(Answers(progress->ClosedWords), (std::vector<std::string>{"КОЛ", "ТОК"}));
    EXPECT_EQ(Picture(1, 0), "Complete");
    EXPECT_EQ(Shown(1, 0), "о");
    EXPECT_EQ(Shown(1, -2), "у");
    EXPECT_EQ(Picture(2, -1), "Idle");
    EXPECT_EQ(SelectedWord(), "КОЛ");
    EXPECT_EQ(Cursor(), (platform::Vec2Int{0, -1}));  // К and Л are open through КОТ and ЛУК
    EXPECT_TRUE(Active(screen->KeyboardView));
}

TEST_F(CompletionTest, ACompleteRecordOpensWithThePanelAndNoSelection) {
    auto level = LevelBuilder("Done").Across(1, 0, 0, "ДА").Build();
    Open(level);
    Type("ДА");
    Open(LevelBuilder("Done").Across(1, 0, 0, "ДА").Build());
    EXPECT_FALSE(Active(screen->KeyboardView));
    EXPECT_TRUE(Active(screen->CompletedPanelView));
    EXPECT_EQ(progress->SelectedCells, nullptr);
    EXPECT_EQ(Picture(0, 0), "Complete");
    EXPECT_EQ(Shown(1, 0), "а");
}

TEST_F(CompletionTest, OpenCellsOutsideCompletedWordsShowTheirLetterIdle) {
    Open(LevelBuilder("Open").Across(1, 0, 0, "НОС").Open(1, 0).Build());
    EXPECT_EQ(Shown(1, 0), "О");
    EXPECT_EQ(Picture(1, 0), "Word");  // in the selected word, not complete
    EXPECT_EQ(Cursor(), (platform::Vec2Int{0, 0}));
    Type("Н");
    EXPECT_EQ(Cursor(), (platform::Vec2Int{1, 0}));  // open cells still take the cursor in turn
}

TEST_F(CompletionTest, WordsOfOneAnswerAreOneWord) {
    // Two words with the answer ДА (numbers 2 and 3) and НЕТ (1).
    auto twins = [] {
        return LevelBuilder("Twins").Across(2, 0, 0, "ДА").Across(3, 0, -2, "ДА").Across(1, 0, -4, "НЕТ").Build();
    };
    Open(twins());
    Tap(0, 0);
    Type("ДА");
    EXPECT_EQ(Answers(progress->ClosedWords), (std::vector<std::string>{"НЕТ", "ДА"}));
    EXPECT_EQ(progress->ClosedWords[1]->Number, 3);
    EXPECT_EQ(Picture(0, 0), "Complete");
    EXPECT_NE(Picture(0, -2), "Complete");
    // Reopened with ДА recorded: the cells of both are drawn, one ДА stays unsolved.
    list.reset();
    Open(twins());
    EXPECT_EQ(Answers(progress->ClosedWords), (std::vector<std::string>{"НЕТ", "ДА"}));
    EXPECT_EQ(Picture(0, 0), "Complete");
    EXPECT_EQ(Picture(0, -2), "Complete");
    EXPECT_EQ(SelectedWord(), "НЕТ");
}

TEST_F(CompletionTest, CompletingTheLaterTwinRemovesTheEarlierOne) {
    // The ДА left unsolved is the one just completed; when the selection reaches it, it is
    // complete on the board and completes again, so the selection goes on to НЕТ.
    Open(LevelBuilder("Twins").Across(2, 0, 0, "ДА").Across(3, 0, -2, "ДА").Across(1, 0, -4, "НЕТ").Build());
    Tap(0, -2);
    Type("ДА");
    EXPECT_EQ(Picture(0, -2), "Complete");
    EXPECT_NE(Picture(0, 0), "Complete");
    EXPECT_EQ(Answers(record->CompletedWords), (std::vector<std::string>{"ДА", "ДА"}));
    EXPECT_EQ(Answers(progress->ClosedWords), std::vector<std::string>{"НЕТ"});
    EXPECT_EQ(SelectedWord(), "НЕТ");
}

TEST_F(CompletionTest, ARecordedAnswerTheLevelLacksRemovesNothing) {
    auto level = LevelBuilder("Lacks").Across(1, 0, 0, "ДА").Across(2, 0, -2, "НЕТ").Build();
    auto stray = std::make_shared<game::LevelProgressData>(level, userProgress);
    stray->CompletedWords.push_back(std::make_shared<WordData>("ЧУЖОЕ"));
    stray->Save();
    Open(level);
    EXPECT_EQ(progress->ClosedWords.size(), 2u);
}

TEST_F(CompletionTest, AllWordsRecordedWithoutTheCompletionIsCompletedOnceWhenItOpens) {
    // A record left by a run that ended between the save of the last word and the rest of
    // the completion: every word recorded, not complete, not counted, the next level locked.
    auto level = LevelBuilder("Half").Across(1, 0, 0, "ДА").Build();
    auto next = LevelBuilder("Next").Across(1, 0, 0, "НЕТ").Build();
    SetList({level, next});
    auto half = std::make_shared<game::LevelProgressData>(level, userProgress);
    half->IsOpen = true;
    half->CompletedWords.push_back(std::make_shared<WordData>("ДА"));
    half->Save();
    const int hints = userProgress->UserProgress().HintsNumber;
    Open(level);
    EXPECT_TRUE(progress->ClosedWords.empty());
    EXPECT_TRUE(Active(screen->CompletedPanelView));
    EXPECT_FALSE(Active(screen->KeyboardView));
    EXPECT_TRUE(Active(screen->GameEndStatisticView));
    EXPECT_EQ(progress->SelectedCells, nullptr);
    auto check = [&] {
        EXPECT_TRUE(Stored(level)->IsComplete);
        EXPECT_TRUE(Stored(level)->IsCompletedOnce);
        EXPECT_TRUE(Stored(next)->IsOpen);
        EXPECT_EQ(userProgress->UserProgress().CountEndedLevels, 1);
        EXPECT_EQ(userProgress->GetThemeProgress("Classic"), 1);
        EXPECT_EQ(userProgress->UserProgress().HintsNumber, hints + 5);
        EXPECT_NE(prefs->GetString("CurrentLevel").find("\"Next\""), std::string::npos);
    };
    check();
    // The hint buttons have nothing to open.
    screen->GameHintsView->OpenLetter->Click();
    EXPECT_TRUE(Active(screen->HintsScreen));
    // Opened again, and after a restart: counted once only.
    Open(level);
    check();
    DestroyScreen();
    userProgress->Load();
    Open(LevelBuilder("Half").Across(1, 0, 0, "ДА").Build());
    check();
}

TEST_F(CompletionTest, TheWholeCompletionIsOneCommit) {
    // Another connection to the file sees the state before the last word until the whole
    // completion is stored, and then all of it at once.
    auto level = LevelBuilder("One").Across(1, 0, 0, "ДА").Build();
    auto next = LevelBuilder("Next").Across(1, 0, 0, "НЕТ").Build();
    SetList({level, next});
    auto opened = std::make_shared<game::LevelProgressData>(level, userProgress);
    opened->IsOpen = true;
    opened->Save();
    Open(level);
    Type("Д");
    std::vector<std::string> seen;
    platform::PreferenceStore observer(root);
    platform::SetLogSink([&](std::string_view line) {
        log.emplace_back(line);
        seen.push_back(observer.GetString("UserProgress") + observer.GetString("CurrentLevel"));
    });
    const std::string before = observer.GetString("UserProgress") + observer.GetString("CurrentLevel");
    Type("А");
    platform::SetLogSink([this](std::string_view line) { log.emplace_back(line); });
    ASSERT_FALSE(seen.empty());  // the completion logs as it goes ("end lvl" among others)
    for (const std::string& state : seen) EXPECT_EQ(state, before);
    const std::string after = observer.GetString("UserProgress");
    EXPECT_NE(after.find("\"CountEndedLevels\":1"), std::string::npos);
    EXPECT_TRUE(Stored(level)->IsComplete);
    EXPECT_TRUE(Stored(next)->IsOpen);
}

TEST_F(CompletionTest, AFirstWordWithEveryLetterShownTakesTheCursorAndCompletesWithALetter) {
    Open(LevelBuilder("Shown").Across(1, 0, 0, "ДА").Across(2, 0, -2, "НЕТ").Open(0, 0).Open(1, 0).Build());
    EXPECT_EQ(SelectedWord(), "ДА");
    EXPECT_EQ(Cursor(), (platform::Vec2Int{0, 0}));
    Type("Д");
    EXPECT_EQ(Answers(record->CompletedWords), std::vector<std::string>{"ДА"});
    EXPECT_EQ(SelectedWord(), "НЕТ");
}

TEST_F(CompletionTest, AWordWhoseEveryCellIsSolvedElsewhereCompletesWhenItsTurnComes) {
    // ОН across; ОР and НО down through both of its cells. Opening ОР and НО with the word
    // hint leaves ОН shown in full but unsolved; when the selection reaches it, it completes.
    Open(LevelBuilder("Crossed").Across(1, 0, 0, "ОН").Down(2, 0, 0, "ОР").Down(3, 1, 0, "НО").Build());
    userProgress->AddHints(10);
    Tap(0, -1);  // ОР
    screen->GameHintsView->OpenWord->Click();
    ASSERT_EQ(SelectedWord(), "НО");
    screen->GameHintsView->OpenWord->Click();
    EXPECT_EQ(Answers(record->CompletedWords), (std::vector<std::string>{"ОР", "НО", "ОН"}));
    EXPECT_TRUE(Stored(record->Level)->IsComplete);
    EXPECT_TRUE(Active(screen->GameEndStatisticView));
}

}  // namespace
}  // namespace game_test

// Selecting words and cells: the first selection, taps, the switch buttons, completed cells,
// the cells' looks and the clue panel.
#include "GameTestSupport.h"

namespace game_test {
namespace {

// К О Т      1 КОТ across, 2 КОЛ down from (0,0), 3 ТОК down from (2,0), 4 ЛУК across
// О . О
// Л У К
std::shared_ptr<LevelData> Ring() {
    return LevelBuilder("Ring")
        .Across(1, 0, 0, "КОТ", "Домашний зверь (3)")
        .Down(2, 0, 0, "КОЛ", "Заострённая палка")
        .Down(3, 2, 0, "ТОК", "Электрический (3) поток")
        .Across(4, 0, -2, "ЛУК", "Овощ")
        .Build();
}

class SelectionTest : public GameScreenTest {};

TEST_F(SelectionTest, StartsWithTheFirstWordAtItsFirstClosedCell) {
    Open(Ring());
    EXPECT_EQ(SelectedWord(), "КОТ");
    EXPECT_EQ(Cursor(), (platform::Vec2Int{0, 0}));
    EXPECT_TRUE(progress->IsAcross);
    EXPECT_EQ(Clue(), "Домашний зверь ");  // the length hint goes, the blank stays
    EXPECT_EQ(Picture(0, 0), "Cursor");
    EXPECT_EQ(CellAt(0, 0)->Letter->color, (platform::Color{1, 1, 1, 1}));
    EXPECT_EQ(Picture(1, 0), "Word");
    EXPECT_EQ(Picture(2, 0), "Word");
    EXPECT_EQ(Picture(0, -1), "Idle");
    // The selected cells are the word's own list.
    EXPECT_EQ(progress->SelectedCells, &record->Level->Words[0]->Cells);
}

TEST_F(SelectionTest, TapsSwitchDirectionWhereTheCellHasBothWords) {
    Open(Ring());
    Tap(0, 0);  // across selected: the tap takes the down word
    EXPECT_EQ(SelectedWord(), "КОЛ");
    EXPECT_FALSE(progress->IsAcross);
    EXPECT_EQ(Cursor(), (platform::Vec2Int{0, 0}));
    EXPECT_EQ(Picture(1, 0), "Idle");  // the previous word went back to idle
    EXPECT_EQ(CellAt(1, 0)->Letter->color, (platform::Color{0, 0, 0, 1}));
    EXPECT_EQ(Picture(0, -2), "Word");
    Tap(0, 0);
    EXPECT_EQ(SelectedWord(), "КОТ");
    EXPECT_TRUE(progress->IsAcross);
    // A cell with one word keeps that word and the direction.
    Tap(1, -2);
    EXPECT_EQ(SelectedWord(), "ЛУК");
    EXPECT_TRUE(progress->IsAcross);
    EXPECT_EQ(Cursor(), (platform::Vec2Int{1, -2}));
    Tap(1, -2);
    EXPECT_EQ(SelectedWord(), "ЛУК");
}

TEST_F(SelectionTest, SwitchButtonsStepFromTheirOwnIndexAndWrap) {
    Open(Ring());
    auto* questions = screen->QuestionsView;
    questions->RightSwitch->Click();
    EXPECT_EQ(SelectedWord(), "КОЛ");
    EXPECT_FALSE(progress->IsAcross);
    Tap(1, -2);  // a tap does not move the switch index
    questions->RightSwitch->Click();
    EXPECT_EQ(SelectedWord(), "ТОК");
    questions->RightSwitch->Click();
    questions->RightSwitch->Click();
    EXPECT_EQ(SelectedWord(), "КОТ");  // past the last: the first
    questions->LeftSwitch->Click();
    EXPECT_EQ(SelectedWord(), "ЛУК");  // before the first: the last
    EXPECT_EQ(progress->Questions()->currentIndexWord, 3);
    EXPECT_EQ(Clue(), "Овощ");
}

TEST_F(SelectionTest, SwitchPutsTheCursorOnTheFirstClosedCell) {
    auto level = Ring();
    Open(level);
    Type("К");  // КОТ: К typed, cursor on О
    screen->QuestionsView->RightSwitch->Click();  // КОЛ, whose К is now open
    EXPECT_EQ(SelectedWord(), "КОЛ");
    EXPECT_EQ(Cursor(), (platform::Vec2Int{0, -1}));
}

TEST_F(SelectionTest, AcrossWordCrossedEverywhereIsTakenAsDown) {
    // ОН across, both of its cells in down words.
    auto level = LevelBuilder("Crossed").Across(1, 0, 0, "ОН").Down(2, 0, 0, "ОР").Down(3, 1, 0, "НО").Build();
    Open(level);
    EXPECT_EQ(SelectedWord(), "ОН");
    EXPECT_FALSE(progress->IsAcross);
    screen->QuestionsView->RightSwitch->Click();
    screen->QuestionsView->RightSwitch->Click();
    screen->QuestionsView->RightSwitch->Click();
    EXPECT_EQ(SelectedWord(), "ОН");
    EXPECT_FALSE(progress->IsAcross);
}

TEST_F(SelectionTest, OneWordLeftIsReselectedAndNoWordsLeftChangeNothing) {
    Open(LevelBuilder("Solo").Across(1, 0, 0, "ДОМ").Build());
    Type("Д");
    screen->QuestionsView->RightSwitch->Click();
    EXPECT_EQ(Cursor(), (platform::Vec2Int{1, 0}));
    screen->QuestionsView->LeftSwitch->Click();
    EXPECT_EQ(Cursor(), (platform::Vec2Int{1, 0}));
    Type("ОМ");
    ASSERT_TRUE(progress->ClosedWords.empty());
    screen->QuestionsView->RightSwitch->Click();
    screen->QuestionsView->LeftSwitch->Click();
    EXPECT_EQ(progress->SelectedCells, nullptr);
}

TEST_F(SelectionTest, CompletedCellsKeepTheirLookAndJumpToTheCrossingWord) {
    Open(Ring());
    Type("КОТ");  // completes КОТ; КОЛ follows
    EXPECT_EQ(Picture(0, 0), "Complete");
    EXPECT_EQ(Shown(0, 0), "к");  // completed letters in lower case
    EXPECT_EQ(SelectedWord(), "КОЛ");
    EXPECT_EQ(Cursor(), (platform::Vec2Int{0, -1}));  // К is open already
    // Selecting a word through a completed cell leaves that cell completed.
    EXPECT_EQ(Picture(0, -1), "Cursor");
    EXPECT_EQ(Picture(0, 0), "Complete");
    // A completed cell of КОТ jumps to its crossing word's first cell that needs a letter.
    Tap(1, -2);  // select ЛУК first
    Tap(2, 0);   // the completed Т of КОТ: ТОК, at its О
    EXPECT_EQ(SelectedWord(), "ТОК");
    EXPECT_FALSE(progress->IsAcross);
    EXPECT_EQ(Cursor(), (platform::Vec2Int{2, -1}));
    // A completed cell of one word only does nothing.
    Tap(1, 0);
    EXPECT_EQ(SelectedWord(), "ТОК");
    EXPECT_EQ(Cursor(), (platform::Vec2Int{2, -1}));
}

TEST_F(SelectionTest, CompletedCellOfOnlyCompletedWordsDoesNothing) {
    Open(Ring());
    Type("КОТ");    // КОЛ selected next, at О
    Type("ОЛ");     // КОЛ complete; ТОК next
    EXPECT_EQ(SelectedWord(), "ТОК");
    Tap(0, 0);      // К belongs to КОТ and КОЛ, both complete
    EXPECT_EQ(SelectedWord(), "ТОК");
}

TEST_F(SelectionTest, ZoomShowsTheWholeClueEvenWhenTheLabelShortensIt) {
    Open(LevelBuilder("Long").Across(1, 0, 0, "ДОМ", std::string(400, 'x') + " (3)").Build());
    auto* q = screen->QuestionsView;
    EXPECT_EQ(q->QuestionText->fullText, std::string(400, 'x') + " ");
    q->QuestionText->text = "xx...";  // as shortened on screen
    q->Zoom->Click();
    EXPECT_TRUE(q->ZoomScreen->activeSelf());
    EXPECT_EQ(q->ZoomText->text, std::string(400, 'x') + " ");
}

TEST(ClueText, OnlyParenthesisedDigitsGo) {
    const std::pair<const char*, const char*> cases[] = {
        {"Река в Африке (4)", "Река в Африке "},
        {"Без подсказки", "Без подсказки"},
        {"(12)Начало и (3) середина", "Начало и  середина"},
        {"Не цифры (a1) и ( 4 )", "Не цифры (a1) и ( 4 )"},
    };
    for (auto [in, out] : cases) EXPECT_EQ(game::QuestionsController::StripLengthHints(in), out) << in;
}

}  // namespace
}  // namespace game_test

// The open-letter and open-word hints: prices, what they open, and when the hints screen
// shows instead.
#include "GameTestSupport.h"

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

class HintsTest : public GameScreenTest {
protected:
    void SetHints(int n) {
        userProgress->UserProgress().HintsNumber = n;
        userProgress->Save();
    }
    void Letter() { screen->GameHintsView->OpenLetter->Click(); }
    void Word() { screen->GameHintsView->OpenWord->Click(); }
    bool HintsScreenShown() const { return screen->HintsScreen->gameObject()->activeSelf(); }
};

TEST_F(HintsTest, PricesDecideWhetherAHintIsGiven) {
    struct Case {
        int stock;
        bool letter;  // else the word hint
        bool given;
        int left;
    };
    const Case cases[] = {
        {0, true, false, 0}, {0, false, false, 0}, {1, true, true, 0},
        {2, false, false, 2}, {3, false, true, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.stock) + (c.letter ? " letter" : " word"));
        Open(Ring());
        SetHints(c.stock);
        c.letter ? Letter() : Word();
        EXPECT_EQ(Hints(), c.left);
        EXPECT_EQ(HintsScreenShown(), !c.given);
        EXPECT_EQ(Shown(0, 0).empty(), !c.given);
        screen->HintsScreen->gameObject()->SetActive(false);
    }
}

TEST_F(HintsTest, OpenLetterTypesTheCursorLetterInLowerCaseAndMovesOn) {
    Open(Ring());
    SetHints(5);
    Letter();
    EXPECT_EQ(Shown(0, 0), "к");
    EXPECT_TRUE(CellAt(0, 0)->CellWithLetter->IsOpen);
    EXPECT_EQ(Cursor(), (platform::Vec2Int{1, 0}));
    // On a cell that already shows its letter the hint is spent again and the cursor moves.
    Tap(2, -1);
    Type("О");
    Tap(2, -1);
    Letter();
    EXPECT_EQ(Hints(), 3);
    EXPECT_EQ(Cursor(), (platform::Vec2Int{2, -2}));
}

TEST_F(HintsTest, OpenLetterOnTheLastClosedCellCompletesTheWord) {
    Open(Ring());
    SetHints(5);
    Type("КО");
    Letter();
    EXPECT_EQ(record->CompletedWords.size(), 1u);
    EXPECT_EQ(PlayCount(screen->SoundController->WordComplete), 1);
    EXPECT_EQ(SelectedWord(), "КОЛ");
}

TEST_F(HintsTest, OpenWordCompletesTheSelectedWord) {
    Open(Ring());
    SetHints(7);
    Tap(2, -1);  // ТОК
    Word();
    EXPECT_EQ(Hints(), 4);
    ASSERT_EQ(record->CompletedWords.size(), 1u);
    EXPECT_EQ(record->CompletedWords[0]->Word, "ТОК");
    EXPECT_EQ(Shown(2, -1), "о");
    EXPECT_EQ(Picture(2, -1), "Complete");
    EXPECT_EQ(SelectedWord(), "ЛУК");
}

TEST_F(HintsTest, AfterTheLevelIsSolvedBothShowTheHintsScreen) {
    Open(LevelBuilder("Solo").Across(1, 0, 0, "ДА").Build());
    SetHints(9);
    Word();
    ASSERT_TRUE(progress->ClosedWords.empty());
    const int stock = Hints();  // 9 - 3 + 5 for the first solve
    EXPECT_EQ(stock, 11);
    Letter();
    EXPECT_TRUE(HintsScreenShown());
    screen->HintsScreen->gameObject()->SetActive(false);
    Word();
    EXPECT_TRUE(HintsScreenShown());
    EXPECT_EQ(Hints(), stock);
}

TEST_F(HintsTest, OpenWordFollowsTheDirectionFlagThroughTheFirstCell) {
    // ОН across, every cell crossed: the switch buttons select it with the flag clear, so the
    // word hint opens the down word through its first cell, ОР.
    Open(LevelBuilder("Crossed").Across(1, 0, 0, "ОН").Down(2, 0, 0, "ОР").Down(3, 1, 0, "НО").Build());
    SetHints(10);
    ASSERT_EQ(SelectedWord(), "ОН");
    ASSERT_FALSE(progress->IsAcross);
    Word();
    ASSERT_EQ(record->CompletedWords.size(), 1u);
    EXPECT_EQ(record->CompletedWords[0]->Word, "ОР");
    // ОР done, НО selected. Back on ОН, with the flag clear again, a second hint records ОР
    // again, opens nothing new, plays the word sound and selects the last unsolved word.
    ASSERT_EQ(SelectedWord(), "НО");
    screen->QuestionsView->RightSwitch->Click();
    ASSERT_EQ(SelectedWord(), "ОН");
    ASSERT_FALSE(progress->IsAcross);
    Word();
    ASSERT_EQ(record->CompletedWords.size(), 2u);
    EXPECT_EQ(record->CompletedWords[1]->Word, "ОР");
    EXPECT_EQ(Hints(), 4);
    EXPECT_EQ(PlayCount(screen->SoundController->WordComplete), 2);
    EXPECT_EQ(SelectedWord(), "НО");
}

}  // namespace
}  // namespace game_test

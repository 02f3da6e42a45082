// Letter entry and the erase key.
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

// One across word of five letters.
std::shared_ptr<LevelData> Line() { return LevelBuilder("Line").Across(1, 0, 0, "СЛОВО").Build(); }

class InputTest : public GameScreenTest {};

TEST_F(InputTest, TypingWritesTheLetterAndMovesOn) {
    Open(Line());
    Type("СЛ");
    EXPECT_EQ(Shown(0, 0), "С");
    EXPECT_EQ(Shown(1, 0), "Л");
    EXPECT_EQ(Cursor(), (platform::Vec2Int{2, 0}));
    EXPECT_EQ(Picture(2, 0), "Cursor");
    EXPECT_EQ(Picture(1, 0), "Word");
    // A wrong letter is shown like a right one and the cursor still moves.
    Type("Ж");
    EXPECT_EQ(Shown(2, 0), "Ж");
    EXPECT_FALSE(CellAt(2, 0)->CellWithLetter->IsOpen);
    EXPECT_EQ(Cursor(), (platform::Vec2Int{3, 0}));
    // The last cell keeps the cursor; typing again overwrites it.
    Type("ВЫ");
    EXPECT_EQ(Cursor(), (platform::Vec2Int{4, 0}));
    EXPECT_EQ(Shown(4, 0), "Ы");
    Type("Ю");
    EXPECT_EQ(Shown(4, 0), "Ю");
    EXPECT_EQ(Cursor(), (platform::Vec2Int{4, 0}));
    EXPECT_TRUE(record->CompletedWords.empty());
}

TEST_F(InputTest, AWordCompletesWhenEveryCellShowsItsLetterInAnyCase) {
    Open(Line());
    Type("СЛЖВО");
    EXPECT_TRUE(record->CompletedWords.empty());
    Tap(2, 0);
    progress->InputController->EnterLetters("о");  // lower case matches too
    ASSERT_EQ(record->CompletedWords.size(), 1u);
    EXPECT_EQ(Shown(2, 0), "о");
}

TEST_F(InputTest, CompleteCellsAfterTheCursorAreSkipped) {
    // СЛОВО across, ОН down through its О.
    Open(LevelBuilder("Skip").Across(1, 0, 0, "СЛОВО").Down(2, 2, 0, "ОН").Build());
    Tap(2, 0);  // the down word ОН
    ASSERT_EQ(SelectedWord(), "ОН");
    Type("ОН");  // complete; СЛОВО follows at its first cell
    ASSERT_EQ(SelectedWord(), "СЛОВО");
    Type("СЛ");  // the completed О is skipped
    EXPECT_EQ(Cursor(), (platform::Vec2Int{3, 0}));
    EXPECT_EQ(Shown(2, 0), "о");
}

TEST_F(InputTest, CursorStaysWhenEveryCellAfterItIsComplete) {
    Open(Ring());
    Type("КОТ");
    Type("ОЛ");  // КОЛ complete; ТОК next at О
    Type("О");
    Type("К");   // ТОК complete; ЛУК next at У (Л and К complete)
    ASSERT_EQ(SelectedWord(), "ЛУК");
    ASSERT_EQ(Cursor(), (platform::Vec2Int{1, -2}));
    Type("Ж");   // wrong: the cells after it are complete, the cursor stays
    EXPECT_EQ(Cursor(), (platform::Vec2Int{1, -2}));
    EXPECT_EQ(Shown(1, -2), "Ж");
    Type("У");
    EXPECT_TRUE(progress->ClosedWords.empty());
}

TEST_F(InputTest, TwoCompleteCellsAtEachEndKeepTheCursorWhereItIs) {
    // С Л О В О   СЛОВО across (number 9), the four down words through С, Л, В, О solved first;
    // only the middle О is left, with two complete cells on either side.
    Open(LevelBuilder("Ends")
             .Down(1, 0, 0, "СОН")
             .Down(2, 1, 0, "ЛЕС")
             .Down(3, 3, 0, "ВОЗ")
             .Down(4, 4, 0, "ОСА")
             .Across(9, 0, 0, "СЛОВО")
             .Build());
    for (const char* word : {"СОН", "ЛЕС", "ВОЗ", "ОСА"}) {
        ASSERT_EQ(SelectedWord(), word);
        Type(word);
    }
    ASSERT_EQ(SelectedWord(), "СЛОВО");
    ASSERT_EQ(Cursor(), (platform::Vec2Int{2, 0}));
    Type("Ж");  // wrong, so nothing completes: both cells after it are complete
    EXPECT_EQ(Shown(2, 0), "Ж");
    EXPECT_EQ(Cursor(), (platform::Vec2Int{2, 0}));
    Erase();    // both cells before it are complete
    EXPECT_EQ(Shown(2, 0), "");
    EXPECT_EQ(Cursor(), (platform::Vec2Int{2, 0}));
    EXPECT_EQ(Shown(1, 0), "л");
    EXPECT_EQ(Shown(0, 0), "с");
    Type("О");
    EXPECT_EQ(record->CompletedWords.size(), 5u);
}

TEST_F(InputTest, TheLastLetterOfTheCrossingWordCompletesIt) {
    Open(Ring());
    Tap(2, -1);   // ТОК (down), cursor on О
    Type("ОК");   // ТОК needs Т too
    Tap(0, 0);    // КОЛ... (down taken after across? IsAcross is false, the tap takes КОТ)
    ASSERT_EQ(SelectedWord(), "КОТ");
    Type("КО");
    ASSERT_EQ(Cursor(), (platform::Vec2Int{2, 0}));
    Type("Т");    // completes КОТ and ТОК with one letter, the across word first
    ASSERT_EQ(record->CompletedWords.size(), 2u);
    EXPECT_EQ(record->CompletedWords[0]->Word, "КОТ");
    EXPECT_EQ(record->CompletedWords[1]->Word, "ТОК");
}

TEST_F(InputTest, CrossingWordCompletesWhileTheSelectedOneIsUnfinished) {
    Open(Ring());
    Tap(2, -1);   // ТОК
    Type("ОК");
    Tap(2, 0);    // the Т cell: across (КОТ), cursor on Т
    ASSERT_EQ(SelectedWord(), "КОТ");
    Type("Т");    // ТОК completes; КОТ is not finished
    ASSERT_EQ(record->CompletedWords.size(), 1u);
    EXPECT_EQ(record->CompletedWords[0]->Word, "ТОК");
    // The completion moved the selection on to the unsolved word after ТОК by number.
    EXPECT_EQ(SelectedWord(), "ЛУК");
}

struct EraseCase {
    const char* what;
    std::string typed;        // typed from the first cell of СЛОВО
    int tapAt;                // then the cursor is put here (-1: leave it)
    int presses;
    std::string shownAfter;   // the five cells, '.' for empty
    int cursorAfter;
};

TEST_F(InputTest, EraseRules) {
    const EraseCase cases[] = {
        {"a letter, not the last cell", "СЛО", 2, 1, "СЛ...", 1},
        {"an empty cell clears the previous one too", "СЛ", -1, 1, "С....", 1},
        // A wrong last letter, so the word does not complete.
        {"the last cell: first press clears only it", "СЛОВЖ", -1, 1, "СЛОВ.", 4},
        {"the last cell: the second press moves back and clears", "СЛОВЖ", -1, 2, "СЛО..", 3},
        {"the first cell keeps the cursor", "С", 0, 1, ".....", 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Open(Line());
        Type(c.typed);
        if (c.tapAt >= 0) Tap(c.tapAt, 0);
        for (int i = 0; i < c.presses; ++i) Erase();
        std::string shown;
        for (int x = 0; x < 5; ++x) shown += Shown(x, 0).empty() ? std::string(".") : Shown(x, 0);
        EXPECT_EQ(shown, c.shownAfter);
        EXPECT_EQ(Cursor(), (platform::Vec2Int{c.cursorAfter, 0}));
    }
}

TEST_F(InputTest, EraseSkipsCompleteCellsAndStaysWhenAllBeforeAreComplete) {
    Open(Ring());
    Type("КОТ");  // КОЛ selected, cursor on О
    Type("Ж");    // wrong О; cursor on Л
    Erase();      // Л is the last cell but empty: moves back, clears О (Ж)
    EXPECT_EQ(Cursor(), (platform::Vec2Int{0, -1}));
    EXPECT_EQ(Shown(0, -1), "");
    Type("Ж");
    Tap(0, -1);   // cursor back on О (the tap takes ... КОЛ has one word here)
    Erase();      // О holds Ж: cleared; the cell before is К, complete: the cursor stays
    EXPECT_EQ(Cursor(), (platform::Vec2Int{0, -1}));
    EXPECT_EQ(Shown(0, -1), "");
    EXPECT_EQ(Shown(0, 0), "к");  // the completed cell is never cleared
}

TEST_F(InputTest, ACorrectLetterErasedStaysOpenUntilItsWordIsMarkedAgain) {
    Open(Line());
    Type("СЛ");
    Tap(1, 0);
    Erase();
    EXPECT_EQ(Shown(1, 0), "");
    EXPECT_TRUE(CellAt(1, 0)->CellWithLetter->IsOpen);
    Tap(3, 0);
    Type("В");  // marks the word again
    EXPECT_FALSE(CellAt(1, 0)->CellWithLetter->IsOpen);
}

TEST_F(InputTest, NothingSelectedMeansNothingTyped) {
    Open(LevelBuilder("Solo").Across(1, 0, 0, "ДА").Build());
    Type("ДА");
    ASSERT_EQ(progress->SelectedCells, nullptr);
    Type("Я");
    Erase();
    EXPECT_EQ(Shown(0, 0), "д");
}

// Typed letters come back on the next screen of the level; whatever else is stored under the
// key (unreadable, of another form of the level, odd entries) shows nothing and is replaced.
TEST_F(InputTest, KeptLettersComeBackAndBadStoredTextIsIgnored) {
    Open(Line());
    Type("СЛЖ");
    const std::string key = game::KeptLetters::Key(*Line());
    const std::string kept = prefs->GetString(key);
    EXPECT_NE(kept.find(R"([[0,0,"С"],[1,0,"Л"],[2,0,"Ж"]])"), std::string::npos) << kept;
    auto again = Line();  // the level as a later run loads it
    Open(again, 400, 400, true);
    EXPECT_EQ(Shown(0, 0) + Shown(1, 0) + Shown(2, 0) + Shown(3, 0), "СЛЖ");
    EXPECT_EQ(Cursor(), (platform::Vec2Int{2, 0}));  // the first cell without its right letter
    EXPECT_TRUE(again->CellsWithLetter[1]->IsOpen);
    EXPECT_FALSE(again->CellsWithLetter[2]->IsOpen);

    const std::string check = game::KeptLetters::Fingerprint(*again);
    const std::vector<std::string> bads = {"{not json", "[1,2]", R"({"check":5})",
                                           R"({"check":"0000000000000000","cells":[[0,0,"Я"]]})",
                                           R"({"check":")" + check + R"(","cells":[[0,0,"ЯЯ"],[1],"x",[9,9,"Я"]]})"};
    for (const std::string& bad : bads) {
        SCOPED_TRACE(bad);
        prefs->SetString(key, bad);
        Open(Line(), 400, 400, true);
        EXPECT_EQ(Shown(0, 0) + Shown(1, 0), "");
        Type("О");
        EXPECT_NE(prefs->GetString(key).find(check), std::string::npos);
    }
    // Erasing the only letter leaves no key.
    Erase();
    EXPECT_EQ(Shown(0, 0), "");
    EXPECT_FALSE(prefs->HasKey(key));
}

}  // namespace
}  // namespace game_test

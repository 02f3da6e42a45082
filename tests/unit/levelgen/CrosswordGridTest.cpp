#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/LevelGen/Alphabet.h"
#include "game/LevelGen/CrosswordGrid.h"

using namespace game::LevelGen;

namespace {

std::vector<std::uint8_t> L(const char* word) { return Alphabet::ToLetters(word).value(); }

// A 9 x 9 grid with КОРОВА across at row 4, columns 1..6.
CrosswordGrid WithCow() {
    CrosswordGrid g(9, 9);
    g.Place({0, 1, 4, Direction::Across}, L("КОРОВА"));
    return g;
}

// WithCow plus СКОТ down through К (column 1, rows 3..6) and ВАЗА down through the last А
// (column 6, rows 3..6): row 6 holds Т at column 1 and А at column 6.
CrosswordGrid WithCowAndTwoDown() {
    CrosswordGrid g = WithCow();
    g.Place({1, 1, 3, Direction::Down}, L("СКОТ"));
    g.Place({2, 6, 3, Direction::Down}, L("ВАЗА"));
    return g;
}

}  // namespace

TEST(CrosswordGridTest, AcceptsOnlyPlacesThatKeepEveryRunAWord) {
    struct Case {
        const char* what;
        const char* word;
        int col, row;
        Direction dir;
        bool ok;
        int crossings;
        bool twoDown = false;  // on WithCowAndTwoDown: the word crosses one and meets the other
    };
    const Case cases[] = {
        {"crosses К going down", "СКОТ", 1, 3, Direction::Down, true, 1},
        {"crosses the last letter", "ВАЗА", 6, 3, Direction::Down, true, 1},
        {"wrong letter at the crossing", "СЛОН", 1, 3, Direction::Down, false, 0},
        {"touches no word", "ЛЕС", 1, 0, Direction::Across, false, 0},
        {"parallel right under the word", "КОТ", 1, 5, Direction::Across, false, 0},
        {"runs on from the word's end", "АКТ", 7, 4, Direction::Across, false, 0},
        {"ends where the word starts", "ТОК", 0, 2, Direction::Down, false, 0},
        {"overlaps the word along its own row", "ВАТА", 5, 4, Direction::Across, false, 0},
        {"starts right under a letter", "ОСА", 2, 5, Direction::Down, false, 0},
        {"leaves the grid", "РОСТОК", 3, 4, Direction::Down, false, 0},
        // A word that crosses one word and touches another end-on would join it into one run.
        {"crosses Т and ends right before ВАЗА's А", "ТОПОР", 1, 6, Direction::Across, false, 0, true},
        {"crosses ВАЗА's А and starts right after Т", "ЛАМПА", 2, 6, Direction::Across, false, 0, true},
        {"crosses ВАЗА's А with a gap after Т", "ЛАПА", 3, 6, Direction::Across, true, 1, true},
    };
    const auto cow = WithCow();
    const auto twoDown = WithCowAndTwoDown();
    for (const auto& c : cases) {
        const auto& g = c.twoDown ? twoDown : cow;
        int crossings = -1;
        EXPECT_EQ(g.CanPlace(L(c.word), c.col, c.row, c.dir, &crossings), c.ok) << c.what;
        if (c.ok) {
            EXPECT_EQ(crossings, c.crossings) << c.what;
        }
    }
}

TEST(CrosswordGridTest, KeepsToTheAllowedCells) {
    std::vector<bool> allowed(5 * 5, true);
    allowed[2 * 5 + 4] = false;  // row 2, column 4
    CrosswordGrid g(5, 5, allowed);
    EXPECT_FALSE(g.CanPlace(L("КОРОВА"), 0, 2, Direction::Across));  // longer than the grid
    EXPECT_FALSE(g.CanPlace(L("ВОЛК"), 1, 2, Direction::Across));    // ends on a refused cell
    EXPECT_TRUE(g.CanPlace(L("ВОЛ"), 1, 2, Direction::Across));
    EXPECT_EQ(g.AllowedCount(), 24);
}

TEST(CrosswordGridTest, CountsLettersAndCrossingsAndSeesGroupsAfterRemoval) {
    const std::vector<std::vector<std::uint8_t>> letters{L("КОРОВА"), L("СКОТ"), L("ВАЗА"), L("ТИР")};
    CrosswordGrid g(9, 9);
    g.Place({0, 1, 4, Direction::Across}, letters[0]);
    g.Place({1, 1, 3, Direction::Down}, letters[1]);  // С К О Т, К on row 4
    g.Place({2, 6, 3, Direction::Down}, letters[2]);  // В А З А, А on row 4
    ASSERT_TRUE(g.CanPlace(letters[3], 1, 6, Direction::Across));  // Т of СКОТ
    g.Place({3, 1, 6, Direction::Across}, letters[3]);
    EXPECT_EQ(g.LetterCount(), 6 + 3 + 3 + 2);
    EXPECT_EQ(g.CrossingCount(), 3);
    EXPECT_TRUE(g.Connected());
    EXPECT_EQ(g.Bounds(), (std::array<int, 4>{1, 3, 6, 6}));

    g.Remove(0, letters);  // without КОРОВА the other three fall apart
    EXPECT_EQ(g.Words().size(), 3u);
    EXPECT_FALSE(g.Connected());
    EXPECT_EQ(g.LargestGroup().size(), 2u);  // СКОТ and ТИР
    EXPECT_EQ(g.At(1, 4), Alphabet::ToLetters("К")->front());  // СКОТ keeps its letter
    EXPECT_EQ(g.At(3, 4), CrosswordGrid::Empty);  // КОРОВА's own letters are gone
}

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "game/LevelGen/FigureMask.h"
#include "game/LevelGen/WordBank.h"

using namespace game::LevelGen;

TEST(WordBankTest, LeavesOutEveryLineThatBreaksARuleAndSaysWhy) {
    std::string longClue;
    for (int i = 0; i < 120; ++i) longClue += "ж";  // 120 characters, 240 bytes: allowed
    const std::string text = "\xEF\xBB\xBF# comment\n"
                             "КОТ\tДомашний мурлыка\n"
                             "\n"
                             "ЁЖ\tКолючий зверёк\n"           // Ё is not on the keyboard, and too short
                             "Еж\tКолючий\n"                  // small letters
                             "ДОМ Б\tЧто-то\n"                // a space
                             "ОХ\tВздох\n"                    // two letters
                             "ПРЕВЫСОКОМНОГО\tСлишком длинно\n"  // fourteen letters
                             "СОК\tСладкий сок из фруктов\n"  // the answer inside the clue
                             "ЛЕС\tТёмный лес\n"              // also, in other case
                             "ПОЛЕ\n"                         // no clue
                             "РОСА\t" + longClue + "\n"
                             "МОРЕ\t" + longClue + "ж\n"      // 121 characters
                             "КОТ\tдомашний мурлыка\n"         // the same clue again
                             "КОТ\t1\tplay\tМурлыка с усами\n"  // a second clue
                             "ДУБ\t6\tdef\tДерево\n"          // difficulty outside 1..5
                             "ДУБ\t2\tpun\tДерево\n"          // unknown style
                             "ДУБ\t2\tДерево\n"               // three columns
                             "ЕЛЬ\tВечнозелёное дерево\r\n";
    auto bank = WordBank::Parse("Test", text);
    std::vector<std::string> answers;
    for (const auto& e : bank.Entries) answers.push_back(e.Answer);
    EXPECT_EQ(answers, (std::vector<std::string>{"КОТ", "РОСА", "ЕЛЬ"}));
    EXPECT_EQ(bank.Problems.size(), 13u);
    ASSERT_EQ(bank.Entries.front().Clues.size(), 2u);
    EXPECT_EQ(bank.Entries.front().Clues[1].Difficulty, 1);
    EXPECT_EQ(bank.Entries.front().Clues[1].Style, ClueStyle::Play);
    EXPECT_TRUE(bank.Entries.front().Provisional == false);  // one line in the new form
    EXPECT_TRUE(bank.Entries.back().Provisional);
    EXPECT_EQ(bank.Entries.back().Clues[0].Difficulty, WordBank::GuessedDifficulty(3));
    EXPECT_EQ(bank.Entries.back().Clue, "Вечнозелёное дерево");
    EXPECT_EQ(bank.Entries.front().Letters, (std::vector<std::uint8_t>{10, 14, 18}));  // К О Т
}

TEST(WordBankTest, SeesTheAnswerInsideTheClueWhateverTheCase) {
    struct Case {
        const char* answer;
        const char* clue;
        bool ok;
    };
    const Case cases[] = {
        {"ЕЛКА", "Новогодняя ёлка", false},
        {"КОТ", "котёнок вырос", false},
        {"КОТ", "Мурлыка", true},
        {"МИР", "Отсутствие войны", true},
        {"МИР", "", false},
    };
    for (const auto& c : cases) EXPECT_EQ(WordBank::ClueKeepsRules(c.answer, c.clue), c.ok) << c.answer << " / " << c.clue;
}

TEST(WordBankTest, ReadsABankSplitOverFilesKeepingEachAnswerInOne) {
    namespace fs = std::filesystem;
    const fs::path dir = fs::temp_directory_path() / "wordbank-split";
    fs::remove_all(dir);
    fs::create_directories(dir);
    auto write = [&](const char* name, const char* text) { std::ofstream(dir / name) << text; };
    write("General.tsv", "# общий\nКОТ\t1\tdef\tДомашний мурлыка\n");
    write("General-long.tsv", "# длинные\nМОЖЖЕВЕЛЬНИК\t4\tdef\tХвойный кустарник\nКОТ\t2\tdef\tУсатый\n");
    write("General-5.tsv", "ВОЛГА\t1\tdef\tВеликая русская река\n");
    write("General-x y.tsv", "ЛЕС\t1\tdef\tМного деревьев\n");  // not a part: a space in the name
    write("Generalist.tsv", "ЛЕС\t1\tdef\tМного деревьев\n");   // another bank
    const auto bank = WordBank::LoadNamed(dir, "General");
    std::vector<std::string> answers;
    for (const auto& e : bank.Entries) answers.push_back(e.Answer);
    EXPECT_EQ(answers, (std::vector<std::string>{"КОТ", "ВОЛГА", "МОЖЖЕВЕЛЬНИК"}));
    ASSERT_EQ(bank.Problems.size(), 1u);  // КОТ in a second file
    EXPECT_NE(bank.Problems[0].find("КОТ"), std::string::npos);
    EXPECT_FALSE(WordBank::LoadNamed(dir, "Space").Problems.empty());
    fs::remove_all(dir);
}

TEST(WordBankTest, KnowsWhenAClueNamesAnotherAnswer) {
    struct Case {
        const char* clue;
        const char* answer;
        bool names;
    };
    const Case cases[] = {
        {"Друг кота", "КОТ", false},            // a three-letter word only as itself
        {"Кот учёный", "КОТ", true},
        {"Зимой спит в берлоге", "БЕРЛОГА", true},  // a form of the word
        {"Рыжая из сказок про лису", "ЛИСА", true},
        {"Ель или сосна", "ЕЛЬ", true},
        {"Котлета по-киевски", "КОТ", false},
        {"Лесной зверь", "ЛЕСНИЧЕСТВО", false},
        {"Мировой океан", "МИР", false},
        {"Гора в Африке", "ГОРА", true},
    };
    for (const auto& c : cases) EXPECT_EQ(WordBank::ClueNames(c.clue, c.answer), c.names) << c.clue << " / " << c.answer;
}

TEST(FigureMaskTest, ReadsADrawingAndRefusesBrokenOnes) {
    std::string error;
    auto mask = FigureMask::Parse("cup", "title: Чашка\norder: 3\n\n.....\n.##\n####.\n...\n", 13, error);
    ASSERT_TRUE(mask) << error;
    EXPECT_EQ(mask->Title, "Чашка");
    EXPECT_EQ(mask->Order, 3);
    EXPECT_EQ(mask->Width, 4);  // blank rows and columns around the figure are dropped
    EXPECT_EQ(mask->Height, 2);
    EXPECT_FALSE(mask->At(0, 0));
    EXPECT_TRUE(mask->At(1, 0));
    EXPECT_FALSE(mask->At(3, 0));  // the short row ends early
    EXPECT_TRUE(mask->At(3, 1));
    EXPECT_EQ(mask->CellCount(), 6);

    const char* broken[] = {
        "###\n",                          // no title
        "title: Пусто\n...\n",            // no cells
        "title: Х\n###\nname: late\n",    // a header after the drawing
        "title: Х\norder: x\n###\n",      // order not a number
        "title: Широко\n##############\n",  // wider than 13
    };
    for (const char* text : broken) {
        error.clear();
        EXPECT_FALSE(FigureMask::Parse("x", text, 13, error)) << text;
        EXPECT_FALSE(error.empty()) << text;
    }
}

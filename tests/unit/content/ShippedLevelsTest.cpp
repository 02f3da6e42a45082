// Holds every rule of the shipped level library, read through the game's own loader from the
// packaged resources: what the player will get, not what the generator meant to write.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "game/Data/StaticData/LevelData.h"
#include "game/Infrastructure/Services/AssetManager/AssetManagerService.h"
#include "game/Infrastructure/Services/StaticData/StaticDataService.h"
#include "game/Infrastructure/Services/StaticData/ThemeStrings.h"
#include "game/LevelGen/Alphabet.h"
#include "game/LevelGen/FigureMask.h"
#include "game/LevelGen/LibraryBuilder.h"
#include "game/LevelGen/LibraryStats.h"
#include "game/LevelGen/WordBank.h"
#include "game/Menu/LevelsScreenController.h"
#include "platform/core/Log.h"
#include "platform/io/Resources.h"

#ifdef CROSSWORD_HAVE_HUNSPELL
#include <iconv.h>

#include <hunspell.hxx>
#endif

using namespace game;
using game::LevelGen::Alphabet;
using game::LevelGen::FigureMask;
using game::LevelGen::ClueIndex;
using game::LevelGen::ListStats;
using game::LevelGen::WordBank;
namespace fs = std::filesystem;

namespace {

const fs::path kSource = CROSSWORD_SOURCE_DIR;

// The packaged resources under test; CROSSWORD_CONTENT_RESOURCES points the check at another
// copy (a library being prepared elsewhere).
fs::path ResourcesRoot() {
    const char* other = std::getenv("CROSSWORD_CONTENT_RESOURCES");
    return other && *other ? fs::path(other) : kSource / "resources";
}

struct ListRule {
    std::string Name;
    std::string Bank;
    int MinLevels;
    int MinWords;
    int MaxWords;
};

// The library's quotas: levels per list.
constexpr int kClassicLevels = 300;
constexpr int kFiguredLevels = 60;
constexpr int kThemeLevels = 20;

std::vector<ListRule> Lists() {
    std::vector<ListRule> lists{{ThemeStrings::Classic, "General", kClassicLevels, 10, 18},
                                {ThemeStrings::Figured, "General", kFiguredLevels, 8, 30}};
    for (const auto& theme : ThemeStrings::thematicStrings()) lists.push_back({theme, theme, kThemeLevels, 8, 14});
    return lists;
}

// The clues of a bank (every file of it), by answer and text.
const ClueIndex& CluesOf(const std::string& bank) {
    static std::map<std::string, ClueIndex> cache;
    auto it = cache.find(bank);
    if (it == cache.end()) {
        ClueIndex index;
        index.Add(WordBank::LoadNamed(kSource / "content/banks", bank));
        it = cache.emplace(bank, std::move(index)).first;
    }
    return it->second;
}

std::string Utf8(char16_t c) {
    const char32_t cp = c;
    return Alphabet::Encode(std::u32string_view(&cp, 1));
}

// The answer in small letters, or with only its first letter a capital (a place name).
std::string Lower(const std::string& answer, bool keepFirst = false) {
    auto text = Alphabet::Decode(answer).value_or(U"");
    for (std::size_t i = keepFirst ? 1 : 0; i < text.size(); ++i)
        if (text[i] >= U'\u0410' && text[i] <= U'\u042F') text[i] += 0x20;
    return Alphabet::Encode(text);
}

// Answers of a bank file ("ANSWER<TAB>..." lines), or of its exceptions file.
std::set<std::string> AnswersIn(const fs::path& file) {
    std::set<std::string> out;
    std::ifstream in(file);
    std::string line;
    while (std::getline(in, line)) {
        if (line.empty() || line[0] == '#') continue;
        auto tab = line.find('\t');
        out.insert(line.substr(0, tab));
    }
    return out;
}

#ifdef CROSSWORD_HAVE_HUNSPELL
// The Russian dictionary, asked in whatever encoding its .aff file names (UTF-8 or KOI8-R).
class Dictionary {
public:
    Dictionary() {
        const std::string aff = "/usr/share/hunspell/ru_RU.aff", dic = "/usr/share/hunspell/ru_RU.dic";
        if (!fs::exists(aff) || !fs::exists(dic)) return;
        _spell = std::make_unique<Hunspell>(aff.c_str(), dic.c_str());
        _encoding = _spell->get_dict_encoding();
    }
    bool Available() const { return _spell != nullptr; }
    bool Knows(const std::string& utf8) {
        auto word = Convert(utf8);
        return !word.empty() && _spell->spell(word);
    }

private:
    std::string Convert(const std::string& utf8) const {
        if (_encoding == "UTF-8" || _encoding == "utf-8") return utf8;
        iconv_t cd = iconv_open(_encoding.c_str(), "UTF-8");
        if (cd == reinterpret_cast<iconv_t>(-1)) return {};
        std::string in = utf8, out(utf8.size() * 2 + 4, '\0');
        char* src = in.data();
        char* dst = out.data();
        std::size_t left = in.size(), room = out.size();
        const bool ok = iconv(cd, &src, &left, &dst, &room) != static_cast<std::size_t>(-1);
        iconv_close(cd);
        if (!ok) return {};
        out.resize(out.size() - room);
        return out;
    }
    std::unique_ptr<Hunspell> _spell;
    std::string _encoding;
};
#endif

// Every fault of one level's structure, as readable lines; empty when the level keeps the rules.
std::vector<std::string> StructureFaults(const LevelData& level, const ListRule& rule) {
    std::vector<std::string> faults;
    auto fault = [&](const std::string& what) { faults.push_back(what); };
    const auto& cells = level.CellsWithLetter;
    const auto& words = level.Words;
    if (cells.empty() || words.empty()) {
        fault("no cells or no words");
        return faults;
    }
    if (static_cast<int>(words.size()) < rule.MinWords || static_cast<int>(words.size()) > rule.MaxWords)
        fault(std::to_string(words.size()) + " words, outside " + std::to_string(rule.MinWords) + ".." +
              std::to_string(rule.MaxWords));

    std::map<std::pair<int, int>, const CellWithLetter*> at;
    std::set<const CellWithLetter*> inLevel;
    for (const auto& c : cells) {
        if (!c) {
            fault("a null cell");
            return faults;
        }
        const auto p = c->Position();
        if (!at.emplace(std::make_pair(p.x, p.y), c.get()).second)
            fault("two cells at " + std::to_string(p.x) + "," + std::to_string(p.y));
        inLevel.insert(c.get());
        if (c->Letter < u'\u0410' || c->Letter > u'\u042F') fault("a letter off the keyboard at a cell");
        if (c->isComplete) fault("a cell starts complete");
        if (!c->AcrossWordData && !c->DownWordData) fault("a cell in no word");
    }
    std::set<const WordData*> wordSet;
    for (const auto& w : words) wordSet.insert(w.get());

    // Each word: its cells run straight, spell its answer, and point back at it.
    std::set<std::string> answers;
    std::map<const WordData*, bool> across;
    for (const auto& w : words) {
        if (!answers.insert(w->Word).second) fault(w->Word + " twice in the level");
        const auto letters = Alphabet::ToLetters(w->Word);
        if (!letters || letters->size() < 3 || letters->size() > 12)
            fault(w->Word + ": not 3..12 keyboard capitals");
        if (w->Cells.size() < 2) {
            fault(w->Word + ": fewer than two cells");
            continue;
        }
        const auto p0 = w->Cells[0]->Position(), p1 = w->Cells[1]->Position();
        const bool isAcross = p1.x == p0.x + 1 && p1.y == p0.y;
        const bool isDown = p1.x == p0.x && p1.y == p0.y - 1;
        if (!isAcross && !isDown) fault(w->Word + ": cells run neither right nor down");
        across[w.get()] = isAcross;
        std::string spelled;
        for (std::size_t i = 0; i < w->Cells.size(); ++i) {
            const auto& c = w->Cells[i];
            if (!inLevel.count(c.get())) fault(w->Word + ": a cell that is not the level's own object");
            const auto p = c->Position();
            if (p.x != p0.x + (isAcross ? static_cast<int>(i) : 0) || p.y != p0.y - (isDown ? static_cast<int>(i) : 0))
                fault(w->Word + ": cells not in one straight run");
            if ((isAcross ? c->AcrossWordData : c->DownWordData) != w.get())
                fault(w->Word + ": a cell does not point back at its word");
            spelled += Utf8(c->Letter);
        }
        if (spelled != w->Word) fault(w->Word + ": cells spell " + spelled);
    }
    for (const auto& c : cells)
        for (const WordData* w : {c->AcrossWordData, c->DownWordData})
            if (w && !wordSet.count(w)) fault("a cell points at a word outside the level");

    // No stray runs: every run of two or more letters along a row or a column is exactly a word.
    std::set<std::pair<std::pair<int, int>, bool>> wordStarts;  // (start, across) of the level's words
    std::map<std::pair<std::pair<int, int>, bool>, std::size_t> wordLength;
    for (const auto& w : words) {
        if (w->Cells.empty()) continue;
        const auto p = w->Cells[0]->Position();
        wordLength[{{p.x, p.y}, across[w.get()]}] = w->Cells.size();
    }
    for (const auto& [pos, cell] : at) {
        for (bool isAcross : {true, false}) {
            const int dx = isAcross ? 1 : 0, dy = isAcross ? 0 : -1;
            if (at.count({pos.first - dx, pos.second - dy})) continue;  // not the start of a run
            std::size_t n = 1;
            while (at.count({pos.first + dx * static_cast<int>(n), pos.second + dy * static_cast<int>(n)})) ++n;
            if (n < 2) continue;
            auto it = wordLength.find({pos, isAcross});
            if (it == wordLength.end() || it->second != n)
                fault("a run of " + std::to_string(n) + " letters at " + std::to_string(pos.first) + "," +
                      std::to_string(pos.second) + " that is no word");
        }
    }

    // Connected, and every word crosses another.
    std::map<const WordData*, std::set<const WordData*>> links;
    for (const auto& c : cells)
        if (c->AcrossWordData && c->DownWordData) {
            links[c->AcrossWordData].insert(c->DownWordData);
            links[c->DownWordData].insert(c->AcrossWordData);
        }
    std::set<const WordData*> reached{words[0].get()};
    std::vector<const WordData*> todo{words[0].get()};
    while (!todo.empty()) {
        auto w = todo.back();
        todo.pop_back();
        for (auto o : links[w])
            if (reached.insert(o).second) todo.push_back(o);
    }
    if (reached.size() != words.size()) fault("not connected");
    if (words.size() > 1)
        for (const auto& w : words)
            if (links[w.get()].empty()) fault(w->Word + " crosses no word");

    // Printed-crossword numbers: starting cells in reading order (top row first) get 1, 2, ...
    std::map<std::pair<int, int>, int> expected;  // (-y, x) -> number
    for (const auto& w : words)
        if (!w->Cells.empty()) {
            const auto p = w->Cells[0]->Position();
            expected.emplace(std::make_pair(-p.y, p.x), 0);
        }
    int next = 1;
    for (auto& [key, number] : expected) number = next++;
    for (const auto& w : words) {
        if (w->Cells.empty()) continue;
        const auto p = w->Cells[0]->Position();
        if (w->Number != expected[{-p.y, p.x}])
            fault(w->Word + " numbered " + std::to_string(w->Number) + ", expected " +
                  std::to_string(expected[{-p.y, p.x}]));
    }
    for (const auto& c : cells) {
        const auto p = c->Position();
        auto it = expected.find({-p.y, p.x});
        if (c->Number != (it == expected.end() ? 0 : it->second)) fault("a cell shows a wrong number");
    }

    // Laid out for the board: leftmost column X = 0, top row Y = 0, at most 13 x 13.
    int minX = INT32_MAX, maxX = INT32_MIN, minY = INT32_MAX, maxY = INT32_MIN;
    for (const auto& [pos, cell] : at) {
        minX = std::min(minX, pos.first);
        maxX = std::max(maxX, pos.first);
        minY = std::min(minY, pos.second);
        maxY = std::max(maxY, pos.second);
    }
    if (minX != 0 || maxY != 0) fault("not placed with the leftmost column at X 0 and the top row at Y 0");
    if (maxX - minX + 1 > 13 || maxY - minY + 1 > 13) fault("larger than 13 x 13");

    // Clues.
    for (const auto& w : words) {
        const auto clue = Alphabet::Decode(w->Description);
        if (!clue || clue->empty()) fault(w->Word + ": empty or broken clue");
        else if (clue->size() > 120) fault(w->Word + ": clue longer than 120 characters");
        else if (Alphabet::Fold(*clue).find(Alphabet::Fold(Alphabet::Decode(w->Word).value_or(U""))) !=
                 std::u32string::npos)
            fault(w->Word + ": the clue contains the answer");
    }
    return faults;
}

double Density(const LevelData& level, double* crossingsPerWord) {
    int minX = INT32_MAX, maxX = INT32_MIN, minY = INT32_MAX, maxY = INT32_MIN, crossings = 0;
    for (const auto& c : level.CellsWithLetter) {
        const auto p = c->Position();
        minX = std::min(minX, p.x);
        maxX = std::max(maxX, p.x);
        minY = std::min(minY, p.y);
        maxY = std::max(maxY, p.y);
        if (c->AcrossWordData && c->DownWordData) ++crossings;
    }
    *crossingsPerWord = 2.0 * crossings / static_cast<double>(level.Words.size());
    return static_cast<double>(level.CellsWithLetter.size()) / ((maxX - minX + 1.0) * (maxY - minY + 1.0));
}

// The best share of a figure's cells a level fills with no letter outside it, over every
// placement of the level inside the drawing; 0 if it fits nowhere.
double FigureFill(const LevelData& level, const FigureMask& mask) {
    int maxX = 0, maxRow = 0;
    for (const auto& c : level.CellsWithLetter) {
        maxX = std::max(maxX, c->Position().x);
        maxRow = std::max(maxRow, -c->Position().y);
    }
    for (int dy = 0; dy + maxRow < mask.Height; ++dy)
        for (int dx = 0; dx + maxX < mask.Width; ++dx) {
            bool inside = true;
            for (const auto& c : level.CellsWithLetter)
                if (!mask.At(c->Position().x + dx, -c->Position().y + dy)) {
                    inside = false;
                    break;
                }
            if (inside) return static_cast<double>(level.CellsWithLetter.size()) / mask.CellCount();
        }
    return 0;
}

class ShippedLevelsTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Only the packaged resources of the source tree: what ships.
        resources = std::make_unique<platform::Resources>(std::vector<fs::path>{ResourcesRoot()});
        assets = std::make_unique<AssetManagerService>(resources.get());
        service = std::make_unique<StaticDataService>(assets.get());
        platform::SetLogSink([this](std::string_view line) { log.emplace_back(line); });
    }
    void TearDown() override { platform::SetLogSink({}); }

    LevelList Load(const std::string& list) {
        service->LoadStaticData(list);
        return service->CurrLevelData();
    }

    std::unique_ptr<platform::Resources> resources;
    std::unique_ptr<AssetManagerService> assets;
    std::unique_ptr<StaticDataService> service;
    std::vector<std::string> log;
};

}  // namespace

TEST_F(ShippedLevelsTest, EveryListLoadsWithItsCountAndUniqueReadableNames) {
    std::set<std::string> names;
    for (const auto& rule : Lists()) {
        SCOPED_TRACE(rule.Name);
        auto levels = Load(rule.Name);
        ASSERT_NE(levels, nullptr) << "the list does not load";
        EXPECT_GE(static_cast<int>(levels->size()), rule.MinLevels);
        EXPECT_EQ(service->GetLevelsCount(rule.Name), static_cast<int>(levels->size()));
        for (const auto& level : *levels) {
            EXPECT_EQ(level->CategoryName, rule.Name) << level->LevelName;
            EXPECT_TRUE(names.insert(level->LevelName).second) << "name used twice: " << level->LevelName;
            const auto chars = Alphabet::CharCount(level->LevelName);
            EXPECT_TRUE(chars >= 1 && chars <= 20) << "a name a panel cannot show well: " << level->LevelName;
        }
    }
    EXPECT_EQ(service->GetThematicLevelsCount(), [&] {
        int sum = 0;
        for (const auto& theme : ThemeStrings::thematicStrings()) sum += static_cast<int>(Load(theme)->size());
        return sum;
    }());
}

TEST_F(ShippedLevelsTest, EveryLevelIsASoundCrossword) {
    for (const auto& rule : Lists()) {
        auto levels = Load(rule.Name);
        ASSERT_NE(levels, nullptr) << rule.Name;
        for (const auto& level : *levels) {
            auto faults = StructureFaults(*level, rule);
            std::string all;
            for (const auto& f : faults) all += "\n  " + f;
            EXPECT_TRUE(faults.empty()) << rule.Name << " \"" << level->LevelName << "\":" << all;
        }
    }
}

TEST_F(ShippedLevelsTest, LayoutsAreDenseAndWellCrossed) {
    for (const auto& rule : Lists()) {
        auto levels = Load(rule.Name);
        ASSERT_NE(levels, nullptr) << rule.Name;
        for (const auto& level : *levels) {
            double crossings = 0;
            const double density = Density(*level, &crossings);
            EXPECT_GE(crossings, 2.0) << rule.Name << " \"" << level->LevelName << "\"";
            // A figure's outline, not the generator, sets how much of its box it can fill.
            if (rule.Name != ThemeStrings::Figured) {
                EXPECT_GE(density, 0.45) << rule.Name << " \"" << level->LevelName << "\"";
            }
        }
    }
}

TEST_F(ShippedLevelsTest, FiguredLevelsDrawTheFigureTheirNameGives) {
    std::vector<std::string> errors;
    auto figures = FigureMask::LoadAll(kSource / "content/figures", 16, errors);
    EXPECT_TRUE(errors.empty()) << errors.front();
    auto levels = Load(ThemeStrings::Figured);
    ASSERT_NE(levels, nullptr);
    std::set<std::string> drawn;
    for (const auto& level : *levels) {
        const auto space = level->LevelName.rfind(' ');
        const std::string title = level->LevelName.substr(0, space);
        auto figure = std::find_if(figures.begin(), figures.end(), [&](const FigureMask& f) { return f.Title == title; });
        ASSERT_NE(figure, figures.end()) << "no figure named in \"" << level->LevelName << "\"";
        drawn.insert(title);
        EXPECT_GE(FigureFill(*level, *figure), 0.70)
            << "\"" << level->LevelName << "\" leaves its figure or fills too little of it";
    }
    EXPECT_GE(drawn.size(), 6u) << "too few different figures";
}

TEST_F(ShippedLevelsTest, EveryAnswerIsADictionaryWordOrAListedTermOfItsBank) {
#ifndef CROSSWORD_HAVE_HUNSPELL
    GTEST_SKIP() << "built without libhunspell";
#else
    Dictionary dictionary;
    if (!dictionary.Available()) GTEST_SKIP() << "the ru_RU dictionary is not installed";
    for (const auto& rule : Lists()) {
        std::set<std::string> bank, exceptions;
        for (const auto& file : WordBank::FilesOf(kSource / "content/banks", rule.Bank)) {
            bank.merge(AnswersIn(file));
            exceptions.merge(AnswersIn(kSource / "content/banks/exceptions" / file.filename()));
        }
        auto levels = Load(rule.Name);
        ASSERT_NE(levels, nullptr) << rule.Name;
        std::set<std::string> checked;
        for (const auto& level : *levels)
            for (const auto& w : level->Words) {
                EXPECT_TRUE(bank.count(w->Word)) << rule.Name << ": " << w->Word << " is not in bank " << rule.Bank;
                if (!checked.insert(w->Word).second) continue;
                EXPECT_TRUE(exceptions.count(w->Word) || dictionary.Knows(Lower(w->Word)) ||
                            dictionary.Knows(Lower(w->Word, true)))
                    << rule.Name << ": " << w->Word << " is neither in the dictionary nor an exception of "
                    << rule.Bank;
            }
    }
#endif
}

// Freshness and the difficulty curve, list by list: an answer comes back in at most 10% of a
// list's slots, never within 25 levels and never with a clue it had before; no clue names
// another answer of its level; every clue is one of its bank (so it has a difficulty), and the
// last fifth of a list is harder than its first.
TEST_F(ShippedLevelsTest, ListsStayFreshAndGrowHarder) {
    for (const auto& rule : Lists()) {
        SCOPED_TRACE(rule.Name);
        auto levels = Load(rule.Name);
        ASSERT_NE(levels, nullptr);
        const auto stats = ListStats::Of(rule.Name, *levels, CluesOf(rule.Bank));
        EXPECT_LE(stats.RepeatShare, 0.10) << stats.Repeats << " of " << stats.Slots << " slots repeat an answer";
        if (stats.Repeats > 0) EXPECT_GT(stats.MinRepeatGap, 25) << "an answer comes back too soon";
        EXPECT_EQ(stats.SameClueRepeats, 0) << "a repeated answer with a clue it had before";
        EXPECT_EQ(stats.UnknownClues, 0) << "clues that are not in bank " << rule.Bank;
        std::string naming;
        for (const auto& n : stats.Naming) naming += "\n  " + n;
        EXPECT_EQ(stats.NamingLevels, 0) << naming;
        EXPECT_GT(stats.LastFifth.MeanDifficulty, stats.FirstFifth.MeanDifficulty) << "the list does not grow harder";
        EXPECT_GT(stats.LastFifth.MeanLength, stats.FirstFifth.MeanLength) << "the list's answers do not grow longer";
    }
}

// Classic and Figured share few answers; a theme's slots are words of the theme (of its own
// bank and not of General, the everyday vocabulary) and its levels bear its caption.
TEST_F(ShippedLevelsTest, CollectionsKeepToThemselves) {
    auto classic = Load(ThemeStrings::Classic);
    auto figured = Load(ThemeStrings::Figured);
    ASSERT_TRUE(classic && figured);
    EXPECT_LE(game::LevelGen::SharedShare(*classic, *figured), 0.25)
        << "too many figured slots take an answer of the classic list";
    for (const auto& theme : ThemeStrings::thematicStrings()) {
        SCOPED_TRACE(theme);
        auto levels = Load(theme);
        ASSERT_NE(levels, nullptr);
        EXPECT_GE(game::LevelGen::ThemeShare(*levels, CluesOf("General")), 0.80);
        const std::string caption = LevelsScreenController::CollectionCaption(theme);
        for (const auto& level : *levels)
            EXPECT_TRUE(level->LevelName.starts_with(caption + " ")) << level->LevelName << " is not named for " << caption;
    }
}

// The banks themselves: every line reads, and a bank in the four-column form varies its clues
// (at least a fifth not a plain definition). Banks still in the two-column form have only
// definitions and guessed difficulties; they are listed, not failed.
TEST_F(ShippedLevelsTest, BanksReadCleanlyAndVaryTheirClues) {
    std::set<std::string> banks{"General"};
    for (const auto& theme : ThemeStrings::thematicStrings()) banks.insert(theme);
    std::string older;
    for (const auto& name : banks) {
        SCOPED_TRACE(name);
        const auto bank = WordBank::LoadNamed(kSource / "content/banks", name);
        std::string problems;
        for (const auto& p : bank.Problems) problems += "\n  " + p;
        EXPECT_TRUE(bank.Problems.empty()) << problems;
        int clues = 0, styled = 0, provisional = 0;
        for (const auto& e : bank.Entries) {
            if (e.Provisional) ++provisional;
            for (const auto& c : e.AllClues()) {
                ++clues;
                if (c.Style != game::LevelGen::ClueStyle::Definition) ++styled;
            }
        }
        if (provisional * 2 > static_cast<int>(bank.Entries.size())) {
            older += " " + name;
            continue;
        }
        EXPECT_GE(styled * 5, clues) << styled << " of " << clues << " clues are not plain definitions";
    }
    if (!older.empty()) std::printf("banks still in the two-column form:%s\n", older.c_str());
}

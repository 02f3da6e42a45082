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
#include "game/LevelGen/LevelRules.h"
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
using game::LevelGen::LevelRules;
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

double Density(const LevelData& level, double* crossingsPerWord) {
    int crossings = 0;
    for (const auto& c : level.CellsWithLetter)
        if (c->AcrossWordData && c->DownWordData) ++crossings;
    *crossingsPerWord = 2.0 * crossings / static_cast<double>(level.Words.size());
    const auto box = LevelRules::BoxOf(level);
    return static_cast<double>(level.CellsWithLetter.size()) / (static_cast<double>(box.Width()) * box.Height());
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
            auto faults = LevelRules::Faults(*level, {rule.MinWords, rule.MaxWords});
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
        // A theme meets each answer once, so its plain definitions count here, not only in the bank.
        EXPECT_GE(stats.StyledSlots * 5, stats.Slots)
            << stats.StyledSlots << " of " << stats.Slots << " clues are not plain definitions";
        EXPECT_GT(stats.LastFifth.MeanDifficulty, stats.FirstFifth.MeanDifficulty) << "the list does not grow harder";
        // A figure's outline, not the curve, decides how long its answers are.
        if (rule.Name != ThemeStrings::Figured)
            EXPECT_GT(stats.LastFifth.MeanLength, stats.FirstFifth.MeanLength) << "the list's answers do not grow longer";
    }
}

// Classic and Figured share few answers; a theme's slots are words of the theme and its levels
// bear its caption.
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
        // A theme word is an answer of the theme's own bank (names such as ВОЛГА or ПУШКИН are
        // in General too and still belong to Geography or Liter), and four slots in five hold
        // one that is not an everyday word of General either (`info --stats` prints the share).
        int slots = 0, own = 0;
        const ClueIndex& bank = CluesOf(theme);
        for (const auto& level : *levels)
            for (const auto& w : level->Words) {
                ++slots;
                if (bank.Find(w->Word, w->Description)) ++own;
            }
        EXPECT_GE(own * 5, slots * 4) << own << " of " << slots << " slots are words of the theme's bank";
        EXPECT_GE(game::LevelGen::ThemeShare(*levels, CluesOf("General")), 0.80) << "too many everyday words";
        const std::string caption = LevelsScreenController::CollectionCaption(theme);
        for (const auto& level : *levels)
            EXPECT_TRUE(level->LevelName.starts_with(caption + " ")) << level->LevelName << " is not named for " << caption;
    }
}

// The banks themselves: every line reads, and the clues written in the four-column form vary
// (at least a fifth not a plain definition). Lines still in the two-column form have only
// definitions and guessed difficulties; banks mostly in that form are listed, not failed.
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
            if (e.Provisional) continue;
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

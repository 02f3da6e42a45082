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
#include "platform/core/Log.h"
#include "platform/io/Resources.h"

#ifdef CROSSWORD_HAVE_HUNSPELL
#include <iconv.h>

#include <hunspell.hxx>
#endif

using namespace game;
using game::LevelGen::Alphabet;
using game::LevelGen::FigureMask;
using game::LevelGen::LevelRules;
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

std::vector<ListRule> Lists() {
    std::vector<ListRule> lists{{ThemeStrings::Classic, "General", 100, 10, 18},
                                {ThemeStrings::Figured, "General", 30, 8, 30}};
    for (const auto& theme : ThemeStrings::thematicStrings()) lists.push_back({theme, theme, 10, 8, 14});
    return lists;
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
        const auto bank = AnswersIn(kSource / "content/banks" / (rule.Bank + ".tsv"));
        const auto exceptions = AnswersIn(kSource / "content/banks/exceptions" / (rule.Bank + ".tsv"));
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

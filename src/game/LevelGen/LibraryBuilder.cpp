#include "game/LevelGen/LibraryBuilder.h"

#include <chrono>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <map>
#include <set>
#include <sstream>

#include "game/Data/StaticData/Nrbf/LevelListReader.h"
#include "game/Data/StaticData/Nrbf/LevelListWriter.h"
#include "game/Infrastructure/Services/StaticData/ThemeStrings.h"
#include "game/LevelGen/FigureMask.h"
#include "game/LevelGen/LevelBuilder.h"
#include "game/LevelGen/LevelRules.h"
#include "game/LevelGen/Rng.h"

namespace game::LevelGen {

namespace fs = std::filesystem;

namespace {

constexpr int MaxSide = 13;
constexpr int MaxAttempts = 80;

struct Acceptance {
    int MinWords;
    int MaxWords;
    double MinDensity;  // over the bounding box; 0 = not required
    double MinFill;     // of the figure; 0 = not required
};

constexpr Acceptance ClassicRule{10, 18, 0.45, 0};
constexpr Acceptance ThemeRule{8, 14, 0.45, 0};
constexpr Acceptance FigureRule{8, 30, 0, 0.70};

bool Accepts(const Acceptance& rule, const LayoutFigures& f) {
    return f.Words >= rule.MinWords && f.Words <= rule.MaxWords && f.BoxWidth <= MaxSide &&
           f.BoxHeight <= MaxSide && f.Density >= rule.MinDensity && f.Fill >= rule.MinFill &&
           f.CrossingsPerWord >= 2.0;
}

std::uint64_t LevelSeed(std::uint64_t base, const std::string& list, int index, int attempt) {
    Rng mix(Rng::Hash(list.c_str()) ^ (base * 0x9E3779B97F4A7C15ull));
    std::uint64_t s = mix.Next();
    s ^= static_cast<std::uint64_t>(index + 1) * 0x632BE59BD9B4E019ull;
    s ^= static_cast<std::uint64_t>(attempt + 1) * 0x8CB92BA72F3D8DD7ull;
    return Rng(s).Next();
}

std::optional<std::vector<std::uint8_t>> ReadFile(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    if (!in) return std::nullopt;
    return std::vector<std::uint8_t>(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// Writes beside the target and renames over it, so an interrupted build never leaves half a file.
bool WriteFile(const fs::path& file, const void* data, std::size_t size, std::string& error) {
    std::error_code ec;
    fs::create_directories(file.parent_path(), ec);
    const fs::path temp = file.string() + ".tmp";
    {
        std::ofstream out(temp, std::ios::binary | std::ios::trunc);
        out.write(static_cast<const char*>(data), static_cast<std::streamsize>(size));
        if (!out) {
            error = "cannot write " + temp.string();
            return false;
        }
    }
    fs::rename(temp, file, ec);
    if (ec) {
        error = "cannot replace " + file.string() + ": " + ec.message();
        return false;
    }
    return true;
}

fs::path ListFile(const fs::path& out, const std::string& list) { return out / (list + "LevelData.bytes"); }
fs::path CountFile(const fs::path& out, const std::string& list) {
    return out / "CrosswordData" / list / "count" / "count.txt";
}

std::string Fixed(double v, int digits) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%.*f", digits, v);
    return buf;
}

}  // namespace

std::vector<std::string> LibraryBuilder::ListNames() {
    std::vector<std::string> names{ThemeStrings::Classic, ThemeStrings::Figured};
    for (const auto& t : ThemeStrings::thematicStrings()) names.push_back(t);
    return names;
}

std::string LibraryBuilder::TitleOf(const std::string& list) {
    if (list == ThemeStrings::Classic) return "Кроссворд";
    if (!ThemeStrings::IsTheme(list)) return {};
    // A theme's levels carry the caption of its button on the thematic screen.
    return ThemeStrings::CollectionCaption(list);
}

std::string LibraryBuilder::LevelName(const std::string& title, int number) {
    // "Биология I 3" would read as one number: a caption that ends in a Roman numeral gets a dash.
    const bool roman = !title.empty() && (title.back() == 'I' || title.back() == 'V' || title.back() == 'X');
    return title + (roman ? " \u2014 " : " ") + std::to_string(number);
}

LibraryBuilder::Curve LibraryBuilder::CurveAt(const std::string& list, int index) {
    // The curve runs over the list's planned length and stays at its top for levels added later.
    const int planned = list == ThemeStrings::Classic ? 300 : list == ThemeStrings::Figured ? 60 : 20;
    const double p = std::min(1.0, static_cast<double>(index) / (planned - 1));
    Curve c;
    c.Position = p;
    c.Difficulty = 1.3 + 2.6 * p;
    if (list == ThemeStrings::Classic) c.MaxLength = 7 + static_cast<int>(std::lround(5 * p));
    else if (list == ThemeStrings::Figured) c.MaxLength = 11 + static_cast<int>(std::lround(p));  // a figure needs its long rows
    else c.MaxLength = 8 + static_cast<int>(std::lround(4 * p));
    c.LengthAim = 5.0 + 3.5 * p;
    return c;
}

bool LibraryBuilder::KeptForFigures(const std::string& answer) {
    return Rng(Rng::Hash(answer.c_str()) ^ 0xF16u).Below(100) < 20;
}

std::string LibraryBuilder::BankOf(const std::string& list) {
    if (list == ThemeStrings::Classic || list == ThemeStrings::Figured) return "General";
    return list;
}

LayoutRequest LibraryBuilder::RequestFor(const std::string& list, const FigureMask* figure, std::uint64_t seed) {
    Rng shape(seed);
    LayoutRequest request;
    if (figure) {
        request.Width = figure->Width;
        request.Height = figure->Height;
        request.Allowed = figure->Cells;
        request.Aim = LayoutRequest::Goal::Fill;
        request.MinWords = FigureRule.MinWords;
        request.MaxWords = FigureRule.MaxWords;
        request.Restarts = 20;
        request.Improvements = 4000;
        request.LatticeBias = 6;
    } else if (list == ThemeStrings::Classic) {
        // Sizes and word counts vary from level to level, so the list does not feel stamped out.
        request.Width = 11 + static_cast<int>(shape.Below(3));
        request.Height = 11 + static_cast<int>(shape.Below(3));
        request.MinWords = ClassicRule.MinWords;
        request.MaxWords = 12 + static_cast<int>(shape.Below(4));
    } else {
        request.Width = 10 + static_cast<int>(shape.Below(3));
        request.Height = 10 + static_cast<int>(shape.Below(3));
        request.MinWords = ThemeRule.MinWords;
        request.MaxWords = 9 + static_cast<int>(shape.Below(4));
    }
    return request;
}

LayoutFigures LibraryBuilder::FiguresOf(const LevelData& level) {
    LayoutFigures f;
    f.Words = static_cast<int>(level.Words.size());
    f.Letters = static_cast<int>(level.CellsWithLetter.size());
    if (f.Letters == 0) return f;
    for (const auto& c : level.CellsWithLetter)
        if (c->AcrossWordData && c->DownWordData) ++f.Crossings;
    const auto box = LevelRules::BoxOf(level);
    f.BoxWidth = box.Width();
    f.BoxHeight = box.Height();
    f.Density = static_cast<double>(f.Letters) / (static_cast<double>(f.BoxWidth) * f.BoxHeight);
    if (f.Words > 0) f.CrossingsPerWord = 2.0 * f.Crossings / f.Words;
    return f;
}


namespace {

// What a list has used so far: the answers of its levels with the clues they had.
struct ListUse {
    struct Use {
        int Level;
        std::string Clue;
    };
    std::map<std::string, std::vector<Use>> Uses;
    int Slots = 0;
    int Repeats = 0;

    void Add(const LevelData& level, int index) {
        for (const auto& w : level.Words) {
            auto& uses = Uses[w->Word];
            ++Slots;
            if (!uses.empty()) ++Repeats;
            uses.push_back({index, w->Description});
        }
    }
};

// One entry as a level may take it: the clue it would get, and what choosing it costs.
struct Offer {
    int Clue = -1;  // index into the entry's clues; -1 = the entry may not be chosen
    bool Repeat = false;
    bool Everyday = false;  // a theme's entry that General has as an everyday word
    bool Sibling = false;   // a figured level's entry that the classic list has
    double Cost = 0;
};

constexpr double MaxRepeatShare = 0.095;  // kept under the 10% the library promises
constexpr double MaxEverydayShare = 0.5;  // at most half of a theme's slots
constexpr int RepeatGap = 25;             // an answer comes back 26 levels later at the soonest
constexpr double DifficultyWeight = 0.5;
constexpr double RepeatCost = 3.0;
constexpr double SiblingCost = 3.0;  // an answer the classic list has, in the figured list
constexpr double GeneralCost = 1.5;  // an everyday word of General, in a theme

}  // namespace

bool LibraryBuilder::Build(const Options& options, std::vector<ListReport>& reports, std::string& error) {
    auto log = [&](const std::string& line) {
        if (options.Log) options.Log(line);
    };
    reports.clear();
    const auto lists = ListNames();
    for (const auto& only : options.Only)
        if (std::find(lists.begin(), lists.end(), only) == lists.end()) {
            error = "unknown list " + only;
            return false;
        }

    // Every shipped level of every list, read first: names must stay unique across them all.
    std::map<std::string, std::vector<std::shared_ptr<LevelData>>> shipped;
    std::set<std::string> names;
    for (const auto& list : lists) {
        const auto file = ListFile(options.Out, list);
        if (!fs::exists(file)) continue;
        auto bytes = ReadFile(file);
        std::string why;
        LevelList levels;
        if (bytes) levels = LevelListReader::TryRead(std::span<const std::uint8_t>(*bytes), why);
        if (!levels) {
            error = file.string() + " does not hold a level list (" + (bytes ? why : "unreadable") +
                    "); it is left as it is";
            return false;
        }
        for (const auto& level : *levels) names.insert(level->LevelName);
        shipped[list] = *levels;
    }

    std::vector<std::string> figureErrors;
    std::vector<FigureMask> figures;
    std::map<std::string, WordBank> banks;
    auto bankNamed = [&](const std::string& name) -> const WordBank& {
        if (!banks.count(name)) {
            auto bank = WordBank::LoadNamed(options.Banks, name);
            for (const auto& p : bank.Problems) log("bank " + name + ": " + p + " (left out)");
            banks.emplace(name, std::move(bank));
        }
        return banks.at(name);
    };

    for (const auto& list : lists) {
        if (!options.Only.empty() && std::find(options.Only.begin(), options.Only.end(), list) == options.Only.end())
            continue;
        const bool figured = list == ThemeStrings::Figured;
        const bool classic = list == ThemeStrings::Classic;
        const bool theme = !figured && !classic;
        const int target = classic ? options.ClassicCount : figured ? options.FiguredCount : options.ThemeCount;

        ListReport report;
        report.Name = list;
        auto& levels = shipped[list];
        report.Kept = static_cast<int>(levels.size());

        const std::string bankName = BankOf(list);
        const WordBank& bank = bankNamed(bankName);
        if (bank.Entries.size() < 20 && static_cast<int>(levels.size()) < target) {
            error = "bank " + bankName + " has too few usable entries (" + std::to_string(bank.Entries.size()) + ")";
            return false;
        }
        if (figured && figures.empty() && static_cast<int>(levels.size()) < target) {
            figures = FigureMask::LoadAll(options.Figures, MaxSide, figureErrors);
            for (const auto& e : figureErrors) log("figure " + e + " (left out)");
            if (figures.empty()) {
                error = "no usable figure in " + options.Figures.string();
                return false;
            }
        }
        // Answers a figured level should leave to the classic list, and the everyday words of
        // General (those it clues at difficulty 1) a theme should do without.
        std::set<std::string> avoid;
        if (figured)
            for (const auto& level : shipped[ThemeStrings::Classic])
                for (const auto& w : level->Words) avoid.insert(w->Word);
        if (theme)
            for (const auto& e : bankNamed("General").Entries)
                for (const auto& c : e.AllClues())
                    if (c.Difficulty <= 1) {
                        avoid.insert(e.Answer);
                        break;
                    }

        ListUse use;
        int everydaySlots = 0;  // slots of a theme's levels with an everyday word of General
        for (std::size_t i = 0; i < levels.size(); ++i) {
            use.Add(*levels[i], static_cast<int>(i));
            if (theme)
                for (const auto& w : levels[i]->Words) everydaySlots += avoid.count(w->Word) ? 1 : 0;
        }

        std::vector<std::vector<BankClue>> clues;
        for (const auto& e : bank.Entries) clues.push_back(e.AllClues());

        LayoutGenerator generator(bank.Entries);
        const std::string title = TitleOf(list);
        for (int index = static_cast<int>(levels.size()); index < target; ++index) {
            const Curve curve = CurveAt(list, index);
            Acceptance rule = classic ? ClassicRule : figured ? FigureRule : ThemeRule;
            const FigureMask* figure = figured ? &figures[static_cast<std::size_t>(index) % figures.size()] : nullptr;

            // What each entry would cost this level, with the clue it would get: the unused
            // clue nearest the curve's difficulty. An answer an earlier level has comes back
            // only after RepeatGap levels and only with a clue it has not had in the list.
            std::vector<Offer> offers(bank.Entries.size());
            for (std::size_t e = 0; e < bank.Entries.size(); ++e) {
                Offer& o = offers[e];
                const auto it = use.Uses.find(bank.Entries[e].Answer);
                const std::vector<ListUse::Use>* uses = it == use.Uses.end() ? nullptr : &it->second;
                if (uses && index - uses->back().Level <= RepeatGap) continue;
                if (classic && KeptForFigures(bank.Entries[e].Answer)) continue;
                double best = 1e9, bestFit = 0;
                for (std::size_t c = 0; c < clues[e].size(); ++c) {
                    if (uses && std::any_of(uses->begin(), uses->end(),
                                            [&](const ListUse::Use& u) { return u.Clue == clues[e][c].Text; }))
                        continue;
                    // Of two clues near the curve the one that is not a plain definition wins,
                    // more so as the list goes on. A theme meets each of its answers once, so
                    // it leans harder: otherwise its plain definitions crowd out the rest.
                    const double d = std::abs(clues[e][c].Difficulty - curve.Difficulty);
                    const double lean = theme ? 0.6 + 0.6 * curve.Position : 0.15 + 0.35 * curve.Position;
                    const double styled = clues[e][c].Style == ClueStyle::Definition ? 0.0 : lean;
                    if (d - styled < best) {
                        best = d - styled;
                        bestFit = d;
                        o.Clue = static_cast<int>(c);
                    }
                }
                if (o.Clue < 0) continue;
                o.Repeat = uses != nullptr;
                o.Cost = DifficultyWeight * bestFit + (o.Repeat ? RepeatCost : 0.0);
                o.Everyday = theme && avoid.count(bank.Entries[e].Answer) != 0;
                o.Sibling = figured && avoid.count(bank.Entries[e].Answer) != 0;
                if (avoid.count(bank.Entries[e].Answer)) o.Cost += figured ? SiblingCost : GeneralCost;
            }
            // Repeats the level may have and keep the list under its share.
            auto repeatRoom = [&](int words) {
                return static_cast<int>(std::floor(MaxRepeatShare * (use.Slots + words))) - use.Repeats;
            };
            bool noRepeats = repeatRoom(rule.MinWords) <= 0;
            // Everyday words a theme level may have and keep the theme its theme.
            auto everydayRoom = [&](int words) {
                return static_cast<int>(std::floor(MaxEverydayShare * (use.Slots + words))) - everydaySlots;
            };
            bool noEveryday = everydayRoom(rule.MinWords) <= 0;
            // A figured level takes no answer of the classic list, unless half its attempts
            // found no layout without them.
            bool noSiblings = true;
            std::set<int> banned;  // entries whose every clue named another answer of a layout

            LayoutRequest request;
            auto costs = [&] {
                std::vector<double> cost(bank.Entries.size(), -1.0);
                std::vector<bool> repeat(bank.Entries.size(), false);
                for (std::size_t e = 0; e < offers.size(); ++e) {
                    repeat[e] = offers[e].Repeat;
                    if (offers[e].Clue < 0 || banned.count(static_cast<int>(e)) || (noRepeats && offers[e].Repeat) ||
                        (noEveryday && offers[e].Everyday) || (noSiblings && offers[e].Sibling))
                        continue;
                    cost[e] = offers[e].Cost;
                }
                request.Cost = std::move(cost);
                request.Repeat = std::move(repeat);
            };

            const auto start = std::chrono::steady_clock::now();
            std::optional<CrosswordGrid> chosen;
            std::vector<std::string> chosenClues;
            int attempt = 0;
            // A figure reads better the more of it is filled: the best of a few good layouts
            // is taken. Other levels take the first layout that keeps the rules.
            const int wanted = figure ? std::max(1, options.FigureCandidates) : 1;
            int found = 0;
            for (; attempt < MaxAttempts && found < wanted; ++attempt) {
                if (attempt == MaxAttempts / 2 && found == 0) noSiblings = false;
                request = RequestFor(list, figure, LevelSeed(options.Seed, list, index, attempt) ^ 0x5DEECE66Dull);
                request.MaxAnswerLength = curve.MaxLength;
                request.LengthAim = curve.LengthAim;
                // Early levels favour slots near the aim, later ones long slots as well.
                request.LengthAimWeight = figure ? 0.0 : 0.8;
                if (!figure) request.LengthWeight = 0.3 + 0.6 * curve.Position;
                request.CostWeight = figure ? 0.02 : 0.1;  // a figure must be filled first
                costs();
                auto grid = generator.Generate(request, LevelSeed(options.Seed, list, index, attempt));
                if (!grid || !grid->Connected() || !Accepts(rule, LayoutFigures::Of(*grid))) continue;
                const auto& placed = grid->Words();
                int repeats = 0;
                for (const auto& w : placed)
                    if (offers[static_cast<std::size_t>(w.Entry)].Repeat) ++repeats;
                if (repeats > repeatRoom(static_cast<int>(placed.size()))) {
                    noRepeats = true;
                    continue;
                }
                int everyday = 0;
                for (const auto& w : placed)
                    if (offers[static_cast<std::size_t>(w.Entry)].Everyday) ++everyday;
                if (everyday > everydayRoom(static_cast<int>(placed.size()))) {
                    noEveryday = true;
                    continue;
                }
                // No clue may name another answer of the level: another unused clue of the
                // word is taken where one is clean, else the word sits the level out.
                std::vector<std::string> texts;
                bool clean = true;
                for (std::size_t i = 0; i < placed.size(); ++i) {
                    const auto e = static_cast<std::size_t>(placed[i].Entry);
                    auto names = [&](const std::string& clue) {
                        for (std::size_t j = 0; j < placed.size(); ++j)
                            if (j != i && WordBank::ClueNames(clue, bank.Entries[static_cast<std::size_t>(placed[j].Entry)].Answer))
                                return true;
                        return false;
                    };
                    std::string text = clues[e][static_cast<std::size_t>(offers[e].Clue)].Text;
                    if (names(text)) {
                        const auto it = use.Uses.find(bank.Entries[e].Answer);
                        bool found = false;
                        for (const auto& c : clues[e]) {
                            if (it != use.Uses.end() &&
                                std::any_of(it->second.begin(), it->second.end(),
                                            [&](const ListUse::Use& u) { return u.Clue == c.Text; }))
                                continue;
                            if (!names(c.Text)) {
                                text = c.Text;
                                found = true;
                                break;
                            }
                        }
                        if (!found) {
                            banned.insert(static_cast<int>(e));
                            clean = false;
                        }
                    }
                    texts.push_back(text);
                }
                if (!clean) continue;
                // Whatever the search did, a layout that breaks a rule of playable levels
                // (a stray run of letters, say) never ships.
                if (!LevelRules::Faults(*LevelBuilder::Build(*grid, bank.Entries, "", list, texts),
                                        {rule.MinWords, rule.MaxWords})
                         .empty())
                    continue;
                ++found;
                if (!chosen || LayoutFigures::Of(*grid).Fill > LayoutFigures::Of(*chosen).Fill) {
                    chosen = std::move(grid);
                    chosenClues = std::move(texts);
                }
            }
            const double seconds =
                std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
            if (!chosen) {
                error = list + ": no layout for level " + std::to_string(index + 1) + " kept the rules in " +
                        std::to_string(MaxAttempts) + " attempts (the bank " + bankName +
                        " may have too few fresh answers left)";
                return false;
            }
            report.Seconds += seconds;
            report.Attempts += attempt;

            // The name: the figure's or the list's title and the next free number.
            const std::string stem = figure ? figure->Title : title;
            int number = figure ? index / static_cast<int>(figures.size()) + 1 : index + 1;
            std::string name = LevelName(stem, number);
            while (names.count(name)) name = LevelName(stem, ++number);
            names.insert(name);

            for (const auto& w : chosen->Words())
                if (offers[static_cast<std::size_t>(w.Entry)].Everyday) ++everydaySlots;
            auto level = LevelBuilder::Build(*chosen, bank.Entries, name, list, chosenClues);
            use.Add(*level, index);
            const auto f = LayoutFigures::Of(*chosen);
            if (figure) report.Fills.push_back(f.Fill);
            log(list + " " + std::to_string(index + 1) + "/" + std::to_string(target) + " \"" + name +
                "\": " + std::to_string(f.Words) + " words, box " + std::to_string(f.BoxWidth) + "x" +
                std::to_string(f.BoxHeight) + ", density " + Fixed(f.Density, 2) + ", crossings/word " +
                Fixed(f.CrossingsPerWord, 2) + (figure ? ", figure filled " + Fixed(f.Fill, 2) : "") +
                ", repeats so far " + std::to_string(use.Repeats) + "/" + std::to_string(use.Slots) + " (" +
                std::to_string(attempt) + " attempt" + (attempt == 1 ? "" : "s") + ", " + Fixed(seconds, 2) + " s)");
            levels.push_back(std::move(level));
            ++report.Added;
        }

        if (report.Added > 0) {
            std::vector<std::uint8_t> bytes;
            try {
                LevelListWriter::Options written;
                written.Indexed = options.Indexed;
                bytes = LevelListWriter::Write(levels, written);
            } catch (const std::exception& e) {
                error = list + ": " + e.what();
                return false;
            }
            if (!WriteFile(ListFile(options.Out, list), bytes.data(), bytes.size(), error)) return false;
        }
        const std::string count = std::to_string(levels.size()) + "\n";
        if (!WriteFile(CountFile(options.Out, list), count.data(), count.size(), error)) return false;
        for (const auto& level : levels) report.Levels.push_back(FiguresOf(*level));
        reports.push_back(std::move(report));
    }
    return true;
}

}  // namespace game::LevelGen

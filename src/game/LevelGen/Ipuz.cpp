#include "game/LevelGen/Ipuz.h"

#include <algorithm>
#include <climits>
#include <map>
#include <optional>
#include <vector>

#include "game/LevelGen/Alphabet.h"
#include "game/LevelGen/LevelRules.h"

namespace game::LevelGen {

namespace {

using nlohmann::json;
using nlohmann::ordered_json;

constexpr const char* kKind = "http://ipuz.org/crossword#1";
// Larger grids are refused before anything is allocated for them; the board holds far less.
constexpr int kMaxSide = 64;

std::string LetterUtf8(char16_t letter) {
    const char32_t cp = letter;
    return Alphabet::Encode(std::u32string_view(&cp, 1));
}

bool IsAcross(const WordData& word) {
    if (word.Cells.size() < 2) return true;
    return word.Cells[1]->Position().x != word.Cells[0]->Position().x;
}

std::string Where(int row, int col) {
    return "row " + std::to_string(row + 1) + ", column " + std::to_string(col + 1);
}

// A number given as a JSON number or as a string of digits.
std::optional<int> NumberOf(const json& v) {
    if (v.is_number_integer()) {
        const auto n = v.get<long long>();
        if (n >= 0 && n <= INT_MAX) return static_cast<int>(n);
        return std::nullopt;
    }
    if (v.is_string()) {
        const auto& s = v.get_ref<const std::string&>();
        if (s.empty() || s.size() > 9 || !std::all_of(s.begin(), s.end(), [](char c) { return c >= '0' && c <= '9'; }))
            return std::nullopt;
        return std::stoi(s);
    }
    return std::nullopt;
}

struct GridCell {
    bool letter = false;  // a cell of the crossword (not a block, not omitted)
    int number = 0;
    char16_t solution = 0;
};

}  // namespace

ordered_json Ipuz::Export(const LevelData& level) {
    const auto box = LevelRules::BoxOf(level);
    const int minX = box.MinX, maxY = box.MaxY;
    const int width = level.CellsWithLetter.empty() ? 0 : box.Width();
    const int height = level.CellsWithLetter.empty() ? 0 : box.Height();
    std::map<std::pair<int, int>, const CellWithLetter*> at;  // (row, column)
    for (const auto& c : level.CellsWithLetter) at[{maxY - c->Position().y, c->Position().x - minX}] = c.get();

    ordered_json puzzle = ordered_json::array(), solution = ordered_json::array();
    for (int r = 0; r < height; ++r) {
        ordered_json prow = ordered_json::array(), srow = ordered_json::array();
        for (int col = 0; col < width; ++col) {
            auto it = at.find({r, col});
            if (it == at.end()) {
                prow.push_back("#");
                srow.push_back("#");
            } else {
                prow.push_back(it->second->Number);
                srow.push_back(LetterUtf8(it->second->Letter));
            }
        }
        puzzle.push_back(std::move(prow));
        solution.push_back(std::move(srow));
    }

    std::vector<const WordData*> words;
    for (const auto& w : level.Words) words.push_back(w.get());
    std::stable_sort(words.begin(), words.end(), [](const WordData* a, const WordData* b) { return a->Number < b->Number; });
    ordered_json across = ordered_json::array(), down = ordered_json::array();
    for (const WordData* w : words) {
        ordered_json clue = {{"number", w->Number}, {"clue", w->Description}, {"answer", w->Word}};
        (IsAcross(*w) ? across : down).push_back(std::move(clue));
    }

    ordered_json doc;
    doc["version"] = "http://ipuz.org/v2";
    doc["kind"] = ordered_json::array({kKind});
    doc["title"] = level.LevelName;
    doc["lang"] = "ru";
    doc["origin"] = "Кроссворды";
    doc["block"] = "#";
    doc["empty"] = 0;
    doc["dimensions"] = {{"width", width}, {"height", height}};
    doc["puzzle"] = std::move(puzzle);
    doc["solution"] = std::move(solution);
    doc["clues"] = {{"Across", std::move(across)}, {"Down", std::move(down)}};
    doc[CategoryKey] = level.CategoryName;
    return doc;
}

std::string Ipuz::ToText(const ordered_json& doc) {
    std::string text = "{";
    bool first = true;
    for (const auto& [key, value] : doc.items()) {
        text += first ? "\n\t" : ",\n\t";
        first = false;
        text += ordered_json(key).dump() + ": ";
        if ((value.is_array() && !value.empty() && value.front().is_array()) || (value.is_object() && key == "clues")) {
            // A grid, a row a line; the clues, a clue a line.
            const bool grid = value.is_array();
            text += grid ? "[" : "{";
            bool firstPart = true;
            for (const auto& [part, rows] : value.items()) {
                text += firstPart ? "\n\t\t" : ",\n\t\t";
                firstPart = false;
                if (grid) {
                    text += rows.dump(-1, ' ', false);
                    continue;
                }
                text += ordered_json(part).dump() + ": [";
                for (std::size_t i = 0; i < rows.size(); ++i)
                    text += (i ? ",\n\t\t\t" : "\n\t\t\t") + rows[i].dump(-1, ' ', false);
                text += rows.empty() ? "]" : "\n\t\t]";
            }
            text += grid ? "\n\t]" : "\n\t}";
        } else {
            text += value.dump(-1, ' ', false);
        }
    }
    return text + "\n}\n";
}

std::shared_ptr<LevelData> Ipuz::Import(const std::string& text, const std::string& fallbackName,
                                        const std::string& category, std::string& error) {
    auto fail = [&](const std::string& why) -> std::shared_ptr<LevelData> {
        error = why;
        return nullptr;
    };
    const json doc = json::parse(text, nullptr, /*allow_exceptions=*/false);
    if (doc.is_discarded()) return fail("not JSON");
    if (!doc.is_object()) return fail("not an ipuz document (the JSON is not an object)");

    // Kind: a crossword, and one whose grid is given.
    bool crossword = false;
    if (auto kind = doc.find("kind"); kind != doc.end() && kind->is_array())
        for (const auto& k : *kind)
            if (k.is_string()) {
                const auto& s = k.get_ref<const std::string&>();
                if (s.rfind("http://ipuz.org/crossword", 0) == 0) crossword = true;
                if (s.find("diagramless") != std::string::npos)
                    return fail("a diagramless crossword: its blocks are not given, and the game needs the grid");
            }
    if (!crossword) return fail("not a crossword (its \"kind\" names no http://ipuz.org/crossword)");

    const auto dims = doc.find("dimensions");
    if (dims == doc.end() || !dims->is_object()) return fail("no \"dimensions\"");
    const auto width = dims->contains("width") ? NumberOf((*dims)["width"]) : std::nullopt;
    const auto height = dims->contains("height") ? NumberOf((*dims)["height"]) : std::nullopt;
    if (!width || !height || *width < 1 || *height < 1 || *width > kMaxSide || *height > kMaxSide)
        return fail("dimensions that are not whole numbers from 1 to " + std::to_string(kMaxSide));
    const int W = *width, H = *height;

    std::string block = "#";
    if (auto b = doc.find("block"); b != doc.end() && b->is_string()) block = b->get<std::string>();
    std::optional<std::string> emptyText;
    if (auto e = doc.find("empty"); e != doc.end()) {
        if (e->is_string()) emptyText = e->get<std::string>();
        else if (auto n = NumberOf(*e)) emptyText = std::to_string(*n);
    }

    auto grid = [&](const char* name) -> const json* {
        auto g = doc.find(name);
        if (g == doc.end()) return nullptr;
        if (!g->is_array() || static_cast<int>(g->size()) != H) return nullptr;
        for (const auto& row : *g)
            if (!row.is_array() || static_cast<int>(row.size()) != W) return nullptr;
        return &*g;
    };
    const json* puzzle = grid("puzzle");
    if (!puzzle) return fail("no \"puzzle\" grid of " + std::to_string(H) + " rows of " + std::to_string(W) + " cells");
    const json* solution = grid("solution");
    if (!solution) return fail("no \"solution\" grid of the puzzle's size: the letters are needed");

    std::vector<std::vector<GridCell>> cells(H, std::vector<GridCell>(W));
    for (int r = 0; r < H; ++r)
        for (int c = 0; c < W; ++c) {
            json p = (*puzzle)[r][c];
            if (p.is_object()) {
                if (auto style = p.find("style"); style != p.end() && style->is_object() && style->contains("barred"))
                    return fail("a barred grid (bars between cells at " + Where(r, c) + "), which the game cannot show");
                p = p.contains("cell") ? p["cell"] : json(0);
            }
            GridCell& g = cells[r][c];
            if (p.is_null()) continue;  // omitted: outside the grid
            if (p.is_string() && p.get_ref<const std::string&>() == block) continue;
            if (auto n = NumberOf(p)) {
                g.letter = true;
                g.number = *n;
            } else if (p.is_string()) {
                g.letter = true;  // a label, or the "empty" text: a cell without a number
                (void)emptyText;
            } else {
                return fail("a cell of an unknown kind at " + Where(r, c));
            }

            json s = (*solution)[r][c];
            if (s.is_object()) s = s.contains("value") ? s["value"] : json(nullptr);
            if (!s.is_string() || s.get_ref<const std::string&>() == block || s.get_ref<const std::string&>().empty())
                return fail("no letter in the solution at " + Where(r, c));
            auto decoded = Alphabet::Decode(s.get_ref<const std::string&>());
            if (!decoded) return fail("a solution that is not UTF-8 at " + Where(r, c));
            if (decoded->size() != 1)
                return fail("a rebus cell at " + Where(r, c) + " (\"" + s.get<std::string>() +
                            "\"): the game holds one letter a cell");
            char32_t ch = (*decoded)[0];
            if (ch >= U'\u0430' && ch <= U'\u044F') ch -= 0x20;  // а..я to capitals
            if (ch == U'\u0401' || ch == U'\u0451') ch = U'\u0415';  // Ё, ё read as Е
            if (ch < U'\u0410' || ch > U'\u042F')
                return fail("the letter \"" + s.get<std::string>() + "\" at " + Where(r, c) +
                            " is not on the game's keyboard");
            g.solution = static_cast<char16_t>(ch);
        }

    // Words: every run of two or more letter cells, keyed by its start and direction.
    struct Run {
        int row, col;
        bool across;
        int length;
        int number;
        std::string clue;
        bool clued = false;
    };
    std::vector<Run> runs;
    auto letterAt = [&](int r, int c) { return r >= 0 && c >= 0 && r < H && c < W && cells[r][c].letter; };
    for (int r = 0; r < H; ++r)
        for (int c = 0; c < W; ++c) {
            if (!cells[r][c].letter) continue;
            for (bool across : {true, false}) {
                const int dr = across ? 0 : 1, dc = across ? 1 : 0;
                if (letterAt(r - dr, c - dc)) continue;
                int n = 1;
                while (letterAt(r + dr * n, c + dc * n)) ++n;
                if (n >= 2) runs.push_back({r, c, across, n, cells[r][c].number, {}, false});
            }
        }

    // Clues onto the runs by number and direction.
    const auto clues = doc.find("clues");
    if (clues == doc.end() || !clues->is_object()) return fail("no \"clues\"");
    for (const auto& [key, list] : clues->items()) {
        const std::string direction = key.substr(0, key.find(':'));
        bool across;
        if (direction == "Across") across = true;
        else if (direction == "Down") across = false;
        else return fail("clues in the direction \"" + direction + "\", which the game's grid does not have");
        if (!list.is_array()) return fail("the " + direction + " clues are not a list");
        for (const auto& clue : list) {
            std::optional<int> number;
            const json* textValue = nullptr;
            if (clue.is_array() && clue.size() >= 2) {
                number = NumberOf(clue[0]);
                textValue = &clue[1];
            } else if (clue.is_object()) {
                if (clue.contains("number")) number = NumberOf(clue["number"]);
                if (clue.contains("clue")) textValue = &clue["clue"];
            } else if (clue.is_string()) {
                return fail("an unnumbered " + direction + " clue (\"" + clue.get<std::string>() + "\")");
            }
            if (!number) return fail("a " + direction + " clue without a number");
            if (!textValue || !textValue->is_string()) return fail(direction + " clue " + std::to_string(*number) + " has no text");
            auto run = std::find_if(runs.begin(), runs.end(),
                                    [&](const Run& r) { return r.across == across && r.number == *number; });
            if (run == runs.end() || *number == 0)
                return fail(direction + " clue " + std::to_string(*number) + " starts no " +
                            (across ? "across" : "down") + " word of the grid");
            if (run->clued) return fail(direction + " clue " + std::to_string(*number) + " is given twice");
            run->clue = textValue->get<std::string>();
            run->clued = true;
        }
    }

    if (runs.empty()) return fail("no word of two or more letters in the grid");

    // The level, laid out as the generator lays levels out.
    int minR = H, minC = W;
    for (int r = 0; r < H; ++r)
        for (int c = 0; c < W; ++c)
            if (cells[r][c].letter) {
                minR = std::min(minR, r);
                minC = std::min(minC, c);
            }
    std::stable_sort(runs.begin(), runs.end(), [](const Run& a, const Run& b) {
        return a.number != b.number ? a.number < b.number : (a.across && !b.across);
    });
    auto level = std::make_shared<LevelData>();
    if (auto title = doc.find("title"); title != doc.end() && title->is_string() && !title->get<std::string>().empty())
        level->LevelName = title->get<std::string>();
    else
        level->LevelName = fallbackName;
    if (!category.empty()) level->CategoryName = category;
    else if (auto cat = doc.find(CategoryKey); cat != doc.end() && cat->is_string()) level->CategoryName = cat->get<std::string>();

    std::map<std::pair<int, int>, std::shared_ptr<CellWithLetter>> made;
    for (const Run& run : runs) {
        auto word = std::make_shared<WordData>();
        word->Number = run.number;
        word->Description = run.clue;
        for (int i = 0; i < run.length; ++i) {
            const int r = run.row + (run.across ? 0 : i), c = run.col + (run.across ? i : 0);
            auto& cell = made[{r, c}];
            if (!cell) {
                cell = std::make_shared<CellWithLetter>(cells[r][c].solution, platform::Vec2Int{c - minC, -(r - minR)});
                cell->Number = 0;
                level->CellsWithLetter.push_back(cell);
            }
            if (i == 0) cell->Number = run.number;
            (run.across ? cell->AcrossWordData : cell->DownWordData) = word.get();
            word->Cells.push_back(cell);
            word->Word += LetterUtf8(cells[r][c].solution);
        }
        level->Words.push_back(std::move(word));
    }
    // A letter cell in no word of two or more letters still belongs to the level, so the level
    // rules can name it.
    for (int r = 0; r < H; ++r)
        for (int c = 0; c < W; ++c)
            if (cells[r][c].letter && !made.count({r, c})) {
                auto cell = std::make_shared<CellWithLetter>(cells[r][c].solution, platform::Vec2Int{c - minC, -(r - minR)});
                cell->Number = cells[r][c].number;
                level->CellsWithLetter.push_back(cell);
                made[{r, c}] = cell;
            }
    return level;
}

}  // namespace game::LevelGen

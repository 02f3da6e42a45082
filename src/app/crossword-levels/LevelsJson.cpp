#include "app/crossword-levels/LevelsJson.h"

#include <stdexcept>

#include "game/Data/DataExtensions.h"

namespace levels_tool {

using Json = nlohmann::ordered_json;
using namespace game;

std::string LetterToUtf8(char16_t c) { return DataExtensions::LetterToUtf8(c); }

std::optional<char16_t> LetterFromUtf8(const std::string& s) {
    auto b = [&](std::size_t i) { return static_cast<unsigned char>(s[i]); };
    std::uint32_t cp;
    if (s.size() == 1 && b(0) < 0x80) {
        cp = b(0);
    } else if (s.size() == 2 && b(0) >= 0xc2 && b(0) <= 0xdf && (b(1) & 0xc0) == 0x80) {
        cp = ((b(0) & 0x1fu) << 6) | (b(1) & 0x3fu);
    } else if (s.size() == 3 && (b(0) & 0xf0) == 0xe0 && (b(1) & 0xc0) == 0x80 && (b(2) & 0xc0) == 0x80) {
        cp = ((b(0) & 0x0fu) << 12) | ((b(1) & 0x3fu) << 6) | (b(2) & 0x3fu);
        if (cp < 0x800 || (cp >= 0xd800 && cp <= 0xdfff)) return std::nullopt;
    } else {
        return std::nullopt;
    }
    return static_cast<char16_t>(cp);
}

namespace {

// The text and number fields a model class declares, by their declared names and in their
// order; its lists are the tool's own "cells" and "words".
template <typename T>
Json ScalarFields(const T& object) {
    Json out = Json::object();
    model::ForEachField<T>([&](const auto& f) {
        constexpr model::Kind k = std::decay_t<decltype(f)>::kind;
        if constexpr (k == model::Kind::Text || k == model::Kind::Int32) out[f.name] = object.*(f.member);
    });
    return out;
}

}  // namespace

Json LevelsToJson(const std::vector<std::shared_ptr<LevelData>>& levels) {
    Json list = Json::array();
    for (const auto& level : levels) {
        Json cells = Json::array();
        for (const auto& c : level->CellsWithLetter) {
            auto pos = c->Position();
            cells.push_back({{"x", pos.x}, {"y", pos.y}, {"letter", LetterToUtf8(c->Letter)}, {"number", c->Number},
                             {"open", c->IsOpen}});
        }
        Json words = Json::array();
        for (const auto& w : level->Words) {
            Json indices = Json::array();
            for (const auto& c : w->Cells) {
                long index = -1;
                for (std::size_t i = 0; i < level->CellsWithLetter.size(); ++i) {
                    if (level->CellsWithLetter[i] == c) {
                        index = static_cast<long>(i);
                        break;
                    }
                }
                indices.push_back(index);
            }
            bool across = !w->Cells.empty() && w->Cells.front()->AcrossWordData == w.get();
            Json word = ScalarFields(*w);
            word["across"] = across;
            word["cells"] = std::move(indices);
            words.push_back(std::move(word));
        }
        Json entry = ScalarFields(*level);
        entry["cells"] = std::move(cells);
        entry["words"] = std::move(words);
        list.push_back(std::move(entry));
    }
    return Json{{"levels", std::move(list)}};
}

namespace {

const Json& Member(const Json& object, const char* name, Json::value_t type, const std::string& where) {
    if (!object.is_object()) throw std::invalid_argument(where + " is not an object");
    auto it = object.find(name);
    if (it == object.end()) throw std::invalid_argument(where + " lacks \"" + name + "\"");
    bool ok = it->type() == type ||
              (type == Json::value_t::number_integer && it->type() == Json::value_t::number_unsigned);
    if (!ok) throw std::invalid_argument(where + ": \"" + name + "\" has the wrong type");
    return *it;
}

std::int32_t Int32(const Json& object, const char* name, const std::string& where) {
    auto v = Member(object, name, Json::value_t::number_integer, where).get<std::int64_t>();
    if (v < INT32_MIN || v > INT32_MAX) throw std::invalid_argument(where + ": \"" + name + "\" is out of range");
    return static_cast<std::int32_t>(v);
}

// The text and number fields of T, each required with its JSON type.
template <typename T>
void ReadScalarFields(const Json& object, T& out, const std::string& where) {
    model::ForEachField<T>([&](const auto& f) {
        constexpr model::Kind k = std::decay_t<decltype(f)>::kind;
        if constexpr (k == model::Kind::Text)
            out.*(f.member) = Member(object, f.name, Json::value_t::string, where).template get<std::string>();
        else if constexpr (k == model::Kind::Int32)
            out.*(f.member) = Int32(object, f.name, where);
    });
}

}  // namespace

std::vector<std::shared_ptr<LevelData>> LevelsFromJson(const Json& json) {
    std::vector<std::shared_ptr<LevelData>> levels;
    const Json& list = Member(json, "levels", Json::value_t::array, "the file");
    for (std::size_t l = 0; l < list.size(); ++l) {
        const Json& lj = list[l];
        std::string where = "level " + std::to_string(l);
        auto level = std::make_shared<LevelData>();
        ReadScalarFields(lj, *level, where);
        const Json& cells = Member(lj, "cells", Json::value_t::array, where);
        for (std::size_t i = 0; i < cells.size(); ++i) {
            std::string cw = where + " cell " + std::to_string(i);
            const std::string& text = Member(cells[i], "letter", Json::value_t::string, cw).get_ref<const std::string&>();
            std::optional<char16_t> letter = LetterFromUtf8(text);
            if (!letter) throw std::invalid_argument(cw + ": \"letter\" is not one letter");
            auto cell = std::make_shared<CellWithLetter>(
                *letter, platform::Vec2Int{Int32(cells[i], "x", cw), Int32(cells[i], "y", cw)});
            cell->Number = Int32(cells[i], "number", cw);
            cell->IsOpen = Member(cells[i], "open", Json::value_t::boolean, cw).get<bool>();
            level->CellsWithLetter.push_back(cell);
        }
        const Json& words = Member(lj, "words", Json::value_t::array, where);
        for (std::size_t w = 0; w < words.size(); ++w) {
            std::string ww = where + " word " + std::to_string(w);
            auto word = std::make_shared<WordData>();
            ReadScalarFields(words[w], *word, ww);
            bool across = Member(words[w], "across", Json::value_t::boolean, ww).get<bool>();
            for (const Json& index : Member(words[w], "cells", Json::value_t::array, ww)) {
                if (!index.is_number_integer() || index.get<std::int64_t>() < 0 ||
                    index.get<std::int64_t>() >= static_cast<std::int64_t>(level->CellsWithLetter.size()))
                    throw std::invalid_argument(ww + ": a cell index is not a cell of the level");
                const auto& cell = level->CellsWithLetter[index.get<std::size_t>()];
                (across ? cell->AcrossWordData : cell->DownWordData) = word.get();
                word->Cells.push_back(cell);
            }
            level->Words.push_back(word);
        }
        levels.push_back(level);
    }
    return levels;
}

}  // namespace levels_tool

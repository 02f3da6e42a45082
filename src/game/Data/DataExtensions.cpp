#include "game/Data/DataExtensions.h"

#include <algorithm>
#include <cstdint>
#include <optional>
#include <nlohmann/json.hpp>

namespace game {
namespace {

using Json = nlohmann::ordered_json;

Json LetterJson(char16_t c) {
    if (c >= 0xd800 && c <= 0xdfff) return static_cast<int>(c);
    return DataExtensions::LetterToUtf8(c);
}

// A one-letter string (one UTF-16 code unit) or a number; anything else gives 0.
char16_t LetterOf(const Json& j) {
    if (j.is_number_integer()) {
        auto v = j.get<std::int64_t>();
        return v >= 0 && v <= 0xffff ? static_cast<char16_t>(v) : u'\0';
    }
    if (!j.is_string()) return 0;
    const auto& s = j.get_ref<const std::string&>();
    auto b = [&](std::size_t i) { return static_cast<unsigned char>(s[i]); };
    if (s.size() == 1 && b(0) < 0x80) return b(0);
    if (s.size() == 2 && (b(0) & 0xe0) == 0xc0) return static_cast<char16_t>(((b(0) & 0x1f) << 6) | (b(1) & 0x3f));
    if (s.size() == 3 && (b(0) & 0xf0) == 0xe0)
        return static_cast<char16_t>(((b(0) & 0x0f) << 12) | ((b(1) & 0x3f) << 6) | (b(2) & 0x3f));
    return 0;
}

Json WordRef(const WordData* w) {
    if (w == nullptr) return nullptr;
    Json j = Json::object();
    j["Word"] = w->Word;
    j["Number"] = w->Number;
    return j;
}

template <typename T>
void Get(const Json& j, const char* key, T& out) {
    auto it = j.find(key);
    if (it == j.end() || it->is_null()) return;
    if constexpr (std::is_same_v<T, std::string>) {
        if (it->is_string()) out = it->template get<std::string>();
    } else if constexpr (std::is_same_v<T, bool>) {
        if (it->is_boolean()) out = it->template get<bool>();
    } else {
        if (it->is_number_integer()) {
            auto v = it->template get<std::int64_t>();
            if (v >= INT32_MIN && v <= INT32_MAX) out = static_cast<T>(v);
        }
    }
}

std::shared_ptr<CellWithLetter> CellFromJson(const Json& j) {
    auto cell = std::make_shared<CellWithLetter>();
    if (!j.is_object()) return cell;
    if (auto it = j.find("Letter"); it != j.end()) cell->Letter = LetterOf(*it);
    Get(j, "Number", cell->Number);
    Get(j, "IsOpen", cell->IsOpen);
    Get(j, "isComplete", cell->isComplete);
    return cell;
}

std::shared_ptr<WordData> WordFromJsonValue(const Json& j) {
    auto word = std::make_shared<WordData>();
    if (!j.is_object()) return word;
    Get(j, "Word", word->Word);
    Get(j, "Description", word->Description);
    Get(j, "Number", word->Number);
    if (auto it = j.find("Cells"); it != j.end() && it->is_array()) {
        for (const Json& c : *it) word->Cells.push_back(CellFromJson(c));
    }
    return word;
}

// The word of words that a reference {"Word","Number"} names; preferred is tried first.
WordData* Resolve(const Json& ref, const std::vector<std::shared_ptr<WordData>>& words, WordData* preferred) {
    if (!ref.is_object()) return nullptr;
    std::string text;
    std::int32_t number = 0;
    Get(ref, "Word", text);
    Get(ref, "Number", number);
    if (preferred && preferred->Word == text && preferred->Number == number) return preferred;
    for (const auto& w : words) {
        if (w->Word == text && w->Number == number) return w.get();
    }
    return nullptr;
}

void ResolveCell(CellWithLetter& cell, const Json& j, const std::vector<std::shared_ptr<WordData>>& words,
                 WordData* preferred) {
    if (!j.is_object()) return;
    if (auto it = j.find("AcrossWordData"); it != j.end()) cell.AcrossWordData = Resolve(*it, words, preferred);
    if (auto it = j.find("DownWordData"); it != j.end()) cell.DownWordData = Resolve(*it, words, preferred);
}

// Words of a JSON array, then their cells' references to words of the same array (the word
// that holds the cell is tried first).
void ReadWords(const Json& array, std::vector<std::shared_ptr<WordData>>& words) {
    for (const Json& w : array) words.push_back(WordFromJsonValue(w));
    std::size_t k = 0;
    for (const Json& w : array) {
        WordData& word = *words[k++];
        if (word.Cells.empty()) continue;  // then w is an object with an array "Cells"
        const Json& cells = w.at("Cells");
        for (std::size_t i = 0; i < word.Cells.size(); ++i) ResolveCell(*word.Cells[i], cells[i], words, &word);
    }
}

std::optional<Json> Parse(std::string_view text) {
    Json j = Json::parse(text.begin(), text.end(), nullptr, /*allow_exceptions=*/false);
    if (j.is_discarded()) return std::nullopt;
    return j;
}

}  // namespace

std::string DataExtensions::LetterToUtf8(char16_t c) {
    std::string s;
    if (c < 0x80) {
        s += static_cast<char>(c);
    } else if (c < 0x800) {
        s += static_cast<char>(0xc0 | (c >> 6));
        s += static_cast<char>(0x80 | (c & 0x3f));
    } else {
        s += static_cast<char>(0xe0 | (c >> 12));
        s += static_cast<char>(0x80 | ((c >> 6) & 0x3f));
        s += static_cast<char>(0x80 | (c & 0x3f));
    }
    return s;
}

std::shared_ptr<CellWithLetter> DataExtensions::GetNextCell(const CellList& cells,
                                                            const std::shared_ptr<CellWithLetter>& currentCell) {
    auto it = std::find(cells.begin(), cells.end(), currentCell);
    if (it == cells.end()) return cells.empty() ? nullptr : cells.front();
    ++it;
    return it == cells.end() ? currentCell : *it;
}

std::shared_ptr<CellWithLetter> DataExtensions::GetPreviousCell(const CellList& cells,
                                                                const std::shared_ptr<CellWithLetter>& currentCell) {
    auto it = std::find(cells.begin(), cells.end(), currentCell);
    if (it == cells.end() || it == cells.begin()) return cells.empty() ? nullptr : cells.front();
    return *(it - 1);
}

bool DataExtensions::LevelDataEquals(const LevelList& data1, const LevelList& data2) {
    if (!data1 || !data2) return !data1 && !data2;
    if (data1->size() != data2->size()) return false;
    for (std::size_t i = 0; i < data1->size(); ++i) {
        const auto& a = (*data1)[i];
        const auto& b = (*data2)[i];
        if (!a || !b) {
            if (a || b) return false;
            continue;
        }
        if (a->LevelName != b->LevelName) return false;
    }
    return true;
}

nlohmann::ordered_json DataExtensions::ToJsonValue(const CellWithLetter& cell) {
    Json j = Json::object();
    j["AcrossWordData"] = WordRef(cell.AcrossWordData);
    j["DownWordData"] = WordRef(cell.DownWordData);
    j["Letter"] = LetterJson(cell.Letter);
    j["Number"] = cell.Number;
    j["IsOpen"] = cell.IsOpen;
    j["isComplete"] = cell.isComplete;
    return j;
}

nlohmann::ordered_json DataExtensions::ToJsonValue(const WordData& word) {
    Json j = Json::object();
    j["Word"] = word.Word;
    j["Description"] = word.Description;
    Json cells = Json::array();
    for (const auto& c : word.Cells) cells.push_back(c ? ToJsonValue(*c) : Json(nullptr));
    j["Cells"] = std::move(cells);
    j["Number"] = word.Number;
    return j;
}

nlohmann::ordered_json DataExtensions::ToJsonValue(const std::vector<std::shared_ptr<WordData>>& words) {
    Json j = Json::array();
    for (const auto& w : words) j.push_back(w ? ToJsonValue(*w) : Json(nullptr));
    return j;
}

nlohmann::ordered_json DataExtensions::ToJsonValue(const LevelData& level) {
    Json j = Json::object();
    j["LevelName"] = level.LevelName;
    j["CategoryName"] = level.CategoryName;
    Json cells = Json::array();
    for (const auto& c : level.CellsWithLetter) cells.push_back(c ? ToJsonValue(*c) : Json(nullptr));
    j["CellsWithLetter"] = std::move(cells);
    j["Words"] = ToJsonValue(level.Words);
    return j;
}

// Model strings are UTF-8; a stray invalid byte is replaced rather than thrown on.
std::string DataExtensions::ToJson(const LevelData& level) {
    return ToJsonValue(level).dump(-1, ' ', false, Json::error_handler_t::replace);
}
std::string DataExtensions::ToJson(const WordData& word) {
    return ToJsonValue(word).dump(-1, ' ', false, Json::error_handler_t::replace);
}
std::string DataExtensions::ToJson(const std::vector<std::shared_ptr<WordData>>& words) {
    return ToJsonValue(words).dump(-1, ' ', false, Json::error_handler_t::replace);
}

DataExtensions::StoredLevelNames DataExtensions::ReadStoredLevelNames(std::string_view text) {
    StoredLevelNames stored;
    auto json = nlohmann::ordered_json::parse(text, nullptr, false);
    if (!json.is_object()) return stored;
    stored.valid = true;
    if (auto it = json.find("LevelName"); it != json.end() && it->is_string()) stored.LevelName = it->get<std::string>();
    if (auto it = json.find("CategoryName"); it != json.end() && it->is_string())
        stored.CategoryName = it->get<std::string>();
    return stored;
}

std::shared_ptr<LevelData> DataExtensions::LevelFromJson(std::string_view text) {
    auto j = Parse(text);
    if (!j || !j->is_object()) return nullptr;
    auto level = std::make_shared<LevelData>();
    Get(*j, "LevelName", level->LevelName);
    Get(*j, "CategoryName", level->CategoryName);
    if (auto words = j->find("Words"); words != j->end() && words->is_array()) ReadWords(*words, level->Words);
    if (auto cells = j->find("CellsWithLetter"); cells != j->end() && cells->is_array()) {
        for (const Json& c : *cells) {
            level->CellsWithLetter.push_back(CellFromJson(c));
            ResolveCell(*level->CellsWithLetter.back(), c, level->Words, nullptr);
        }
    }
    return level;
}

std::shared_ptr<WordData> DataExtensions::WordFromJson(std::string_view text) {
    auto j = Parse(text);
    if (!j || !j->is_object()) return nullptr;
    std::vector<std::shared_ptr<WordData>> words;
    ReadWords(Json::array({*j}), words);
    return words.front();
}

std::shared_ptr<std::vector<std::shared_ptr<WordData>>> DataExtensions::WordsFromJson(std::string_view text) {
    auto j = Parse(text);
    if (!j || !j->is_array()) return nullptr;
    auto words = std::make_shared<std::vector<std::shared_ptr<WordData>>>();
    ReadWords(*j, *words);
    return words;
}

}  // namespace game

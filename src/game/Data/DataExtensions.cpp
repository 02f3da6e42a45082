#include "game/Data/DataExtensions.h"

#include <algorithm>
#include <cstdint>
#include <optional>
#include <nlohmann/json.hpp>

#include "platform/io/JsonUtility.h"

namespace game {
namespace {

using Json = nlohmann::ordered_json;
using platform::JsonContext;
using platform::JsonUtility;

// ---- the JSON form, from the model's declared fields ---------------------------------------

// What one read of the JSON form collects: each word reference of a cell waits here until
// every word is read, then names the word of the same Word and Number (the word that holds
// the cell first).
struct ReadScope {
    struct PendingRef {
        WordData** slot;
        Json ref;
        WordData* holder;
    };
    std::vector<PendingRef> refs;
    WordData* holder = nullptr;  // the word whose cells are being read

    static ReadScope& Of(JsonContext& ctx) { return *std::any_cast<ReadScope*>(ctx.User); }

    void Resolve(const std::vector<std::shared_ptr<WordData>>& words) {
        for (PendingRef& r : refs) *r.slot = Find(r.ref, words, r.holder);
    }
    static WordData* Find(const Json& ref, const std::vector<std::shared_ptr<WordData>>& words, WordData* preferred);
};

// A 32-bit integer; a number of another kind or out of range is not read.
struct Int32Codec {
    static Json Write(std::int32_t v) { return v; }
    static bool Read(const Json& in, std::int32_t& v) {
        if (!in.is_number_integer()) return false;
        auto wide = in.get<std::int64_t>();
        if (wide < INT32_MIN || wide > INT32_MAX) return false;
        v = static_cast<std::int32_t>(wide);
        return true;
    }
};

// A one-letter string (one UTF-16 code unit), or a number for a lone surrogate; anything else
// reads as 0.
struct LetterCodec {
    static Json Write(char16_t c) {
        if (c >= 0xd800 && c <= 0xdfff) return static_cast<int>(c);
        return DataExtensions::LetterToUtf8(c);
    }
    static bool Read(const Json& j, char16_t& out) {
        out = 0;
        if (j.is_number_integer()) {
            auto v = j.get<std::int64_t>();
            out = v >= 0 && v <= 0xffff ? static_cast<char16_t>(v) : u'\0';
            return true;
        }
        if (!j.is_string()) return true;
        const auto& s = j.get_ref<const std::string&>();
        auto b = [&](std::size_t i) { return static_cast<unsigned char>(s[i]); };
        if (s.size() == 1 && b(0) < 0x80) out = b(0);
        else if (s.size() == 2 && (b(0) & 0xe0) == 0xc0)
            out = static_cast<char16_t>(((b(0) & 0x1f) << 6) | (b(1) & 0x3f));
        else if (s.size() == 3 && (b(0) & 0xf0) == 0xe0)
            out = static_cast<char16_t>(((b(0) & 0x0f) << 12) | ((b(1) & 0x3f) << 6) | (b(2) & 0x3f));
        return true;
    }
};

// A cell's word: written as the reference {"Word","Number"} (null for none), which cuts the
// cycle cell -> word -> cell; read back once every word is known (ReadScope).
struct WordRefCodec {
    static Json Write(const WordData* w) {
        if (w == nullptr) return nullptr;
        Json j = Json::object();
        j["Word"] = w->Word;
        j["Number"] = w->Number;
        return j;
    }
    static bool Read(const Json& in, WordData*& slot, JsonContext& ctx) {
        ReadScope& scope = ReadScope::Of(ctx);
        scope.refs.push_back({&slot, in, scope.holder});
        return true;
    }
};

// The cells or words themselves, in full. Every entry of an array reads as a fresh object
// (an entry that is not an object as a default one); anything but an array reads as none.
template <typename T>
struct ObjectListCodec {
    template <typename L>
    static Json Write(const L& field, JsonContext& ctx) {
        Json out = Json::array();
        for (const auto& item : model::Items(field))
            out.push_back(item ? JsonUtility::ToJsonValue(*item, ctx) : Json(nullptr));
        return out;
    }
    template <typename L>
    static bool Read(const Json& in, L& field, JsonContext& ctx) {
        auto& list = model::Items(field);
        if (!in.is_array()) return true;
        for (const Json& entry : in) {
            auto item = std::make_shared<T>();
            if (entry.is_object()) {
                ReadScope& scope = ReadScope::Of(ctx);
                WordData* outer = scope.holder;
                if constexpr (std::is_same_v<T, WordData>) scope.holder = item.get();
                JsonUtility::FromJsonValueOverwrite(entry, *item, ctx);
                scope.holder = outer;
            }
            list.push_back(std::move(item));
        }
        return true;
    }
};

// The JSON field of one declared field (none for Position, which the JSON form leaves out).
template <typename F>
auto JsonFieldOf(const F& f) {
    using model::Kind;
    constexpr Kind k = F::kind;
    if constexpr (k == Kind::Position) return std::tuple<>{};
    else if constexpr (k == Kind::Int32) return std::make_tuple(platform::JsonField(f.name, f.member, Int32Codec{}));
    else if constexpr (k == Kind::Letter) return std::make_tuple(platform::JsonField(f.name, f.member, LetterCodec{}));
    else if constexpr (k == Kind::WordRef) return std::make_tuple(platform::JsonField(f.name, f.member, WordRefCodec{}));
    else if constexpr (k == Kind::CellList)
        return std::make_tuple(platform::JsonField(f.name, f.member, ObjectListCodec<CellWithLetter>{}));
    else if constexpr (k == Kind::WordList)
        return std::make_tuple(platform::JsonField(f.name, f.member, ObjectListCodec<WordData>{}));
    else return std::make_tuple(platform::JsonField(f.name, f.member));  // Text, Bool
}

template <typename T>
auto JsonFieldsOf() {
    return std::apply([](const auto&... f) { return std::tuple_cat(JsonFieldOf(f)...); }, T::ModelFields());
}

}  // namespace
}  // namespace game

template <>
struct platform::JsonFields<game::LevelData> {
    static auto Fields() { return game::JsonFieldsOf<game::LevelData>(); }
};
template <>
struct platform::JsonFields<game::WordData> {
    static auto Fields() { return game::JsonFieldsOf<game::WordData>(); }
};
template <>
struct platform::JsonFields<game::CellWithLetter> {
    static auto Fields() { return game::JsonFieldsOf<game::CellWithLetter>(); }
};

namespace game {
namespace {

WordData* ReadScope::Find(const Json& ref, const std::vector<std::shared_ptr<WordData>>& words, WordData* preferred) {
    if (!ref.is_object()) return nullptr;
    std::string text;
    std::int32_t number = 0;
    if (auto it = ref.find("Word"); it != ref.end() && it->is_string()) text = it->get<std::string>();
    if (auto it = ref.find("Number"); it != ref.end()) Int32Codec::Read(*it, number);
    if (preferred && preferred->Word == text && preferred->Number == number) return preferred;
    for (const auto& w : words) {
        if (w->Word == text && w->Number == number) return w.get();
    }
    return nullptr;
}

// Words of a JSON array, then their cells' references to words of the same array.
void ReadWordList(const Json& array, std::vector<std::shared_ptr<WordData>>& words) {
    ReadScope scope;
    JsonContext ctx;
    ctx.User = &scope;
    ObjectListCodec<WordData>::Read(array, words, ctx);
    scope.Resolve(words);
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
    return JsonUtility::ToJsonValue(cell);
}
nlohmann::ordered_json DataExtensions::ToJsonValue(const WordData& word) { return JsonUtility::ToJsonValue(word); }
nlohmann::ordered_json DataExtensions::ToJsonValue(const std::vector<std::shared_ptr<WordData>>& words) {
    return JsonUtility::ToJsonValue(words);
}
nlohmann::ordered_json DataExtensions::ToJsonValue(const LevelData& level) { return JsonUtility::ToJsonValue(level); }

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
    ReadScope scope;
    JsonContext ctx;
    ctx.User = &scope;
    JsonUtility::FromJsonValueOverwrite(*j, *level, ctx);
    scope.Resolve(level->Words);
    return level;
}

std::shared_ptr<WordData> DataExtensions::WordFromJson(std::string_view text) {
    auto j = Parse(text);
    if (!j || !j->is_object()) return nullptr;
    auto words = std::make_shared<std::vector<std::shared_ptr<WordData>>>();
    ReadWordList(Json::array({*j}), *words);
    return words->front();
}

std::shared_ptr<std::vector<std::shared_ptr<WordData>>> DataExtensions::WordsFromJson(std::string_view text) {
    auto j = Parse(text);
    if (!j || !j->is_array()) return nullptr;
    auto words = std::make_shared<std::vector<std::shared_ptr<WordData>>>();
    ReadWordList(*j, *words);
    return words;
}

}  // namespace game

/*
 * Checks how C++ objects become JSON text and are read back: field order, overwriting an existing
 * object, rejected text, members of the wrong type, and codecs supplied by the caller. A type
 * lists its fields either in a static JsonFields member or in a specialisation of
 * platform::JsonFields, and both forms appear here. The tests fill an object, pass it through
 * JsonUtility and compare the text or the fields. The last test also passes a JsonContext, whose
 * User value has to be set before the conversion because a codec looks up shared objects through
 * it.
 */
#include "platform/io/JsonUtility.h"

#include <gtest/gtest.h>

using platform::Json;
using platform::JsonField;
using platform::JsonUtility;

namespace {

struct Time {
    float Seconds = 0, Minutes = 0;
    static auto JsonFields() {
        return std::make_tuple(JsonField("Seconds", &Time::Seconds), JsonField("Minutes", &Time::Minutes));
    }
};

enum class Mode { Off = 0, On = 1 };

// Several defaults differ from zero, so a member that was left alone can be told from one that was
// cleared: Ratio stays 0.5 when its input is refused.
struct Record {
    int HintsNumber = 5;
    std::string DefaultBackgroundPath = "Backgrounds/Default";
    bool IsTrainingComplete = false;
    double Ratio = 0.5;
    std::vector<int> Ids;
    std::vector<Time> Times;
    Time DecisionTime;
    std::optional<std::string> Note;
    std::map<std::string, int> Counts;
    Mode State = Mode::Off;
    std::int64_t Big = 0;
};

}  // namespace

// Declared outside the class, in field order (which is not the declaration order).
template <>
struct platform::JsonFields<Record> {
    // A member added to Record has to be listed here as well, and its position decides where its
    // key stands in the expected text of the round-trip test.
    static auto Fields() {
        return std::make_tuple(JsonField("HintsNumber", &Record::HintsNumber),
                               JsonField("DefaultBackgroundPath", &Record::DefaultBackgroundPath),
                               JsonField("IsTrainingComplete", &Record::IsTrainingComplete),
                               JsonField("Ratio", &Record::Ratio), JsonField("Ids", &Record::Ids),
                               JsonField("Times", &Record::Times), JsonField("DecisionTime", &Record::DecisionTime),
                               JsonField("Note", &Record::Note), JsonField("Counts", &Record::Counts),
                               JsonField("State", &Record::State), JsonField("Big", &Record::Big));
    }
};

TEST(JsonUtility, WritesMembersInFieldOrderAndReadsThemBack) {
    Record r;
    r.HintsNumber = -3;
    r.DefaultBackgroundPath = "Фоны/Ёлка \"1\" \\ end";
    r.IsTrainingComplete = true;
    r.Ratio = 0.125;  // every field off its default, so a member not read back shows
    r.Ids = {1, 2};
    // The fractions used are exact in binary, so a float prints as 1.5 and not as a long row of
    // digits. Whole floats keep a ".0": 59 is written as 59.0.
    r.Times = {{1.5f, 2}, {59, 0}};
    r.DecisionTime = {12.25f, 3};
    r.Note = "x";
    r.Counts = {{"Classic", 20}};
    r.State = Mode::On;
    // 2 to the power 40 is 1099511627776, which does not fit 32 bits, so a narrowing on either
    // path would change the text.
    r.Big = 1LL << 40;
    std::string text = JsonUtility::ToJson(r);
    EXPECT_EQ(text,
              R"({"HintsNumber":-3,"DefaultBackgroundPath":"Фоны/Ёлка \"1\" \\ end","IsTrainingComplete":true,)"
              R"("Ratio":0.125,"Ids":[1,2],"Times":[{"Seconds":1.5,"Minutes":2.0},{"Seconds":59.0,"Minutes":0.0}],)"
              R"("DecisionTime":{"Seconds":12.25,"Minutes":3.0},"Note":"x","Counts":{"Classic":20},"State":1,)"
              R"("Big":1099511627776})");

    auto back = JsonUtility::FromJson<Record>(text);
    ASSERT_TRUE(back);
    // Record has no equality operator, so the two objects are compared through their text, which
    // contains every listed field.
    EXPECT_EQ(JsonUtility::ToJson(*back), text);
}

TEST(JsonUtility, OverwriteReplacesPresentMembersAndKeepsTheRest) {
    Record r;
    r.Ids = {9};
    r.DecisionTime = {1, 2};
    r.Note = "kept";
    // "Ids" is present but has no entries, so it replaces {9}; "DecisionTime" lacks "Seconds", so
    // the old 1 stays; "Unknown" matches no field and is passed over.
    JsonUtility::FromJsonOverwrite(R"({"HintsNumber":7,"DecisionTime":{"Minutes":30},"Ids":[],"Unknown":[1,2]})", r);
    EXPECT_EQ(r.HintsNumber, 7);
    EXPECT_EQ(r.DefaultBackgroundPath, "Backgrounds/Default");
    EXPECT_TRUE(r.Ids.empty());
    EXPECT_EQ(r.DecisionTime.Seconds, 1);  // nested record read onto the existing one
    EXPECT_EQ(r.DecisionTime.Minutes, 30);
    EXPECT_EQ(r.Note, "kept");
    // An explicit null clears the optional, whereas the missing member in the call above left
    // "kept" in place.
    JsonUtility::FromJsonOverwrite(R"({"Note":null})", r);
    EXPECT_FALSE(r.Note);
}

TEST(JsonUtility, BadTextChangesNothingAndIsReported) {
    for (const char* text : {"", "{", "{\"HintsNumber\":1,}", "[1,2]", "42", "\"text\"", "null", "{\"a\":1} trailing"}) {
        SCOPED_TRACE(text);
        Record r;
        // 11 is neither the default 5 nor the 1 in the trailing-comma text, so both a reset object
        // and a partly applied one would show.
        r.HintsNumber = 11;
        platform::JsonReadResult result = JsonUtility::FromJsonOverwrite(text, r);
        EXPECT_FALSE(result.Ok());
        EXPECT_FALSE(result.Error.empty());
        EXPECT_EQ(r.HintsNumber, 11);
        EXPECT_FALSE(JsonUtility::FromJson<Record>(text));
    }
}

TEST(JsonUtility, MembersOfTheWrongTypeKeepTheirFieldAndAreListed) {
    Record r;
    r.Ids = {1, 2, 3};
    r.Big = 5;
    auto result = JsonUtility::FromJsonOverwrite(
        R"({"HintsNumber":"5","IsTrainingComplete":1,"Ids":[4,"x"],"Ratio":"a","DecisionTime":{"Seconds":"s","Minutes":4},)"
        R"("Big":1e300,"State":2.5,"DefaultBackgroundPath":"ok"})",
        r);
    // The text is a well-formed object, so the read as a whole succeeds; members that do not fit
    // go to Skipped and the others are still applied.
    EXPECT_TRUE(result.Ok());
    EXPECT_EQ(r.HintsNumber, 5);
    EXPECT_FALSE(r.IsTrainingComplete);
    EXPECT_EQ(r.Ids, (std::vector<int>{1, 2, 3}));  // one bad entry keeps the whole list
    EXPECT_EQ(r.Ratio, 0.5);
    EXPECT_EQ(r.DecisionTime.Seconds, 0);
    EXPECT_EQ(r.DecisionTime.Minutes, 4);
    // 1e300 is far beyond 64 bits, and the 2.5 given for State has a fraction, so neither becomes
    // an integer.
    EXPECT_EQ(r.Big, 5);
    EXPECT_EQ(r.State, Mode::Off);
    EXPECT_EQ(r.DefaultBackgroundPath, "ok");
    // An entry starts with the member's path and a colon. Including the colon keeps "Ids" from
    // matching the entry for "Ids[1]".
    auto listed = [&](const std::string& member) {
        for (auto& s : result.Skipped)
            if (s.starts_with(member + ":")) return true;
        return false;
    };
    // A bad list entry is expected twice, under its index and under the list; a bad nested member
    // appears under its dotted path. HintsNumber depends on this check, since the refused "5" and
    // the default are the same number.
    for (const char* m : {"HintsNumber", "IsTrainingComplete", "Ids[1]", "Ids", "Ratio", "DecisionTime.Seconds", "Big",
                          "State"})
        EXPECT_TRUE(listed(m)) << m;

    // Integers out of the field's range.
    struct Small {
        std::int8_t V = 1;
        std::uint16_t U = 1;
        static auto JsonFields() { return std::make_tuple(JsonField("V", &Small::V), JsonField("U", &Small::U)); }
    } s;
    // A plain cast would wrap 200 to -56 in eight signed bits and -1 to 65535 in sixteen unsigned
    // ones; both fields keep 1 instead.
    JsonUtility::FromJsonOverwrite(R"({"V":200,"U":-1})", s);
    EXPECT_EQ(s.V, 1);
    EXPECT_EQ(s.U, 1);
    // Both values sit exactly on a limit of their type. 65535.0 is accepted because its fraction
    // is zero, unlike the 2.5 above.
    JsonUtility::FromJsonOverwrite(R"({"V":-128,"U":65535.0})", s);
    EXPECT_EQ(s.V, -128);
    EXPECT_EQ(s.U, 65535);
}

TEST(JsonUtility, JsonTextInsideAStringRoundTripsExactly) {
    // The field list has to be a member here, because a template cannot be specialised inside a
    // function.
    struct Holder {
        std::vector<std::string> m_values;
        static auto JsonFields() { return std::make_tuple(JsonField("m_values", &Holder::m_values)); }
    };
    Holder h;
    Record inner;
    inner.DefaultBackgroundPath = "a \"quoted\" \\ path\n";
    // Writing JSON text as a string escapes it a second time, so each quote and backslash in it
    // gains another backslash. The second value adds a tab and a control byte, which JSON does not
    // allow unescaped.
    h.m_values = {JsonUtility::ToJson(inner), "\t\x01"};
    std::string text = JsonUtility::ToJson(h);
    auto back = JsonUtility::FromJson<Holder>(text);
    ASSERT_TRUE(back);
    EXPECT_EQ(back->m_values, h.m_values);
}

TEST(JsonUtility, InvalidUtf8IsWrittenWithoutThrowing) {
    Record r;
    r.DefaultBackgroundPath = "ok\xC3";  // cut in the middle of a two-byte letter
    std::string text;
    ASSERT_NO_THROW(text = JsonUtility::ToJson(r));
    // EF BF BD is the UTF-8 form of U+FFFD, the replacement character; it takes the place of the
    // lone lead byte, and the "ok" before it survives.
    EXPECT_NE(text.find("ok\xEF\xBF\xBD"), std::string::npos);
    EXPECT_TRUE(JsonUtility::FromJson<Record>(text));
}

// Shared objects written once and referred to by index: the form the game's level model uses.
namespace {

struct Word;
// AcrossWord is a raw pointer that owns nothing. Words hold their cells by shared_ptr, so an
// owning pointer back would form a cycle that never frees.
struct Cell {
    char16_t Letter = 0;
    Word* AcrossWord = nullptr;
};
struct Word {
    std::string Text;
    std::vector<std::shared_ptr<Cell>> Cells;
};
struct Level {
    std::string Name;
    std::vector<std::shared_ptr<Cell>> Cells;
    std::vector<std::shared_ptr<Word>> Words;
};

struct Tables {
    std::vector<const void*> written;
    const Level* level = nullptr;
};

struct CellRefs {
    // Replaces each cell by its position in the level's list, found by comparing pointers and not
    // letters. A cell that is not in the level adds nothing to the array. The level pointer must
    // be set, and the cast throws if User holds another type.
    Json Write(const std::vector<std::shared_ptr<Cell>>& cells, platform::JsonContext& ctx) const {
        auto& t = std::any_cast<Tables&>(ctx.User);
        Json out = Json::array();
        for (auto& c : cells)
            for (std::size_t i = 0; i < t.level->Cells.size(); ++i)
                if (t.level->Cells[i] == c) out.push_back(i);
        return out;
    }
    // The pointer form of any_cast gives null instead of throwing, so a context without Tables
    // turns into a refused value.
    bool Read(const Json& in, std::vector<std::shared_ptr<Cell>>& cells, platform::JsonContext& ctx) const {
        auto* t = std::any_cast<Tables>(&ctx.User);
        if (!in.is_array() || !t) return false;
        return true;  // indices are resolved by the level after reading; enough for this test
    }
};

// Writes the word's text instead of the word, whose cells point back here. Reading checks the kind
// of value and leaves the pointer as it was.
struct WordRef {
    static Json Write(const Word* w) { return w ? Json(w->Text) : Json(nullptr); }
    static bool Read(const Json& in, Word*&) { return in.is_string() || in.is_null(); }
};

}  // namespace

template <>
struct platform::JsonCodec<char16_t> {
    // The letter is stored as its UTF-16 code unit: u'Д' is U+0414, written as 1044.
    static Json Write(char16_t c) { return Json(static_cast<int>(c)); }
    static bool Read(const Json& in, char16_t& c) {
        // Integers built in memory are signed, parsed ones unsigned: is_number_integer covers both.
        if (!in.is_number_integer() || in.get<std::int64_t>() < 0 || in.get<std::int64_t>() > 0xFFFF) return false;
        // The range check above must come first: 70000 would otherwise be cut to 4464, a different
        // letter.
        c = static_cast<char16_t>(in.get<std::int64_t>());
        return true;
    }
};
template <>
struct platform::JsonFields<Cell> {
    static auto Fields() {
        return std::make_tuple(JsonField("AcrossWordData", &Cell::AcrossWord, WordRef{}), JsonField("Letter", &Cell::Letter));
    }
};
template <>
struct platform::JsonFields<Word> {
    static auto Fields() { return std::make_tuple(JsonField("Word", &Word::Text), JsonField("Cells", &Word::Cells, CellRefs{})); }
};
template <>
struct platform::JsonFields<Level> {
    // Cells are written in full here, while the words further on hold only indices into this list.
    static auto Fields() {
        return std::make_tuple(JsonField("LevelName", &Level::Name), JsonField("CellsWithLetter", &Level::Cells),
                               JsonField("Words", &Level::Words));
    }
};

TEST(JsonUtility, CustomCodecsWriteReferencesThroughTheContext) {
    Level level;
    level.Name = "Уровень";
    auto word = std::make_shared<Word>(Word{"ДОМ", {}});
    for (char16_t ch : {u'Д', u'О', u'М'}) {
        // The same shared_ptr goes into the level and the word; a copy of the cell would not be
        // found by CellRefs::Write.
        auto c = std::make_shared<Cell>(Cell{ch, word.get()});
        level.Cells.push_back(c);
        word->Cells.push_back(c);
    }
    level.Words.push_back(word);

    platform::JsonContext ctx;
    // Holds a plain pointer to level, which must outlive the conversion.
    ctx.User = Tables{{}, &level};
    Json doc = JsonUtility::ToJsonValue(level, ctx);
    EXPECT_EQ(doc.dump(), R"({"LevelName":"Уровень","CellsWithLetter":[{"AcrossWordData":"ДОМ","Letter":1044},)"
                          R"({"AcrossWordData":"ДОМ","Letter":1054},{"AcrossWordData":"ДОМ","Letter":1052}],)"
                          R"("Words":[{"Word":"ДОМ","Cells":[0,1,2]}]})");

    Level back;
    platform::JsonContext readCtx;
    // Even without a level, a Tables value is needed: CellRefs::Read refuses its input otherwise,
    // and Skipped would not be empty.
    readCtx.User = Tables{};
    auto result = JsonUtility::FromJsonValueOverwrite(doc, back, readCtx);
    EXPECT_TRUE(result.Ok());
    EXPECT_TRUE(result.Skipped.empty());
    ASSERT_EQ(back.Cells.size(), 3u);
    EXPECT_EQ(back.Cells[1]->Letter, u'О');
    ASSERT_EQ(back.Words.size(), 1u);
    EXPECT_EQ(back.Words[0]->Text, "ДОМ");

    // A codec that rejects its value keeps the field and is listed.
    Cell cell{u'Ж', nullptr};
    // 70000 is above 0xFFFF, and 5 is neither a string nor null, so each codec returns false and
    // both members are listed.
    auto r = JsonUtility::FromJsonOverwrite(R"({"Letter":70000,"AcrossWordData":5})", cell);
    EXPECT_EQ(cell.Letter, u'Ж');
    EXPECT_EQ(r.Skipped.size(), 2u);
}

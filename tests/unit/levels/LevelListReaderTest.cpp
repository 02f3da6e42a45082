#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "game/Data/StaticData/Nrbf/LevelListReader.h"
#include "game/Data/StaticData/Nrbf/LevelListWriter.h"
#include "tests/unit/levels/LevelTestSupport.h"

using namespace game;
using namespace levels_test;

namespace {

LevelList Decode(const std::vector<std::uint8_t>& bytes, std::string* why = nullptr) {
    std::string error;
    LevelList list = LevelListReader::TryRead(bytes, error);
    EXPECT_EQ(list == nullptr, !error.empty());
    if (why) *why = error;
    return list;
}

// A small MS-NRBF stream builder for hand-made hostile streams.
struct Stream {
    std::vector<std::uint8_t> b;
    Stream& U8(int v) { b.push_back(static_cast<std::uint8_t>(v)); return *this; }
    Stream& I32(std::int32_t v) {
        for (int i = 0; i < 4; ++i) b.push_back(static_cast<std::uint8_t>(static_cast<std::uint32_t>(v) >> (8 * i)));
        return *this;
    }
    Stream& Str(const std::string& s) {
        U8(static_cast<int>(s.size()));  // all names here are shorter than 128 bytes
        b.insert(b.end(), s.begin(), s.end());
        return *this;
    }
    Stream& Lps(const std::string& s) {
        std::uint32_t n = static_cast<std::uint32_t>(s.size());
        for (; n >= 0x80; n >>= 7) U8(static_cast<int>((n & 0x7f) | 0x80));
        U8(static_cast<int>(n));
        b.insert(b.end(), s.begin(), s.end());
        return *this;
    }
    Stream& Header(std::int32_t root = 1) { return U8(0).I32(root).I32(-1).I32(1).I32(0); }
    // A root list (id 1) of `count` levels (ids 10, 11, ...) sharing the LevelName string
    // `name` (id 3) and the cell list `cells` (id 4, or null when 0).
    Stream& SharingLevels(int count, std::int32_t name, std::int32_t cells) {
        ListOfLevels(1).U8(9).I32(2).I32(count).I32(count);
        U8(16).I32(2).I32(count);
        for (int i = 0; i < count; ++i) U8(9).I32(10 + i);
        for (int i = 0; i < count; ++i) {
            if (i == 0) {
                U8(5).I32(10).Str("A.Data.StaticData.LevelData").I32(4);
                Str("LevelName").Str("CategoryName").Str("CellsWithLetter").Str("Words");
                U8(1).U8(1).U8(2).U8(2).I32(2);
            } else {
                U8(1).I32(10 + i).I32(10);
            }
            U8(9).I32(name).U8(10);
            if (cells) U8(9).I32(cells); else U8(10);
            U8(10);
        }
        return *this;
    }
    // A cell list (id 4) of `count` entries that all name one cell (id 5, at 0, 0).
    Stream& CellList(int count) {
        U8(4).I32(4).Str("System.Collections.Generic.List`1[[A.Data.StaticData.CellWithLetter, X]]");
        I32(3).Str("_items").Str("_size").Str("_version").U8(2).U8(0).U8(0).U8(8).U8(8);
        U8(9).I32(6).I32(count).I32(count);
        U8(16).I32(6).I32(count);
        for (int i = 0; i < count; ++i) U8(9).I32(5);
        U8(5).I32(5).Str("A.Data.StaticData.CellWithLetter").I32(7);
        Str("AcrossWordData").Str("DownWordData").Str("Letter").Str("Number").Str("_position").Str("IsOpen")
            .Str("isComplete");
        U8(2).U8(2).U8(0).U8(0).U8(2).U8(0).U8(0).U8(3).U8(8).U8(1).U8(1).I32(2);
        U8(10).U8(10).U8('A').I32(0).U8(9).I32(7).U8(0).U8(0);
        U8(5).I32(7).Str("A.Data.StaticData.CustomVector2").I32(2).Str("X").Str("Y").U8(0).U8(0).U8(8).U8(8).I32(2);
        return I32(0).I32(0);
    }
    // A List<LevelData> record (id, _items value written by the caller).
    Stream& ListOfLevels(std::int32_t id) {
        U8(4).I32(id).Str("System.Collections.Generic.List`1[[A.Data.StaticData.LevelData, X]]");
        I32(3).Str("_items").Str("_size").Str("_version");
        U8(2).U8(0).U8(0).U8(8).U8(8);  // _items: Object; _size, _version: Int32
        return *this;
    }
};

const char* const kFixtures[] = {"ClassicLevelData", "SpaceLevelData"};

}  // namespace

TEST(LevelListReader, FixturesDecodeToTheirSources) {
    for (const char* name : kFixtures) {
        SCOPED_TRACE(name);
        LevelList decoded = Decode(ReadBytes(DataPath(name)));
        ASSERT_TRUE(decoded);
        LevelList expected = ParseSource(DataPath(std::string(name) + ".txt"));
        ASSERT_FALSE(expected->empty());
        EXPECT_EQ(Diff(*decoded, *expected), "");
    }
}

TEST(LevelListReader, ClassicFixtureKeepsIdentityAndYieldsFreshObjects) {
    auto bytes = ReadBytes(DataPath("ClassicLevelData"));
    LevelList first = Decode(bytes);
    LevelList second = Decode(bytes);
    ASSERT_TRUE(first && second);
    ASSERT_EQ(first->size(), 3u);  // the null tail of _items is dropped

    // Opening a cell through one word shows through the crossing word and the level's list.
    const LevelData& one = *(*first)[0];
    const auto& across = one.Words[0];  // КОТ
    const auto& down = one.Words[1];    // КИТ
    ASSERT_EQ(across->Cells[0], down->Cells[0]);
    EXPECT_EQ(across->Cells[0], one.CellsWithLetter[0]);
    EXPECT_EQ(across->Cells[0]->AcrossWordData, across.get());
    EXPECT_EQ(across->Cells[0]->DownWordData, down.get());
    EXPECT_TRUE(one.CellsWithLetter[1]->IsOpen);  // x 1, y 0 starts open

    // Two words with one answer text: equal, yet two objects.
    const LevelData& dub = *(*first)[2];
    EXPECT_TRUE(dub.Words[0]->Equals(dub.Words[1].get()));
    EXPECT_NE(dub.Words[0], dub.Words[1]);

    // A second load shares nothing with the first.
    for (std::size_t l = 0; l < first->size(); ++l) {
        EXPECT_NE((*first)[l], (*second)[l]);
        EXPECT_NE((*first)[l]->CellsWithLetter[0], (*second)[l]->CellsWithLetter[0]);
    }
}

TEST(LevelListReader, DecodesRecordsTheFixturesDoNotUse) {
    // Class records without member types (values as typed primitives), members the model does
    // not have (skipped, including an inline primitive array and other primitive types), a
    // string array, a one-dimensional binary array, a library declared late.
    const std::string list = "System.Collections.Generic.List`1[[A.Data.StaticData.";
    Stream s;
    s.Header();
    s.U8(2).I32(1).Str(list + "LevelData, X]]").I32(3).Str("_items").Str("_size").Str("_version");
    s.U8(9).I32(2).U8(8).U8(8).I32(1).U8(8).U8(8).I32(1);
    s.U8(16).I32(2).I32(1).U8(9).I32(3);
    s.U8(12).I32(20).Str("X");
    s.U8(3).I32(3).Str("A.Data.StaticData.LevelData").I32(5);
    s.Str("LevelName").Str("CategoryName").Str("CellsWithLetter").Str("Words").Str("Extra").I32(20);
    s.U8(6).I32(4).Str("L1").U8(10).U8(10).U8(9).I32(5);
    s.U8(15).I32(6).I32(3).U8(9).I32(1).I32(0).I32(2).I32(0).I32(3).I32(0);  // Int64[3]
    s.U8(2).I32(5).Str(list + "WordData, X]]").I32(3).Str("_items").Str("_size").Str("_version");
    s.U8(9).I32(7).U8(8).U8(8).I32(1).U8(8).U8(8).I32(1);
    s.U8(7).I32(7).U8(0).I32(1).I32(2).U8(4).Str("A.Data.StaticData.WordData").I32(20).U8(9).I32(8).U8(10);
    s.U8(3).I32(8).Str("A.Data.StaticData.WordData").I32(6);
    s.Str("Word").Str("Description").Str("Cells").Str("Number").Str("Dbl").Str("Dec").I32(20);
    s.U8(6).I32(9).Str("СЛОВО").U8(6).I32(10).Str("clue").U8(10).U8(8).U8(8).I32(7);
    s.U8(8).U8(6).I32(0).I32(0x3ff00000).U8(8).U8(5).Str("1.5");
    s.U8(17).I32(11).I32(3).U8(6).I32(12).Str("a").U8(13).U8(2);
    s.U8(11);
    std::string why;
    LevelList levels = Decode(s.b, &why);
    ASSERT_TRUE(levels) << why;
    ASSERT_EQ(levels->size(), 1u);
    const LevelData& level = *(*levels)[0];
    EXPECT_EQ(level.LevelName, "L1");
    EXPECT_EQ(level.CategoryName, "");
    EXPECT_TRUE(level.CellsWithLetter.empty());
    ASSERT_EQ(level.Words.size(), 1u);
    EXPECT_EQ(level.Words[0]->Word, "СЛОВО");
    EXPECT_EQ(level.Words[0]->Description, "clue");
    EXPECT_EQ(level.Words[0]->Number, 7);
}

TEST(LevelListReader, RefusesARootThatIsNotAListOfLevels) {
    std::string why;
    EXPECT_FALSE(Decode(ReadBytes(DataPath("OtherLevelData")), &why));
    EXPECT_NE(why.find("not allowed"), std::string::npos) << why;
}

TEST(LevelListReader, RefusesEveryTruncation) {
    for (const char* name : {"ClassicLevelData", "SpaceLevelData", "OtherLevelData"}) {
        auto bytes = ReadBytes(DataPath(name));
        ASSERT_FALSE(bytes.empty());
        for (std::size_t n = 0; n < bytes.size(); ++n) {
            std::vector<std::uint8_t> cut(bytes.begin(), bytes.begin() + static_cast<std::ptrdiff_t>(n));
            std::string error;
            ASSERT_FALSE(LevelListReader::TryRead(cut, error)) << name << " cut at " << n;
            ASSERT_FALSE(error.empty());
        }
    }
}

TEST(LevelListReader, RefusesHostileStreams) {
    auto classic = ReadBytes(DataPath("ClassicLevelData"));
    auto patched = [&](std::size_t at, std::vector<std::uint8_t> with) {
        auto b = classic;
        std::copy(with.begin(), with.end(), b.begin() + static_cast<std::ptrdiff_t>(at));
        return b;
    };
    // Offsets in the Classic fixture: 0x14c the length of the root's item array, 0x60 the
    // length prefix of the root's type name, 0x136 the id the root's _items refers to.
    ASSERT_EQ(classic[0x14c], 6);
    ASSERT_EQ(classic[0x60], 0x8c);
    ASSERT_EQ(classic[0x136], 3);

    Stream nested;
    nested.Header(2);
    for (int i = 0; i < 5000; ++i) nested.U8(16).I32(i + 2).I32(1);  // arrays nested inline
    nested.U8(10);

    struct Case {
        const char* what;
        std::vector<std::uint8_t> bytes;
        const char* reason = "";  // part of the error, where the case is about one check
    } cases[] = {
        {"huge array length", patched(0x14c, {0xff, 0xff, 0xff, 0x7f})},
        {"huge string length", patched(0x60, {0xff, 0xff, 0xff, 0xff, 0x07})},
        {"list items referring to the list", patched(0x136, {1, 0, 0, 0})},
        {"unknown class",
         Stream().Header().U8(4).I32(1).Str("System.Diagnostics.Process").I32(0).U8(11).b},
        {"model class of another type name",
         Stream().Header().U8(4).I32(1).Str("A.Data.StaticData.LevelDataX").I32(0).U8(11).b},
        {"list of a foreign element type",
         Stream().Header().U8(4).I32(1).Str("System.Collections.Generic.List`1[[System.Diagnostics.Process, System]]")
             .I32(0).U8(11).b},
        {"member typed as a foreign class",
         Stream().Header().U8(5).I32(1).Str("A.Data.StaticData.CustomVector2").I32(2).Str("X").Str("Y")
             .U8(4).U8(0).Str("System.Diagnostics.Process").I32(2).U8(8).I32(2).U8(10).I32(0).U8(11).b},
        {"huge null run in a list",
         Stream().Header().ListOfLevels(1).U8(9).I32(2).I32(5).I32(5)
             .U8(16).I32(2).I32(0x7fffffff).U8(14).I32(0x7fffffff).U8(11).b},
        {"size beyond the items", Stream().Header().ListOfLevels(1).U8(9).I32(2).I32(1).I32(1)
                                      .U8(16).I32(2).I32(0).U8(11).b},
        {"missing object", Stream().Header().ListOfLevels(1).U8(9).I32(7).I32(0).I32(0).U8(11).b},
        {"id defined twice", Stream().Header().ListOfLevels(1).U8(10).I32(0).I32(0)
                                 .U8(6).I32(1).Str("x").U8(11).b},
        {"deep nesting", nested.b},
        {"huge _size over a null run", Stream().Header().ListOfLevels(1).U8(9).I32(2).I32(0x7fffffff).I32(0)
                                           .U8(16).I32(2).I32(0x7fffffff).U8(14).I32(0x7fffffff).U8(11).b},
        // 2,000 levels naming one 1 MB string, or one list of 100,000 cells: copied for each
        // level that would be gigabytes from a stream of about a megabyte.
        {"one huge string shared by many levels",
         Stream().Header().U8(6).I32(3).Lps(std::string(1 << 20, 'x')).SharingLevels(2000, 3, 0).U8(11).b},
        {"one huge list shared by many levels",
         Stream().Header().U8(6).I32(3).Str("n").CellList(100000).SharingLevels(2000, 3, 4).U8(11).b},
        // Primitive arrays longer than what is left of the stream: fixed-size values, values
        // whose total size overflows 32 bits (0x20000001 * 8), variable-size characters.
        {"Int32 array longer than the stream",
         Stream().Header().U8(15).I32(2).I32(1000).U8(8).I32(1).I32(2).U8(11).b, "exceeds the stream"},
        {"Int64 array whose size wraps around",
         Stream().Header().U8(15).I32(2).I32(0x20000001).U8(9).I32(1).I32(2).U8(11).b, "exceeds the stream"},
        {"Char array longer than the stream",
         Stream().Header().U8(15).I32(2).I32(100).U8(3).U8('a').U8(11).b, "exceeds the stream"},
        // Null runs that cover more entries than their array has: alone, after a value, long form.
        {"null run longer than its array",
         Stream().Header().ListOfLevels(1).U8(9).I32(2).I32(0).I32(0).U8(16).I32(2).I32(2).U8(13).U8(3).U8(11).b,
         "null run overflows"},
        {"null run past the end after a value",
         Stream().Header().ListOfLevels(1).U8(9).I32(2).I32(0).I32(0).U8(16).I32(2).I32(2).U8(10).U8(13).U8(2)
             .U8(11).b,
         "null run overflows"},
        {"long null run longer than its array",
         Stream().Header().ListOfLevels(1).U8(9).I32(2).I32(0).I32(0).U8(16).I32(2).I32(2).U8(14).I32(3).U8(11).b,
         "null run overflows"},
    };
    for (const Case& c : cases) {
        std::string why;
        EXPECT_FALSE(Decode(c.bytes, &why)) << c.what;
        EXPECT_FALSE(why.empty()) << c.what;
        EXPECT_NE(why.find(c.reason), std::string::npos) << c.what << ": " << why;
    }
    // The same null-run stream with a run that fits is read: the rows above fail for the run.
    std::string why;
    LevelList empty = Decode(
        Stream().Header().ListOfLevels(1).U8(9).I32(2).I32(0).I32(0).U8(16).I32(2).I32(2).U8(13).U8(2).U8(11).b, &why);
    ASSERT_TRUE(empty) << why;
    EXPECT_TRUE(empty->empty());
}

TEST(LevelListReader, AcceptsSharingWithinBounds) {
    // The streams of the sharing cases above, small: shared strings and lists are resolved.
    std::string why;
    LevelList list = Decode(Stream().Header().U8(6).I32(3).Str("n").CellList(3).SharingLevels(4, 3, 4).U8(11).b, &why);
    ASSERT_TRUE(list) << why;
    ASSERT_EQ(list->size(), 4u);
    EXPECT_EQ((*list)[3]->LevelName, "n");
    ASSERT_EQ((*list)[3]->CellsWithLetter.size(), 3u);
    EXPECT_EQ((*list)[3]->CellsWithLetter[2], (*list)[0]->CellsWithLetter[0]);
}

TEST(LevelListReader, RefusesACellNamingAWordOutsideItsLevel) {
    // The cell's word pointers do not own the word: a word reachable only through a cell
    // would dangle after decoding, so such a stream is refused.
    auto levels = *ParseSource(DataPath("SpaceLevelData.txt"));
    WordData stray("ЧУЖОЕ");
    levels[0]->CellsWithLetter[0]->AcrossWordData = &stray;
    std::string why;
    EXPECT_FALSE(Decode(LevelListWriter::Write(levels), &why));
    EXPECT_NE(why.find("not in the level"), std::string::npos) << why;
}

namespace {

// Reference: each byte that does not start a well-formed sequence becomes U+FFFD.
std::string Sanitized(const std::string& s) {
    std::string out;
    for (std::size_t i = 0; i < s.size();) {
        auto b = [&](std::size_t k) { return k < s.size() ? static_cast<unsigned char>(s[k]) : 0; };
        unsigned char c = b(i);
        std::size_t n = c < 0x80 ? 1 : (c >= 0xc2 && c <= 0xdf) ? 2 : (c >= 0xe0 && c <= 0xef) ? 3 : (c >= 0xf0 && c <= 0xf4) ? 4 : 0;
        bool ok = n > 0 && i + n <= s.size();
        for (std::size_t k = 1; ok && k < n; ++k) ok = (b(i + k) & 0xc0) == 0x80;
        if (ok && n == 3) ok = !(c == 0xe0 && b(i + 1) < 0xa0) && !(c == 0xed && b(i + 1) >= 0xa0);
        if (ok && n == 4) ok = !(c == 0xf0 && b(i + 1) < 0x90) && !(c == 0xf4 && b(i + 1) >= 0x90);
        if (ok) {
            out += s.substr(i, n);
            i += n;
        } else {
            out += "\xEF\xBF\xBD";
            ++i;
        }
    }
    return out;
}

}  // namespace

TEST(LevelListReader, NamesAndCluesAreValidUtf8) {
    const std::string cyrillic = "Подсказка номер 12 для уровня (5)";
    const std::string cases[] = {
        cyrillic,
        "plain ascii text, long enough for words",
        "1234567" + cyrillic,                  // two-byte sequences straddling 8-byte words
        "абвг\xE2\x82\xAC" "деёжзийклмн",      // a three-byte sequence among two-byte ones
        "emoji \xF0\x9F\x98\x80 in the middle of text",
        "abcdefgh\x80" "ijklmnop",             // a lone continuation byte
        "abcdefg\xD0",                         // a lead byte at the very end
        "abcdefg\xD0" "bcdefgh",               // a lead byte followed by ASCII
        "abcdefgh\xC0\x80" "overlong",
        "surrogate \xED\xA0\x80 here",
        "\xF5\x80\x80\x80 above the range",
        "\xD0\x9F\xD0\x9F\xD0\x9F\xD0\x9F\xD0",  // Cyrillic cut inside its last letter
    };
    for (const std::string& text : cases) {
        auto level = std::make_shared<LevelData>(text);
        level->CategoryName = text + text;
        std::string error;
        LevelList back = LevelListReader::TryRead(LevelListWriter::Write({level}), error);
        ASSERT_TRUE(back) << error;
        EXPECT_EQ((*back)[0]->LevelName, Sanitized(text)) << text;
        EXPECT_EQ((*back)[0]->CategoryName, Sanitized(text + text)) << text;
    }
}

// Inputs the fuzzer once crashed the reader with: each is read or refused, never more.
TEST(LevelListReader, InputsTheFuzzerFoundAreReadOrRefused) {
    const std::filesystem::path folder = std::filesystem::path(DataPath("ClassicLevelData")).parent_path() / "fuzz-found";
    int seen = 0;
    for (const auto& entry : std::filesystem::directory_iterator(folder)) {
        SCOPED_TRACE(entry.path().filename().string());
        std::string why;
        LevelList list = Decode(ReadBytes(entry.path().string()), &why);
        EXPECT_TRUE(list || !why.empty());
        ++seen;
    }
    EXPECT_GT(seen, 0);
}

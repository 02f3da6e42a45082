#include "platform/io/TextServices.h"

#include <gtest/gtest.h>

#include "TestSupport.h"

using platform::TextServices;

TEST(TextServices, CaseInsensitiveEqualityFollowsRussianRules) {
    struct Case {
        const char* a;
        const char* b;
        bool equal;
    };
    const Case cases[] = {
        {"Ё", "ё", true},       {"ЁЖИК", "ёжик", true}, {"Ж", "ж", true},     {"я", "Я", true},
        {"ё", "е", false},      {"Ё", "Е", false},      {"й", "и", false},    {"ш", "щ", false},
        {"Moscow", "MOSCOW", true}, {"а", "a", false},  // Cyrillic а is not Latin a
        {"", "", true},         {"а", "", false},       {"аб", "а", false},
        {"\xD0\x95\xCC\x88", "ё", true},  // Е + combining diaeresis is Ё
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.a) + " / " + c.b);
        EXPECT_EQ(TextServices::EqualsIgnoreCase(c.a, c.b), c.equal);
        EXPECT_EQ(TextServices::EqualsIgnoreCase(c.b, c.a), c.equal);
    }
    EXPECT_LT(TextServices::CompareIgnoreCase("ежевика", "Ёлка"), 0);
    EXPECT_LT(TextServices::CompareIgnoreCase("Ёлка", "ЖУК"), 0);
}

TEST(TextServices, CaseMappingOfCyrillic) {
    EXPECT_EQ(TextServices::ToLower("ЁЛКА Ёжик ЩИТ Moscow"), "ёлка ёжик щит moscow");
    EXPECT_EQ(TextServices::ToUpper("ёлка ёжик щит moscow"), "ЁЛКА ЁЖИК ЩИТ MOSCOW");
    EXPECT_EQ(TextServices::ToLower(u'Ё'), u'ё');
    EXPECT_EQ(TextServices::ToUpper(u'ё'), u'Ё');
    EXPECT_EQ(TextServices::ToLower(u'Я'), u'я');
    EXPECT_EQ(TextServices::ToLower(u'1'), u'1');
    EXPECT_EQ(TextServices::ToUpper(u'ß'), u'ß');  // "SS" is not one unit: unchanged
}

TEST(TextServices, RemoveMatches) {
    const char* clueNumbers = "\\(\\d+\\)";
    EXPECT_EQ(TextServices::RemoveMatches("Столица (5) России (12)", clueNumbers), "Столица  России ");
    EXPECT_EQ(TextServices::RemoveMatches("(a) (٣)", clueNumbers), "(a) ");  // \d is any decimal digit
    EXPECT_EQ(TextServices::RemoveMatches("без чисел", clueNumbers), "без чисел");
    EXPECT_EQ(TextServices::RemoveMatches("ёЁе", "[ёЁ]"), "е");
    iotest::LogCapture log;
    EXPECT_EQ(TextServices::RemoveMatches("текст (1)", "(unclosed"), "текст (1)");
    EXPECT_TRUE(log.Contains("(unclosed"));
}

TEST(TextServices, Utf8AndUtf16) {
    EXPECT_EQ(TextServices::ToUtf16("Ёж a"), u"Ёж a");
    EXPECT_EQ(TextServices::ToUtf8(u"Ёж a"), "Ёж a");
    EXPECT_EQ(TextServices::ToUtf8(u'Ж'), "Ж");
    EXPECT_EQ(TextServices::ToUtf16("😀"), u"😀");  // a surrogate pair
    // Bad input never throws: a cut letter and a lone surrogate read as U+FFFD.
    EXPECT_EQ(TextServices::ToUtf16("a\xD0"), u"a\uFFFD");
    EXPECT_EQ(TextServices::ToUtf8(std::u16string_view(u"\xD800", 1)), "\xEF\xBF\xBD");

    EXPECT_EQ(TextServices::CharacterCount("Ёжик"), 4u);
    EXPECT_EQ(TextServices::CharacterCount(""), 0u);
    EXPECT_EQ(TextServices::CharacterCount("a😀б"), 3u);
    EXPECT_EQ(TextServices::Left("Ёжик", 2), "Ёж");
    EXPECT_EQ(TextServices::Left("Ёжик", 10), "Ёжик");
    EXPECT_EQ(TextServices::Left("a😀б", 2), "a😀");
}

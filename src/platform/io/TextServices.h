#pragma once
// Text services over ICU, for UTF-8 text. Case rules are those of the Russian locale, so
// Cyrillic letters (Ё/ё included) fold and compare as a Russian reader expects.
//
// Invalid UTF-8 never throws: bad bytes read as U+FFFD.
#include <cstddef>
#include <string>
#include <string_view>

namespace platform {

class TextServices {
public:
    // Culture-aware equality ignoring case: "Ёж" equals "ЁЖ" and "ёж", but not "Еж" (the
    // diaeresis is not a case difference). Canonically equivalent forms are equal.
    static bool EqualsIgnoreCase(std::string_view a, std::string_view b);
    // Culture-aware ordering ignoring case: negative, 0 or positive.
    static int CompareIgnoreCase(std::string_view a, std::string_view b);

    static std::string ToLower(std::string_view text);
    static std::string ToUpper(std::string_view text);
    // One UTF-16 unit (the model's Letter); a letter whose case form is not one unit is
    // returned unchanged.
    static char16_t ToLower(char16_t letter);
    static char16_t ToUpper(char16_t letter);

    // The text with every match of an ICU regular expression removed. A pattern that does not
    // compile leaves the text unchanged and writes a log line.
    static std::string RemoveMatches(std::string_view text, std::string_view pattern);

    static std::u16string ToUtf16(std::string_view utf8);
    static std::string ToUtf8(std::u16string_view utf16);
    static std::string ToUtf8(char16_t unit);

    // Characters (code points) of a UTF-8 text, not bytes: "Ёж" has 2.
    static std::size_t CharacterCount(std::string_view utf8);
    // The first `count` characters of a UTF-8 text (never cuts a character in two).
    static std::string Left(std::string_view utf8, std::size_t count);
};

}  // namespace platform

#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace game::LevelGen {

// The 32 letters of the game's keyboard, А to Я without Ё, as indices 0..31 (А = 0).
class Alphabet {
public:
    static constexpr int Size = 32;
    static constexpr char16_t First = u'\u0410';  // А

    // The letter indices of an answer written in capitals of the keyboard; none for any
    // other character (Ё, a small letter, a Latin letter, a space, broken UTF-8).
    static std::optional<std::vector<std::uint8_t>> ToLetters(std::string_view utf8);
    static char16_t ToChar16(std::uint8_t letter) { return static_cast<char16_t>(First + letter); }
    static std::string ToUtf8(std::uint8_t letter);
    static std::string ToUtf8(const std::vector<std::uint8_t>& letters);

    // Code points of a UTF-8 text; none when the text is not valid UTF-8.
    static std::optional<std::u32string> Decode(std::string_view utf8);
    static std::string Encode(std::u32string_view text);
    // Number of characters (code points) of a valid UTF-8 text, else the number of bytes.
    static std::size_t CharCount(std::string_view utf8);
    // Capitals for Cyrillic and Latin letters, Ё read as Е, for searching one text in another.
    static std::u32string Fold(std::u32string_view text);
};

}  // namespace game::LevelGen

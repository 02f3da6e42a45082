#include "game/LevelGen/Alphabet.h"

namespace game::LevelGen {

std::optional<std::u32string> Alphabet::Decode(std::string_view s) {
    std::u32string out;
    out.reserve(s.size());
    for (std::size_t i = 0; i < s.size();) {
        const auto b = static_cast<unsigned char>(s[i]);
        int extra = 0;
        char32_t cp = 0;
        if (b < 0x80) {
            cp = b;
        } else if ((b & 0xE0) == 0xC0) {
            cp = b & 0x1F;
            extra = 1;
        } else if ((b & 0xF0) == 0xE0) {
            cp = b & 0x0F;
            extra = 2;
        } else if ((b & 0xF8) == 0xF0) {
            cp = b & 0x07;
            extra = 3;
        } else {
            return std::nullopt;
        }
        if (extra > 0 && i + static_cast<std::size_t>(extra) >= s.size()) return std::nullopt;
        for (int k = 1; k <= extra; ++k) {
            const auto c = static_cast<unsigned char>(s[i + k]);
            if ((c & 0xC0) != 0x80) return std::nullopt;
            cp = (cp << 6) | (c & 0x3F);
        }
        // Overlong forms, surrogates and values past the last code point are not text.
        static constexpr char32_t kMin[] = {0, 0x80, 0x800, 0x10000};
        if (cp < kMin[extra] || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) return std::nullopt;
        out.push_back(cp);
        i += 1 + extra;
    }
    return out;
}

std::string Alphabet::Encode(std::u32string_view text) {
    std::string out;
    for (char32_t cp : text) {
        if (cp < 0x80) {
            out.push_back(static_cast<char>(cp));
        } else if (cp < 0x800) {
            out.push_back(static_cast<char>(0xC0 | (cp >> 6)));
            out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
        } else if (cp < 0x10000) {
            out.push_back(static_cast<char>(0xE0 | (cp >> 12)));
            out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
            out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
        } else {
            out.push_back(static_cast<char>(0xF0 | (cp >> 18)));
            out.push_back(static_cast<char>(0x80 | ((cp >> 12) & 0x3F)));
            out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
            out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
        }
    }
    return out;
}

std::optional<std::vector<std::uint8_t>> Alphabet::ToLetters(std::string_view utf8) {
    auto text = Decode(utf8);
    if (!text) return std::nullopt;
    std::vector<std::uint8_t> out;
    out.reserve(text->size());
    for (char32_t cp : *text) {
        if (cp < First || cp >= First + Size) return std::nullopt;
        out.push_back(static_cast<std::uint8_t>(cp - First));
    }
    return out;
}

std::string Alphabet::ToUtf8(std::uint8_t letter) {
    const char32_t cp = First + letter;
    return Encode(std::u32string_view(&cp, 1));
}

std::string Alphabet::ToUtf8(const std::vector<std::uint8_t>& letters) {
    std::u32string text;
    for (auto l : letters) text.push_back(First + l);
    return Encode(text);
}

std::size_t Alphabet::CharCount(std::string_view utf8) {
    auto text = Decode(utf8);
    return text ? text->size() : utf8.size();
}

std::u32string Alphabet::Fold(std::u32string_view text) {
    std::u32string out(text);
    for (auto& cp : out) {
        if (cp >= U'\u0430' && cp <= U'\u044F') cp -= 0x20;         // а..я
        else if (cp == U'\u0451' || cp == U'\u0401') cp = U'\u0415';  // ё, Ё -> Е
        else if (cp >= U'a' && cp <= U'z') cp -= 0x20;
    }
    return out;
}

}  // namespace game::LevelGen

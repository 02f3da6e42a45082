#include "game/Data/StaticData/Nrbf/ByteCursor.h"

#include <cstring>

namespace game::Nrbf {

void Fail(std::string why) { throw Failure{std::move(why)}; }

std::string Printable(std::string_view s) {
    std::string out;
    for (unsigned char ch : s.substr(0, 80)) {
        if (ch < 0x20 || ch == 0x7f) {
            static constexpr char kHex[] = "0123456789abcdef";
            out += "\\x";
            out += kHex[ch >> 4];
            out += kHex[ch & 15];
        } else {
            out += static_cast<char>(ch);
        }
    }
    if (s.size() > 80) out += "...";
    return out;
}

namespace {

// Length of the valid UTF-8 sequence at s[i], or 0.
std::size_t Utf8SequenceAt(std::string_view s, std::size_t i) {
    auto b = [&](std::size_t k) { return static_cast<unsigned char>(s[k]); };
    unsigned char c = b(i);
    if (c < 0x80) return 1;
    std::size_t n;
    std::uint32_t cp;
    if ((c & 0xe0) == 0xc0) { n = 2; cp = c & 0x1f; }
    else if ((c & 0xf0) == 0xe0) { n = 3; cp = c & 0x0f; }
    else if ((c & 0xf8) == 0xf0) { n = 4; cp = c & 0x07; }
    else return 0;
    if (i + n > s.size()) return 0;
    for (std::size_t k = 1; k < n; ++k) {
        if ((b(i + k) & 0xc0) != 0x80) return 0;
        cp = (cp << 6) | (b(i + k) & 0x3f);
    }
    static constexpr std::uint32_t kMin[] = {0, 0, 0x80, 0x800, 0x10000};
    if (cp < kMin[n] || cp > 0x10ffff || (cp >= 0xd800 && cp <= 0xdfff)) return 0;
    return n;
}

}  // namespace

bool IsValidUtf8(std::string_view s) {
    const auto* p = reinterpret_cast<const unsigned char*>(s.data());
    const std::size_t n = s.size();
    std::size_t i = 0;
    // Eight bytes at a time while the text is ASCII and two-byte sequences (Cyrillic): every
    // byte 110xxxxx (not C0, C1) must be followed by a byte 10xxxxxx and every 10xxxxxx must
    // follow one. Anything else (a longer sequence) is left to the byte loop below.
    constexpr std::uint64_t kHigh = 0x8080808080808080ull;
    std::uint64_t carry = 0;  // a lead byte ended the previous word
    while (i + 8 <= n) {
        std::uint64_t w;
        std::memcpy(&w, p + i, 8);
        const std::uint64_t hi = w & kHigh;
        const std::uint64_t b6 = (w << 1) & kHigh;
        const std::uint64_t b5 = (w << 2) & kHigh;
        if (hi & b6 & b5) break;  // a byte 111xxxxx
        const std::uint64_t lead = hi & b6;
        const std::uint64_t cont = hi & ~b6;
        const std::uint64_t payload = w & 0x1e1e1e1e1e1e1e1eull;  // a lead C0 or C1 has none
        const std::uint64_t nonzero = (payload + 0x7f7f7f7f7f7f7f7full) & kHigh;
        if ((lead & ~nonzero) || cont != ((lead << 8) | carry)) return false;
        carry = lead >> 56;
        i += 8;
    }
    if (carry) --i;  // let the byte loop read the sequence that straddles the word
    while (i < n) {
        unsigned char c = p[i];
        if (c < 0x80) {
            ++i;
            while (i + 8 <= n) {  // runs of ASCII eight bytes at a time
                std::uint64_t w;
                std::memcpy(&w, p + i, 8);
                if (w & 0x8080808080808080ull) break;
                i += 8;
            }
        } else if (static_cast<unsigned char>(c - 0xc2) <= 0xdf - 0xc2) {
            if (i + 1 >= n || (p[i + 1] & 0xc0) != 0x80) return false;
            i += 2;
        } else if ((c & 0xf0) == 0xe0) {
            if (i + 2 >= n || (p[i + 1] & 0xc0) != 0x80 || (p[i + 2] & 0xc0) != 0x80) return false;
            if ((c == 0xe0 && p[i + 1] < 0xa0) || (c == 0xed && p[i + 1] >= 0xa0)) return false;
            i += 3;
        } else if (c >= 0xf0 && c <= 0xf4) {
            if (i + 3 >= n || (p[i + 1] & 0xc0) != 0x80 || (p[i + 2] & 0xc0) != 0x80 || (p[i + 3] & 0xc0) != 0x80)
                return false;
            if ((c == 0xf0 && p[i + 1] < 0x90) || (c == 0xf4 && p[i + 1] >= 0x90)) return false;
            i += 4;
        } else {
            return false;
        }
    }
    return true;
}

std::string SanitizedUtf8(std::string_view s) {
    if (IsValidUtf8(s)) return std::string(s);
    std::size_t i = 0;
    std::string out;
    while (i < s.size()) {
        if (std::size_t n = Utf8SequenceAt(s, i)) {
            out.append(s.substr(i, n));
            i += n;
        } else {
            out += "\xEF\xBF\xBD";
            ++i;
        }
    }
    return out;
}

void ByteCursor::Truncated() const { Fail("truncated stream at byte " + std::to_string(Offset())); }

std::string ByteCursor::At(std::string_view what, std::size_t offset) const {
    return std::string(what) + " at byte " + std::to_string(offset);
}

std::int32_t ByteCursor::Count(const char* what, std::size_t bytesEach) {
    std::size_t at = Offset();
    std::int32_t n = I32();
    if (n < 0) Fail(At(std::string("negative ") + what, at));
    if (bytesEach > 0 && static_cast<std::size_t>(n) > Remaining() / bytesEach)
        Fail(At(std::string(what) + " " + std::to_string(n) + " exceeds the stream", at));
    return n;
}

std::string_view ByteCursor::Lps() {
    std::size_t at = Offset();
    std::uint32_t len = 0;
    for (int shift = 0;; shift += 7) {
        std::uint8_t b = U8();
        if (shift == 28 && b > 0x07) Fail(At("bad string length", at));
        len |= static_cast<std::uint32_t>(b & 0x7f) << shift;
        if (!(b & 0x80)) break;
    }
    if (len > Remaining()) Fail(At("string length " + std::to_string(len) + " exceeds the stream", at));
    std::string_view s(reinterpret_cast<const char*>(_p), len);
    _p += len;
    return s;
}

char16_t ByteCursor::Utf8CharSlow() {
    std::size_t at = Offset();
    std::uint8_t c = U8();
    if (c < 0x80) return c;
    int n;
    std::uint32_t cp;
    if ((c & 0xe0) == 0xc0) { n = 1; cp = c & 0x1f; }
    else if ((c & 0xf0) == 0xe0) { n = 2; cp = c & 0x0f; }
    else Fail(At("bad character", at));
    for (int k = 0; k < n; ++k) {
        std::uint8_t b = U8();
        if ((b & 0xc0) != 0x80) Fail(At("bad character", at));
        cp = (cp << 6) | (b & 0x3f);
    }
    if ((n == 1 && cp < 0x80) || (n == 2 && cp < 0x800) || (cp >= 0xd800 && cp <= 0xdfff))
        Fail(At("bad character", at));
    return static_cast<char16_t>(cp);
}

}  // namespace game::Nrbf

#pragma once
// The byte level of the level-file reader: a bounds-checked cursor over the stream, the
// stream's length-prefixed strings and characters, and the UTF-8 checks that keep every model
// string valid. A malformed stream ends the decode with a Failure (caught by the reader).
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>

namespace game::Nrbf {

struct Failure {
    std::string why;
};

[[noreturn]] void Fail(std::string why);

// A type or member name fit for one log line: at most 80 bytes, control bytes escaped.
std::string Printable(std::string_view s);

// Well-formed UTF-8 (no overlong forms, surrogates or code points above U+10FFFF).
bool IsValidUtf8(std::string_view s);
// Valid UTF-8 is copied as it is; an invalid byte becomes U+FFFD, as the .NET decoder does, so
// that every model string is valid UTF-8 for the JSON writer and the text renderer.
std::string SanitizedUtf8(std::string_view s);

class ByteCursor {
public:
    explicit ByteCursor(std::span<const std::uint8_t> bytes)
        : _begin(bytes.data()), _p(bytes.data()), _end(bytes.data() + bytes.size()) {}

    const std::uint8_t* Begin() const { return _begin; }
    std::size_t Size() const { return static_cast<std::size_t>(_end - _begin); }
    std::size_t Remaining() const { return static_cast<std::size_t>(_end - _p); }
    std::size_t Offset() const { return static_cast<std::size_t>(_p - _begin); }
    // The next byte, not consumed; the caller has checked Remaining().
    std::uint8_t Peek() const { return *_p; }
    const std::uint8_t* Here() const { return _p; }

    [[noreturn, gnu::noinline, gnu::cold]] void Truncated() const;
    [[gnu::always_inline]] void Need(std::size_t n) const {
        if (Remaining() < n) Truncated();
    }
    [[gnu::always_inline]] std::uint8_t U8() {
        Need(1);
        return *_p++;
    }
    [[gnu::always_inline]] std::int32_t I32() {
        Need(4);
        std::int32_t v = I32At(_p);
        _p += 4;
        return v;
    }
    // A little-endian 32-bit integer at p, unchecked.
    [[gnu::always_inline]] static std::int32_t I32At(const std::uint8_t* p) {
        std::uint32_t v = static_cast<std::uint32_t>(p[0]) | static_cast<std::uint32_t>(p[1]) << 8 |
                          static_cast<std::uint32_t>(p[2]) << 16 | static_cast<std::uint32_t>(p[3]) << 24;
        return static_cast<std::int32_t>(v);
    }
    void Skip(std::size_t n) {
        Need(n);
        _p += n;
    }
    // Consumes n bytes the caller has checked are there.
    [[gnu::always_inline]] void Advance(std::size_t n) { _p += n; }

    // A count followed by at least count * bytesEach bytes of content.
    std::int32_t Count(const char* what, std::size_t bytesEach);
    // Length-prefixed string: 7-bit encoded length (at most 5 bytes, at most int32 max).
    std::string_view Lps();

    // A Char: one UTF-16 code unit written as UTF-8 (1 to 3 bytes, never a surrogate).
    [[gnu::always_inline]] char16_t Utf8Char() {
        if (Remaining() >= 2) {  // the common one- and two-byte letters
            std::uint8_t c = _p[0];
            if (c < 0x80) {
                ++_p;
                return c;
            }
            if (c >= 0xc2 && c <= 0xdf && (_p[1] & 0xc0) == 0x80) {
                char16_t v = static_cast<char16_t>(((c & 0x1f) << 6) | (_p[1] & 0x3f));
                _p += 2;
                return v;
            }
        }
        return Utf8CharSlow();
    }

    // "<what> at byte <offset>" for messages.
    std::string At(std::string_view what, std::size_t offset) const;

private:
    char16_t Utf8CharSlow();

    const std::uint8_t* _begin;
    const std::uint8_t* _p;
    const std::uint8_t* _end;
};

}  // namespace game::Nrbf

#pragma once
// Reads a text source (a script, a word bank, a figure drawing) line by line and numbers the
// lines from 1 for its error messages. A byte-order mark at the start is dropped; each line
// comes without its '\n' (a '\r' before it stays, for the caller's own trimming), and a text
// that ends in '\n' has no empty line after it.
#include <cstddef>
#include <string_view>

namespace platform {

class TextLines {
public:
    explicit TextLines(std::string_view text) : _rest(text) {
        if (_rest.starts_with("\xEF\xBB\xBF")) _rest.remove_prefix(3);
    }

    // Puts the next line in line; false after the last one.
    bool Next(std::string_view& line) {
        if (_rest.empty()) return false;
        const std::size_t nl = _rest.find('\n');
        line = _rest.substr(0, nl);
        _rest = nl == std::string_view::npos ? std::string_view{} : _rest.substr(nl + 1);
        ++_number;
        return true;
    }

    // The number of the line Next gave last (1 for the first line).
    std::size_t Number() const { return _number; }

private:
    std::string_view _rest;
    std::size_t _number = 0;
};

}  // namespace platform

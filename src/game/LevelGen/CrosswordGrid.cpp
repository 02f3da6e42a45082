#include "game/LevelGen/CrosswordGrid.h"

#include <algorithm>
#include <stdexcept>

namespace game::LevelGen {

CrosswordGrid::CrosswordGrid(int width, int height)
    : CrosswordGrid(width, height, std::vector<bool>(static_cast<std::size_t>(std::max(0, width * height)), true)) {}

CrosswordGrid::CrosswordGrid(int width, int height, const std::vector<bool>& allowed)
    : _width(width), _height(height) {
    if (width < 1 || height < 1 || width > MaxSide || height > MaxSide ||
        allowed.size() != static_cast<std::size_t>(width * height))
        throw std::invalid_argument("grid size out of range");
    _letter.fill(Empty);
    _across.fill(NoWord);
    _down.fill(NoWord);
    for (int i = 0; i < width * height; ++i) {
        _allowed[i] = allowed[i];
        _allowedCount += allowed[i] ? 1 : 0;
    }
}

bool CrosswordGrid::CanPlace(const std::vector<std::uint8_t>& letters, int c, int r, Direction d,
                             int* crossings) const {
    const int n = static_cast<int>(letters.size());
    const int dc = d == Direction::Across ? 1 : 0;
    const int dr = 1 - dc;
    if (n < 2) return false;
    if (At(c - dc, r - dr) != Empty || At(c + dc * n, r + dr * n) != Empty) return false;
    int shared = 0;
    for (int i = 0; i < n; ++i) {
        const int x = c + dc * i;
        const int y = r + dr * i;
        if (!Allowed(x, y)) return false;
        const std::uint8_t here = _letter[Index(x, y)];
        if (here != Empty) {
            if (here != letters[i] || WordAt(x, y, d) != NoWord) return false;
            ++shared;
        } else if (At(x - dr, y - dc) != Empty || At(x + dr, y + dc) != Empty) {
            return false;  // a new letter beside another would start a stray run
        }
    }
    if (!_words.empty() && shared == 0) return false;
    if (shared == n) return false;  // nothing new: it would only repeat crossings
    if (crossings) *crossings = shared;
    return true;
}

void CrosswordGrid::Place(const PlacedWord& word, const std::vector<std::uint8_t>& letters) {
    const int n = static_cast<int>(letters.size());
    const int dc = word.Dir == Direction::Across ? 1 : 0;
    const int dr = 1 - dc;
    const auto id = static_cast<std::int16_t>(_words.size());
    for (int i = 0; i < n; ++i) {
        const int k = Index(word.Col + dc * i, word.Row + dr * i);
        if (_letter[k] == Empty) {
            _letter[k] = letters[i];
            ++_letterCount;
        } else {
            ++_crossingCount;
        }
        (word.Dir == Direction::Across ? _across : _down)[k] = id;
    }
    _words.push_back(word);
    _lengths.push_back(n);
}

void CrosswordGrid::Remove(std::size_t index, const std::vector<std::vector<std::uint8_t>>& lettersOf) {
    auto words = std::move(_words);
    words.erase(words.begin() + static_cast<std::ptrdiff_t>(index));
    _words.clear();
    _lengths.clear();
    _letter.fill(Empty);
    _across.fill(NoWord);
    _down.fill(NoWord);
    _letterCount = 0;
    _crossingCount = 0;
    for (const auto& w : words) Place(w, lettersOf[static_cast<std::size_t>(w.Entry)]);
}

std::array<int, 4> CrosswordGrid::Bounds() const {
    std::array<int, 4> b{-1, -1, -1, -1};
    bool any = false;
    for (int r = 0; r < _height; ++r)
        for (int c = 0; c < _width; ++c) {
            if (_letter[Index(c, r)] == Empty) continue;
            if (!any) {
                b = {c, r, c, r};
                any = true;
            }
            b[0] = std::min(b[0], c);
            b[1] = std::min(b[1], r);
            b[2] = std::max(b[2], c);
            b[3] = std::max(b[3], r);
        }
    return b;
}

std::vector<std::size_t> CrosswordGrid::LargestGroup() const {
    const std::size_t n = _words.size();
    std::vector<int> group(n, -1);
    std::vector<std::size_t> best;
    for (std::size_t start = 0; start < n; ++start) {
        if (group[start] >= 0) continue;
        std::vector<std::size_t> members{start};
        group[start] = static_cast<int>(start);
        for (std::size_t at = 0; at < members.size(); ++at) {
            const auto& w = _words[members[at]];
            const int dc = w.Dir == Direction::Across ? 1 : 0;
            const int dr = 1 - dc;
            const Direction other = w.Dir == Direction::Across ? Direction::Down : Direction::Across;
            for (int i = 0; i < _lengths[members[at]]; ++i) {
                const auto o = WordAt(w.Col + dc * i, w.Row + dr * i, other);
                if (o != NoWord && group[static_cast<std::size_t>(o)] < 0) {
                    group[static_cast<std::size_t>(o)] = static_cast<int>(start);
                    members.push_back(static_cast<std::size_t>(o));
                }
            }
        }
        if (members.size() > best.size()) best = std::move(members);
    }
    std::sort(best.begin(), best.end());
    return best;
}

bool CrosswordGrid::Connected() const { return LargestGroup().size() == _words.size(); }

}  // namespace game::LevelGen

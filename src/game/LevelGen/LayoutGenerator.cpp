/*
 * Builds crossword layouts from a list of word entries by a seeded random search. The entries are
 * first indexed as bitsets by length, position and letter, so the words that fit a partly filled
 * slot come from a few AND operations. A search then fills several grids greedily, keeps the best
 * by score, and goes on pulling words out of it and refilling. The sets of free entries and the
 * random source are shared by all steps of one search, so each fill first rebuilds the free set
 * from the grid it is given.
 */
#include "game/LevelGen/LayoutGenerator.h"

#include <algorithm>
#include <bit>
#include <cmath>

#include "game/LevelGen/Alphabet.h"
#include "game/LevelGen/Rng.h"

namespace game::LevelGen {

LayoutFigures LayoutFigures::Of(const CrosswordGrid& grid) {
    LayoutFigures f;
    f.Words = static_cast<int>(grid.Words().size());
    f.Letters = grid.LetterCount();
    f.Crossings = grid.CrossingCount();
    auto b = grid.Bounds();
    // An empty grid reports a negative bound; the box figures then keep their defaults and the
    // division is skipped.
    if (b[0] >= 0) {
        f.BoxWidth = b[2] - b[0] + 1;
        f.BoxHeight = b[3] - b[1] + 1;
        f.Density = static_cast<double>(f.Letters) / (f.BoxWidth * f.BoxHeight);
    }
    // A crossing belongs to two words, hence the factor 2: 10 words with 12 crossings give 2.4 per
    // word.
    if (f.Words > 0) f.CrossingsPerWord = 2.0 * f.Crossings / f.Words;
    if (grid.AllowedCount() > 0) f.Fill = static_cast<double>(f.Letters) / grid.AllowedCount();
    return f;
}

LayoutGenerator::LayoutGenerator(const std::vector<BankEntry>& entries) : _entries(entries) {
    _byLength.resize(WordBank::MaxLength + 1);
    _letters.reserve(entries.size());
    for (std::size_t i = 0; i < entries.size(); ++i) {
        _letters.push_back(entries[i].Letters);
        const auto n = entries[i].Letters.size();
        // An entry of unsuitable length still takes its place in _letters, so entry numbers match
        // the bank, but it enters no length list. Since i rises, each list is sorted, which the
        // binary search in MarkUsed needs.
        if (n >= WordBank::MinLength && n <= WordBank::MaxLength)
            _byLength[n].Entries.push_back(static_cast<int>(i));
    }
    for (std::size_t n = WordBank::MinLength; n < _byLength.size(); ++n) {
        auto& ix = _byLength[n];
        // Rounds up to whole 64-bit blocks: 130 entries take 3.
        ix.Blocks = static_cast<int>((ix.Entries.size() + 63) / 64);
        // One row of Blocks words for each pair of position and letter. With 3 blocks, entry k =
        // 70 with letter 7 at position 2 sets bit 6 of word (2 * Alphabet::Size + 7) * 3 + 1.
        // Letters must therefore be below Alphabet::Size.
        ix.Bits.assign(n * Alphabet::Size * static_cast<std::size_t>(ix.Blocks), 0);
        for (std::size_t k = 0; k < ix.Entries.size(); ++k) {
            const auto& letters = _letters[static_cast<std::size_t>(ix.Entries[k])];
            for (std::size_t pos = 0; pos < n; ++pos)
                ix.Bits[(pos * Alphabet::Size + letters[pos]) * ix.Blocks + k / 64] |= 1ull << (k % 64);
        }
    }
}

// Higher is better. The crossing term adds 0.08 at two crossings per word and at most 0.12 from
// three on, but at 1.5 it is 0.06 - 0.125 = -0.065.
double LayoutGenerator::Score(const CrosswordGrid& grid, const LayoutRequest& request) {
    const auto f = LayoutFigures::Of(grid);
    if (f.Words == 0) return -1e9;
    // Crossings are worth a little on their own, and a layout below two per word pays for
    // the shortfall, so the search trades a few letters for a sounder layout.
    const double crossing = 0.04 * std::min(f.CrossingsPerWord, 3.0) -
                            0.25 * std::max(0.0, 2.0 - f.CrossingsPerWord);
    // The main term is a share of at most 1, so two missing words, costing 0.6, outweigh most
    // gains in letters.
    const double shortWords = 0.3 * std::max(0, request.MinWords - f.Words);
    const double main = request.Aim == LayoutRequest::Goal::Fill ? f.Fill : f.Density;
    // Answers the list already uses cost a little, so a level takes fresh words where it can.
    double reuse = 0;
    if (!request.Cost.empty()) {
        // Cost is indexed by entry number. A negative cost bans an entry in the search, so here it
        // counts as 0 rather than as a reward.
        for (const auto& w : grid.Words()) reuse += std::max(0.0, request.Cost[static_cast<std::size_t>(w.Entry)]);
        reuse = request.CostWeight * reuse / f.Words;
    }
    return main + crossing - shortWords - reuse;
}

// One run of the search: the grid being built, which entries are free, the random source.
class LayoutGenerator::Search {
public:
    // Keeps references to the generator and the request, so both must outlive the search.
    Search(const LayoutGenerator& gen, const LayoutRequest& request, std::uint64_t seed)
        : _gen(gen), _request(request), _rng(seed) {
        _free.resize(_gen._byLength.size());
        _fresh.resize(_gen._byLength.size());
        for (std::size_t n = 0; n < _gen._byLength.size(); ++n) {
            const auto& ix = _gen._byLength[n];
            _free[n].assign(static_cast<std::size_t>(ix.Blocks), 0);
            _fresh[n].assign(static_cast<std::size_t>(ix.Blocks), 0);
            // Lengths over the limit keep all-zero sets, so nothing of that length can match.
            if (static_cast<int>(n) > request.MaxAnswerLength) continue;
            for (std::size_t k = 0; k < ix.Entries.size(); ++k) {
                const auto e = static_cast<std::size_t>(ix.Entries[k]);
                if (request.Cost.empty() || request.Cost[e] >= 0) _free[n][k / 64] |= 1ull << (k % 64);
                // A banned entry may still be marked fresh; that does no harm, as these bits are
                // only tested against matches drawn from _free.
                if (request.Repeat.empty() || !request.Repeat[e]) _fresh[n][k / 64] |= 1ull << (k % 64);
            }
        }
        // Fill starts from this copy each time, which frees the words that Shake has pulled out.
        _baseFree = _free;
        _alignBonus = request.LatticeBias;
        if (_alignBonus > 0) BestParity();
    }

    // The lattice of rows and columns (across words on every other row, down words on every
    // other column) that covers most of the allowed cells.
    void BestParity() {
        // Tries the four parity pairs. On an open 5 by 5 grid, even rows with even columns cover
        // 21 cells, and odd with odd only 16. A tie keeps the earlier pair.
        CrosswordGrid g = NewGrid();
        int best = -1;
        for (int pr = 0; pr < 2; ++pr)
            for (int pc = 0; pc < 2; ++pc) {
                int count = 0;
                for (int r = 0; r < g.Height(); ++r)
                    for (int c = 0; c < g.Width(); ++c) {
                        if (!g.Allowed(c, r)) continue;
                        // Length of the unbroken stretch of allowed cells through this cell,
                        // counted both ways. It stops only where Allowed is false, so that must
                        // hold beyond the border too.
                        auto run = [&](int dc, int dr) {
                            int n = 1;
                            for (int k = 1; g.Allowed(c + dc * k, r + dr * k); ++k) ++n;
                            for (int k = 1; g.Allowed(c - dc * k, r - dr * k); ++k) ++n;
                            return n;
                        };
                        if (((r & 1) == pr && run(1, 0) >= 3) || ((c & 1) == pc && run(0, 1) >= 3)) ++count;
                    }
                if (count > best) {
                    best = count;
                    _rowParity = pr;
                    _colParity = pc;
                }
            }
    }

    CrosswordGrid NewGrid() const {
        if (_request.Allowed.empty()) return CrosswordGrid(_request.Width, _request.Height);
        return CrosswordGrid(_request.Width, _request.Height, _request.Allowed);
    }

    std::optional<CrosswordGrid> Run() {
        std::optional<CrosswordGrid> best;
        // Lies below the -1e9 of an empty grid, so the first attempt is stored whatever it yields.
        double bestScore = -1e18;
        for (int attempt = 0; attempt < std::max(1, _request.Restarts); ++attempt) {
            CrosswordGrid grid = NewGrid();
            Fill(grid);
            const double s = Score(grid, _request);
            if (s > bestScore) {
                bestScore = s;
                best = grid;
            }
        }
        if (!best) return std::nullopt;
        CrosswordGrid current = *best;
        double currentScore = bestScore;
        for (int round = 0; round < _request.Improvements; ++round) {
            // Works on a copy, so a round that scores worse is dropped by leaving current as it
            // was.
            CrosswordGrid trial = current;
            Shake(trial);
            Fill(trial);
            const double s = Score(trial, _request);
            // Equal scores move on, so the search walks across plateaus instead of stalling.
            if (s >= currentScore) {
                current = trial;
                currentScore = s;
                // The current score never falls, so best changes only on a real gain while current
                // may wander among equals.
                if (s > bestScore) {
                    bestScore = s;
                    best = trial;
                }
            }
        }
        // Score only penalises a shortage of words, so the minimum is enforced here.
        if (static_cast<int>(best->Words().size()) < _request.MinWords) return std::nullopt;
        return best;
    }

private:
    // A candidate place for a word: its first cell, direction, length and the number of its cells
    // already lettered. It holds only for the grid it was listed from, since any placed word can
    // block it or change its crossings.
    struct Slot {
        int Col, Row;
        Direction Dir;
        int Length;
        int Crossings;
        double Score;
    };

    // Finds the entry's position in its sorted length list and clears that bit: position 70 is bit
    // 6 of block 1. The entry must be in that list.
    void MarkUsed(int entry) {
        const auto n = _gen._letters[static_cast<std::size_t>(entry)].size();
        const auto& ix = _gen._byLength[n];
        const auto k = static_cast<std::size_t>(
            std::lower_bound(ix.Entries.begin(), ix.Entries.end(), entry) - ix.Entries.begin());
        _free[n][k / 64] &= ~(1ull << (k % 64));
    }

    // Bitset of the free entries of length n that fit the letters already on the slot.
    void Matches(const CrosswordGrid& g, int c, int r, Direction d, int n, std::vector<std::uint64_t>& out) const {
        const auto& ix = _gen._byLength[static_cast<std::size_t>(n)];
        // Starts from the free entries and narrows them by one index row for each lettered cell. A
        // slot with no letters keeps them all.
        out = _free[static_cast<std::size_t>(n)];
        const int dc = d == Direction::Across ? 1 : 0;
        const int dr = 1 - dc;
        for (int i = 0; i < n; ++i) {
            const auto l = g.At(c + dc * i, r + dr * i);
            if (l == CrosswordGrid::Empty) continue;
            const auto* bits = &ix.Bits[(static_cast<std::size_t>(i) * Alphabet::Size + l) * ix.Blocks];
            for (int b = 0; b < ix.Blocks; ++b) out[b] &= bits[b];
        }
    }

    bool AnyFresh(const std::vector<std::uint64_t>& bits, int n) const {
        const auto& fresh = _fresh[static_cast<std::size_t>(n)];
        for (std::size_t b = 0; b < bits.size(); ++b)
            if (bits[b] & fresh[b]) return true;
        return false;
    }

    static int Count(const std::vector<std::uint64_t>& bits) {
        int total = 0;
        for (auto w : bits) total += std::popcount(w);
        return total;
    }

    // Every slot where some free entry fits, scored for the greedy choice.
    void Slots(const CrosswordGrid& g, std::vector<Slot>& out) {
        out.clear();
        // Only on an empty grid may a slot have no crossing.
        const bool empty = g.Words().empty();
        std::vector<std::uint64_t> bits;
        for (int dirIndex = 0; dirIndex < 2; ++dirIndex) {
            const Direction d = dirIndex == 0 ? Direction::Across : Direction::Down;
            const int dc = d == Direction::Across ? 1 : 0;
            const int dr = 1 - dc;
            const int lines = d == Direction::Across ? g.Height() : g.Width();
            const int span = d == Direction::Across ? g.Width() : g.Height();
            for (int line = 0; line < lines; ++line) {
                for (int start = 0; start + WordBank::MinLength <= span; ++start) {
                    const int c0 = d == Direction::Across ? start : line;
                    const int r0 = d == Direction::Across ? line : start;
                    // A letter just before the start would join the new word and lengthen it. At
                    // is asked one cell outside the grid here, so it must accept such coordinates.
                    if (!g.Allowed(c0, r0) || g.At(c0 - dc, r0 - dr) != CrosswordGrid::Empty) continue;
                    int crossings = 0;
                    // Extends the slot cell by cell, with crossings adding up. A break rules out
                    // all longer lengths from this start as well, while a continue rejects only
                    // the present one.
                    for (int n = 1; n <= std::min(WordBank::MaxLength, _request.MaxAnswerLength) && start + n <= span; ++n) {
                        const int x = c0 + dc * (n - 1);
                        const int y = r0 + dr * (n - 1);
                        if (!g.Allowed(x, y)) break;
                        const auto here = g.At(x, y);
                        if (here != CrosswordGrid::Empty) {
                            // The letter already belongs to a word of this direction, which the
                            // new one would overlap.
                            if (g.WordAt(x, y, d) != CrosswordGrid::NoWord) break;
                            ++crossings;
                        } else if (g.At(x - dr, y - dc) != CrosswordGrid::Empty ||
                                   g.At(x + dr, y + dc) != CrosswordGrid::Empty) {
                            // A new letter beside an existing one would form an unplanned run
                            // across the slot. Swapping dr and dc gives the two side neighbours:
                            // above and below for an across word. Lettered cells are exempt, as
                            // their neighbours belong to the crossing word.
                            break;
                        }
                        if (n < WordBank::MinLength) continue;
                        // Each later word must cross an earlier one, which keeps the layout in one
                        // piece.
                        if (crossings == 0 && !empty) continue;
                        // A letter right after the end would run on from the word, but a longer
                        // slot may take that letter in as a crossing.
                        if (g.At(x + dc, y + dr) != CrosswordGrid::Empty) continue;
                        if (_gen._byLength[static_cast<std::size_t>(n)].Entries.empty()) continue;
                        Matches(g, c0, r0, d, n, bits);
                        if (Count(bits) == 0) continue;
                        // The line is a row for across slots and a column for down slots, so each
                        // is held against its own parity.
                        const bool aligned = (line & 1) == (d == Direction::Across ? _rowParity : _colParity);
                        double score = SlotScore(n, crossings, aligned);
                        // The penalty applies only when all fitting entries repeat earlier
                        // answers; one fresh match is enough to avoid it.
                        if (!_request.Repeat.empty() && !AnyFresh(bits, n)) score -= _request.RepeatSlotPenalty;
                        out.push_back({c0, r0, d, n, crossings, score});
                    }
                }
            }
        }
    }

    double SlotScore(int length, int crossings, bool aligned) {
        // A second crossing closes a loop, which is what lifts crossings per word past two
        // and packs the letters; new letters come next.
        const double loops = crossings >= 2 ? 2.5 * (crossings - 1) : 0.0;
        // Length 7 with 3 crossings earns 5 for loops, 3 for crossings and LengthWeight for each
        // of 4 new letters. Missing LengthAim costs the same whether too long or too short.
        return loops + _request.LengthWeight * (length - crossings) + 1.0 * crossings + 2.2 * _rng.Unit() +
               (aligned ? _alignBonus : 0.0) - _request.LengthAimWeight * std::abs(length - _request.LengthAim);
    }

    int PickEntry(const CrosswordGrid& g, const Slot& s) {
        std::vector<std::uint64_t> bits;
        Matches(g, s.Col, s.Row, s.Dir, s.Length, bits);
        const auto& ix = _gen._byLength[static_cast<std::size_t>(s.Length)];
        int best = -1;
        double bestCost = 1e18;
        for (std::size_t b = 0; b < bits.size(); ++b) {
            // Visits the set bits from the lowest up; w & (w - 1) clears the one just read. For
            // binary 10100 it reads 2, then 4.
            for (auto w = bits[b]; w != 0; w &= w - 1) {
                const auto k = b * 64 + static_cast<std::size_t>(std::countr_zero(w));
                const int e = ix.Entries[k];
                double cost = _request.Cost.empty() ? 0.0 : _request.Cost[static_cast<std::size_t>(e)];
                // Without costs this makes the choice purely random; with them, entries of close
                // cost can change places. Returns -1 when nothing fits.
                cost += _rng.Unit();
                if (cost < bestCost) {
                    bestCost = cost;
                    best = e;
                }
            }
        }
        return best;
    }

    void Fill(CrosswordGrid& g) {
        // An answer appears once in a level: the free set is the base less this grid's words.
        _free = _baseFree;
        for (const auto& w : g.Words()) MarkUsed(w.Entry);
        std::vector<Slot> slots;
        // Slots are listed anew after each word, since a placed word opens crossings and blocks
        // neighbours. The fill ends at MaxWords or when no slot is left.
        while (static_cast<int>(g.Words().size()) < _request.MaxWords) {
            if (g.Words().empty()) {
                if (!PlaceFirst(g)) return;
                continue;
            }
            Slots(g, slots);
            if (slots.empty()) return;
            const auto it = std::max_element(slots.begin(), slots.end(),
                                             [](const Slot& a, const Slot& b) { return a.Score < b.Score; });
            const int e = PickEntry(g, *it);
            if (e < 0) return;
            g.Place({e, it->Col, it->Row, it->Dir}, _gen._letters[static_cast<std::size_t>(e)]);
            // Must come before the next listing, or the same answer could be placed twice.
            MarkUsed(e);
        }
    }

    bool PlaceFirst(CrosswordGrid& g) {
        Slots(g, _scratch);
        if (_scratch.empty()) return false;
        // The first word goes anywhere, longer ones preferred: it is the spine the rest hangs on.
        const Slot* best = nullptr;
        double bestScore = -1;
        for (const auto& s : _scratch) {
            // Ignores the slot's own score: a 9-letter slot loses to a 7-letter one only if its
            // random part is smaller by more than 2.
            const double v = s.Length + 4.0 * _rng.Unit();
            if (v > bestScore) {
                bestScore = v;
                best = &s;
            }
        }
        const int e = PickEntry(g, *best);
        if (e < 0) return false;
        g.Place({e, best->Col, best->Row, best->Dir}, _gen._letters[static_cast<std::size_t>(e)]);
        MarkUsed(e);
        return true;
    }

    // Pulls one to three words out, then whatever no longer hangs on the largest group.
    void Shake(CrosswordGrid& g) {
        const int pulls = 1 + static_cast<int>(_rng.Below(3));
        // Stops early once the grid is empty, as there is then no index to draw.
        for (int i = 0; i < pulls && !g.Words().empty(); ++i)
            g.Remove(_rng.Below(static_cast<std::uint32_t>(g.Words().size())), _gen._letters);
        auto keep = g.LargestGroup();
        // Runs from the last index down, so a removal that closes the gap shifts only words
        // already tested. The binary search needs the kept indexes in rising order.
        for (std::size_t i = g.Words().size(); i-- > 0;)
            if (!std::binary_search(keep.begin(), keep.end(), i)) g.Remove(i, _gen._letters);
    }

private:
    const LayoutGenerator& _gen;
    const LayoutRequest& _request;
    // One sequence of draws serves the whole search, so adding, dropping or reordering a draw
    // changes the later choices for a given seed.
    Rng _rng;
    // By word length, then block; bit k stands for the k-th entry of that length's list, not for
    // the entry number.
    std::vector<std::vector<std::uint64_t>> _free;
    std::vector<std::vector<std::uint64_t>> _baseFree;
    std::vector<std::vector<std::uint64_t>> _fresh;  // entries that repeat no earlier level's answer
    int _rowParity = 0;
    int _colParity = 0;
    double _alignBonus = 0;
    // A member, apart from the list in Fill, used only for choosing the first word.
    std::vector<Slot> _scratch;
};

std::optional<CrosswordGrid> LayoutGenerator::Generate(const LayoutRequest& request, std::uint64_t seed) const {
    // The sides are checked before they are multiplied below, which keeps the product small and
    // positive.
    const bool sized = request.Width >= 1 && request.Height >= 1 && request.Width <= CrosswordGrid::MaxSide &&
                       request.Height <= CrosswordGrid::MaxSide;
    if (!sized || (!request.Allowed.empty() &&
                   request.Allowed.size() != static_cast<std::size_t>(request.Width * request.Height)))
        return std::nullopt;
    // An empty list means no costs; otherwise one value per entry is required, as the search
    // indexes it by entry number unchecked.
    if (!request.Cost.empty() && request.Cost.size() != _entries.size()) return std::nullopt;
    if (!request.Repeat.empty() && request.Repeat.size() != _entries.size()) return std::nullopt;
    // The changing state lives in this local object, so the generator's index is only read and can
    // serve many requests.
    Search search(*this, request, seed);
    return search.Run();
}

}  // namespace game::LevelGen

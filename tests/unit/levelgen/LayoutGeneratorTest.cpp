#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "game/LevelGen/Alphabet.h"
#include "game/LevelGen/FigureMask.h"
#include "game/LevelGen/LayoutGenerator.h"
#include "game/LevelGen/WordBank.h"

using namespace game::LevelGen;

namespace {

const WordBank& General() {
    static const WordBank bank = WordBank::LoadNamed(std::string(CROSSWORD_SOURCE_DIR) + "/content/banks", "General");
    return bank;
}

// Faults of a finished grid found without the grid's own bookkeeping: every run of two or
// more letters must be a placed word, letters stay on allowed cells, answers are distinct.
std::vector<std::string> Faults(const CrosswordGrid& g, const std::vector<BankEntry>& entries) {
    std::vector<std::string> faults;
    std::set<std::tuple<int, int, int, std::size_t>> placed;  // col, row, across, length
    std::set<int> used;
    for (const auto& w : g.Words()) {
        placed.insert({w.Col, w.Row, w.Dir == Direction::Across ? 1 : 0, entries[w.Entry].Letters.size()});
        if (!used.insert(w.Entry).second) faults.push_back("an answer twice");
        const int dc = w.Dir == Direction::Across ? 1 : 0;
        for (std::size_t i = 0; i < entries[w.Entry].Letters.size(); ++i)
            if (g.At(w.Col + dc * static_cast<int>(i), w.Row + (1 - dc) * static_cast<int>(i)) != entries[w.Entry].Letters[i])
                faults.push_back("a word not spelled on the grid");
    }
    for (int r = 0; r < g.Height(); ++r)
        for (int c = 0; c < g.Width(); ++c) {
            if (g.At(c, r) == CrosswordGrid::Empty) continue;
            if (!g.Allowed(c, r)) faults.push_back("a letter outside the allowed cells");
            for (int across = 0; across < 2; ++across) {
                const int dc = across, dr = 1 - across;
                if (g.At(c - dc, r - dr) != CrosswordGrid::Empty) continue;
                std::size_t n = 1;
                while (g.At(c + dc * static_cast<int>(n), r + dr * static_cast<int>(n)) != CrosswordGrid::Empty) ++n;
                if (n >= 2 && !placed.count({c, r, across, n})) faults.push_back("a stray run");
            }
        }
    if (!g.Connected()) faults.push_back("not connected");
    return faults;
}

}  // namespace

TEST(LayoutGeneratorTest, LayoutsKeepEveryRuleInBoxesAndFigures) {
    const auto& bank = General();
    ASSERT_GT(bank.Entries.size(), 500u);
    LayoutGenerator gen(bank.Entries);

    std::string error;
    auto heart = FigureMask::Load(std::string(CROSSWORD_SOURCE_DIR) + "/content/figures/heart.txt", 13, error);
    ASSERT_TRUE(heart) << error;

    std::vector<LayoutRequest> requests(3);
    requests[0].Width = 11, requests[0].Height = 12, requests[0].MaxWords = 16;
    requests[1].Width = 7, requests[1].Height = 7, requests[1].MinWords = 3, requests[1].MaxWords = 6;
    requests[2].Width = heart->Width, requests[2].Height = heart->Height, requests[2].Allowed = heart->Cells;
    requests[2].Aim = LayoutRequest::Goal::Fill, requests[2].MaxWords = 30, requests[2].LatticeBias = 6;
    for (auto& r : requests) r.Improvements = 150;

    for (std::size_t i = 0; i < requests.size(); ++i)
        for (std::uint64_t seed : {1u, 2u, 3u}) {
            auto grid = gen.Generate(requests[i], seed);
            ASSERT_TRUE(grid) << "request " << i << " seed " << seed;
            const auto n = static_cast<int>(grid->Words().size());
            EXPECT_GE(n, requests[i].MinWords);
            EXPECT_LE(n, requests[i].MaxWords);
            auto faults = Faults(*grid, bank.Entries);
            EXPECT_TRUE(faults.empty()) << "request " << i << " seed " << seed << ": " << faults.front();
        }
}

TEST(LayoutGeneratorTest, SameSeedSameLayoutAndRefusedEntriesStayOut) {
    const auto& bank = General();
    LayoutGenerator gen(bank.Entries);
    LayoutRequest request;
    request.Width = request.Height = 11;
    request.Improvements = 100;
    // Every other entry refused.
    request.Cost.assign(bank.Entries.size(), 0.0);
    for (std::size_t e = 0; e < request.Cost.size(); e += 2) request.Cost[e] = -1;

    auto placements = [](const CrosswordGrid& g) {
        std::vector<std::tuple<int, int, int, int>> out;
        for (const auto& w : g.Words()) out.emplace_back(w.Entry, w.Col, w.Row, static_cast<int>(w.Dir));
        return out;
    };
    auto a = gen.Generate(request, 42);
    auto b = gen.Generate(request, 42);
    auto c = gen.Generate(request, 43);
    ASSERT_TRUE(a && b && c);
    EXPECT_EQ(placements(*a), placements(*b));
    EXPECT_NE(placements(*a), placements(*c));
    for (const auto* g : {&*a, &*c})
        for (const auto& w : g->Words()) EXPECT_EQ(w.Entry % 2, 1) << bank.Entries[w.Entry].Answer;
}

TEST(LayoutGeneratorTest, NoLayoutFromTooFewWordsOrAMalformedRequest) {
    std::vector<BankEntry> entries;
    for (const char* w : {"КОТ", "КИТ", "ТОК"})
        entries.push_back({w, "Подсказка", Alphabet::ToLetters(w).value()});
    LayoutGenerator gen(entries);
    LayoutRequest request;
    request.MinWords = 5;
    request.Improvements = 20;
    EXPECT_FALSE(gen.Generate(request, 1)) << "three words cannot make five";

    request.MinWords = 2;
    EXPECT_TRUE(gen.Generate(request, 1));
    auto broken = [&](auto change) {
        LayoutRequest r = request;
        change(r);
        return !gen.Generate(r, 1).has_value();
    };
    EXPECT_TRUE(broken([](LayoutRequest& r) { r.Width = 17; }));
    EXPECT_TRUE(broken([](LayoutRequest& r) { r.Height = 0; }));
    EXPECT_TRUE(broken([](LayoutRequest& r) { r.Allowed.assign(5, true); }));
    EXPECT_TRUE(broken([](LayoutRequest& r) { r.Cost.assign(2, 0.0); }));
}

// Feeds arbitrary bytes to the level-list reader, whole and, when the bytes end with a level
// index, level by level. Beyond the sanitizers' checks, a list or level the reader accepts
// must hold the model's invariants the game relies on.
#include <cstdint>
#include <cstdlib>
#include <span>
#include <string>

#include "game/Data/StaticData/CellWithLetter.h"
#include "game/Data/StaticData/Nrbf/LevelIndex.h"
#include "game/Data/StaticData/Nrbf/LevelListReader.h"
#include "game/Data/StaticData/WordData.h"
#include "platform/core/Log.h"

namespace {

bool InLevel(const game::LevelData& level, const game::WordData* word) {
    if (word == nullptr) return true;
    for (const auto& w : level.Words)
        if (w.get() == word) return true;
    return false;
}

void CheckLevel(const game::LevelData& level) {
    for (const auto& cell : level.CellsWithLetter) {
        if (!cell || !InLevel(level, cell->AcrossWordData) || !InLevel(level, cell->DownWordData)) std::abort();
    }
    for (const auto& word : level.Words) {
        if (!word) std::abort();
        for (const auto& cell : word->Cells) {
            if (!cell || !InLevel(level, cell->AcrossWordData) || !InLevel(level, cell->DownWordData)) std::abort();
        }
    }
}

// The index after the stream, when the bytes end with one, and every level it names, read
// level by level as the game reads an indexed file.
void ReadIndexed(std::span<const std::uint8_t> bytes) {
    if (bytes.size() < game::Nrbf::kIndexFooter) return;
    auto start = game::Nrbf::LevelIndex::Start(bytes.last(game::Nrbf::kIndexFooter), bytes.size());
    if (!start) return;
    std::string why;
    auto index =
        game::Nrbf::LevelIndex::Parse(bytes.subspan(*start, bytes.size() - game::Nrbf::kIndexFooter - *start), *start, why);
    if (!index) {
        if (why.empty()) std::abort();
        return;
    }
    for (const auto& e : index->entries) {
        auto level = game::LevelListReader::TryReadLevel(bytes.subspan(e.offset, e.length), e.id, why);
        if (!level && why.empty()) std::abort();
        if (level) CheckLevel(*level);
    }
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    platform::SetLogSink([](std::string_view) {});  // refusals are expected; keep the output clean
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    ReadIndexed(std::span(data, size));
    std::string why;
    game::LevelList list = game::LevelListReader::TryRead(std::span(data, size), why);
    if (!list) {
        if (why.empty()) std::abort();  // a refusal always says why
        return 0;
    }
    for (const auto& level : *list) {
        if (!level) std::abort();
        CheckLevel(*level);
    }
    return 0;
}

// Feeds arbitrary bytes to the level-list reader. Beyond the sanitizers' checks, a list the
// reader accepts must hold the model's invariants the game relies on.
#include <cstdint>
#include <cstdlib>
#include <span>
#include <string>

#include "game/Data/StaticData/CellWithLetter.h"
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

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    platform::SetLogSink([](std::string_view) {});  // refusals are expected; keep the output clean
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::string why;
    game::LevelList list = game::LevelListReader::TryRead(std::span(data, size), why);
    if (!list) {
        if (why.empty()) std::abort();  // a refusal always says why
        return 0;
    }
    for (const auto& level : *list) {
        if (!level) std::abort();
        for (const auto& cell : level->CellsWithLetter) {
            if (!cell || !InLevel(*level, cell->AcrossWordData) || !InLevel(*level, cell->DownWordData)) std::abort();
        }
        for (const auto& word : level->Words) {
            if (!word) std::abort();
            for (const auto& cell : word->Cells) {
                if (!cell || !InLevel(*level, cell->AcrossWordData) || !InLevel(*level, cell->DownWordData))
                    std::abort();
            }
        }
    }
    return 0;
}

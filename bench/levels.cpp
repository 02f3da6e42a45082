// Decoding a packaged level list: 1,000 synthetic levels written by the level writer, decoded
// whole; the same list written with its index, opened by its index and read level by level.
#include <benchmark/benchmark.h>

#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "game/Data/StaticData/LevelFile.h"
#include "game/Data/StaticData/Nrbf/LevelListReader.h"
#include "game/Data/StaticData/Nrbf/LevelListWriter.h"

namespace {

using namespace game;

std::string Cyrillic(int seed, int length) {
    static const char* const kLetters[] = {"А", "Б", "В", "Г", "Д", "Е", "Ж", "З", "И", "К", "Л", "М",
                                           "Н", "О", "П", "Р", "С", "Т", "У", "Ф", "Х", "Ц", "Ч", "Ш"};
    std::string s;
    for (int i = 0; i < length; ++i) s += kLetters[(seed * 7 + i * 13) % 24];
    return s;
}

// A level of `across` words of 5 letters on every other row and 3 down words of
// 2 * across - 1 letters crossing them in columns 0, 2 and 4: every down word shares a cell
// with every across word, as in a real grid.
std::shared_ptr<LevelData> SyntheticLevel(int index, int across) {
    auto level = std::make_shared<LevelData>("Уровень " + std::to_string(index));
    level->CategoryName = "Classic";
    std::vector<std::shared_ptr<CellWithLetter>> grid(static_cast<std::size_t>(5 * (2 * across - 1)));
    auto cellAt = [&](int x, int row) -> std::shared_ptr<CellWithLetter>& {
        return grid[static_cast<std::size_t>(row * 5 + x)];
    };
    int number = 1;
    auto addWord = [&](bool isAcross, int x0, int row0, int length) {
        auto word = std::make_shared<WordData>(Cyrillic(index + number, length));
        word->Number = number++;
        word->Description = "Подсказка номер " + std::to_string(word->Number) + " для уровня (" +
                            std::to_string(length) + ")";
        for (int i = 0; i < length; ++i) {
            int x = isAcross ? x0 + i : x0;
            int row = isAcross ? row0 : row0 + i;
            auto& cell = cellAt(x, row);
            if (!cell) {
                cell = std::make_shared<CellWithLetter>(u'А' + static_cast<char16_t>((x + row) % 32),
                                                        platform::Vec2Int{x, -row});
                level->CellsWithLetter.push_back(cell);
            }
            if (i == 0 && cell->Number == 0) cell->Number = word->Number;
            (isAcross ? cell->AcrossWordData : cell->DownWordData) = word.get();
            word->Cells.push_back(cell);
        }
        level->Words.push_back(word);
    };
    for (int a = 0; a < across; ++a) addWord(true, 0, 2 * a, 5);
    for (int d = 0; d < 3; ++d) addWord(false, 2 * d, 0, 2 * across - 1);
    return level;
}

const std::vector<std::uint8_t>& ThousandLevels() {
    static const std::vector<std::uint8_t> bytes = [] {
        std::vector<std::shared_ptr<LevelData>> levels;
        for (int i = 0; i < 1000; ++i) levels.push_back(SyntheticLevel(i, 3));
        return LevelListWriter::Write(levels);
    }();
    return bytes;
}

void BM_DecodeThousandLevels(benchmark::State& state) {
    const auto& bytes = ThousandLevels();
    std::size_t levels = 0;
    for (auto _ : state) {
        LevelList list = LevelListReader::Read(bytes);
        levels = list ? list->size() : 0;
        benchmark::DoNotOptimize(list);
    }
    state.counters["levels"] = static_cast<double>(levels);
    state.counters["bytes"] = static_cast<double>(bytes.size());
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * bytes.size()));
}
BENCHMARK(BM_DecodeThousandLevels)->Unit(benchmark::kMillisecond)->Repetitions(10)->ReportAggregatesOnly(true);

// The same thousand levels written with their index, in a file: opening the list (its index
// and a level object per entry, nothing of the levels read) and reading one level of it.
const std::string& IndexedFile() {
    static const std::string path = [] {
        std::vector<std::shared_ptr<LevelData>> levels;
        for (int i = 0; i < 1000; ++i) levels.push_back(SyntheticLevel(i, 3));
        LevelListWriter::Options options;
        options.Indexed = true;
        auto bytes = LevelListWriter::Write(levels, options);
        std::string file = (std::filesystem::temp_directory_path() / ("bench-levels-" + std::to_string(::getpid()))).string();
        std::ofstream(file, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()),
                                                    static_cast<std::streamsize>(bytes.size()));
        std::atexit([] { std::filesystem::remove(IndexedFile()); });
        return file;
    }();
    return path;
}

void BM_OpenIndexedThousandLevels(benchmark::State& state) {
    std::size_t levels = 0;
    for (auto _ : state) {
        std::string why;
        auto file = LevelFile::Open(IndexedFile(), why);
        LevelList list = file ? file->Levels(nullptr) : nullptr;
        levels = list ? list->size() : 0;
        benchmark::DoNotOptimize(list);
    }
    state.counters["levels"] = static_cast<double>(levels);
}
BENCHMARK(BM_OpenIndexedThousandLevels)->Unit(benchmark::kMillisecond)->Repetitions(10)->ReportAggregatesOnly(true);

void BM_ReadOneIndexedLevel(benchmark::State& state) {
    std::string why;
    auto file = LevelFile::Open(IndexedFile(), why);
    std::size_t i = 0, words = 0;
    for (auto _ : state) {
        auto level = file->ReadLevel(i++ % file->Entries().size(), why);
        words = level ? level->Words.size() : 0;
        benchmark::DoNotOptimize(level);
    }
    state.counters["words"] = static_cast<double>(words);
}
BENCHMARK(BM_ReadOneIndexedLevel)->Unit(benchmark::kMicrosecond)->Repetitions(10)->ReportAggregatesOnly(true);

}  // namespace

BENCHMARK_MAIN();

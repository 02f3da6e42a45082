#pragma once
#include <cstdint>
#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "game/Infrastructure/Services/StaticData/IStaticDataService.h"

namespace game {

class IAssetManagerService;
class LevelFile;
class LevelSource;

// Packaged level library, for a list name N:
//   N + "LevelData"                     the level list, an MS-NRBF stream (binary resource)
//   "CrosswordData/" + N + "/count/count"  the number of levels, decimal text
//   "Previews/" + N + "/<LevelName>"     one preview picture per level
// A level file with an index (LevelIndex.h) loads its names alone; each level's cells and
// words are read from the file when first used, its preview looked up when first shown (as
// for every list). A file without one is decoded whole.
class StaticDataService : public IStaticDataService {
public:
    // Keeps the asset service (not owned); loads nothing.
    explicit StaticDataService(IAssetManagerService* assetManager);

    void LoadStaticData(std::string dataName) override;
    std::shared_ptr<game::StaticData> StaticData() const override { return _staticData; }
    void SetStaticData(std::shared_ptr<game::StaticData> value) override {
        _staticData = std::move(value);
    }
    LevelList CurrLevelData() const override { return _currLevelData; }
    void SetCurrLevelData(LevelList value) override { _currLevelData = std::move(value); }
    LevelList ClassicLevelData() const override { return _classicLevelData; }
    void SetClassicLevelData(LevelList value) override { _classicLevelData = std::move(value); }
    int GetLevelsCount(const std::string& levelString) override;
    int GetThematicLevelsCount() override;

    // Whole text as a decimal 32-bit integer, surrounding white space allowed, an optional
    // sign; none for anything else.
    static std::optional<int> ParseCount(std::string_view text);

private:
    void LoadLevels(const std::string& name);
    std::shared_ptr<const LevelFile> IndexedFile(const std::string& name);

    IAssetManagerService* _assetManager;
    // Held while the service lives: a level's source reaches the resources only then.
    std::shared_ptr<bool> _alive = std::make_shared<bool>(true);
    // The indexes read so far, by file, with the size and time that file had.
    struct KnownFile {
        std::uintmax_t size = 0;
        std::filesystem::file_time_type time;
        std::shared_ptr<const LevelFile> file;
    };
    std::map<std::filesystem::path, KnownFile> _files;
    // Where the levels of each list find their parts, kept while the list's file stays the
    // same (so that a list loaded again can take over the levels it made before).
    struct KnownSource {
        std::shared_ptr<const LevelFile> file;
        std::shared_ptr<const LevelSource> source;
    };
    std::map<std::string, KnownSource> _sources;
    std::shared_ptr<game::StaticData> _staticData;
    LevelList _currLevelData;
    LevelList _classicLevelData;
};

}  // namespace game

#pragma once
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "game/Infrastructure/Services/StaticData/IStaticDataService.h"

namespace game {

class IAssetManagerService;

// Packaged level library, for a list name N:
//   N + "LevelData"                     the level list, an MS-NRBF stream (binary resource)
//   "CrosswordData/" + N + "/count/count"  the number of levels, decimal text
//   "Previews/" + N + "/<LevelName>"     one preview picture per level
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
    void AttachPreviews(const std::string& name);

    IAssetManagerService* _assetManager;
    std::shared_ptr<game::StaticData> _staticData;
    LevelList _currLevelData;
    LevelList _classicLevelData;
};

}  // namespace game

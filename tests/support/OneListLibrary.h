#pragma once
// A level library that holds one list, the current one (a theme being opened), and nothing
// else: for code that only reads and writes CurrLevelData.
#include <memory>
#include <string>

#include "game/Infrastructure/Services/StaticData/IStaticDataService.h"

namespace testsupport {

struct OneListLibrary : game::IStaticDataService {
    game::LevelList list;
    void LoadStaticData(std::string) override {}
    std::shared_ptr<game::StaticData> StaticData() const override { return nullptr; }
    void SetStaticData(std::shared_ptr<game::StaticData>) override {}
    game::LevelList CurrLevelData() const override { return list; }
    void SetCurrLevelData(game::LevelList value) override { list = value; }
    game::LevelList ClassicLevelData() const override { return nullptr; }
    void SetClassicLevelData(game::LevelList) override {}
    int GetLevelsCount(const std::string&) override { return 0; }
    int GetThematicLevelsCount() override { return 0; }
};

}  // namespace testsupport

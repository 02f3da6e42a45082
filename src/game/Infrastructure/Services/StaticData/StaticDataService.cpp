#include "game/Infrastructure/Services/StaticData/StaticDataService.h"

#include <algorithm>
#include <charconv>
#include <limits>
#include <span>
#include <unordered_map>

#include "game/Data/StaticData/Nrbf/LevelListReader.h"
#include "game/Infrastructure/Services/AssetManager/IAssetManagerService.h"
#include "game/Infrastructure/Services/StaticData/StaticData.h"
#include "game/Infrastructure/Services/StaticData/ThemeStrings.h"
#include "platform/core/Log.h"
#include "platform/ui/Sprite.h"

namespace game {

namespace {
constexpr std::string_view kWhiteSpace = " \t\r\n\v\f";
}

StaticDataService::StaticDataService(IAssetManagerService* assetManager)
    : _assetManager(assetManager), _staticData(std::make_shared<game::StaticData>()) {}

void StaticDataService::LoadStaticData(std::string dataName) {
    if (dataName.empty() && !_currLevelData) dataName = ThemeStrings::Classic;
    LoadLevels(dataName);
}

void StaticDataService::LoadLevels(const std::string& name) {
    std::shared_ptr<platform::BytesResource> bytes;
    if (_assetManager) bytes = _assetManager->Load<platform::BytesResource>(name + "LevelData");
    if (!bytes) {
        platform::Log("level list \"" + name + "\" has no level file");
        _currLevelData = nullptr;
    } else {
        // The reader logs why when the bytes are not a list of levels.
        _currLevelData = LevelListReader::Read(std::span<const std::uint8_t>(*bytes));
    }
    // The decoded levels do not refer to the bytes; let the cache drop them with the rest.
    bytes.reset();
    if (_currLevelData) AttachPreviews(name);
    if (_assetManager) _assetManager->UnloadUnusedAssets();
}

void StaticDataService::AttachPreviews(const std::string& name) {
    if (!_assetManager) return;
    auto pictures = _assetManager->LoadAll<platform::Sprite>("Previews/" + name);
    // A picture's name is its file name without folder and extension; the first picture of a
    // name (in the loader's order) wins.
    std::unordered_map<std::string_view, std::shared_ptr<platform::Sprite>> byName;
    for (auto& picture : pictures) {
        std::string_view pictureName = picture.Name;
        if (auto slash = pictureName.rfind('/'); slash != std::string_view::npos)
            pictureName.remove_prefix(slash + 1);
        byName.emplace(pictureName, picture.Value);
    }
    for (auto& level : *_currLevelData) {
        if (!level) continue;
        auto it = byName.find(level->LevelName);
        level->Preview = it == byName.end() ? nullptr : it->second;
    }
}

std::optional<int> StaticDataService::ParseCount(std::string_view text) {
    auto first = text.find_first_not_of(kWhiteSpace);
    if (first == std::string_view::npos) return std::nullopt;
    auto last = text.find_last_not_of(kWhiteSpace);
    text = text.substr(first, last - first + 1);
    if (!text.empty() && text.front() == '+') {
        text.remove_prefix(1);
        if (!text.empty() && text.front() == '-') return std::nullopt;
    }
    int value = 0;
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (ec != std::errc() || end != text.data() + text.size() || text.empty()) return std::nullopt;
    return value;
}

int StaticDataService::GetLevelsCount(const std::string& levelString) {
    std::string path = "CrosswordData/" + levelString + "/count/count";
    std::shared_ptr<platform::TextResource> text;
    if (_assetManager) text = _assetManager->Load<platform::TextResource>(path);
    if (!text) return 0;  // the loader has logged the missing path
    if (auto count = ParseCount(*text)) return *count;
    platform::Log("count file " + path + " does not hold a decimal integer");
    return 0;
}

int StaticDataService::GetThematicLevelsCount() {
    // Summed wide and clamped: count files are outside input, and an int overflow is no
    // answer at all.
    long long sum = 0;
    for (const auto& theme : ThemeStrings::thematicStrings()) sum += GetLevelsCount(theme);
    return static_cast<int>(std::clamp<long long>(sum, std::numeric_limits<int>::min(),
                                                  std::numeric_limits<int>::max()));
}

}  // namespace game

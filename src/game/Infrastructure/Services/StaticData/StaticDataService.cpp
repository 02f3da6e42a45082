#include "game/Infrastructure/Services/StaticData/StaticDataService.h"

#include <algorithm>
#include <charconv>
#include <limits>
#include <span>
#include <unordered_map>

#include "game/Data/StaticData/LevelFile.h"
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

namespace {

// Where the levels of one loaded list find what they leave for later: their cells and words
// in an indexed file, their previews among the library's pictures.
class LibrarySource : public LevelSource {
public:
    LibrarySource(std::string listName, std::shared_ptr<const LevelFile> file, IAssetManagerService* assets,
                  std::weak_ptr<bool> alive)
        : _listName(std::move(listName)), _file(std::move(file)), _assets(assets), _alive(std::move(alive)) {}

    void LoadParts(std::uint32_t index, const LevelData& level, std::vector<std::shared_ptr<CellWithLetter>>& cells,
                   std::vector<std::shared_ptr<WordData>>& words) const override {
        std::string error;
        std::shared_ptr<LevelData> stored = _file ? _file->ReadLevel(index, error) : nullptr;
        if (!stored) {
            platform::Log("level '" + level.LevelName + "' of list \"" + _listName + "\" cannot be read: " + error);
            return;
        }
        if (stored->LevelName != level.LevelName)
            platform::Log("level '" + level.LevelName + "' of list \"" + _listName + "\" is stored as '" +
                          stored->LevelName + "'");
        cells = std::move(stored->CellsWithLetter.get());
        words = std::move(stored->Words.get());
    }

    // The picture "Previews/<list>/<LevelName>", or none.
    std::shared_ptr<platform::Sprite> PreviewOf(const LevelData& level) const override {
        if (_alive.expired() || !_assets) return nullptr;
        platform::Resources* resources = _assets->GetResources();
        // A picture is matched by its file name: a level name that is no file name has none.
        if (!resources || level.LevelName.find('/') != std::string::npos) return nullptr;
        std::string path = "Previews/" + _listName + "/" + level.LevelName;
        if (!resources->Find<platform::Sprite>(path)) return nullptr;
        return resources->Load<platform::Sprite>(path);
    }

private:
    std::string _listName;
    std::shared_ptr<const LevelFile> _file;
    IAssetManagerService* _assets;
    std::weak_ptr<bool> _alive;
};

}  // namespace

std::shared_ptr<const LevelFile> StaticDataService::IndexedFile(const std::string& name) {
    platform::Resources* resources = _assetManager ? _assetManager->GetResources() : nullptr;
    std::optional<std::filesystem::path> path =
        resources ? resources->Find<platform::BytesResource>(name + "LevelData") : std::nullopt;
    if (!path) return nullptr;
    std::error_code ec;
    KnownFile now;
    now.size = std::filesystem::file_size(*path, ec);
    if (!ec) now.time = std::filesystem::last_write_time(*path, ec);
    if (ec) return nullptr;
    if (auto it = _files.find(*path); it != _files.end() && it->second.size == now.size && it->second.time == now.time)
        return it->second.file;
    std::string why;
    now.file = LevelFile::Open(*path, why);
    if (!why.empty()) platform::Log("level list \"" + name + "\": " + why + "; it is read whole");
    _files[*path] = now;
    return now.file;
}

void StaticDataService::LoadLevels(const std::string& name) {
    std::shared_ptr<const LevelFile> file = IndexedFile(name);
    if (file) {
        KnownSource& known = _sources[name];
        if (known.file != file) known = {file, std::make_shared<LibrarySource>(name, file, _assetManager, _alive)};
        // The current list is given up (and updated in place when it is this file's last
        // one and held nowhere else).
        _currLevelData = file->Levels(known.source, std::move(_currLevelData));
        if (_assetManager) _assetManager->UnloadUnusedAssets();
        return;
    }
    auto source = std::make_shared<LibrarySource>(name, file, _assetManager, _alive);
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
    if (_currLevelData) {
        for (auto& level : *_currLevelData) {
            if (level) level->SetSource(source, 0, /*partsStored=*/false, /*previewStored=*/true);
        }
    }
    if (_assetManager) _assetManager->UnloadUnusedAssets();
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

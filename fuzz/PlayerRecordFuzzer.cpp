// Feeds arbitrary bytes to the player-record readers: the stored text of the whole record
// (read the way the user-progress service reads it, through a real preference store), each
// level progress record inside it, and the "CurrentLevel" text the menus read. Beyond the
// sanitizers' checks: whatever is read, saving it gives a record that reads back the same.
#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <string_view>

#include "game/Data/DataExtensions.h"
#include "game/Data/UserProgress/LevelProgressData.h"
#include "game/Infrastructure/Services/UserProgress/UserProgressService.h"
#include "platform/core/Log.h"
#include "platform/io/PreferenceStore.h"
#include "FuzzStore.h"

namespace {

platform::PreferenceStore* Store() {
    return FuzzStore("record");
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    platform::SetLogSink([](std::string_view) {});  // refusals are expected; keep the output clean
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);

    // One level record on its own, and "CurrentLevel".
    std::string error;
    if (auto record = game::LevelProgressData::FromJson(text, &error)) {
        auto again = game::LevelProgressData::FromJson(record->ToJson(), &error);
        if (!again || again->ToJson() != record->ToJson()) std::abort();
    }
    game::DataExtensions::ReadStoredLevelNames(text);
    game::DataExtensions::LevelFromJson(text);

    // The whole record, through the store as the game keeps it.
    platform::PreferenceStore* store = Store();
    for (const std::string& key : store->KeysWithPrefix("")) store->DeleteKey(key);
    store->SetString(game::UserProgressService::PrefsKey, text);
    std::string saved;
    {
        game::UserProgressService first(store, nullptr);
        first.Save();
        saved = store->GetString(game::UserProgressService::PrefsKey);
        // Every level record that was read is in the map.
        for (const auto& [key, value] : first.UserProgress().Levels)
            if (game::LevelProgressData::FromJson(value) && !first.GetLevelProgressDatas().count(key)) std::abort();
    }
    // What was saved reads back to the same text.
    game::UserProgressService second(store, nullptr);
    second.Save();
    if (store->GetString(game::UserProgressService::PrefsKey) != saved) std::abort();
    return 0;
}

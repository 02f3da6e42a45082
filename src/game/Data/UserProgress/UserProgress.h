#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "game/Data/UserProgress/BackgroundReference.h"
#include "game/Data/UserProgress/SerializableDictionary.h"
#include "platform/io/JsonUtility.h"

namespace game {

// Everything the game remembers about the player, stored as one JSON text under the
// preference "UserProgress": one member per field below, by field name, in field order; the
// two maps as m_keys/m_values arrays; each Levels value a complete JSON text embedded as a
// string; backgrounds as {"Id": n} references. Flags are 32-bit integers with 1 meaning set.
class UserProgress {
public:
    std::int32_t HintsNumber = 5;
    std::string DefaultBackgroundPath = "Backgrounds/Default";
    std::int32_t CountEndedLevels = 0;
    std::int32_t SetDefaultLevels = 0;
    std::int32_t IsFiguredUnlocked = 0;
    std::int32_t IsThematicUnlocked = 0;
    // Completions per CategoryName.
    StringIntDictionary ThemesProgress;
    // "LP" + LevelName -> the level progress record's JSON text.
    StringStringDictionary Levels;
    // In the order of unlocking, no duplicate check. Packaged records, shared with the
    // background service's catalogue once resolved.
    std::vector<std::shared_ptr<BackgroundData>> OpenedBackgrounds;
    std::shared_ptr<BackgroundData> CurrentBackground;
    bool IsTrainingComplete = false;

    // The stored form, for reading (UserProgressService writes the same form directly).
    static auto JsonFields() {
        using platform::JsonField;
        return std::make_tuple(
            JsonField("HintsNumber", &UserProgress::HintsNumber),
            JsonField("DefaultBackgroundPath", &UserProgress::DefaultBackgroundPath),
            JsonField("CountEndedLevels", &UserProgress::CountEndedLevels),
            JsonField("SetDefaultLevels", &UserProgress::SetDefaultLevels),
            JsonField("IsFiguredUnlocked", &UserProgress::IsFiguredUnlocked),
            JsonField("IsThematicUnlocked", &UserProgress::IsThematicUnlocked),
            JsonField("ThemesProgress", &UserProgress::ThemesProgress),
            JsonField("Levels", &UserProgress::Levels),
            JsonField("OpenedBackgrounds", &UserProgress::OpenedBackgrounds, BackgroundReference{}),
            JsonField("CurrentBackground", &UserProgress::CurrentBackground, BackgroundReference{}),
            JsonField("IsTrainingComplete", &UserProgress::IsTrainingComplete));
    }
};

}  // namespace game

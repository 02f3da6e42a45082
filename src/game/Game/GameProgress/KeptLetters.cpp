/*
 * Converts the letters shown on the board to a small JSON text and back. Collecting reads the cell
 * views and restoring writes to them, so each cell's CurrentView has to be linked first; a cell
 * without one is passed over. Both directions compute the same fingerprint, which ties a stored
 * text to the cell list it was made from. No state is held between calls: the caller owns the
 * string that spares repeated writes.
 */
#include "game/Game/GameProgress/KeptLetters.h"

#include <cstdint>
#include <cstdio>
#include <nlohmann/json.hpp>

#include "game/Data/StaticData/LevelData.h"
#include "game/Game/BoardField/CellView.h"
#include "platform/core/Log.h"
#include "platform/core/PlatformServices.h"
#include "platform/io/PreferenceStore.h"
#include "platform/io/TextServices.h"
#include "platform/ui/TextLabel.h"

namespace game {

namespace {

// Takes the eight bytes of v lowest first by shifting, so the result doesn't depend on the
// machine's byte order. A change to the order or width makes texts already stored fail their
// check.
void Mix(std::uint64_t& h, std::uint64_t v) {
    for (int i = 0; i < 8; ++i) {
        h ^= (v >> (8 * i)) & 0xFF;
        h *= 1099511628211ull;  // FNV-1a
    }
}

}  // namespace

std::string KeptLetters::Key(const LevelData& level) { return KeyPrefix + level.LevelName; }

std::string KeptLetters::Fingerprint(const LevelData& level) {
    std::uint64_t h = 1469598103934665603ull;
    Mix(h, level.CellsWithLetter.size());
    for (const auto& cell : level.CellsWithLetter) {
        if (!cell) {
            // A null entry still leaves a mark, so a gap that moves within the list changes the
            // result.
            Mix(h, 0xFFFFFFFFull);
            continue;
        }
        const auto p = cell->Position();
        Mix(h, static_cast<std::uint32_t>(p.x));
        Mix(h, static_cast<std::uint32_t>(p.y));
        Mix(h, cell->Letter);
    }
    // Sixteen digits, zero-padded, plus the terminating null.
    char hex[17];
    std::snprintf(hex, sizeof hex, "%016llx", static_cast<unsigned long long>(h));
    return hex;
}

std::string KeptLetters::Collect(const LevelData& level) {
    nlohmann::json cells = nlohmann::json::array();
    for (const auto& cell : level.CellsWithLetter) {
        if (!cell || cell->isComplete || !cell->CurrentView) continue;
        const platform::TextLabel* label = cell->CurrentView->Letter;
        if (!label || !label->visible || label->text.empty()) continue;
        const auto p = cell->Position();
        cells.push_back({p.x, p.y, label->text});
    }
    // An empty result, not a document with an empty list, is what tells Save to remove the key.
    if (cells.empty()) return {};
    return nlohmann::json{{"check", Fingerprint(level)}, {"cells", cells}}.dump();
}

int KeptLetters::Restore(platform::PreferenceStore* prefs, const LevelData& level) {
    if (!prefs) return 0;
    const std::string key = Key(level);
    const std::string text = prefs->GetString(key);
    if (text.empty()) return 0;
    // With false as the last argument, malformed text gives a discarded value instead of an
    // exception, and is_object() then rejects it.
    nlohmann::json doc = nlohmann::json::parse(text, nullptr, false);
    if (!doc.is_object() || !doc.contains("check") || !doc["check"].is_string() || !doc.contains("cells") ||
        !doc["cells"].is_array()) {
        platform::Log("typed letters of " + level.LevelName + " are unreadable: ignored");
        return 0;
    }
    if (doc["check"].get<std::string>() != Fingerprint(level)) {
        platform::Log("typed letters of " + level.LevelName + " belong to another form of the level: ignored");
        return 0;
    }
    int shown = 0;
    for (const auto& entry : doc["cells"]) {
        if (!entry.is_array() || entry.size() != 3 || !entry[0].is_number_integer() || !entry[1].is_number_integer() ||
            !entry[2].is_string())
            continue;
        const int x = entry[0].get<int>(), y = entry[1].get<int>();
        const std::string letter = entry[2].get<std::string>();
        // One letter, as a key types it: anything longer is not a cell's text.
        if (letter.empty() || platform::TextServices::CharacterCount(letter) != 1) continue;
        for (const auto& cell : level.CellsWithLetter) {
            if (!cell || cell->Position().x != x || cell->Position().y != y) continue;
            // The position is found, so the search ends; a completed cell keeps the letter it has.
            if (cell->isComplete || !cell->CurrentView || !cell->CurrentView->Letter) break;
            platform::TextLabel* label = cell->CurrentView->Letter;
            label->visible = true;
            label->text = letter;
            // A wrong letter is shown too, but leaves the cell closed. No word is completed here,
            // even if its last cell opens.
            cell->IsOpen = platform::TextServices::EqualsIgnoreCase(letter, platform::TextServices::ToUtf8(cell->Letter));
            ++shown;
            break;
        }
    }
    return shown;
}

void KeptLetters::Clear(platform::PreferenceStore* prefs, const LevelData& level) {
    if (prefs && prefs->HasKey(Key(level))) prefs->DeleteKey(Key(level));
}

void KeptLetters::Save(platform::PreferenceStore* prefs, const LevelData& level, std::string& lastSaved) {
    const std::string now = Collect(level);
    if (now == lastSaved) return;
    if (!prefs) return;
    // An already absent key counts as success. After a failed write lastSaved stays as it was, so
    // the next call tries again.
    const bool ok = now.empty() ? (!prefs->HasKey(Key(level)) || prefs->DeleteKey(Key(level)))
                                : prefs->SetString(Key(level), now);
    if (ok) lastSaved = now;
}

}  // namespace game

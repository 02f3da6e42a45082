#pragma once
// The letters a player has typed into the unsolved words of a level, kept across runs in a
// preference key of their own ("typedLetters" + the level's name), so the player record and
// the level records keep their stored form.
//
// Stored form: {"check": "<16 hex digits>", "cells": [[x, y, "Б"], ...]}: "check" is a
// fingerprint of the level's cells (positions and answer letters, in list order), so that the
// letters are ignored once the level has changed; "cells" lists each cell that shows a letter
// and belongs to no completed word, with the text it shows. A level with no such cell has no
// key. A stored text that is not of this form is ignored (with a log line) and replaced at the
// next save. The store is the run's (null: nothing is kept or restored).
#include <string>

namespace platform {
class PreferenceStore;
}

namespace game {

class LevelData;

class KeptLetters {
public:
    static constexpr const char* KeyPrefix = "typedLetters";

    static std::string Key(const LevelData& level);
    static std::string Fingerprint(const LevelData& level);
    // The stored form of what the level's cell views show now; empty when nothing is to keep.
    static std::string Collect(const LevelData& level);
    // Shows the kept letters in the level's cells that are not complete, each cell's IsOpen
    // following whether it now shows its answer; returns how many letters were shown.
    static int Restore(platform::PreferenceStore* prefs, const LevelData& level);
    static void Clear(platform::PreferenceStore* prefs, const LevelData& level);
    // Writes Collect(level) (or removes the key when it is empty) unless it equals lastSaved;
    // lastSaved becomes what is stored.
    static void Save(platform::PreferenceStore* prefs, const LevelData& level, std::string& lastSaved);
};

}  // namespace game

#pragma once
#include <string>
#include <string_view>
#include <vector>

namespace game {

// Collection and theme names. Each is at once the name of a packaged level list (its level
// file, count file and preview folder), the CategoryName of its levels and a progress key.
struct ThemeStrings {
    static constexpr const char* Classic = "Classic";
    static constexpr const char* Figured = "Figured";
    static constexpr const char* Biology1 = "Biology1";
    static constexpr const char* Biology2 = "Biology2";
    static constexpr const char* Geography = "Geography";
    static constexpr const char* Liter = "Liter";
    static constexpr const char* Space = "Space";
    static constexpr const char* Informatic = "Informatic";
    static constexpr const char* Math = "Math";
    static constexpr const char* Music = "Music";
    static constexpr const char* Law = "Law";
    static constexpr const char* DogBreed = "DogBreed";
    static constexpr const char* Sport = "Sport";
    static constexpr const char* Dance = "Dance";
    static constexpr const char* Physics = "Physics";
    static constexpr const char* Philosophy = "Philosophy";
    static constexpr const char* Chemistry = "Chemistry";
    static constexpr const char* Ecology = "Ecology";
    static constexpr const char* Economy = "Economy";

    // The seventeen themes (every name above but Classic and Figured), in menu order. Built
    // on first use.
    static const std::vector<std::string>& thematicStrings();
    // Whether name is one of thematicStrings (ordinal comparison).
    static bool IsTheme(std::string_view name);
    // The Russian caption of a collection or theme name ("Classic" -> "Классические"); the
    // name itself for a name that is neither. Shown over the levels screen and on the
    // thematic screen's buttons, and given to generated theme levels as their title.
    static std::string CollectionCaption(const std::string& key);
};

}  // namespace game

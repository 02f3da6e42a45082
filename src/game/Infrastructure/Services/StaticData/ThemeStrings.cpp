#include "game/Infrastructure/Services/StaticData/ThemeStrings.h"

#include <algorithm>

namespace game {

const std::vector<std::string>& ThemeStrings::thematicStrings() {
    static const std::vector<std::string> themes{
        Biology1, Biology2, Geography, Liter,   Space,      Informatic, Math,    Music,  Law,
        DogBreed, Sport,    Dance,     Physics, Philosophy, Chemistry,  Ecology, Economy};
    return themes;
}

bool ThemeStrings::IsTheme(std::string_view name) {
    const auto& themes = thematicStrings();
    return std::find(themes.begin(), themes.end(), name) != themes.end();
}

}  // namespace game

#include "game/Infrastructure/Services/StaticData/ThemeStrings.h"

#include <algorithm>
#include <utility>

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

std::string ThemeStrings::CollectionCaption(const std::string& key) {
    static const std::pair<const char*, const char*> captions[] = {
        {"Classic", "Классические"}, {"Figured", "Фигурные"},      {"Biology1", "Биология I"},
        {"Biology2", "Биология II"}, {"Geography", "География"},  {"Liter", "Литература"},
        {"Space", "Космос"},         {"Informatic", "Информатика"}, {"Math", "Математика"},
        {"Music", "Музыка"},         {"Law", "Право"},             {"DogBreed", "Породы собак"},
        {"Sport", "Спорт"},          {"Dance", "Танцы"},           {"Physics", "Физика"},
        {"Philosophy", "Философия"}, {"Chemistry", "Химия"},       {"Ecology", "Экология"},
        {"Economy", "Экономика"},
    };
    for (auto& [k, caption] : captions)
        if (key == k) return caption;
    return key;
}

}  // namespace game

#include "game/Data/StaticData/Nrbf/NrbfFormat.h"

namespace game::Nrbf {
namespace {

bool IsIdentifierChar(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' ||
           c == '.' || static_cast<unsigned char>(c) >= 0x80;
}

ModelType ElementToArray(ModelType t) {
    switch (t) {
        case ModelType::LevelData: return ModelType::ArrayOfLevelData;
        case ModelType::WordData: return ModelType::ArrayOfWordData;
        case ModelType::CellWithLetter: return ModelType::ArrayOfCellWithLetter;
        case ModelType::CustomVector2: return ModelType::ArrayOfCustomVector2;
        default: return ModelType::None;
    }
}

ModelType ElementToList(ModelType t) {
    switch (t) {
        case ModelType::LevelData: return ModelType::ListOfLevelData;
        case ModelType::WordData: return ModelType::ListOfWordData;
        case ModelType::CellWithLetter: return ModelType::ListOfCellWithLetter;
        case ModelType::CustomVector2: return ModelType::ListOfCustomVector2;
        default: return ModelType::None;
    }
}

}  // namespace

ModelType ModelClassOf(std::string_view name) {
    // The namespace root is whatever comes before ".Data.StaticData."; it must be a plain
    // dotted name, so that generic or nested type syntax never slips through.
    static constexpr struct {
        std::string_view suffix;
        ModelType type;
    } kClasses[] = {
        {"Data.StaticData.LevelData", ModelType::LevelData},
        {"Data.StaticData.WordData", ModelType::WordData},
        {"Data.StaticData.CellWithLetter", ModelType::CellWithLetter},
        {"Data.StaticData.CustomVector2", ModelType::CustomVector2},
    };
    for (const auto& c : kClasses) {
        if (!name.ends_with(c.suffix)) continue;
        std::string_view root = name.substr(0, name.size() - c.suffix.size());
        if (root.empty()) return c.type;
        if (root.back() != '.' || root.size() < 2 || root.front() == '.') return ModelType::None;
        for (char ch : root) {
            if (!IsIdentifierChar(ch)) return ModelType::None;
        }
        return c.type;
    }
    return ModelType::None;
}

ModelType ModelTypeOf(std::string_view name) {
    if (name.ends_with("[]")) return ElementToArray(ModelClassOf(name.substr(0, name.size() - 2)));
    if (name.starts_with(kListPrefix) && name.ends_with(kListSuffix) &&
        name.size() >= kListPrefix.size() + kListSuffix.size()) {
        std::string_view inner =
            name.substr(kListPrefix.size(), name.size() - kListPrefix.size() - kListSuffix.size());
        if (inner.find_first_of("[]") != std::string_view::npos) return ModelType::None;
        std::string_view element = inner.substr(0, inner.find(','));
        while (!element.empty() && element.back() == ' ') element.remove_suffix(1);
        return ElementToList(ModelClassOf(element));
    }
    return ModelClassOf(name);
}

}  // namespace game::Nrbf

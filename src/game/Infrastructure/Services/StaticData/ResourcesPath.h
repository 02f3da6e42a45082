#pragma once

namespace game {

// Paths of packaged resources, relative to the resource roots, without extension.
struct ResourcesPath {
    static constexpr const char* LevelPanel = "CrosswordPanel";
    static constexpr const char* ClassicData = "CrosswordData/Classic";
    static constexpr const char* FiguresData = "CrosswordData/Figures";
    static constexpr const char* ThematicData = "CrosswordData/Thematic";
    static constexpr const char* MenuHud = "Huds/MenuHud";
    static constexpr const char* ThematicHud = "Huds/ThematicHud";
    static constexpr const char* CategoryHud = "Huds/CategoryHud";
    static constexpr const char* GameHud = "Huds/GameHud";
    static constexpr const char* IntroHud = "Huds/IntroHud";
    static constexpr const char* Backgrounds = "Backgrounds";
};

}  // namespace game

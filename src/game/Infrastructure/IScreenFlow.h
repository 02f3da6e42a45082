#pragma once
#include <memory>
#include <string>

namespace game {

class LevelData;

// The screen changes a screen may ask for. The screens sit below the flow that assembles
// them, so they name the next screen through this and never the flow's states; the game's
// GameStateMachine is the one implementation (each call enters the loading state of that
// screen).
class IScreenFlow {
public:
    virtual ~IScreenFlow() = default;
    virtual void OpenMainMenu() = 0;
    virtual void OpenThematic() = 0;
    // The levels screen of one collection or theme (a CategoryName).
    virtual void OpenCategory(std::string categoryName) = 0;
    virtual void OpenLevel(std::shared_ptr<LevelData> level) = 0;
};

}  // namespace game

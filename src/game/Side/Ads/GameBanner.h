#pragma once
#include "platform/core/Fields.h"
#include "platform/core/Object.h"

namespace game {

// Reserves the banner strip on the game screen and moves the keyboard, the arrows and the
// clue panel up by the change of its height, and the lower edge of the board area with them.
// The five references are set by the layout (object paths).
class GameBanner : public platform::ComponentT<GameBanner> {
public:
    static constexpr float HeightShare = 0.0785f;

    platform::GameObject* _keyboard = nullptr;
    platform::GameObject* _leftArrow = nullptr;
    platform::GameObject* _rightArrow = nullptr;
    platform::GameObject* _task = nullptr;
    platform::GameObject* _gameField = nullptr;

    static constexpr auto Fields() {
        using namespace platform::field;
        return platform::FieldList(Layout("_keyboard", &GameBanner::_keyboard),
                                   Layout("_leftArrow", &GameBanner::_leftArrow),
                                   Layout("_rightArrow", &GameBanner::_rightArrow),
                                   Layout("_task", &GameBanner::_task),
                                   Layout("_gameField", &GameBanner::_gameField));
    }
    static void Register();

    void OnCreated() override;
    void RemapReferences(const platform::CloneMap& map) override;
};

}  // namespace game

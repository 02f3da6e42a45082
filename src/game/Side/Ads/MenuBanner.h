#pragma once
#include "platform/core/Object.h"

namespace game {

// Reserves the banner strip on a menu screen: when created, its height becomes 0.0785 of its
// parent's height (width unchanged).
class MenuBanner : public platform::ComponentT<MenuBanner> {
public:
    static constexpr float HeightShare = 0.0785f;

    static void Register();

    void OnCreated() override;
};

}  // namespace game

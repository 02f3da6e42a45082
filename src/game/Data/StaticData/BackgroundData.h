#pragma once
#include <cstdint>
#include <memory>

namespace platform {
struct Sprite;
}

namespace game {

// One packaged background. Read-only at run time; two records with the same Id are the same
// background. The player record stores only the Id of each background it refers to.
class BackgroundData {
public:
    std::int32_t Id = 0;
    std::shared_ptr<platform::Sprite> PhoneSprite;  // the full-screen picture
    std::shared_ptr<platform::Sprite> Preview;      // the chooser tile's picture
};

}  // namespace game

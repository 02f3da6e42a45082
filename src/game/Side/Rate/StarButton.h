#pragma once
#include <cstdint>
#include <memory>

#include "platform/core/Fields.h"
#include "platform/core/Object.h"

namespace platform {
class Image;
class Button;
struct Sprite;
}  // namespace platform

namespace game {

// One star of the rating prompt: a tap selects it and every star of a lower Number, and
// clears the others. Attaches OnClick to its own button when created.
class StarButton : public platform::ComponentT<StarButton> {
public:
    std::shared_ptr<platform::Sprite> _redStarSprite;
    std::shared_ptr<platform::Sprite> _whiteStarSprite;
    std::int32_t Number = 0;
    platform::Image* _imageComponent = nullptr;
    bool IsSelected = false;

    static constexpr auto Fields() {
        using namespace platform::field;
        return platform::FieldList(Layout("_redStarSprite", &StarButton::_redStarSprite),
                                   Layout("_whiteStarSprite", &StarButton::_whiteStarSprite),
                                   Layout("Number", &StarButton::Number),
                                   Layout("IsSelected", &StarButton::IsSelected),
                                   Layout("_imageComponent", &StarButton::_imageComponent));
    }
    static void Register();

    void OnCreated() override;
    void RemapReferences(const platform::CloneMap& map) override;
    void OnClick();
};

}  // namespace game

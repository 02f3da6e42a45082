#pragma once
#include <memory>

#include "platform/core/Math.h"
#include "platform/ui/Sprite.h"
#include "platform/ui/Widget.h"

namespace platform {

enum class ImageType { Simple, Sliced };
inline constexpr std::pair<const char*, ImageType> kImageTypeNames[] = {{"Simple", ImageType::Simple},
                                                                        {"Sliced", ImageType::Sliced}};

// A picture stretched over the object's rectangle, tinted by color. With no sprite it draws
// a plain rectangle of color.
class Image : public ComponentT<Image, Graphic> {
public:
    Image() : ComponentT(WidgetKind::Image) {}

    std::shared_ptr<Sprite> sprite;
    Color color{1, 1, 1, 1};
    ImageType type = ImageType::Simple;
    bool preserveAspect = false;  // letterbox the picture inside the rectangle
    bool fillCenter = true;       // sliced: draw the middle part too

    static constexpr auto Fields() {
        using namespace field;
        return std::tuple_cat(Graphic::Fields(),
                              FieldList(Layout("sprite", &Image::sprite), Layout("color", &Image::color),
                                        Enum("imageType", &Image::type, kImageTypeNames),
                                        Layout("preserveAspect", &Image::preserveAspect),
                                        Layout("fillCenter", &Image::fillCenter)));
    }
};

}  // namespace platform

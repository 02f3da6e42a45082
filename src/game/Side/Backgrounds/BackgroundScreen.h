#pragma once
#include "platform/core/Object.h"
#include "platform/ui/Image.h"

namespace game {

// The long-lived holder of the full-screen background picture, created once by the
// bootstrapper from its template. A view: it only names the image that the background
// service paints.
class BackgroundScreen : public platform::ComponentT<BackgroundScreen> {
public:
    platform::Image* Background = nullptr;

    void RemapReferences(const platform::CloneMap& map) override {
        platform::Remap(Background, map);
    }
};

}  // namespace game

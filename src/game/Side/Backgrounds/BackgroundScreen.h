#pragma once
#include "platform/core/Fields.h"
#include "platform/core/Object.h"
#include "platform/ui/ComponentRegistry.h"
#include "platform/ui/Image.h"

namespace game {

// The long-lived holder of the full-screen background picture, created once by the
// bootstrapper from its template. A view: it only names the image that the background
// service paints.
class BackgroundScreen : public platform::ComponentT<BackgroundScreen> {
public:
    platform::Image* Background = nullptr;

    static constexpr auto Fields() { return platform::FieldList(platform::field::Layout("Background", &BackgroundScreen::Background)); }
    static void Register() { platform::ComponentRegistry::Register<BackgroundScreen>("BackgroundScreen"); }

    void RemapReferences(const platform::CloneMap& map) override { platform::RemapFields(*this, map); }
};

}  // namespace game

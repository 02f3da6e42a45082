#pragma once
// Layouts as a resource type: Resources::Load<GameObject>("Huds/Gallery") reads
// Huds/Gallery.json into a detached template tree (cached; Instantiate copies it). A layout
// that does not load gives an empty pointer and one log line with the loader's message. A
// layout's fragments ("include") are layouts of the same resources; its sprites come from the
// given resolver (none: sprites carry their names only).
#include "platform/ui/LayoutLoader.h"

namespace platform {

class Resources;

void RegisterLayoutType(Resources& resources, SpriteResolver sprites = {});

}  // namespace platform

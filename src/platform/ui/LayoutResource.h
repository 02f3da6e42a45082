#pragma once
// Layouts as a resource type: Resources::Load<GameObject>("Huds/Gallery") reads
// Huds/Gallery.json into a detached template tree (cached; Instantiate copies it). A layout
// that does not load gives an empty pointer and one log line with the loader's message.
namespace platform {

class Resources;

void RegisterLayoutType(Resources& resources);

}  // namespace platform

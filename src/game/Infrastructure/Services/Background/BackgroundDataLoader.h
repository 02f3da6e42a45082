#pragma once
// Packaged background records: one JSON file per background under "Backgrounds",
//   Backgrounds/Default.json  {"Id": 6, "PhoneSprite": "Backgrounds/Phone/Default",
//                              "Preview": "Backgrounds/Preview/Default"}
// The two pictures are resource paths, loaded as sprites when a sprite loader is registered
// (and left empty otherwise, or when the path has no picture).
namespace platform {
class Resources;
}

namespace game {

class BackgroundDataLoader {
public:
    // Registers the BackgroundData type with resources (extension ".json") unless it already
    // has a loader. A file that is not such a record loads as nothing, with a log line.
    static void Register(platform::Resources& resources);
};

}  // namespace game

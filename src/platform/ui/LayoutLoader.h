#pragma once
// Layout files: JSON descriptions of object trees (resources/Huds/<Name>.json).
//
//   {
//     "name": "Gallery",                       object name (required)
//     "active": true,                          default true
//     "rect": {                                all optional; for the root of a layout the
//       "anchors": "stretch",                  preset: stretch, center, top, bottom, left, right,
//                                              top-left, top-right, bottom-left, bottom-right,
//                                              top-stretch, bottom-stretch, left-stretch,
//                                              right-stretch, middle-stretch, center-stretch
//       "anchorMin": [0, 0], "anchorMax": [1, 1], "pivot": [0.5, 0.5],
//       "anchoredPosition": [0, 0] (or "position"), "sizeDelta": [100, 100] (or "size"),
//       "offsetMin": [l, b], "offsetMax": [r, t],   edge offsets, applied last
//       "scale": [1, 1]
//     },
//     "components": [ { "type": "Image", "color": "#FFFFFF" }, ... ],
//     "children": [ { ...object... } ],
//     "templates": { "CellTemplate": { ...object... } }   (on any object; kept by the layout
//                                                         root, see LayoutRoot)
//   }
//
// A child entry may instead name a layout fragment (a layout file of its own):
//     { "include": "Huds/Parts/TopBar", "name": "HintsPanelView", "active": false,
//       "rect": { ... }, "components": [ ... ] }
// The fragment's root object is created there. "name" renames it, "active" replaces its
// active flag, "rect" replaces its whole rect and "components" are added after its own; all
// are optional. Paths inside the fragment stay relative to the fragment's root, and its
// templates join the layout's. Fragments come from the loader's include resolver (the
// resources' layout type reads them from the same resources); fragments may include fragments,
// 8 deep at most.
//
// Unknown members, unknown component types, fields of the wrong type and objects nested more
// than 200 deep are errors (LayoutError naming the file and the object path); a layout never
// loads half-way.
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "platform/core/Object.h"
#include "platform/ui/LayoutError.h"
#include "platform/ui/Sprite.h"

namespace platform {

// Turns a sprite name of a layout into a sprite. The host passes one that loads the picture;
// without one (or when it returns null) the sprite keeps its name and no texture, and the
// renderer may load it by name when it first draws it.
using SpriteResolver = std::function<std::shared_ptr<Sprite>(const std::string& name)>;
// The resolver's sprite, else a sprite that only carries the name.
std::shared_ptr<Sprite> ResolveSprite(const SpriteResolver& resolver, const std::string& name);

// The JSON text of a layout fragment by name ("Huds/Parts/TopBar"), or none when there is no
// such fragment.
using LayoutIncludeResolver = std::function<std::optional<std::string>(const std::string& name)>;

// Where a layout's sprites and fragments come from; either may be empty (no fragments: an
// include is an error; no sprites: names only).
struct LayoutSources {
    SpriteResolver sprites;
    LayoutIncludeResolver includes;
};

class LayoutLoader {
public:
    // Parses a layout into a detached template tree whose root carries a LayoutRoot named
    // layoutName. sourceName is what error messages call the file.
    static std::unique_ptr<GameObject> LoadText(std::string_view json, const std::string& layoutName,
                                                const std::string& sourceName, const LayoutSources& sources = {});
    static std::unique_ptr<GameObject> LoadFile(const std::filesystem::path& file,
                                                const std::string& layoutName);
    // Like LoadFile, but a failure is logged and gives null (for the resource loader).
    static std::unique_ptr<GameObject> TryLoadFile(const std::filesystem::path& file,
                                                   const std::string& layoutName, std::string* error = nullptr);
};

}  // namespace platform

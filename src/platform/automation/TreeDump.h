#pragma once
// The live object tree as JSON, for `dump FILE` and for reading a screen in tests:
//   { "roots": [ { "name", "path", "active" (own flag), "activeInHierarchy", "visible",
//                  "rect": [x, y, w, h] (canvas units, y down), "opacity", "drawOrder",
//                  "button" (bool), "interactable" (buttons), "text", "textColor",
//                  "picture" (sprite name), "children": [...] }, ... ] }
// Widget members appear only on objects that have the widget.
#include <string>

namespace platform {

class Engine;

std::string DumpTree(Engine& engine, int indent = 2);

}  // namespace platform

#pragma once
// The renderer's resource types: pictures as Sprite (.png, .jpg, .bmp), with 9-slice borders
// from "Art/Slices" (a JSON object: sprite name -> [left, bottom, right, top] in pixels of the
// picture, optionally { "border": [...], "pixelsPerUnit": n }).
namespace platform {

class Resources;

void RegisterRenderResources(Resources& resources);

}  // namespace platform

/*
 * Registers a loader that turns picture files into sprites. For each file it makes the sprite,
 * then adjusts it from a JSON table looked up by the sprite's name, and returns it, or null when
 * the file is not a picture.
 */
#include "platform/render/RenderResources.h"

#include "platform/core/Log.h"
#include "platform/io/Resources.h"
#include "platform/render/SpriteLoader.h"
#include "platform/ui/Sprite.h"

namespace platform {

namespace {

void ApplySlices(Resources* owner, Sprite& sprite) {
    if (!owner) return;
    auto table = owner->Load<JsonResource>("Art/Slices");
    if (!table || !table->is_object()) return;
    auto it = table->find(sprite.name);
    if (it == table->end()) return;
    // An entry is either the border array itself or an object that may hold pixelsPerUnit and
    // border. The scale is set first, so it applies even when the border is absent or malformed.
    const Json* border = &*it;
    if (it->is_object()) {
        if (auto p = it->find("pixelsPerUnit"); p != it->end() && p->is_number() && p->get<double>() > 0)
            sprite.pixelsPerUnit = p->get<float>();
        auto b = it->find("border");
        if (b == it->end()) return;
        border = &*b;
    }
    if (!border->is_array() || border->size() != 4) {
        Log("sprites: Art/Slices: the entry of " + sprite.name + " is not [left, bottom, right, top]");
        return;
    }
    // Values are gathered here first, so a bad element leaves the sprite's border untouched.
    // Negative ones become 0: [4, -2, 4, 2] is stored as 4, 0, 4, 2.
    float v[4];
    for (int i = 0; i < 4; ++i) {
        if (!(*border)[i].is_number()) {
            Log("sprites: Art/Slices: the entry of " + sprite.name + " is not [left, bottom, right, top]");
            return;
        }
        v[i] = std::max(0.f, (*border)[i].get<float>());
    }
    sprite.border = {v[0], v[1], v[2], v[3]};
}

}  // namespace

void RegisterRenderResources(Resources& resources) {
    resources.RegisterType<Sprite>({".png", ".jpg", ".jpeg", ".bmp"}, [](const ResourceFile& f) -> std::shared_ptr<Sprite> {
        // A PNG is read up to its header here and decoded when first drawn.
        auto sprite = LoadSpriteFile(f.Name, f.File);
        if (!sprite) {
            Log("sprites: " + f.File.string() + " is not a picture");
            return nullptr;
        }
        ApplySlices(f.Owner, *sprite);
        return sprite;
    });
}

}  // namespace platform

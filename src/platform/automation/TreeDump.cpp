#include "platform/automation/TreeDump.h"

#include <cmath>
#include <nlohmann/json.hpp>

#include "platform/core/Engine.h"
#include "platform/ui/Button.h"
#include "platform/ui/ColorText.h"
#include "platform/ui/DrawLayer.h"
#include "platform/ui/GridArrangement.h"
#include "platform/ui/HitTest.h"
#include "platform/ui/Image.h"
#include "platform/ui/OpacityGroup.h"
#include "platform/ui/RectLayout.h"
#include "platform/ui/TextLabel.h"

namespace platform {

namespace {

using Json = nlohmann::ordered_json;

double Round2(float v) { return std::round(static_cast<double>(v) * 100.0) / 100.0; }

Json DumpObject(const GameObject& o, float parentAlpha, int parentLayer, bool parentActive) {
    float alpha = parentAlpha;
    int layer = parentLayer;
    for (auto& c : o.components()) {
        if (!c->enabled) continue;
        if (auto* g = dynamic_cast<const OpacityGroup*>(c.get()))
            alpha = g->ignoreParentGroups ? g->alpha : alpha * g->alpha;
        if (auto* d = dynamic_cast<const DrawLayer*>(c.get())) layer = d->order;
    }
    bool active = parentActive && o.activeSelf();
    Json j;
    j["name"] = o.name();
    j["path"] = o.Path();
    j["active"] = o.activeSelf();
    j["activeInHierarchy"] = active;
    j["visible"] = active && IsVisible(o);
    // A culled cell's rectangle is worked out now (it is where it would be drawn).
    if (IsCulled(o)) RefreshCulled(const_cast<GameObject&>(o));
    const Rect& r = o.rect.WorldRect;
    j["rect"] = {Round2(r.x), Round2(r.y), Round2(r.w), Round2(r.h)};
    j["opacity"] = Round2(alpha);
    j["drawOrder"] = layer;
    auto* button = o.GetComponent<Button>();
    j["button"] = button != nullptr;
    if (button) j["interactable"] = button->interactable;
    if (auto* label = o.GetComponent<TextLabel>()) {
        j["text"] = label->text;
        j["textColor"] = FormatColor(label->color);
        j["textVisible"] = label->visible && label->enabled;
    }
    if (auto* image = o.GetComponent<Image>()) {
        j["picture"] = image->sprite ? image->sprite->name : "";
        j["color"] = FormatColor(image->color);
    }
    Json children = Json::array();
    // A list that keeps objects only for its items in view: every item is listed.
    if (auto* grid = o.GetComponent<GridArrangement>(); grid && grid->enabled && grid->Source()) {
        CellSource& items = *grid->Source();
        for (std::size_t i = 0; i < items.ItemCount(); ++i) items.ItemObject(i);
    }
    for (auto& ch : o.children())
        if (!ch->IsDestroyed()) children.push_back(DumpObject(*ch, alpha, layer, active));
    j["children"] = std::move(children);
    return j;
}

}  // namespace

std::string DumpTree(Engine& engine, int indent) {
    Json roots = Json::array();
    for (auto& r : engine.Roots())
        if (r->IsLive()) roots.push_back(DumpObject(*r, 1, 0, true));
    Json out;
    out["roots"] = std::move(roots);
    return out.dump(indent);
}

}  // namespace platform

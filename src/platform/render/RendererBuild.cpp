// Building a frame's draw commands from the object tree, and the hash that tells an unchanged
// frame (see Renderer.h).
#include <cmath>
#include <cstring>
#include <memory>
#include <type_traits>
#include <cstdint>
#include <string>
#include <vector>

#include "platform/core/Engine.h"
#include "platform/media/ParticleEffect.h"
#include "platform/render/RenderSupport.h"
#include "platform/render/Renderer.h"
#include "platform/render/SpriteLoader.h"
#include "platform/ui/Button.h"
#include "platform/ui/DrawOrder.h"
#include "platform/ui/Image.h"
#include "platform/ui/Mask.h"
#include "platform/ui/Shape.h"
#include "platform/ui/TextLabel.h"

namespace platform {

using namespace render_detail;

void Renderer::Build(Engine& engine) {
    _commands.clear();
    _prefix.clear();
    thread_local std::vector<DrawNode> nodes;
    nodes.clear();
    CollectDrawOrder(engine, nodes);

    // Buttons that change the look of their sub-tree: held down (scaled, own graphics tinted)
    // or not interactable (the whole sub-tree tinted). Rare, so found first in one pass.
    struct Look {
        GameObject* object;
        const Button* button;
        bool pressed;
        bool hovered;
    };
    thread_local std::vector<Look> looks;
    looks.clear();
    // One type check per component per frame: each node's widgets are noted here, in
    // component order (null for other components).
    thread_local std::vector<const Widget*> widgets;
    widgets.clear();
    thread_local std::vector<std::uint32_t> firstWidget;
    firstWidget.clear();
    for (auto& n : nodes) {
        firstWidget.push_back(static_cast<std::uint32_t>(widgets.size()));
        for (auto& c : n.object->components()) {
            const Widget* w = AsWidget(c.get());
            widgets.push_back(w);
            if (!w || !c->enabled || w->kind != WidgetKind::Button) continue;
            auto* b = static_cast<const Button*>(w);
            if (b->IsPressed() && b->interactable) looks.push_back({n.object, b, true, false});
            else if (!b->interactable) looks.push_back({n.object, b, false, false});
            else if (b->IsHovered()) looks.push_back({n.object, b, false, true});
        }
    }

    Hasher hash;
    hash.Add(_box.outputWidth);
    hash.Add(_box.outputHeight);
    hash.Add(clearColor);
    for (std::size_t ni = 0; ni < nodes.size(); ++ni) {
        const DrawNode& n = nodes[ni];
        if (n.alpha <= 0.001f) continue;
        GameObject* o = n.object;
        const Widget* const* nodeWidgets = widgets.data() + firstWidget[ni];
        const RectTransform& rt = o->rect;
        Rect rect = rt.WorldRect;
        float scale = rt.WorldScale.y;
        // A rectangle that a broken layout made infinite or NaN draws nothing.
        if (!std::isfinite(rect.x) || !std::isfinite(rect.y) || !std::isfinite(rect.w) || !std::isfinite(rect.h) ||
            !std::isfinite(scale) || std::fabs(rect.x) > 1e6f || std::fabs(rect.y) > 1e6f || rect.w > 1e6f ||
            rect.h > 1e6f)
            continue;
        Color tint{1, 1, 1, n.alpha};
        bool ownGraphics = true;
        for (auto& look : looks) {
            bool self = look.object == o;
            bool inside = self;
            for (GameObject* p = o->parent(); p && !inside; p = p->parent()) inside = p == look.object;
            if (!inside) continue;
            if (look.pressed) {
                rect = ScaleAbout(rect, look.object->rect.WorldRect.Center(), look.button->pressedScale);
                scale *= look.button->pressedScale;
                if (self) tint = Mul(tint, look.button->pressedTint);
            } else if (look.hovered) {
                if (self) tint = Mul(tint, look.button->hoverTint);
            } else {
                tint = Mul(tint, look.button->disabledTint);
            }
        }
        const auto& comps = o->components();
        for (std::size_t ci = 0; ci < comps.size(); ++ci) {
            const Widget* w = nodeWidgets[ci];
            if (w && w->kind == WidgetKind::Mask && w->enabled && !static_cast<const Mask*>(w)->showMaskGraphic)
                ownGraphics = false;
        }
        for (std::size_t ci = 0; ci < comps.size(); ++ci) {
            Component* c = comps[ci].get();
            if (!c->enabled) continue;
            Command cmd;
            cmd.rect = rect;
            cmd.clipped = n.clipped;
            cmd.clip = n.clip;
            cmd.scale = scale;
            cmd.widget = c;
            if (const Widget* w = nodeWidgets[ci]) {
                if (!ownGraphics) continue;
                switch (w->kind) {
                    case WidgetKind::Image: {
                        auto* img = static_cast<const Image*>(w);
                        cmd.color = Mul(img->color, tint);
                        if (cmd.color.a <= 0.001f) continue;
                        if (!img->sprite) {
                            cmd.kind = Command::FillRect;
                        } else {
                            if (!PictureIdOf(*img->sprite)) continue;
                            cmd.kind = Command::Picture;
                        }
                        hash.AddFields(*img);
                        break;
                    }
                    case WidgetKind::Shape: {
                        auto* s = static_cast<const Shape*>(w);
                        cmd.kind = Command::RoundedRect;
                        cmd.color = tint;
                        hash.AddFields(*s);
                        break;
                    }
                    case WidgetKind::TextLabel: {
                        auto* t = static_cast<const TextLabel*>(w);
                        if (!t->visible || t->text.empty()) continue;
                        cmd.kind = Command::Text;
                        cmd.color = Mul(t->color, tint);
                        if (cmd.color.a <= 0.001f) continue;
                        hash.AddFields(*t);
                        hash.Add(rt.LocalRect);  // lines break at the label's own width
                        break;
                    }
                    default:
                        continue;
                }
            } else if (auto* fx = dynamic_cast<const ParticleEffect*>(c)) {
                if (!fx->IsPlaying()) continue;
                cmd.kind = Command::Particles;
                cmd.color = tint;
                // Particles move every frame they live; count the frame as changed.
                hash.Add(fx);
                hash.Add(_frame);
                hash.Add(fx->Particles().size());
            } else {
                continue;
            }
            hash.Add(cmd.kind);
            hash.Add(cmd.rect);
            hash.Add(cmd.color);
            hash.Add(cmd.clipped);
            if (cmd.clipped) hash.Add(cmd.clip);
            _commands.push_back(cmd);
            _prefix.push_back(hash.h);
        }
    }
    _lastHash = hash.h;
    _stats.commands = static_cast<int>(_commands.size());
}

}  // namespace platform

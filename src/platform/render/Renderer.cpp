#include "platform/render/Renderer.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <cmath>
#include <cstring>

#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/media/ParticleEffect.h"
#include "platform/render/Resample.h"
#include "platform/render/ShapeRaster.h"
#include "platform/render/SpriteLoader.h"
#include "platform/render/TtfTextEngine.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/DrawOrder.h"
#include "platform/ui/Image.h"
#include "platform/ui/Mask.h"
#include "platform/ui/Shape.h"
#include "platform/ui/TextLabel.h"

namespace platform {

struct Renderer::Command {
    enum Kind : std::uint8_t { FillRect, Picture, RoundedRect, Text, Particles };
    Kind kind = FillRect;
    bool clipped = false;
    Rect rect;          // canvas units, y down, pressed scaling applied
    Rect clip;          // canvas units
    Color color;        // tint, alpha includes the groups above
    float scale = 1;    // world scale times the pressed scale: sizes in canvas units per local unit
    const Component* widget = nullptr;
};

namespace {

constexpr std::uint64_t kFnvOffset = 1469598103934665603ull;
constexpr std::uint64_t kFnvPrime = 1099511628211ull;

struct Hasher {
    std::uint64_t h = kFnvOffset;
    void Bytes(const void* p, std::size_t n) {
        auto* b = static_cast<const std::uint8_t*>(p);
        for (std::size_t i = 0; i < n; ++i) {
            h ^= b[i];
            h *= kFnvPrime;
        }
    }
    template <class T>
    void Add(const T& v) {
        Bytes(&v, sizeof(T));
    }
    void Add(const std::string& s) {
        Add(s.size());
        Bytes(s.data(), s.size());
    }
    void Add(const Rect& r) {
        Add(r.x), Add(r.y), Add(r.w), Add(r.h);
    }
    void Add(const Color& c) {
        Add(c.r), Add(c.g), Add(c.b), Add(c.a);
    }
    void Add(const Vec2& v) {
        Add(v.x), Add(v.y);
    }
};

Uint8 To8(float v) { return static_cast<Uint8>(std::lround(std::clamp(v, 0.f, 1.f) * 255.f)); }

Color Mul(const Color& a, const Color& b) { return {a.r * b.r, a.g * b.g, a.b * b.b, a.a * b.a}; }

// Scales a rectangle about a point.
Rect ScaleAbout(const Rect& r, Vec2 c, float k) {
    return {c.x + (r.x - c.x) * k, c.y + (r.y - c.y) * k, r.w * k, r.h * k};
}

std::string CacheKey(char kind, std::initializer_list<long long> parts) {
    std::string k(1, kind);
    for (long long p : parts) {
        k.push_back(':');
        k += std::to_string(p);
    }
    return k;
}

long long Q(float v) { return std::llround(v * 64.0); }  // fixed point for cache keys

long long Q(const Color& c) {
    return (static_cast<long long>(To8(c.r)) << 24) | (To8(c.g) << 16) | (To8(c.b) << 8) | To8(c.a);
}

}  // namespace

Letterbox Letterbox::Fit(int outputWidth, int outputHeight) {
    Letterbox b;
    b.outputWidth = std::max(1, outputWidth);
    b.outputHeight = std::max(1, outputHeight);
    b.scale = std::min(b.outputWidth / kCanvasWidth, b.outputHeight / kCanvasHeight);
    b.offsetX = (b.outputWidth - kCanvasWidth * b.scale) * 0.5f;
    b.offsetY = (b.outputHeight - kCanvasHeight * b.scale) * 0.5f;
    return b;
}

Renderer::Renderer(std::shared_ptr<TtfTextEngine> text, int width, int height) : _text(std::move(text)) {
    _box.outputWidth = 0;  // forces the frame's allocation
    SetOutputSize(width, height);
}

Renderer::~Renderer() { ClearCaches(); }

void Renderer::ClearCaches() {
    _labels.clear();
    _cache.clear();
    _stats.cachedTextures = 0;
    _haveLast = false;
}

void Renderer::SetOutputSize(int width, int height) {
    Letterbox b = Letterbox::Fit(width, height);
    if (b.outputWidth != _box.outputWidth || b.outputHeight != _box.outputHeight) {
        _haveLast = false;
        _fb.Resize(b.outputWidth, b.outputHeight);
    }
    _box = b;
}

// ---------------------------------------------------------------------------------------------
// Building the commands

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
            auto* w = dynamic_cast<const Widget*>(c.get());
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
                            // The identity only: pictures decode when a texture is made.
                            std::uint64_t id = PictureIdOf(*img->sprite);
                            if (!id) continue;
                            cmd.kind = Command::Picture;
                            hash.Add(id);
                            hash.Add(static_cast<int>(img->type));
                            hash.Add(img->preserveAspect);
                            hash.Add(img->fillCenter);
                            hash.Add(img->sprite->border);
                            hash.Add(img->sprite->pixelsPerUnit);
                        }
                        break;
                    }
                    case WidgetKind::Shape: {
                        auto* s = static_cast<const Shape*>(w);
                        cmd.kind = Command::RoundedRect;
                        cmd.color = tint;
                        hash.Add(s->fillColor);
                        hash.Add(s->cornerRadius);
                        hash.Add(s->gradient);
                        hash.Add(s->gradientColor);
                        hash.Add(s->borderColor);
                        hash.Add(s->borderWidth);
                        hash.Add(s->shadowColor);
                        hash.Add(s->shadowOffset);
                        hash.Add(s->shadowBlur);
                        break;
                    }
                    case WidgetKind::TextLabel: {
                        auto* t = static_cast<const TextLabel*>(w);
                        if (!t->visible || t->text.empty()) continue;
                        cmd.kind = Command::Text;
                        cmd.color = Mul(t->color, tint);
                        if (cmd.color.a <= 0.001f) continue;
                        hash.Add(t->text);
                        hash.Add(t->fontSize);
                        hash.Add(static_cast<int>(t->alignment));
                        hash.Add(t->wrap);
                        hash.Add(t->bold);
                        hash.Add(t->overflow);
                        hash.Add(rt.LocalRect);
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

bool Renderer::DrawFrame(Engine& engine, bool force) {
    ++_frame;
    std::uint64_t previous = _lastHash;
    std::uint64_t t0 = SDL_GetPerformanceCounter();
    if (_haveLast) std::swap(_prefix, _lastPrefix);  // _lastPrefix: the frame the output holds
    else _lastPrefix.clear();
    Build(engine);
    std::uint64_t t1 = SDL_GetPerformanceCounter();
    double freq = double(SDL_GetPerformanceFrequency());
    _stats.buildMs = (t1 - t0) * 1000.0 / freq;
    if (!force && _haveLast && previous == _lastHash) {
        ++_stats.skippedFrames;
        std::swap(_prefix, _lastPrefix);  // still the frame the output holds
        return false;
    }
    Execute();
    _stats.executeMs = (SDL_GetPerformanceCounter() - t1) * 1000.0 / freq;
    _haveLast = true;
    ++_stats.drawnFrames;
    if (_frame - _lastEvict >= 60) {
        Evict();
        _lastEvict = _frame;
    }
    _stats.cachedTextures = _cache.size();
    return true;
}

// ---------------------------------------------------------------------------------------------
// Drawing

namespace {

struct PixelRect {
    int x = 0, y = 0, w = 0, h = 0;
};

PixelRect ToPixels(const Letterbox& b, const Rect& r) {
    int x0 = static_cast<int>(std::lround(b.offsetX + r.x * b.scale));
    int y0 = static_cast<int>(std::lround(b.offsetY + r.y * b.scale));
    int x1 = static_cast<int>(std::lround(b.offsetX + (r.x + r.w) * b.scale));
    int y1 = static_cast<int>(std::lround(b.offsetY + (r.y + r.h) * b.scale));
    return {x0, y0, x1 - x0, y1 - y0};
}

}  // namespace

void Renderer::ApplyClip(const Command& c) {
    if (!c.clipped) {
        if (_clipOn) {
            _fb.SetClip(nullptr);
            _clipOn = false;
        }
        return;
    }
    if (_clipOn && _clipCanvas == c.clip) return;
    PixelRect p = ToPixels(_box, c.clip);
    ClipRect r{p.x, p.y, p.x + std::max(0, p.w), p.y + std::max(0, p.h)};
    _fb.SetClip(&r);
    _clipOn = true;
    _clipCanvas = c.clip;
}

void Renderer::Execute() {
    _fb.SetClip(nullptr);
    _clipOn = false;
    const std::size_t n = _commands.size();
    // The first command that differs from the frame the output holds.
    std::size_t changed = 0;
    if (_haveLast)
        while (changed < n && changed < _lastPrefix.size() && _prefix[changed] == _lastPrefix[changed]) ++changed;
    // The kept layer serves when the commands before it are the same as when it was kept.
    std::size_t start = 0;
    if (_haveLast && _layerIndex > 0 && _layerIndex <= n && _layerWidth == _fb.width() &&
        _layerHeight == _fb.height() && _prefix[_layerIndex - 1] == _layerHash) {
        // Only what was drawn over the layer since it was kept or last brought back differs.
        _fb.RestoreLater(_layer, _layerDiff);
        _fb.ResetTouched();
        start = _layerIndex;
        ++_stats.reusedLayers;
    }
    // Keep the frame as it is before the first changed command, for the frames to come (unless
    // the layer just used is that one).
    const std::size_t keepAt = changed > 0 && changed < n && changed >= start && changed != _layerIndex ? changed : 0;
    _stats.lastFirstDrawn = static_cast<int>(start);
    if (start > 0) {
        DrawCommands(start, keepAt);
        _layerDiff = _fb.touched();
        return;
    }
    // A screen usually starts with an opaque picture over the whole frame (its background);
    // then there is nothing to clear.
    bool covered = false;
    if (!_commands.empty() && _commands[0].kind == Command::Picture && !_commands[0].clipped &&
        _commands[0].color.a >= 1 && !static_cast<const Image*>(_commands[0].widget)->preserveAspect) {
        PixelRect p = ToPixels(_box, _commands[0].rect);
        if (p.x <= 0 && p.y <= 0 && p.x + p.w >= _fb.width() && p.y + p.h >= _fb.height()) {
            CachedTexture* t = SpriteTexture(_commands[0], p.w, p.h);
            covered = t && t->block.opaque;
        }
    }
    if (!covered)
        _fb.Clear((std::uint32_t(To8(clearColor.r)) << 16) | (std::uint32_t(To8(clearColor.g)) << 8) | To8(clearColor.b));
    DrawCommands(0, keepAt);
    // Without a new layer, the kept one may differ anywhere.
    _layerDiff = keepAt > 0 ? _fb.touched() : ClipRect{0, 0, _fb.width(), _fb.height()};
}

void Renderer::DrawCommands(std::size_t from, std::size_t keepAt) {
    for (std::size_t i = from; i < _commands.size(); ++i) {
        const Command& c = _commands[i];
        if (i == keepAt && keepAt > 0) {
            _fb.SaveTo(_layer);
            _fb.ResetTouched();
            _layerIndex = keepAt;
            _layerHash = _prefix[keepAt - 1];
            _layerWidth = _fb.width();
            _layerHeight = _fb.height();
        }
        ApplyClip(c);
        switch (c.kind) {
            case Command::FillRect: {
                PixelRect p = ToPixels(_box, c.rect);
                if (p.w > 0 && p.h > 0) _fb.FillRect(p.x, p.y, p.w, p.h, c.color);
                break;
            }
            case Command::Picture: DrawImage(c); break;
            case Command::RoundedRect: DrawShape(c); break;
            case Command::Text: DrawText(c); break;
            case Command::Particles: DrawParticles(c); break;
        }
    }
    _fb.FinishRestore();  // a frame that drew nothing over the layer
    _fb.SetClip(nullptr);
    _clipOn = false;
}

Renderer::CachedTexture* Renderer::SpriteTexture(const Command& c, int w, int h) {
    auto* img = static_cast<const Image*>(c.widget);
    const Sprite& sprite = *img->sprite;
    std::uint64_t id = PictureIdOf(sprite);
    if (!id) return nullptr;
    const SpriteBorder& b = sprite.border;
    bool sliced = img->type == ImageType::Sliced && (b.left > 0 || b.right > 0 || b.top > 0 || b.bottom > 0);
    // Border widths on screen: sprite pixels -> canvas units -> output pixels.
    float ppu = sprite.pixelsPerUnit > 0 ? sprite.pixelsPerUnit : 1;
    float k = c.scale * _box.scale / ppu;
    int bl = 0, br = 0, bt = 0, bb = 0;
    if (sliced) {
        bl = static_cast<int>(std::lround(b.left * k));
        br = static_cast<int>(std::lround(b.right * k));
        bt = static_cast<int>(std::lround(b.top * k));
        bb = static_cast<int>(std::lround(b.bottom * k));
        // A rectangle smaller than its borders shrinks them in proportion.
        if (bl + br > w) {
            float f = float(w) / (bl + br);
            bl = static_cast<int>(bl * f);
            br = w - bl;
        }
        if (bt + bb > h) {
            float f = float(h) / (bt + bb);
            bt = static_cast<int>(bt * f);
            bb = h - bt;
        }
    }
    Color tint{c.color.r, c.color.g, c.color.b, 1};
    long long tintKey = Q(tint);
    std::string key = sliced ? CacheKey('9', {static_cast<long long>(id), w, h, bl, br, bt, bb, img->fillCenter, tintKey})
                             : CacheKey('S', {static_cast<long long>(id), w, h, tintKey});
    auto it = _cache.find(key);
    if (it != _cache.end()) {
        it->second.lastFrame = _frame;
        return &it->second;
    }
    // Only a texture not made yet needs the picture's pixels.
    std::shared_ptr<const SpritePixels> px = PixelsOf(sprite);
    if (!px || px->pixels.empty()) return nullptr;
    std::vector<std::uint32_t> out(static_cast<std::size_t>(w) * h, 0);
    RgbaView src{px->pixels.data(), px->width, px->height, px->width};
    if (!sliced) {
        ResampleInto(src, 0, 0, px->width, px->height, out.data(), w, h, 0, 0, w, h);
    } else {
        int sl = static_cast<int>(b.left), sr = static_cast<int>(b.right);
        int st = static_cast<int>(b.top), sb = static_cast<int>(b.bottom);
        int sxs[4] = {0, sl, px->width - sr, px->width};
        int sys[4] = {0, st, px->height - sb, px->height};
        int dxs[4] = {0, bl, w - br, w};
        int dys[4] = {0, bt, h - bb, h};
        for (int row = 0; row < 3; ++row)
            for (int col = 0; col < 3; ++col) {
                if (row == 1 && col == 1 && !img->fillCenter) continue;
                ResampleInto(src, sxs[col], sys[row], sxs[col + 1] - sxs[col], sys[row + 1] - sys[row], out.data(),
                             w, h, dxs[col], dys[row], dxs[col + 1] - dxs[col], dys[row + 1] - dys[row]);
            }
    }
    if (tintKey != Q(Color{1, 1, 1, 1})) {
        int tr = To8(tint.r), tg = To8(tint.g), tb = To8(tint.b);
        for (auto& p : out) {
            std::uint32_t r = ((p >> 24) & 0xff) * tr / 255, g = ((p >> 16) & 0xff) * tg / 255,
                          b = ((p >> 8) & 0xff) * tb / 255;
            p = (r << 24) | (g << 16) | (b << 8) | (p & 0xff);
        }
    }
    CachedTexture t;
    t.block = ToPremultiplied(out.data(), w, h);
    t.lastFrame = _frame;
    return &(_cache[key] = std::move(t));
}

void Renderer::DrawImage(const Command& c) {
    auto* img = static_cast<const Image*>(c.widget);
    Rect r = c.rect;
    if (img->preserveAspect && img->sprite && img->sprite->size.x > 0 && img->sprite->size.y > 0) {
        float aspect = float(img->sprite->size.x) / img->sprite->size.y;
        if (r.w / std::max(r.h, 1e-6f) > aspect) {
            float w = r.h * aspect;
            r.x += (r.w - w) * 0.5f;
            r.w = w;
        } else {
            float h = r.w / aspect;
            r.y += (r.h - h) * 0.5f;
            r.h = h;
        }
    }
    PixelRect p = ToPixels(_box, r);
    if (p.w <= 0 || p.h <= 0 || p.w > 8192 || p.h > 8192) return;
    CachedTexture* t = SpriteTexture(c, p.w, p.h);
    if (!t) return;
    _fb.Blit(t->block, p.x, p.y, To8(c.color.a));
}

void Renderer::DrawShape(const Command& c) {
    auto* s = static_cast<const Shape*>(c.widget);
    PixelRect p = ToPixels(_box, c.rect);
    if (p.w <= 0 || p.h <= 0 || p.w > 8192 || p.h > 8192) return;
    float k = c.scale * _box.scale;
    ShapeStyle st;
    st.width = p.w;
    st.height = p.h;
    st.cornerRadius = s->cornerRadius * k;
    st.fill = s->fillColor;
    st.gradient = s->gradient;
    st.fillBottom = s->gradientColor;
    st.borderWidth = s->borderWidth * k;
    st.border = s->borderColor;
    st.shadowOffset = s->shadowOffset * k;
    st.shadowBlur = s->shadowBlur * k;
    st.shadow = s->shadowColor;
    if (Q(Color{c.color.r, c.color.g, c.color.b, 1}) != Q(Color{1, 1, 1, 1})) {
        Color t{c.color.r, c.color.g, c.color.b, 1};
        st.fill = Mul(st.fill, t);
        st.fillBottom = Mul(st.fillBottom, t);
        st.border = Mul(st.border, t);
    }
    std::string key = CacheKey('R', {p.w, p.h, Q(st.cornerRadius), Q(st.fill), st.gradient ? Q(st.fillBottom) : -1,
                                Q(st.borderWidth), Q(st.border), Q(st.shadowOffset.x), Q(st.shadowOffset.y),
                                Q(st.shadowBlur), Q(st.shadow)});
    CachedTexture* t;
    auto it = _cache.find(key);
    if (it != _cache.end()) {
        t = &it->second;
    } else {
        RasterImage img = RasterizeShape(st);
        CachedTexture ct;
        ct.block = ToPremultiplied(img);
        ct.originX = img.originX;
        ct.originY = img.originY;
        t = &(_cache[key] = std::move(ct));
    }
    t->lastFrame = _frame;
    _fb.Blit(t->block, p.x - t->originX, p.y - t->originY, To8(c.color.a));
}

Renderer::CachedTexture* Renderer::TextTexture(const std::string& line, int pixelSize, bool bold, const Color& color) {
    Color opaque{color.r, color.g, color.b, 1};
    std::string key = CacheKey(bold ? 'B' : 'T', {pixelSize, Q(opaque)});
    key.push_back(':');
    key += line;
    auto it = _cache.find(key);
    if (it != _cache.end()) {
        it->second.lastFrame = _frame;
        return &it->second;
    }
    TTF_Font* font = _text->FontAt(pixelSize, bold);
    if (!font) return nullptr;
    SDL_Surface* s = TTF_RenderUTF8_Blended(font, line.c_str(), SDL_Color{To8(color.r), To8(color.g), To8(color.b), 255});
    if (!s) return nullptr;
    // TTF gives straight-alpha ARGB8888 rows.
    CachedTexture t;
    t.block.width = s->w;
    t.block.height = s->h;
    t.block.pixels.resize(static_cast<std::size_t>(s->w) * s->h);
    SDL_Surface* argb = s->format->format == SDL_PIXELFORMAT_ARGB8888 ? s : SDL_ConvertSurfaceFormat(s, SDL_PIXELFORMAT_ARGB8888, 0);
    if (argb) {
        SDL_LockSurface(argb);
        for (int y = 0; y < argb->h; ++y) {
            auto* row = reinterpret_cast<const std::uint32_t*>(static_cast<const std::uint8_t*>(argb->pixels) + y * argb->pitch);
            for (int x = 0; x < argb->w; ++x) {
                std::uint32_t p = row[x], a = p >> 24;
                std::uint32_t r = ((p >> 16) & 0xff) * a / 255, g = ((p >> 8) & 0xff) * a / 255, b = (p & 0xff) * a / 255;
                t.block.pixels[static_cast<std::size_t>(y) * argb->w + x] = (a << 24) | (r << 16) | (g << 8) | b;
            }
        }
        SDL_UnlockSurface(argb);
        if (argb != s) SDL_FreeSurface(argb);
    }
    SDL_FreeSurface(s);
    t.block.Analyze();
    t.lastFrame = _frame;
    return &(_cache[key] = std::move(t));
}

void Renderer::DrawText(const Command& c) {
    if (!_text) {
        if (!_warnedNoText) Log("render: no font loaded; text labels are not drawn");
        _warnedNoText = true;
        return;
    }
    auto* label = static_cast<const TextLabel*>(c.widget);
    const RectTransform& rt = label->gameObject()->rect;
    Vec2 origin = _box.ToOutput({c.rect.x, c.rect.y});
    // A label drawn as last time (same text, font, size, colour and scale) reuses its lines.
    LabelMemo& memo = _labels[label];
    bool same = memo.text == label->text && memo.fontSize == label->fontSize && memo.bold == label->bold &&
                memo.wrap == label->wrap && memo.overflow == label->overflow &&
                memo.alignment == static_cast<int>(label->alignment) && memo.width == rt.LocalRect.w &&
                memo.height == rt.LocalRect.h && memo.scale == c.scale && memo.boxScale == _box.scale &&
                memo.rectW == c.rect.w && memo.rectH == c.rect.h && memo.color == Color{c.color.r, c.color.g, c.color.b, 1};
    if (!same) {
        memo = LabelMemo{};
        memo.text = label->text;
        memo.fontSize = label->fontSize;
        memo.bold = label->bold;
        memo.wrap = label->wrap;
        memo.overflow = label->overflow;
        memo.alignment = static_cast<int>(label->alignment);
        memo.width = rt.LocalRect.w;
        memo.height = rt.LocalRect.h;
        memo.scale = c.scale;
        memo.boxScale = _box.scale;
        memo.rectW = c.rect.w;
        memo.rectH = c.rect.h;
        memo.color = Color{c.color.r, c.color.g, c.color.b, 1};
        // Lines are laid out in the label's own units, exactly as the label measures itself,
        // then drawn at the label's scale on screen.
        // A label that clips lays out only the lines it can show (at least one).
        std::size_t shown = 0;
        if (!label->overflow) {
            const float lineHeight = _text->LineHeight(label->fontSize, label->bold);
            const double fit = lineHeight > 0 ? std::floor(memo.height / lineHeight + 1e-3f) : 1.0;
            shown = fit >= 1e6 ? 1000000 : static_cast<std::size_t>(std::max(1.0, fit));
        }
        TextLayout layout = _text->Layout(label->text, label->fontSize, label->bold, memo.width, label->wrap, shown);
        if (!layout.lines.empty() && layout.lineHeight > 0) {
            std::size_t count = layout.lines.size();
            if (!label->overflow) {
                // Whole lines that fit; the first line is always shown, so a label a little too
                // small for its font still shows its text.
                std::size_t fit = static_cast<std::size_t>(std::floor(memo.height / layout.lineHeight + 1e-3f));
                count = std::max<std::size_t>(1, std::min(count, fit));
            }
            float k = c.scale;  // canvas units per label unit
            int pixelSize = static_cast<int>(std::lround(label->fontSize * k * _box.scale));
            if (pixelSize >= 1) {
                float lineH = layout.lineHeight * k;
                float blockH = count * lineH;
                float top = 0;  // relative to the rectangle's top, canvas units
                int vertical = memo.alignment / 3, horizontal = memo.alignment % 3;
                if (vertical == 1) top = (c.rect.h - blockH) * 0.5f;
                else if (vertical == 2) top = c.rect.h - blockH;
                float glyphH = _text->GlyphHeightFactor(label->bold) * label->fontSize * k;
                float rectW = c.rect.w * _box.scale;
                for (std::size_t i = 0; i < count; ++i) {
                    const TextLine& ln = layout.lines[i];
                    if (ln.end <= ln.begin) continue;
                    CachedTexture* t = TextTexture(label->text.substr(ln.begin, ln.end - ln.begin), pixelSize,
                                                   label->bold, c.color);
                    if (!t) continue;
                    float dy = (top + i * lineH + (lineH - glyphH) * 0.5f) * _box.scale;
                    float dx = 0;
                    if (horizontal == 1) dx = (rectW - t->block.width) * 0.5f;
                    else if (horizontal == 2) dx = rectW - t->block.width;
                    memo.pieces.push_back({t, dx, dy});
                }
            }
        }
    }
    int alpha = To8(c.color.a);
    for (auto& piece : memo.pieces) {
        piece.texture->lastFrame = _frame;
        _fb.Blit(piece.texture->block, static_cast<int>(std::lround(origin.x + piece.dx)),
                 static_cast<int>(std::lround(origin.y + piece.dy)), alpha);
    }
}

void Renderer::DrawParticles(const Command& c) {
    auto* fx = static_cast<const ParticleEffect*>(c.widget);
    const auto& ps = fx->Particles();
    if (ps.empty()) return;
    float s = _box.scale * c.scale;
    Vec2 origin = c.rect.Center();
    for (const Particle& p : ps) {
        float life = p.lifetime > 0 ? p.age / p.lifetime : 1;
        float fade = life > 0.7f ? std::max(0.f, (1 - life) / 0.3f) : 1.f;
        float alpha = p.color.a * c.color.a * fade;
        if (alpha <= 0.004f) continue;
        // Flipping about the long axis: the short side shrinks to an edge and back, and the
        // back of the paper is a little darker.
        float flip = std::cos(p.flip);
        float hw = p.width * 0.5f * s;
        float hh = p.height * 0.5f * std::max(0.12f, std::fabs(flip)) * s;
        float shade = flip < 0 ? 0.78f : 1.f;
        Color col{p.color.r * shade * c.color.r, p.color.g * shade * c.color.g, p.color.b * shade * c.color.b, alpha};
        Vec2 centre = _box.ToOutput(origin + p.position);
        float ca = std::cos(p.angle), sa = std::sin(p.angle);
        const float corners[4][2] = {{-hw, -hh}, {hw, -hh}, {hw, hh}, {-hw, hh}};
        Vec2 quad[4];
        for (int k = 0; k < 4; ++k)
            quad[k] = {centre.x + corners[k][0] * ca - corners[k][1] * sa, centre.y + corners[k][0] * sa + corners[k][1] * ca};
        _fb.FillQuad(quad, col);
    }
}

void Renderer::Evict() {
    // Label memos point at cached textures; they are rebuilt on the next draw.
    _labels.clear();
    // Textures not drawn for five seconds go; with a very full cache, those not drawn for
    // half a second.
    std::uint64_t keep = _cache.size() > 4000 ? 30 : 300;
    for (auto it = _cache.begin(); it != _cache.end();) {
        if (it->second.lastFrame + keep < _frame) {
            it = _cache.erase(it);
        } else {
            ++it;
        }
    }
}

// ---------------------------------------------------------------------------------------------
// Capture

std::optional<Bitmap> Renderer::CapturePixels(int x, int y, int width, int height) {
    if (width <= 0 || height <= 0 || width > 16384 || height > 16384) return std::nullopt;
    // Only the part inside the frame can be read; the rest of the picture stays transparent.
    int x0 = std::max(0, x), y0 = std::max(0, y);
    int x1 = std::min(_fb.width(), x + width), y1 = std::min(_fb.height(), y + height);
    Bitmap out;
    out.width = width;
    out.height = height;
    out.rgba.assign(static_cast<std::size_t>(width) * height * 4, 0);
    for (int row = y0; row < y1; ++row)
        for (int col = x0; col < x1; ++col) {
            std::uint32_t p = _fb.pixels()[static_cast<std::size_t>(row) * _fb.width() + col];
            std::uint8_t* o = &out.rgba[(static_cast<std::size_t>(row - y) * width + (col - x)) * 4];
            o[0] = (p >> 16) & 0xff;
            o[1] = (p >> 8) & 0xff;
            o[2] = p & 0xff;
            o[3] = 255;
        }
    return out;
}

std::optional<Bitmap> Renderer::CaptureCanvas(const Rect& canvasRect) {
    PixelRect p = ToPixels(_box, canvasRect);
    return CapturePixels(p.x, p.y, p.w, p.h);
}

}  // namespace platform

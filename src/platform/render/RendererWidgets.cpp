// Drawing one command of each kind: pictures (plain and nine-sliced), shapes, text and
// confetti, each through a texture made at the exact size it is drawn at and cached.
#include <SDL.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <string>
#include <type_traits>
#include <vector>

#include "platform/core/Log.h"
#include "platform/media/ParticleEffect.h"
#include "platform/render/RenderSupport.h"
#include "platform/render/Renderer.h"
#include "platform/render/Resample.h"
#include "platform/render/ShapeRaster.h"
#include "platform/render/SpriteLoader.h"
#include "platform/render/TtfTextEngine.h"
#include "platform/ui/Image.h"
#include "platform/ui/Shape.h"
#include "platform/ui/TextLabel.h"

namespace platform {

using namespace render_detail;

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
        ShapeTexture img = RasterizeShapeParts(st);
        CachedTexture ct;
        ct.block = std::move(img.block);
        ct.originX = img.originX;
        ct.originY = img.originY;
        ct.split = img.split;
        ct.middle = std::move(img.middle);
        ct.right = std::move(img.right);
        ct.middleX = img.middleX;
        ct.rightX = img.rightX;
        t = &(_cache[key] = std::move(ct));
    }
    t->lastFrame = _frame;
    const int x = p.x - t->originX, y = p.y - t->originY, alpha = To8(c.color.a);
    _fb.Blit(t->block, x, y, alpha);
    if (t->split) {
        _fb.Blit(t->middle, x + t->middleX, y, alpha);
        _fb.Blit(t->right, x + t->rightX, y, alpha);
    }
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
            std::uint32_t* out = &t.block.pixels[static_cast<std::size_t>(y) * argb->w];
            for (int x = 0; x < argb->w; ++x) {
                std::uint32_t p = row[x], a = p >> 24;
                if (a == 255 || a == 0) {  // the multiplication would give the pixel, or nothing
                    out[x] = a ? p : 0;
                    continue;
                }
                std::uint32_t r = ((p >> 16) & 0xff) * a / 255, g = ((p >> 8) & 0xff) * a / 255, b = (p & 0xff) * a / 255;
                out[x] = (a << 24) | (r << 16) | (g << 8) | b;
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
    // A label drawn as last time (same fields, size, colour and scale) reuses its lines. Its
    // colour counts as the command's without alpha (alpha applies when the lines are copied),
    // so a label fading in or out keeps its lines.
    const Color opaque{c.color.r, c.color.g, c.color.b, 1};
    Hasher key;
    VisitDrawnFields(*label, [&key](const auto& v) {
        if constexpr (!std::is_same_v<std::decay_t<decltype(v)>, Color>) key.Add(v);
    });
    key.Add(rt.LocalRect.w), key.Add(rt.LocalRect.h), key.Add(c.scale), key.Add(_box.scale);
    key.Add(c.rect.w), key.Add(c.rect.h), key.Add(opaque);
    const float width = rt.LocalRect.w, height = rt.LocalRect.h;
    const int alignment = static_cast<int>(label->alignment);
    LabelMemo& memo = _labels[label];
    if (!memo.made || memo.key != key.h) {
        memo = LabelMemo{};
        memo.key = key.h;
        memo.made = true;
        // Lines are laid out in the label's own units, exactly as the label measures itself,
        // then drawn at the label's scale on screen.
        // A label that clips lays out only the lines it can show (at least one).
        std::size_t shown = 0;
        if (!label->overflow) {
            const float lineHeight = _text->LineHeight(label->fontSize, label->bold);
            const double fit = lineHeight > 0 ? std::floor(height / lineHeight + 1e-3f) : 1.0;
            shown = fit >= 1e6 ? 1000000 : static_cast<std::size_t>(std::max(1.0, fit));
        }
        TextLayout layout = _text->Layout(label->text, label->fontSize, label->bold, width, label->wrap, shown);
        if (!layout.lines.empty() && layout.lineHeight > 0) {
            std::size_t count = layout.lines.size();
            if (!label->overflow) {
                // Whole lines that fit; the first line is always shown, so a label a little too
                // small for its font still shows its text.
                std::size_t fit = static_cast<std::size_t>(std::floor(height / layout.lineHeight + 1e-3f));
                count = std::max<std::size_t>(1, std::min(count, fit));
            }
            float k = c.scale;  // canvas units per label unit
            int pixelSize = static_cast<int>(std::lround(label->fontSize * k * _box.scale));
            if (pixelSize >= 1) {
                float lineH = layout.lineHeight * k;
                float blockH = count * lineH;
                float top = 0;  // relative to the rectangle's top, canvas units
                int vertical = alignment / 3, horizontal = alignment % 3;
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

}  // namespace platform

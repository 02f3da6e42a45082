#include "platform/render/Renderer.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <cstring>

#include "platform/core/Engine.h"
#include "platform/render/RenderSupport.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"

// The frame's course: building the commands (RendererBuild.cpp), skipping an unchanged frame,
// reusing the kept copy of an unchanged first part, drawing the rest (each kind of command in
// RendererWidgets.cpp), dropping unused textures, and reading pixels back.

namespace platform {

using namespace render_detail;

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
    _layerTexture = nullptr;
    _layerIndex = 0;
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
// A frame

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
// Drawing the commands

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
    // Every command of the frame the output holds comes first in this one (a screen that only
    // gained commands at its end): the output is this frame up to there as it stands.
    const bool extends = _haveLast && changed > 0 && changed == _lastPrefix.size() && changed < n;
    if (_haveLast && _layerIndex > 0 && _layerIndex <= n && _layerWidth == _fb.width() &&
        _layerHeight == _fb.height() && _prefix[_layerIndex - 1] == _layerHash && !(extends && changed >= _layerIndex)) {
        // Only what was drawn over the layer since it was kept or last brought back differs.
        _fb.RestoreLater(LayerPixels(), _layerDiff);
        _fb.ResetTouched();
        start = _layerIndex;
        ++_stats.reusedLayers;
    } else if (extends) {
        // What the output holds may differ from the layer where it did, and where this draws.
        Region differs = _layerDiff;
        _fb.ResetTouched();
        start = changed;
        const std::size_t keepAt = changed != _layerIndex ? changed : 0;
        _stats.lastFirstDrawn = static_cast<int>(start);
        DrawCommands(start, keepAt);
        if (keepAt == 0)
            for (const ClipRect& r : _fb.touched().rects) differs.Add(r);
        _layerDiff = keepAt > 0 ? _fb.touched() : differs;
        return;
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
    _layerDiff = keepAt > 0 ? _fb.touched() : _fb.Whole();
}

void Renderer::DrawCommands(std::size_t from, std::size_t keepAt) {
    for (std::size_t i = from; i < _commands.size(); ++i) {
        const Command& c = _commands[i];
        if (i == keepAt && keepAt > 0) KeepLayer(keepAt);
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

void Renderer::KeepLayer(std::size_t at) {
    _fb.FinishRestore();
    _layerTexture = at == 1 ? WholeFramePicture() : nullptr;
    if (!_layerTexture) _fb.SaveTo(_layer);
    _fb.ResetTouched();
    _layerIndex = at;
    _layerHash = _prefix[at - 1];
    _layerWidth = _fb.width();
    _layerHeight = _fb.height();
}

Renderer::CachedTexture* Renderer::WholeFramePicture() {
    // The first command is a picture drawn 1:1 over exactly the whole frame, unclipped and
    // opaque: the frame after it holds that texture's pixels as they are.
    const Command& c = _commands[0];
    if (c.kind != Command::Picture || c.clipped || To8(c.color.a) != 255 ||
        static_cast<const Image*>(c.widget)->preserveAspect)
        return nullptr;
    PixelRect p = ToPixels(_box, c.rect);
    if (p.x != 0 || p.y != 0 || p.w != _fb.width() || p.h != _fb.height()) return nullptr;
    CachedTexture* t = SpriteTexture(c, p.w, p.h);
    if (!t || !t->block.opaque || t->block.rowColours || t->block.width != p.w || t->block.height != p.h) return nullptr;
    return t;
}

void Renderer::Evict() {
    // Label memos point at cached textures; they are rebuilt on the next draw.
    _labels.clear();
    // Textures not drawn for five seconds go; with a very full cache, those not drawn for
    // half a second.
    std::uint64_t keep = _cache.size() > 4000 ? 30 : 300;
    for (auto it = _cache.begin(); it != _cache.end();) {
        if (it->second.lastFrame + keep < _frame && &it->second != _layerTexture) {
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

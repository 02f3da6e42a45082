#pragma once
// Draws the live object tree of an Engine into a frame in memory (Framebuffer): the graphics of every active
// object in drawing order (DrawLayer order, then tree order; see ui/DrawOrder.h), opacity
// groups multiplied down the tree, masks as clip rectangles, the pressed look of buttons, text
// with the TTF engine and confetti particles. The 720 x 1280 canvas is scaled into the output
// with letterboxing.
//
// Every texture is made at the exact pixel size it is drawn at (pictures resampled, shapes
// rasterized, text rendered at the scaled font size, colours baked in), cached, and copied
// 1:1, which keeps drawing cheap in software and sharp on any screen. Entries unused for a
// while are dropped. The host shows the frame (a window uploads it) or keeps it (headless).
//
// A frame whose draw commands hash the same as the last drawn frame is not drawn again
// (DrawFrame returns false); the output still holds that frame. A frame that changes only from
// some command on (a fade of the curtain or the intro logo over an unchanged screen, a list
// scrolling under an unchanged top bar) starts from a copy of the frame as it was before that
// command, kept from an earlier frame, and draws only the rest: the same pixels for less work.
// Only the part of the frame drawn over that copy since is brought back, and a blit over all of
// that part (the curtain) blends over the copy directly.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/core/Math.h"
#include "platform/render/Bitmap.h"
#include "platform/render/Framebuffer.h"

namespace platform {

class Engine;
class GameObject;
class Component;
class TtfTextEngine;
class UiSystem;

// Canvas-to-output mapping: output = offset + canvas * scale.
struct Letterbox {
    float scale = 1;
    float offsetX = 0, offsetY = 0;
    int outputWidth = 720, outputHeight = 1280;

    Vec2 ToCanvas(Vec2 output) const { return {(output.x - offsetX) / scale, (output.y - offsetY) / scale}; }
    Vec2 ToOutput(Vec2 canvas) const { return {offsetX + canvas.x * scale, offsetY + canvas.y * scale}; }
    static Letterbox Fit(int outputWidth, int outputHeight);
};

struct RenderStats {
    int commands = 0;        // draw commands of the last built frame
    int drawnFrames = 0;     // frames actually drawn
    int skippedFrames = 0;   // frames skipped as unchanged
    int reusedLayers = 0;    // frames drawn from a kept copy of their unchanged first commands
    int lastFirstDrawn = 0;  // last drawn frame: the first command actually drawn
    std::size_t cachedTextures = 0;
    double buildMs = 0;      // last frame: building and hashing the commands
    double executeMs = 0;    // last drawn frame: drawing them
};

class Renderer {
public:
    // text: the font engine; without one, labels are not drawn.
    explicit Renderer(std::shared_ptr<TtfTextEngine> text, int width = 720, int height = 1280);
    ~Renderer();
    Renderer(const Renderer&) = delete;
    Renderer& operator=(const Renderer&) = delete;

    // Output size in pixels (the drawable size of the window or the offscreen surface).
    void SetOutputSize(int width, int height);
    // The last drawn frame.
    const Framebuffer& frame() const { return _fb; }
    const Letterbox& letterbox() const { return _box; }

    // Builds this frame's draw commands from the engine's tree and draws them, unless they are
    // the same as those of the last drawn frame and force is false. Returns whether it drew.
    bool DrawFrame(Engine& engine, bool force = false);
    // Forgets the last frame, so the next DrawFrame draws (after the output was damaged).
    void Invalidate() { _haveLast = false; }
    // Hash of the draw commands of the last built frame.
    std::uint64_t LastFrameHash() const { return _lastHash; }

    // The pixels of a canvas rectangle (y down) of the last drawn frame, at output resolution.
    std::optional<Bitmap> CaptureCanvas(const Rect& canvasRect);
    // The pixels of an output rectangle.
    std::optional<Bitmap> CapturePixels(int x, int y, int width, int height);

    const RenderStats& stats() const { return _stats; }
    void ClearCaches();

    // Colour of the letterbox bars and of the canvas where nothing is drawn.
    Color clearColor{0.09f, 0.10f, 0.22f, 1};

    struct Command;

private:
    struct CachedTexture {
        PixelBlock block;
        int originX = 0, originY = 0;  // shapes: where the shape starts inside (shadow room)
        std::uint64_t lastFrame = 0;
        // A wide shape in three parts (see RasterizeShapeParts): block, then these.
        bool split = false;
        PixelBlock middle, right;
        int middleX = 0, rightX = 0;
    };

    // What a label drew last time, so an unchanged label skips its layout. key: the hash of
    // what shaped the pieces (the label's drawn fields, its size, the scales and the colour).
    struct LabelMemo {
        std::uint64_t key = 0;
        bool made = false;
        struct Piece {
            CachedTexture* texture;
            float dx, dy;  // output pixels from the rectangle's top-left corner
        };
        std::vector<Piece> pieces;
    };

    void Build(Engine& engine);
    void Execute();
    // Draws commands from..end; keeps the frame as it is before command keepAt (when > 0).
    void DrawCommands(std::size_t from, std::size_t keepAt);
    void DrawImage(const Command& c);
    void DrawShape(const Command& c);
    void DrawText(const Command& c);
    void DrawParticles(const Command& c);
    void ApplyClip(const Command& c);
    CachedTexture* SpriteTexture(const Command& c, int w, int h);
    CachedTexture* TextTexture(const std::string& line, int pixelSize, bool bold, const Color& color);
    void Evict();

    Framebuffer _fb;
    std::shared_ptr<TtfTextEngine> _text;
    Letterbox _box;
    std::vector<Command> _commands;
    std::vector<std::uint64_t> _prefix;      // hash of the commands up to and including each one
    std::vector<std::uint64_t> _lastPrefix;  // the same for the last drawn frame
    // The frame as it was before command _layerIndex was drawn, when the commands before it
    // hashed to _layerHash: a copy in _layer, or, where the first command alone made it (an
    // opaque picture drawn over exactly the whole frame), that picture's texture itself.
    std::vector<std::uint32_t> _layer;
    CachedTexture* _layerTexture = nullptr;  // kept while it serves as the layer
    const std::vector<std::uint32_t>& LayerPixels() const { return _layerTexture ? _layerTexture->block.pixels : _layer; }
    void KeepLayer(std::size_t at);
    CachedTexture* WholeFramePicture();
    std::size_t _layerIndex = 0;
    std::uint64_t _layerHash = 0;
    int _layerWidth = 0, _layerHeight = 0;
    Region _layerDiff;  // where the frame may differ from the layer
    std::uint64_t _lastHash = 0;
    bool _haveLast = false;
    std::uint64_t _frame = 0;
    std::uint64_t _lastEvict = 0;
    std::unordered_map<std::string, CachedTexture> _cache;
    std::unordered_map<const Component*, LabelMemo> _labels;
    bool _clipOn = false;
    Rect _clipCanvas{};
    RenderStats _stats;
    bool _warnedNoText = false;
};

}  // namespace platform

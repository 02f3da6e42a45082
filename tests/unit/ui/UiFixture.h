#pragma once
// A bare engine with the toolkit's stages and helpers that act like a finger.
#include <gtest/gtest.h>

#include "platform/core/Engine.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectLayout.h"
#include "platform/ui/UiSystem.h"

namespace uitest {

class UiFixture : public ::testing::Test {
protected:
    UiFixture() : ui(engine) { engine.SetFixedStep(1.0 / 60); }

    // A root filling the canvas.
    platform::GameObject* Screen(const std::string& name = "Screen") { return engine.CreateObject(name); }

    // A child box given by its top-left corner and size in canvas units.
    platform::GameObject* Box(platform::GameObject* parent, const std::string& name, float x, float y, float w,
                              float h) {
        platform::ForceLayout(engine);  // the parent's rectangle now
        auto* o = parent->CreateChild(name);
        o->rect.AnchorMin = o->rect.AnchorMax = {0, 1};
        o->rect.Pivot = {0, 1};
        o->rect.AnchoredPosition = {x - parent->rect.WorldRect.x, -(y - parent->rect.WorldRect.y)};
        o->rect.SizeDelta = {w, h};
        return o;
    }

    // A button that counts its clicks.
    platform::Button* CountingButton(platform::GameObject* o, int* clicks) {
        o->AddComponent<platform::Image>();
        auto* b = o->AddComponent<platform::Button>();
        b->onClick.Add([clicks] { ++*clicks; });
        return b;
    }

    void Frame() { engine.Tick(); }
    void Press(float x, float y) {
        auto& in = engine.Input();
        in.pointerPressed = true;
        in.pointerPressPosition = in.pointerPosition = {x, y};
        in.pointerDown = true;
        in.touches = {{0, {x, y}}};
        Frame();
    }
    void MoveTo(float x, float y) {
        auto& in = engine.Input();
        in.pointerPosition = {x, y};
        in.touches = {{0, {x, y}}};
        Frame();
    }
    void Release() {
        auto& in = engine.Input();
        in.pointerReleased = true;
        in.pointerReleasePosition = in.pointerPosition;
        in.pointerDown = false;
        in.touches.clear();
        Frame();
    }
    void Tap(float x, float y) {
        Press(x, y);
        Release();
    }

    platform::Engine engine;
    platform::UiSystem ui;
};

}  // namespace uitest

#include "platform/automation/ScriptDriver.h"

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <ostream>
#include <vector>

#include "platform/automation/IAutomationHost.h"
#include "platform/automation/ScriptSupport.h"
#include "platform/core/Engine.h"
#include "platform/io/TextLines.h"
#include "platform/ui/Button.h"
#include "platform/ui/DrawOrder.h"
#include "platform/ui/HitTest.h"
#include "platform/ui/RectLayout.h"
#include "platform/ui/TextLabel.h"

namespace platform {

using namespace script;

namespace {

std::vector<DrawNode> Nodes(Engine& e) {
    std::vector<DrawNode> nodes;
    CollectDrawOrder(e, nodes);
    return nodes;
}

bool LabelShows(const GameObject& o, const std::string& text) {
    if (!o.activeInHierarchy()) return false;
    for (auto* l : o.GetComponents<TextLabel>())
        if (l->enabled && l->visible && l->text == text) return true;
    for (auto& c : o.children())
        if (!c->IsDestroyed() && c->activeSelf() && LabelShows(*c, text)) return true;
    return false;
}

}  // namespace

ScriptDriver::ScriptDriver(IAutomationHost& host) : _host(host) {}

int ScriptDriver::RunFile(const std::string& path, std::ostream& err) {
    // Regular files only: a folder reads as nothing and a device (/dev/zero) never ends.
    std::error_code ec;
    const auto status = std::filesystem::status(path, ec);
    if (ec || !std::filesystem::exists(status)) {
        err << "line 0: cannot read the script " << path << ": no such file\n";
        return 1;
    }
    if (!std::filesystem::is_regular_file(status)) {
        err << "line 0: cannot read the script " << path << ": not a regular file\n";
        return 1;
    }
    if (std::filesystem::file_size(path, ec) > MaxScriptBytes) {
        err << "line 0: the script " << path << " is larger than " << MaxScriptBytes << " bytes\n";
        return 1;
    }
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        err << "line 0: cannot read the script " << path << "\n";
        return 1;
    }
    // Read as it comes, a piece at a time, up to one byte past the limit: a buffer of the
    // limit's size would be 16 MB to clear for a script of a few lines.
    std::string text;
    char piece[64 * 1024];
    while (text.size() <= MaxScriptBytes && in.read(piece, sizeof piece).gcount() > 0) {
        const auto got = static_cast<std::size_t>(in.gcount());
        text.append(piece, std::min(got, MaxScriptBytes + 1 - text.size()));
    }
    if (text.size() > MaxScriptBytes) {  // it grew while being read
        err << "line 0: the script " << path << " is larger than " << MaxScriptBytes << " bytes\n";
        return 1;
    }
    return RunText(text, err);
}

int ScriptDriver::RunText(std::string_view script, std::ostream& err) {
    Engine& engine = _host.engine();
    engine.SetFixedStep(1.0 / 60);
    TextLines lines(script);
    std::string_view line;
    while (!_quit && lines.Next(line)) {
        const int lineNo = static_cast<int>(lines.Number());
        if (line.size() > MaxLineBytes) {
            err << "line " << lineNo << ": longer than " << MaxLineBytes << " bytes\n";
            return 1;
        }
        line = Trim(line);
        if (line.empty() || line.front() == '#') continue;
        try {
            Execute(line);
        } catch (const Failure& f) {
            err << "line " << lineNo << ": " << f.what() << "\n";
            return 1;
        } catch (const std::exception& e) {
            err << "line " << lineNo << ": " << line << ": " << e.what() << "\n";
            return 1;
        }
        if (!_quit && engine.QuitRequested()) {
            // The game asked to end (the back key, say): the host's quit path runs, as the
            // window host's loop does, and nothing after this line runs.
            _quit = true;
            _gameQuitLine = lineNo;
            _host.Quit();
            err << "line " << lineNo << ": the game quit; the rest of the script is not run\n";
        }
    }
    return 0;
}

void ScriptDriver::Frame() {
    // A frame in which the game asked to quit is its last one.
    if (_host.engine().QuitRequested()) return;
    _host.RunFrame();
    ++_frames;
}

void ScriptDriver::Execute(std::string_view line) {
    std::string_view rest = line;
    std::string_view name = NextWord(rest);
    for (const Command& c : Commands())
        if (c.name == name) return c.run(*this, name, rest);
    Fail("unknown command '" + std::string(name) + "'");
}

void ScriptDriver::Tap(std::string_view path) {
    Engine& engine = _host.engine();
    LayoutActive(engine);  // rectangles of what was built since the last frame
    auto nodes = Nodes(engine);
    for (auto it = nodes.rbegin(); it != nodes.rend(); ++it) {
        GameObject& o = *it->object;
        if (!PathEndsWith(o, path) || !IsVisible(o)) continue;
        GameObject* buttonObject = nullptr;
        if (auto* b = o.GetComponent<Button>(); b && b->enabled) buttonObject = &o;
        else {
            std::vector<Button*> buttons;
            o.GetComponentsInChildren<Button>(buttons);
            for (Button* b : buttons)
                if (b->enabled && b->gameObject()->activeInHierarchy()) {
                    buttonObject = b->gameObject();
                    break;
                }
        }
        if (!buttonObject) Fail("tap " + std::string(path) + ": " + Describe(o) + " has no button");
        TapButton(*buttonObject, "tap " + std::string(path));
        return;
    }
    auto all = Matches(engine, path);
    if (all.empty()) Fail("tap " + std::string(path) + ": no object matches");
    Fail("tap " + std::string(path) + ": " + Describe(*all.front()) + " is not visible");
}

void ScriptDriver::TapText(std::string_view text) {
    Engine& engine = _host.engine();
    LayoutActive(engine);
    auto nodes = Nodes(engine);
    std::string t(text);
    for (auto it = nodes.rbegin(); it != nodes.rend(); ++it) {
        GameObject& o = *it->object;
        auto* b = o.GetComponent<Button>();
        if (!b || !b->enabled || !IsVisible(o) || !LabelShows(o, t)) continue;
        TapButton(o, "tap-text " + t);
        return;
    }
    Fail("tap-text " + t + ": no visible button shows this text");
}

void ScriptDriver::TapButton(GameObject& buttonObject, const std::string& what) {
    Engine& engine = _host.engine();
    Button* button = buttonObject.GetComponent<Button>();
    Vec2 c = buttonObject.rect.WorldRect.Center();
    HitResult hit = HitTest(engine, c);
    char at[64];
    std::snprintf(at, sizeof at, "(%.1f, %.1f)", c.x, c.y);
    if (hit.button != button) {
        if (hit.inertButton == button) Fail(what + ": the button " + Describe(buttonObject) + " is not interactable");
        if (!hit.object)
            Fail(what + ": nothing takes a press at " + std::string(at) + " (the button " + Describe(buttonObject) +
                 " is clipped or off the canvas)");
        Fail(what + ": the press at " + std::string(at) + " goes to " + Describe(*hit.object) + ", in front of " +
             Describe(buttonObject));
    }
    InputState& in = engine.Input();
    in.pointerPressed = true;
    in.pointerPressPosition = c;
    in.pointerReleased = true;
    in.pointerReleasePosition = c;
    in.pointerPosition = c;
    in.pointerDown = false;
    in.touches.clear();
    Frame();
}

}  // namespace platform

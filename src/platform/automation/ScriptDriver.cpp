#include "platform/automation/ScriptDriver.h"

#include <charconv>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <ostream>
#include <sstream>
#include <stdexcept>
#include <vector>

#include "platform/automation/IAutomationHost.h"
#include "platform/automation/StateProbe.h"
#include "platform/automation/TreeDump.h"
#include "platform/core/Engine.h"
#include "platform/core/PlatformServices.h"
#include "platform/io/DebugLog.h"
#include "platform/io/Resources.h"
#include "platform/ui/DrawLayer.h"
#include "platform/io/PreferenceStore.h"
#include "platform/ui/Button.h"
#include "platform/ui/DrawOrder.h"
#include "platform/ui/HitTest.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectLayout.h"
#include "platform/ui/TextLabel.h"

namespace platform {

namespace {

struct ScriptFailure : std::runtime_error {
    using std::runtime_error::runtime_error;
};

[[noreturn]] void Fail(const std::string& message) { throw ScriptFailure(message); }

std::string_view Trim(std::string_view s) {
    while (!s.empty() && (s.front() == ' ' || s.front() == '\t' || s.front() == '\r')) s.remove_prefix(1);
    while (!s.empty() && (s.back() == ' ' || s.back() == '\t' || s.back() == '\r')) s.remove_suffix(1);
    return s;
}

// Splits off the first word; the rest is trimmed.
std::string_view NextWord(std::string_view& s) {
    s = Trim(s);
    std::size_t end = s.find_first_of(" \t");
    std::string_view w = s.substr(0, end);
    s = end == std::string_view::npos ? std::string_view{} : Trim(s.substr(end));
    return w;
}

// A preference key: one word, or a text in double quotes (keys may hold blanks).
std::string KeyArg(std::string_view& s) {
    s = Trim(s);
    if (!s.empty() && s.front() == '"') {
        std::size_t close = s.find('"', 1);
        if (close != std::string_view::npos) {
            std::string key(s.substr(1, close - 1));
            s = Trim(s.substr(close + 1));
            return key;
        }
    }
    return std::string(NextWord(s));
}

// A text argument: the rest of the line; surrounding double quotes are dropped.
std::string TextArg(std::string_view s) {
    s = Trim(s);
    if (s.size() >= 2 && s.front() == '"' && s.back() == '"') s = s.substr(1, s.size() - 2);
    return std::string(s);
}

// A finite number of at most max in size (a billion unless the command says less).
double Number(std::string_view cmd, std::string_view w, double max = 1e9) {
    std::string s(w);
    if (!s.empty() && s[0] == '+') s.erase(0, 1);
    char* end = nullptr;
    double v = s.empty() ? NAN : std::strtod(s.c_str(), &end);
    if (s.empty() || end != s.c_str() + s.size() || !std::isfinite(v))
        Fail(std::string(cmd) + ": expected a number, got '" + std::string(w) + "'");
    if (std::fabs(v) > max)
        Fail(std::string(cmd) + ": " + std::string(w) + " is out of range (at most " +
             std::to_string(static_cast<long long>(max)) + ")");
    return v;
}

long WholeNumber(std::string_view cmd, std::string_view w, long max) {
    long v = 0;
    auto [p, ec] = std::from_chars(w.data(), w.data() + w.size(), v);
    if (w.empty() || ec != std::errc() || p != w.data() + w.size() || v < 0)
        Fail(std::string(cmd) + ": expected a whole number >= 0, got '" + std::string(w) + "'");
    if (v > max) Fail(std::string(cmd) + ": " + std::string(w) + " is more than " + std::to_string(max));
    return v;
}

void NoMoreArgs(std::string_view cmd, std::string_view rest) {
    if (!Trim(rest).empty()) Fail(std::string(cmd) + ": unexpected '" + std::string(Trim(rest)) + "'");
}

bool PathEndsWith(const GameObject& o, std::string_view suffix) {
    // Compares name by name from the end, so "B/C" matches "A/B/C" but not "A/XB/C".
    while (!suffix.empty() && suffix.front() == '/') suffix.remove_prefix(1);
    if (suffix.empty()) return false;
    const GameObject* cur = &o;
    while (true) {
        std::size_t slash = suffix.rfind('/');
        std::string_view last = slash == std::string_view::npos ? suffix : suffix.substr(slash + 1);
        if (!cur || cur->name() != last) return false;
        if (slash == std::string_view::npos) return true;
        suffix = suffix.substr(0, slash);
        cur = cur->parent();
    }
}

std::string Describe(const GameObject& o) { return "'" + o.Path() + "'"; }

std::vector<DrawNode> Nodes(Engine& e) {
    std::vector<DrawNode> nodes;
    CollectDrawOrder(e, nodes);
    return nodes;
}

// Every live object matching the path, inactive ones included, in tree order.
void CollectMatches(GameObject& o, std::string_view path, std::vector<GameObject*>& out) {
    if (o.IsDestroyed()) return;
    if (PathEndsWith(o, path)) out.push_back(&o);
    for (std::size_t i = 0; i < o.ChildCount(); ++i) CollectMatches(*o.Child(i), path, out);
}

std::vector<GameObject*> Matches(Engine& e, std::string_view path) {
    std::vector<GameObject*> out;
    for (auto& r : e.Roots())
        if (r->IsLive()) CollectMatches(*r, path, out);
    return out;
}

bool LabelShows(const GameObject& o, const std::string& text) {
    if (!o.activeInHierarchy()) return false;
    for (auto* l : o.GetComponents<TextLabel>())
        if (l->enabled && l->visible && l->text == text) return true;
    for (auto& c : o.children())
        if (!c->IsDestroyed() && c->activeSelf() && LabelShows(*c, text)) return true;
    return false;
}

TextLabel* LabelOf(const GameObject& o) {
    if (auto* l = o.GetComponent<TextLabel>()) return l;
    return o.GetComponentInChildren<TextLabel>(true);
}

std::optional<Key> KeyByName(std::string_view n) {
    static const std::pair<const char*, Key> keys[] = {
        {"Escape", Key::Escape}, {"Backspace", Key::Backspace}, {"Return", Key::Return}, {"Tab", Key::Tab},
        {"Left", Key::Left},     {"Right", Key::Right},         {"Up", Key::Up},         {"Down", Key::Down},
        {"Delete", Key::Delete}, {"Home", Key::Home},           {"End", Key::End},
    };
    for (auto& [name, k] : keys)
        if (n == name) return k;
    return std::nullopt;
}

std::string Quote(const std::string& s) { return "\"" + s + "\""; }

void WriteFile(std::string_view cmd, const std::string& path, const std::string& content) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    if (!out) Fail(std::string(cmd) + ": cannot write " + path);
    out << content;
    out.close();
    if (!out) Fail(std::string(cmd) + ": cannot write " + path);
}

}  // namespace


// Follows a JSON pointer through text that holds JSON, descending into strings that hold JSON
// themselves. The value found is given as JSON text, or as the bare text for a string.
bool JsonAt(const std::string& text, const std::string& pointer, std::string& out, std::string& error) {
    nlohmann::json cur = nlohmann::json::parse(text, nullptr, false);
    if (cur.is_discarded()) {
        error = "the preference is not JSON";
        return false;
    }
    std::string_view rest(pointer);
    while (!rest.empty()) {
        if (rest.front() != '/') {
            error = "the pointer must start with /";
            return false;
        }
        rest.remove_prefix(1);
        auto slash = rest.find('/');
        std::string seg(rest.substr(0, slash));
        rest = slash == std::string_view::npos ? std::string_view{} : rest.substr(slash);
        if (cur.is_string()) {
            auto inner = nlohmann::json::parse(cur.get<std::string>(), nullptr, false);
            if (!inner.is_discarded()) cur = std::move(inner);
        }
        if (cur.is_object() && cur.contains(seg)) {
            cur = nlohmann::json(cur[seg]);
        } else if (cur.is_array()) {
            std::size_t i = 0;
            auto [p, ec] = std::from_chars(seg.data(), seg.data() + seg.size(), i);
            if (ec != std::errc() || p != seg.data() + seg.size() || i >= cur.size()) {
                error = "no element " + seg;
                return false;
            }
            cur = nlohmann::json(cur[i]);
        } else {
            error = "no member " + seg;
            return false;
        }
    }
    out = cur.is_string() ? cur.get<std::string>() : cur.dump();
    return true;
}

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
    std::string text;
    text.resize(MaxScriptBytes + 1);
    in.read(text.data(), static_cast<std::streamsize>(text.size()));
    text.resize(static_cast<std::size_t>(in.gcount()));
    if (text.size() > MaxScriptBytes) {  // it grew while being read
        err << "line 0: the script " << path << " is larger than " << MaxScriptBytes << " bytes\n";
        return 1;
    }
    return RunText(text, err);
}

int ScriptDriver::RunText(std::string_view script, std::ostream& err) {
    Engine& engine = _host.engine();
    engine.SetFixedStep(1.0 / 60);
    int lineNo = 0;
    std::size_t pos = 0;
    // A byte-order mark at the start is not part of the first command.
    if (script.starts_with("\xEF\xBB\xBF")) pos = 3;
    while (pos <= script.size() && !_quit) {
        std::size_t nl = script.find('\n', pos);
        std::string_view line = script.substr(pos, nl == std::string_view::npos ? std::string_view::npos : nl - pos);
        pos = nl == std::string_view::npos ? script.size() + 1 : nl + 1;
        ++lineNo;
        if (line.size() > MaxLineBytes) {
            err << "line " << lineNo << ": longer than " << MaxLineBytes << " bytes\n";
            return 1;
        }
        line = Trim(line);
        if (line.empty() || line.front() == '#') continue;
        try {
            Execute(line);
        } catch (const ScriptFailure& f) {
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
    std::string cmd(NextWord(rest));
    Engine& engine = _host.engine();
    InputState& in = engine.Input();

    if (cmd == "frames") {
        long n = WholeNumber(cmd, NextWord(rest), MaxFrames);
        NoMoreArgs(cmd, rest);
        for (long i = 0; i < n && !_host.engine().QuitRequested(); ++i) Frame();
    } else if (cmd == "wait") {
        double s = Number(cmd, NextWord(rest), MaxWaitSeconds);
        NoMoreArgs(cmd, rest);
        if (s < 0) Fail("wait: seconds must not be negative");
        double step = engine.FixedStep() > 0 ? engine.FixedStep() : 1.0 / 60;
        // Counted in frames, so a paused engine (no game time) cannot hang the script.
        long frames = static_cast<long>(std::ceil(s / step - 1e-6));
        for (long i = 0; i < frames && !_host.engine().QuitRequested(); ++i) Frame();
    } else if (cmd == "tap") {
        std::string path(NextWord(rest));
        NoMoreArgs(cmd, rest);
        if (path.empty()) Fail("tap: expected an object path");
        Tap(path);
    } else if (cmd == "tap-text") {
        std::string text = TextArg(rest);
        if (text.empty()) Fail("tap-text: expected a text");
        TapText(text);
    } else if (cmd == "touch" || cmd == "touches") {
        std::vector<Touch> touches;
        int count = cmd == "touch" ? 1 : 2;
        for (int i = 0; i < count; ++i) {
            float x = static_cast<float>(Number(cmd, NextWord(rest), MaxCoordinate));
            float y = static_cast<float>(Number(cmd, NextWord(rest), MaxCoordinate));
            touches.push_back({i, {x, y}});
        }
        NoMoreArgs(cmd, rest);
        in.touches = touches;
        in.pointerPosition = touches[0].position;
        if (!in.pointerDown) {
            in.pointerPressed = true;
            in.pointerPressPosition = touches[0].position;
        }
        in.pointerDown = true;
        Frame();
    } else if (cmd == "release") {
        NoMoreArgs(cmd, rest);
        if (in.pointerDown) {
            in.pointerReleased = true;
            in.pointerReleasePosition = in.pointerPosition;
        }
        in.pointerDown = false;
        in.touches.clear();
        Frame();
    } else if (cmd == "key") {
        std::string name(NextWord(rest));
        NoMoreArgs(cmd, rest);
        auto k = KeyByName(name);
        if (!k) Fail("key: unknown key '" + name + "' (Escape, Backspace, Return, Tab, Left, Right, Up, Down)");
        in.keysDown.push_back(KeyEvent{*k});
        in.keysUp.push_back(KeyEvent{*k});
        Frame();
    } else if (cmd == "type") {
        std::string text = TextArg(rest);
        if (text.empty()) Fail("type: expected a text");
        in.text += text;
        Frame();
    } else if (cmd == "pause") {
        NoMoreArgs(cmd, rest);
        _host.Pause();
    } else if (cmd == "resume") {
        NoMoreArgs(cmd, rest);
        _host.Resume();
    } else if (cmd == "clock") {
        std::string_view w = NextWord(rest);
        NoMoreArgs(cmd, rest);
        if (w.empty() || w.front() != '+') Fail("clock: expected +SECONDS, got '" + std::string(w) + "'");
        double s = Number(cmd, w, MaxClockSeconds);
        if (s < 0) Fail("clock: the clock only moves forward");
        _host.AdvanceClock(s);
    } else if (cmd == "ad") {
        std::string what(NextWord(rest));
        NoMoreArgs(cmd, rest);
        std::string error;
        bool ok;
        if (what == "complete") ok = _host.CompleteAd(error);
        else if (what == "close") ok = _host.CloseAd(error);
        else Fail("ad: expected 'complete' or 'close', got '" + what + "'");
        if (!ok) Fail("ad " + what + ": " + error);
    } else if (cmd == "screenshot") {
        std::string file = TextArg(rest);
        if (file.empty()) Fail("screenshot: expected a file name");
        std::string error;
        if (!_host.CaptureFrame(file, error)) Fail("screenshot " + file + ": " + error);
    } else if (cmd == "dump") {
        std::string file = TextArg(rest);
        if (file.empty()) Fail("dump: expected a file name");
        LayoutActive(engine);
        WriteFile(cmd, file, DumpTree(engine) + "\n");
    } else if (cmd == "dump-prefs") {
        std::string file = TextArg(rest);
        if (file.empty()) Fail("dump-prefs: expected a file name");
        PreferenceStore* prefs = _host.Preferences();
        if (!prefs) Fail("dump-prefs: this run has no preference store");
        nlohmann::ordered_json j = nlohmann::ordered_json::object();
        for (auto& [k, v] : prefs->AllEntries()) {
            if (auto* i = std::get_if<int>(&v)) j[k] = *i;
            else j[k] = std::get<std::string>(v);
        }
        WriteFile(cmd, file, j.dump(2) + "\n");
    } else if (cmd == "expect-text") {
        std::string path(NextWord(rest));
        std::string text = TextArg(rest);
        if (path.empty()) Fail("expect-text: expected PATH TEXT");
        auto found = Matches(engine, path);
        if (found.empty()) Fail("expect-text " + path + ": no object matches");
        std::string seen;
        for (GameObject* o : found) {
            TextLabel* l = LabelOf(*o);
            if (!l) continue;
            if (l->text == text) return;
            if (seen.empty()) seen = Quote(l->text) + " on " + Describe(*l->gameObject());
        }
        if (seen.empty()) Fail("expect-text " + path + ": no text label on " + Describe(*found.front()));
        Fail("expect-text " + path + ": expected " + Quote(text) + ", found " + seen);
    } else if (cmd == "expect-visible" || cmd == "expect-hidden") {
        std::string path(NextWord(rest));
        NoMoreArgs(cmd, rest);
        if (path.empty()) Fail(cmd + ": expected an object path");
        auto found = Matches(engine, path);
        if (found.empty()) Fail(cmd + " " + path + ": no object matches");
        GameObject* visible = nullptr;
        for (GameObject* o : found)
            if (IsVisible(*o)) {
                visible = o;
                break;
            }
        if (cmd == "expect-visible" && !visible) {
            GameObject* o = found.front();
            std::string why = !o->activeInHierarchy() ? "inactive" : EffectiveAlpha(*o) <= 0 ? "at opacity 0" : "not shown";
            Fail("expect-visible " + path + ": " + Describe(*o) + " is " + why);
        }
        if (cmd == "expect-hidden" && visible) Fail("expect-hidden " + path + ": " + Describe(*visible) + " is visible");
    } else if (cmd == "expect-scale") {
        std::string path(NextWord(rest));
        double lo = Number(cmd, NextWord(rest));
        double hi = Number(cmd, NextWord(rest));
        NoMoreArgs(cmd, rest);
        auto found = Matches(engine, path);
        if (found.empty()) Fail("expect-scale " + path + ": no object matches");
        const Vec2 sc = found.front()->rect.Scale;
        if (sc.x < lo || sc.x > hi || sc.y < lo || sc.y > hi) {
            std::ostringstream os;
            os << "expect-scale " << path << ": the scale of " << Describe(*found.front()) << " is (" << sc.x << ", "
               << sc.y << "), expected within [" << lo << ", " << hi << "]";
            Fail(os.str());
        }
    } else if (cmd == "expect-at") {
        std::string path(NextWord(rest));
        double x = Number(cmd, NextWord(rest));
        double y = Number(cmd, NextWord(rest));
        double tol = Number(cmd, NextWord(rest));
        NoMoreArgs(cmd, rest);
        auto found = Matches(engine, path);
        if (found.empty()) Fail("expect-at " + path + ": no object matches");
        const Vec2 c = found.front()->rect.WorldRect.Center();
        if (std::fabs(c.x - x) > tol || std::fabs(c.y - y) > tol) {
            std::ostringstream os;
            os << "expect-at " << path << ": the centre of " << Describe(*found.front()) << " is at (" << c.x << ", "
               << c.y << "), expected (" << x << ", " << y << ") within " << tol;
            Fail(os.str());
        }
    } else if (cmd == "remember") {
        std::string path(NextWord(rest));
        NoMoreArgs(cmd, rest);
        auto found = Matches(engine, path);
        if (found.empty()) Fail("remember " + path + ": no object matches");
        _remembered[path] = found.front()->rect.WorldRect.Center();
    } else if (cmd == "expect-moved") {
        std::string path(NextWord(rest));
        double dx = Number(cmd, NextWord(rest));
        double dy = Number(cmd, NextWord(rest));
        double tol = Number(cmd, NextWord(rest));
        NoMoreArgs(cmd, rest);
        auto it = _remembered.find(path);
        if (it == _remembered.end()) Fail("expect-moved " + path + ": not remembered (use remember " + path + ")");
        auto found = Matches(engine, path);
        if (found.empty()) Fail("expect-moved " + path + ": no object matches");
        const Vec2 c = found.front()->rect.WorldRect.Center();
        const double mx = c.x - it->second.x, my = c.y - it->second.y;
        if (std::fabs(mx - dx) > tol || std::fabs(my - dy) > tol) {
            std::ostringstream os;
            os << "expect-moved " << path << ": " << Describe(*found.front()) << " moved by (" << mx << ", " << my
               << "), expected (" << dx << ", " << dy << ") within " << tol;
            Fail(os.str());
        }
    } else if (cmd == "expect-picture") {
        std::string path(NextWord(rest));
        std::string name = TextArg(rest);
        if (path.empty() || name.empty()) Fail("expect-picture: expected PATH NAME");
        auto found = Matches(engine, path);
        if (found.empty()) Fail("expect-picture " + path + ": no object matches");
        const Image* image = nullptr;
        for (GameObject* o : found) {
            image = o->GetComponent<Image>();
            if (!image) image = o->GetComponentInChildren<Image>(true);
            if (image) break;
        }
        if (!image) Fail("expect-picture " + path + ": " + Describe(*found.front()) + " has no image");
        const std::string shown = image->sprite ? image->sprite->name : std::string();
        if (shown != name)
            Fail("expect-picture " + path + ": expected " + Quote(name) + ", found " + Quote(shown) + " on " +
                 Describe(*image->gameObject()));
    } else if (cmd == "expect-on-screen") {
        std::string path(NextWord(rest));
        NoMoreArgs(cmd, rest);
        auto found = Matches(engine, path);
        if (found.empty()) Fail("expect-on-screen " + path + ": no object matches");
        GameObject* o = found.front();
        const Vec2 c = o->rect.WorldRect.Center();
        const bool inCanvas = c.x >= 0 && c.y >= 0 && c.x < 720 && c.y < 1280;
        if (!inCanvas || !IsOnScreen(*o)) {
            std::ostringstream os;
            os << "expect-on-screen " << path << ": the centre of " << Describe(*o) << " at (" << c.x << ", " << c.y
               << ") is outside the canvas or a mask above it, or the object is not visible";
            Fail(os.str());
        }
    } else if (cmd == "wheel") {
        float x = static_cast<float>(Number(cmd, NextWord(rest)));
        float y = static_cast<float>(Number(cmd, NextWord(rest)));
        float steps = static_cast<float>(Number(cmd, NextWord(rest)));
        NoMoreArgs(cmd, rest);
        in.pointerPosition = {x, y};
        in.wheel = steps;
        Frame();
    } else if (cmd == "expect-no-pref") {
        std::string key = KeyArg(rest);
        NoMoreArgs(cmd, rest);
        if (key.empty()) Fail("expect-no-pref: expected KEY");
        PreferenceStore* prefs = _host.Preferences();
        if (!prefs) Fail("expect-no-pref: this run has no preference store");
        if (prefs->HasKey(key)) Fail("expect-no-pref " + key + ": the key is set");
    } else if (cmd == "expect-pref") {
        std::string key = KeyArg(rest);
        std::string value = TextArg(rest);
        if (key.empty()) Fail("expect-pref: expected KEY VALUE");
        PreferenceStore* prefs = _host.Preferences();
        if (!prefs) Fail("expect-pref: this run has no preference store");
        auto all = prefs->AllEntries();
        auto it = all.find(key);
        if (it == all.end()) Fail("expect-pref " + key + ": not set (expected " + value + ")");
        if (auto* i = std::get_if<int>(&it->second)) {
            long long want = 0;
            auto [p, ec] = std::from_chars(value.data(), value.data() + value.size(), want);
            if (ec != std::errc() || p != value.data() + value.size())
                Fail("expect-pref " + key + ": holds the integer " + std::to_string(*i) + ", expected " + Quote(value));
            if (want != *i) Fail("expect-pref " + key + ": holds " + std::to_string(*i) + ", expected " + value);
        } else {
            const std::string& s = std::get<std::string>(it->second);
            if (s != value) Fail("expect-pref " + key + ": holds " + Quote(s) + ", expected " + Quote(value));
        }
    } else if (cmd == "open-layout") {
        // open-layout NAME: the layout resource NAME on top of everything the game shows.
        std::string name(NextWord(rest));
        NoMoreArgs(cmd, rest);
        if (name.empty()) Fail("open-layout: expected a layout name");
        Resources* assets = Services().Assets;
        if (!assets) Fail("open-layout: this run has no resources");
        auto layout = assets->Load<GameObject>(name);
        if (!layout) Fail("open-layout " + name + ": no such layout" + DebugLog::SeeLog());
        GameObject* root = _host.engine().Instantiate(*layout);
        _host.engine().DontDestroyOnLoad(root);  // the game's scene loads must not take it
        if (!root->GetComponent<DrawLayer>()) root->AddComponent<DrawLayer>()->order = 5000;
        Frame();
    } else if (cmd == "set-pref") {
        // set-pref KEY VALUE: an integer when VALUE is one, else the text.
        std::string key = KeyArg(rest);
        std::string value = TextArg(rest);
        if (key.empty()) Fail("set-pref: expected KEY VALUE");
        PreferenceStore* prefs = _host.Preferences();
        if (!prefs) Fail("set-pref: this run has no preference store");
        int asInt = 0;
        auto [p, ec] = std::from_chars(value.data(), value.data() + value.size(), asInt);
        bool ok = (!value.empty() && ec == std::errc() && p == value.data() + value.size())
                      ? prefs->SetInt(key, asInt)
                      : prefs->SetString(key, value);
        if (!ok) Fail("set-pref " + key + ": the write failed");
    } else if (cmd == "expect-pref-contains") {
        std::string key = KeyArg(rest);
        std::string value = TextArg(rest);
        if (key.empty() || value.empty()) Fail("expect-pref-contains: expected KEY TEXT");
        PreferenceStore* prefs = _host.Preferences();
        if (!prefs) Fail("expect-pref-contains: this run has no preference store");
        std::string s = prefs->GetString(key, "");
        if (s.find(value) == std::string::npos)
            Fail("expect-pref-contains " + key + ": " + Quote(value) + " not found in " + Quote(s.substr(0, 300)));
    } else if (cmd == "expect-pref-json") {
        // expect-pref-json KEY /json/pointer VALUE: the preference holds JSON text; a string met
        // on the way that holds JSON itself (an embedded record) is read as that JSON.
        std::string key = KeyArg(rest);
        std::string pointer(NextWord(rest));
        std::string value = TextArg(rest);
        if (key.empty() || pointer.empty()) Fail("expect-pref-json: expected KEY POINTER VALUE");
        PreferenceStore* prefs = _host.Preferences();
        if (!prefs) Fail("expect-pref-json: this run has no preference store");
        std::string found;
        std::string error;
        if (!JsonAt(prefs->GetString(key, ""), pointer, found, error))
            Fail("expect-pref-json " + key + " " + pointer + ": " + error);
        if (found != value)
            Fail("expect-pref-json " + key + " " + pointer + ": holds " + found + ", expected " + value);
    } else if (cmd == "expect-state") {
        std::string name(NextWord(rest));
        NoMoreArgs(cmd, rest);
        if (name.empty()) Fail("expect-state: expected a state name");
        auto state = ProbeState();
        if (!state) Fail("expect-state: the game registered no state probe");
        if (*state != name) Fail("expect-state: the state is " + *state + ", expected " + name);
    } else if (cmd == "quit") {
        NoMoreArgs(cmd, rest);
        _host.Quit();
        _quit = true;
    } else {
        Fail("unknown command '" + cmd + "'");
    }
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

// The script language: one table of commands, each with its name, arguments, help and handler.
// ScriptDriver::Execute looks a line's first word up here, and the command list of
// docs/automation.md is made from the same table (CommandsMarkdown, written by the
// automation-doc tool and checked by the generated.automation_doc test).
#include <charconv>
#include <cmath>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <vector>

#include "platform/automation/IAutomationHost.h"
#include "platform/automation/ScriptDriver.h"
#include "platform/automation/ScriptSupport.h"
#include "platform/automation/TreeDump.h"
#include "platform/core/Engine.h"
#include "platform/core/PlatformServices.h"
#include "platform/io/DebugLog.h"
#include "platform/io/PreferenceStore.h"
#include "platform/io/Resources.h"
#include "platform/ui/DrawLayer.h"
#include "platform/ui/HitTest.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectLayout.h"
#include "platform/ui/TextLabel.h"

namespace platform {

using namespace script;

namespace {

// The object's own label wins over one below it. The result can be null, so a caller has to test
// it before reading the text.
TextLabel* LabelOf(const GameObject& o) {
    if (auto* l = o.GetComponent<TextLabel>()) return l;
    return o.GetComponentInChildren<TextLabel>(true);
}

// Compares the whole name, case included, so "escape" finds nothing. An unknown name gives
// nullopt, which the `key` command turns into a failure.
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

// Replaces the whole file with content; cmd only names the command in the error text. Binary mode
// keeps each "\n" as one byte on every platform.
void WriteFile(std::string_view cmd, const std::string& path, const std::string& content) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    if (!out) Fail(std::string(cmd) + ": cannot write " + path);
    out << content;
    // Output is buffered, so a full disk may show only when the buffer is flushed. Closing before
    // the last test lets that error reach the stream state instead of being lost in the
    // destructor.
    out.close();
    if (!out) Fail(std::string(cmd) + ": cannot write " + path);
}

// Turns a missing store into a script failure, so handlers can use the result without a null test.
// This relies on Fail not returning.
PreferenceStore& Prefs(IAutomationHost& host, std::string_view cmd) {
    PreferenceStore* prefs = host.Preferences();
    if (!prefs) Fail(std::string(cmd) + ": this run has no preference store");
    return *prefs;
}

// Follows a JSON pointer through text that holds JSON, descending into strings that hold JSON
// themselves. The value found is given as JSON text, or as the bare text for a string.
bool JsonAt(const std::string& text, const std::string& pointer, std::string& out, std::string& error) {
    // With exceptions switched off, bad text gives a discarded value, which becomes an ordinary
    // error for the caller to report.
    nlohmann::json cur = nlohmann::json::parse(text, nullptr, false);
    if (cur.is_discarded()) {
        error = "the preference is not JSON";
        return false;
    }
    // A view over pointer that shrinks by one segment per round. For `/m_values/0/IsComplete` the
    // rounds take "m_values", "0" and "IsComplete". An empty pointer skips the loop and selects
    // the whole document.
    std::string_view rest(pointer);
    while (!rest.empty()) {
        if (rest.front() != '/') {
            error = "the pointer must start with /";
            return false;
        }
        rest.remove_prefix(1);
        auto slash = rest.find('/');
        std::string seg(rest.substr(0, slash));
        // The remainder keeps its leading slash, because the next round tests for it. After the
        // last segment it becomes empty and ends the loop.
        rest = slash == std::string_view::npos ? std::string_view{} : rest.substr(slash);
        // A string is unpacked only when another segment has to be looked up in it, so a string at
        // the end of the pointer stays text. One that does not parse is left alone and ends in the
        // "no member" error below.
        if (cur.is_string()) {
            auto inner = nlohmann::json::parse(cur.get<std::string>(), nullptr, false);
            if (!inner.is_discarded()) cur = std::move(inner);
        }
        if (cur.is_object() && cur.contains(seg)) {
            // The member lives inside cur, so it is copied out before cur is replaced.
            cur = nlohmann::json(cur[seg]);
        } else if (cur.is_array()) {
            std::size_t i = 0;
            // The whole segment must be a decimal index within the array. "1x" stops before its
            // end, "-1" does not parse as unsigned, and "3" in a three-element array is past the
            // last index, 2; all three are refused.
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
    // Strings lose their quotes while other values keep their JSON form, so the string "3" and the
    // number 3 both come out as 3. Objects and arrays are written compactly, without spaces, and
    // object keys are sorted.
    out = cur.is_string() ? cur.get<std::string>() : cur.dump();
    return true;
}

}  // namespace

// Handlers get the command word and the rest of the line, parse their arguments first and act
// afterwards, so a malformed line fails before it changes the input or the game. Errors leave
// through Fail, which is relied on not to return. Handlers that run a frame fill the engine's
// input and then call d.Frame().
std::span<const ScriptDriver::Command> ScriptDriver::Commands() {
    using Args = std::string_view;
    // One finger (touch) or two (touches): the first is also the pointer.
    constexpr auto touch = [](ScriptDriver& d, Args cmd, Args rest) {
        // This reference is to the engine's live input, which the next frame reads; it is written
        // only after the arguments have passed.
        InputState& in = d._host.engine().Input();
        // Points are collected in a local list, so a bad second coordinate or an extra word cannot
        // leave half a gesture in the input.
        std::vector<Touch> touches;
        // The same handler serves both commands, and the command word alone decides how many
        // coordinate pairs are read.
        int count = cmd == "touch" ? 1 : 2;
        for (int i = 0; i < count; ++i) {
            float x = static_cast<float>(Number(cmd, NextWord(rest), MaxCoordinate));
            float y = static_cast<float>(Number(cmd, NextWord(rest), MaxCoordinate));
            // The index doubles as the touch id: the first finger is 0 and the second is 1, which
            // keeps the ids the same from one command to the next.
            touches.push_back({i, {x, y}});
        }
        NoMoreArgs(cmd, rest);
        in.touches = touches;
        in.pointerPosition = touches[0].position;
        // Only the first touch after a release is a press. Later ones move the finger and leave
        // the press position alone: after `touch 100 200` and `touch 100 260` it is still (100,
        // 200), so the drag can be measured from its start.
        if (!in.pointerDown) {
            in.pointerPressed = true;
            in.pointerPressPosition = touches[0].position;
        }
        in.pointerDown = true;
        d.Frame();
    };
    // Shared by `expect-visible` and `expect-hidden`. The first needs at least one visible match,
    // the second needs none; both fail when nothing matches, because MatchesOrFail runs before
    // either test.
    constexpr auto visibility = [](ScriptDriver& d, Args cmd, Args rest) {
        std::string path(NextWord(rest));
        NoMoreArgs(cmd, rest);
        if (path.empty()) Fail(std::string(cmd) + ": expected an object path");
        auto found = MatchesOrFail(d._host.engine(), cmd, path);
        // Stays null when no match is visible. The search stops at the first visible one, which is
        // also the object that `expect-hidden` names in its message.
        GameObject* visible = nullptr;
        for (GameObject* o : found)
            if (IsVisible(*o)) {
                visible = o;
                break;
            }
        if (cmd == "expect-visible" && !visible) {
            // No match was visible, so the first stands for them all in the message. The causes
            // are tested in order: an inactive object is reported as inactive even if its opacity
            // is also 0.
            GameObject* o = found.front();
            std::string why = !o->activeInHierarchy() ? "inactive" : EffectiveAlpha(*o) <= 0 ? "at opacity 0" : "not shown";
            Fail("expect-visible " + path + ": " + Describe(*o) + " is " + why);
        }
        if (cmd == "expect-hidden" && visible) Fail("expect-hidden " + path + ": " + Describe(*visible) + " is visible");
    };

    // Built once and kept for the life of the program, so the returned span stays valid. The order
    // here is also the order of the rows in CommandsMarkdown.
    static const Command commands[] = {
        {"frames", "N", "runs N frames (at most 10,000,000)",
         [](ScriptDriver& d, Args cmd, Args rest) {
             long n = WholeNumber(cmd, NextWord(rest), MaxFrames);
             NoMoreArgs(cmd, rest);
             // The quit request is tested before each frame, so the loop ends early once the game
             // asks to quit, and that is not a failure.
             for (long i = 0; i < n && !d._host.engine().QuitRequested(); ++i) d.Frame();
         }},
        {"wait", "S",
         "runs frames for S seconds of game time (S / (1/60) frames, rounded up; counted in frames, so it also "
         "ends while the game is paused); S is at most 86400",
         [](ScriptDriver& d, Args cmd, Args rest) {
             double s = Number(cmd, NextWord(rest), MaxWaitSeconds);
             NoMoreArgs(cmd, rest);
             if (s < 0) Fail("wait: seconds must not be negative");
             Engine& engine = d._host.engine();
             // A step of zero or less would break the division, so 1/60 stands in for it. The 1e-6
             // taken off before rounding up absorbs division error: 1 second at 1/60 gives 60
             // frames even if the quotient comes out as 60.0000001, while 0.02 seconds (1.2 steps)
             // still gives 2.
             double step = engine.FixedStep() > 0 ? engine.FixedStep() : 1.0 / 60;
             // Counted in frames, so a paused engine (no game time) cannot hang the script.
             long frames = static_cast<long>(std::ceil(s / step - 1e-6));
             for (long i = 0; i < frames && !engine.QuitRequested(); ++i) d.Frame();
         }},
        {"tap", "PATH",
         "clicks the first active, visible object whose path ends with PATH, in drawing order from the top: its "
         "button, or if it has none the first button in its sub-tree. The press and release go through hit "
         "testing at the button's centre as a finger would; if something in front would take the press, or the "
         "button is not interactable, the command fails naming it. Then one frame runs (the click happens in it)",
         [](ScriptDriver& d, Args cmd, Args rest) {
             // A path is a single word, and a second word on the line is an error rather than part
             // of the path.
             std::string path(NextWord(rest));
             NoMoreArgs(cmd, rest);
             if (path.empty()) Fail("tap: expected an object path");
             d.Tap(path);
         }},
        {"tap-text", "TEXT",
         "the same for the first visible button (from the top) whose own label or a label below it shows exactly "
         "TEXT",
         [](ScriptDriver& d, Args, Args rest) {
             // The whole remainder goes to TextArg, so there is no NoMoreArgs check here as there
             // is for `tap`.
             std::string text = TextArg(rest);
             if (text.empty()) Fail("tap-text: expected a text");
             d.TapText(text);
         }},
        {"touch", "X Y", "one finger down (or moved) at canvas point X Y (720 x 1280, y down); one frame runs", touch},
        {"touches", "X1 Y1 X2 Y2", "two fingers (for the zoom); the first is also the pointer; one frame runs",
         touch},
        {"release", "",
         "lifts the fingers; one frame runs. A `touch` that moves more than 12 units inside a scroll view drags it "
         "and clicks nothing",
         [](ScriptDriver& d, Args cmd, Args rest) {
             NoMoreArgs(cmd, rest);
             InputState& in = d._host.engine().Input();
             // A release is reported only if the pointer was down. Without an earlier touch the
             // command still runs its frame, but no release event is made up.
             if (in.pointerDown) {
                 in.pointerReleased = true;
                 // The finger lifts where it last was, since `release` takes no coordinates. The
                 // position must come from pointerPosition, which the latest touch set.
                 in.pointerReleasePosition = in.pointerPosition;
             }
             in.pointerDown = false;
             in.touches.clear();
             d.Frame();
         }},
        {"wheel", "X Y STEPS",
         "the pointer at canvas point X Y and STEPS mouse-wheel steps (positive = away from the user); one frame "
         "runs",
         [](ScriptDriver& d, Args cmd, Args rest) {
             float x = static_cast<float>(Number(cmd, NextWord(rest)));
             float y = static_cast<float>(Number(cmd, NextWord(rest)));
             float steps = static_cast<float>(Number(cmd, NextWord(rest)));
             NoMoreArgs(cmd, rest);
             InputState& in = d._host.engine().Input();
             // Moves the pointer without pressing it: pointerDown and the touches stay as earlier
             // commands left them.
             in.pointerPosition = {x, y};
             in.wheel = steps;
             d.Frame();
         }},
        {"key", "NAME",
         "presses and releases a key in one frame: Escape, Backspace, Return, Tab, Left, Right, Up, Down",
         [](ScriptDriver& d, Args cmd, Args rest) {
             std::string name(NextWord(rest));
             NoMoreArgs(cmd, rest);
             // The lookup comes before the input is touched, so an unknown name queues no event.
             auto k = KeyByName(name);
             if (!k) Fail("key: unknown key '" + name + "' (Escape, Backspace, Return, Tab, Left, Right, Up, Down)");
             InputState& in = d._host.engine().Input();
             // Down and up are queued for the same frame, so the key is not held into later ones.
             // Appending keeps events already in the lists.
             in.keysDown.push_back(KeyEvent{*k});
             in.keysUp.push_back(KeyEvent{*k});
             d.Frame();
         }},
        {"type", "TEXT",
         "text input as from a physical keyboard (UTF-8, Cyrillic as typed on a Russian layout); one frame runs",
         [](ScriptDriver& d, Args, Args rest) {
             std::string text = TextArg(rest);
             if (text.empty()) Fail("type: expected a text");
             // Appended, so text already waiting in this frame's input is kept.
             d._host.engine().Input().text += text;
             d.Frame();
         }},
        {"pause", "", "the app's pause notification (no frame runs)",
         [](ScriptDriver& d, Args cmd, Args rest) {
             NoMoreArgs(cmd, rest);
             // Goes through the host rather than straight to the engine, so a host's own override
             // of the pause takes effect. The same holds for `resume`.
             d._host.Pause();
         }},
        {"resume", "", "the app's resume notification (no frame runs)",
         [](ScriptDriver& d, Args cmd, Args rest) {
             NoMoreArgs(cmd, rest);
             d._host.Resume();
         }},
        {"clock", "+S", "moves the Unix clock forward by S seconds (whole seconds, at most 10^9)",
         [](ScriptDriver& d, Args cmd, Args rest) {
             std::string_view w = NextWord(rest);
             NoMoreArgs(cmd, rest);
             // The plus sign is required, which marks the number as a step and not as a time to
             // set. The empty test has to come first, because front() on an empty view is
             // undefined.
             if (w.empty() || w.front() != '+') Fail("clock: expected +SECONDS, got '" + std::string(w) + "'");
             double s = Number(cmd, w, MaxClockSeconds);
             if (s < 0) Fail("clock: the clock only moves forward");
             // The fraction is left to the host. The default one rounds to the nearest second, so
             // +1.5 moves the clock by 2.
             d._host.AdvanceClock(s);
         }},
        {"ad", "complete|close",
         "finishes the advert the ads stand-in shows, watched to the end (`complete`: reward paid) or closed early "
         "(`close`); fails when none is showing",
         [](ScriptDriver& d, Args cmd, Args rest) {
             std::string what(NextWord(rest));
             NoMoreArgs(cmd, rest);
             std::string error;
             // Left unset because both valid words assign it and the remaining branch ends in
             // Fail, which does not return.
             bool ok;
             if (what == "complete") ok = d._host.CompleteAd(error);
             else if (what == "close") ok = d._host.CloseAd(error);
             else Fail("ad: expected 'complete' or 'close', got '" + what + "'");
             if (!ok) Fail("ad " + what + ": " + error);
         }},
        {"screenshot", "FILE", "writes the current frame as PNG (relative paths: from the working directory)",
         [](ScriptDriver& d, Args, Args rest) {
             std::string file = TextArg(rest);
             if (file.empty()) Fail("screenshot: expected a file name");
             std::string error;
             // No frame runs first, so the picture is of the last frame drawn. Changes made since
             // then, such as a `pause`, show only after a command that runs a frame.
             if (!d._host.CaptureFrame(file, error)) Fail("screenshot " + file + ": " + error);
         }},
        {"dump", "FILE", "writes the live object tree as JSON (below)",
         [](ScriptDriver& d, Args cmd, Args rest) {
             std::string file = TextArg(rest);
             if (file.empty()) Fail("dump: expected a file name");
             // No frame runs in this command, so layout is run here before the tree is written.
             LayoutActive(d._host.engine());
             WriteFile(cmd, file, DumpTree(d._host.engine()) + "\n");
         }},
        {"expect-text", "PATH TEXT",
         "fails unless an object matching PATH has a label (its own, else the first below it) showing exactly TEXT",
         [](ScriptDriver& d, Args cmd, Args rest) {
             std::string path(NextWord(rest));
             std::string text = TextArg(rest);
             // Only the path must be present. An empty text is let through, so a script can expect
             // a label that shows nothing.
             if (path.empty()) Fail("expect-text: expected PATH TEXT");
             auto found = MatchesOrFail(d._host.engine(), cmd, path);
             // Keeps the first label met, for the message only. With labels "A" and "B" on two
             // matches, expecting "B" passes, while expecting "C" fails and names "A". Still empty
             // after the loop, it means that no match had a label.
             std::string seen;
             for (GameObject* o : found) {
                 TextLabel* l = LabelOf(*o);
                 if (!l) continue;
                 if (l->text == text) return;
                 if (seen.empty()) seen = Quote(l->text) + " on " + Describe(*l->gameObject());
             }
             if (seen.empty()) Fail("expect-text " + path + ": no text label on " + Describe(*found.front()));
             Fail("expect-text " + path + ": expected " + Quote(text) + ", found " + seen);
         }},
        {"expect-picture", "PATH NAME",
         "fails unless the image of the first object matching PATH (its own, else the first below it) shows the "
         "picture NAME (`Art/Cells/Error`)",
         [](ScriptDriver& d, Args cmd, Args rest) {
             std::string path(NextWord(rest));
             std::string name = TextArg(rest);
             if (path.empty() || name.empty()) Fail("expect-picture: expected PATH NAME");
             auto found = MatchesOrFail(d._host.engine(), cmd, path);
             // Takes the first match that has an image, on itself or below it, and compares that
             // one alone. Unlike `expect-text`, a later match with the right picture does not
             // help.
             const Image* image = nullptr;
             for (GameObject* o : found) {
                 image = o->GetComponent<Image>();
                 if (!image) image = o->GetComponentInChildren<Image>(true);
                 if (image) break;
             }
             if (!image) Fail("expect-picture " + path + ": " + Describe(*found.front()) + " has no image");
             // An image without a sprite counts as showing an empty name. NAME was checked to be
             // non-empty, so such an image fails the comparison instead of crashing it.
             const std::string shown = image->sprite ? image->sprite->name : std::string();
             if (shown != name)
                 Fail("expect-picture " + path + ": expected " + Quote(name) + ", found " + Quote(shown) + " on " +
                      Describe(*image->gameObject()));
         }},
        {"expect-visible", "PATH", "fails unless an object matching PATH is visible", visibility},
        {"expect-hidden", "PATH", "fails if an object matching PATH is visible, or if nothing matches", visibility},
        {"expect-on-screen", "PATH",
         "fails unless the first object matching PATH is visible and the centre of its rectangle lies on the "
         "canvas and inside every mask above it",
         [](ScriptDriver& d, Args cmd, Args rest) {
             std::string path(NextWord(rest));
             NoMoreArgs(cmd, rest);
             // Only the first match is judged; MatchesOrFail is relied on to return at least one,
             // so front() is valid.
             GameObject* o = MatchesOrFail(d._host.engine(), cmd, path).front();
             const Vec2 c = o->rect.WorldRect.Center();
             // The left and top edges belong to the canvas, the right and bottom ones do not: x =
             // 0 passes and x = 720 fails. Visibility and the masks are left to IsOnScreen.
             const bool inCanvas = c.x >= 0 && c.y >= 0 && c.x < 720 && c.y < 1280;
             if (!inCanvas || !IsOnScreen(*o)) {
                 std::ostringstream os;
                 os << "expect-on-screen " << path << ": the centre of " << Describe(*o) << " at (" << c.x << ", "
                    << c.y << ") is outside the canvas or a mask above it, or the object is not visible";
                 Fail(os.str());
             }
         }},
        {"expect-at", "PATH X Y TOL",
         "fails unless the centre of the first matching object's rectangle (canvas units, y down, after the last "
         "layout) is within TOL of X Y on both axes",
         [](ScriptDriver& d, Args cmd, Args rest) {
             // The template argument is the count of numbers after the path, and it must match the
             // names bound on the next line.
             const auto [path, n] = PathAndNumbers<3>(cmd, rest);
             const auto [x, y, tol] = n;
             GameObject* o = MatchesOrFail(d._host.engine(), cmd, path).front();
             const Vec2 c = o->rect.WorldRect.Center();
             // Each axis is tested alone and the limit itself passes. With X 100 and TOL 2, a
             // centre at 102 is accepted and one at 102.5 is not; being 2 off on both axes also
             // passes.
             if (std::fabs(c.x - x) > tol || std::fabs(c.y - y) > tol) {
                 std::ostringstream os;
                 os << "expect-at " << path << ": the centre of " << Describe(*o) << " is at (" << c.x << ", " << c.y
                    << "), expected (" << x << ", " << y << ") within " << tol;
                 Fail(os.str());
             }
         }},
        {"expect-scale", "PATH MIN MAX",
         "fails unless the first matching object's own scale is within [MIN, MAX] on both axes (a negative scale, "
         "a board drawn upside down, fails any positive range)",
         [](ScriptDriver& d, Args cmd, Args rest) {
             const auto [path, n] = PathAndNumbers<2>(cmd, rest);
             const auto [lo, hi] = n;
             GameObject* o = MatchesOrFail(d._host.engine(), cmd, path).front();
             // The object's own factor, without those of its parents, so an object inside a scaled
             // parent is judged by its local value.
             const Vec2 sc = o->rect.Scale;
             // Both bounds are inclusive. ZoomScript tests its limit before it steps, so a scale
             // of 1.9 with the fingers 20 pixels further apart ends at 2.1; a range for a zoomed
             // object has to leave room for that.
             if (sc.x < lo || sc.x > hi || sc.y < lo || sc.y > hi) {
                 std::ostringstream os;
                 os << "expect-scale " << path << ": the scale of " << Describe(*o) << " is (" << sc.x << ", " << sc.y
                    << "), expected within [" << lo << ", " << hi << "]";
                 Fail(os.str());
             }
         }},
        {"remember", "PATH", "notes the centre of the first object matching PATH (for `expect-moved`)",
         [](ScriptDriver& d, Args cmd, Args rest) {
             std::string path(NextWord(rest));
             NoMoreArgs(cmd, rest);
             // Stored under the path exactly as written, so `expect-moved` must use the same
             // spelling. Remembering a path again replaces its point. The right side is evaluated
             // first, so a path without a match adds no entry.
             d._remembered[path] = MatchesOrFail(d._host.engine(), cmd, path).front()->rect.WorldRect.Center();
         }},
        {"expect-moved", "PATH DX DY TOL",
         "fails unless the centre of the first object matching PATH has moved by DX DY (within TOL on both axes) "
         "since `remember PATH`",
         [](ScriptDriver& d, Args cmd, Args rest) {
             const auto [path, n] = PathAndNumbers<3>(cmd, rest);
             const auto [dx, dy, tol] = n;
             // A path that was not remembered is an error. Looking it up with find instead of []
             // avoids adding a default point and measuring from that.
             auto it = d._remembered.find(path);
             if (it == d._remembered.end())
                 Fail("expect-moved " + path + ": not remembered (use remember " + path + ")");
             // The object is looked up again by its path, so if the tree has changed this may be a
             // different object from the one remembered.
             GameObject* o = MatchesOrFail(d._host.engine(), cmd, path).front();
             const Vec2 c = o->rect.WorldRect.Center();
             // Measured from the remembered point, which is not updated here, so repeated checks
             // share one origin. From (100, 200) to (160, 200) the move is (60, 0): DX 58 with TOL
             // 2 passes, DX 57 does not.
             const double mx = c.x - it->second.x, my = c.y - it->second.y;
             if (std::fabs(mx - dx) > tol || std::fabs(my - dy) > tol) {
                 std::ostringstream os;
                 os << "expect-moved " << path << ": " << Describe(*o) << " moved by (" << mx << ", " << my
                    << "), expected (" << dx << ", " << dy << ") within " << tol;
                 Fail(os.str());
             }
         }},
        {"expect-pref", "KEY VALUE",
         "fails unless preference KEY holds VALUE (compared as an integer when the preference is one, else as the "
         "exact string)",
         [](ScriptDriver& d, Args cmd, Args rest) {
             std::string key = KeyArg(rest);
             std::string value = TextArg(rest);
             if (key.empty()) Fail("expect-pref: expected KEY VALUE");
             // Held in a local because the iterator below points into it.
             auto all = Prefs(d._host, cmd).AllEntries();
             auto it = all.find(key);
             if (it == all.end()) Fail("expect-pref " + key + ": not set (expected " + value + ")");
             if (auto* i = std::get_if<int>(&it->second)) {
                 // Wider than the stored int, so a VALUE such as 3000000000 still parses and is
                 // reported as a plain mismatch. The whole text must be a number: "12a" is
                 // refused, and so is "+5", as from_chars takes no plus sign.
                 long long want = 0;
                 auto [p, ec] = std::from_chars(value.data(), value.data() + value.size(), want);
                 if (ec != std::errc() || p != value.data() + value.size())
                     Fail("expect-pref " + key + ": holds the integer " + std::to_string(*i) + ", expected " +
                          Quote(value));
                 if (want != *i) Fail("expect-pref " + key + ": holds " + std::to_string(*i) + ", expected " + value);
             } else {
                 // An entry that is not an int is taken to be a string; std::get would throw for a
                 // third kind. The comparison is exact, so a stored string "5" matches VALUE 5 but
                 // not 05.
                 const std::string& s = std::get<std::string>(it->second);
                 if (s != value) Fail("expect-pref " + key + ": holds " + Quote(s) + ", expected " + Quote(value));
             }
         }},
        {"expect-no-pref", "KEY", "fails if preference KEY is set",
         [](ScriptDriver& d, Args cmd, Args rest) {
             std::string key = KeyArg(rest);
             NoMoreArgs(cmd, rest);
             if (key.empty()) Fail("expect-no-pref: expected KEY");
             if (Prefs(d._host, cmd).HasKey(key)) Fail("expect-no-pref " + key + ": the key is set");
         }},
        {"open-layout", "NAME",
         "creates the layout resource NAME (e.g. `Huds/Gallery`) over everything the game shows; one frame runs",
         [](ScriptDriver& d, Args cmd, Args rest) {
             std::string name(NextWord(rest));
             NoMoreArgs(cmd, rest);
             if (name.empty()) Fail("open-layout: expected a layout name");
             // The resource service is optional in a run, so it is tested before use.
             Resources* assets = d._host.engine().Services().Assets;
             if (!assets) Fail("open-layout: this run has no resources");
             auto layout = assets->Load<GameObject>(name);
             if (!layout) Fail("open-layout " + name + ": no such layout" + DebugLog::SeeLog());
             // The loaded layout serves as the template, and the new object made from it is what
             // the following lines change.
             GameObject* root = d._host.engine().Instantiate(*layout);
             d._host.engine().DontDestroyOnLoad(root);  // the game's scene loads must not take it
             // Order 5000 is given only to a root without a draw layer. A layout that brings its
             // own keeps the order it was made with.
             if (!root->GetComponent<DrawLayer>()) root->AddComponent<DrawLayer>()->order = 5000;
             d.Frame();
         }},
        {"set-pref", "KEY VALUE",
         "writes preference KEY: an integer when VALUE is a whole number, else the text (seeding a player record "
         "before a later run)",
         [](ScriptDriver& d, Args cmd, Args rest) {
             std::string key = KeyArg(rest);
             std::string value = TextArg(rest);
             if (key.empty()) Fail("set-pref: expected KEY VALUE");
             PreferenceStore& prefs = Prefs(d._host, cmd);
             // Decides the stored type. "-5" becomes an integer; "12a", "+5" and 3000000000, which
             // does not fit an int, are stored as text. "007" is stored as 7, so its zeros are
             // lost. `expect-pref` then compares according to the type chosen here.
             int asInt = 0;
             auto [p, ec] = std::from_chars(value.data(), value.data() + value.size(), asInt);
             bool ok = (!value.empty() && ec == std::errc() && p == value.data() + value.size())
                           ? prefs.SetInt(key, asInt)
                           : prefs.SetString(key, value);
             if (!ok) Fail("set-pref " + key + ": the write failed");
         }},
        {"expect-pref-contains", "KEY TEXT", "fails unless the string preference KEY contains TEXT",
         [](ScriptDriver& d, Args cmd, Args rest) {
             std::string key = KeyArg(rest);
             std::string value = TextArg(rest);
             if (key.empty() || value.empty()) Fail("expect-pref-contains: expected KEY TEXT");
             std::string s = Prefs(d._host, cmd).GetString(key, "");
             // A plain substring search over the whole value, case included. Only the message is
             // cut, to the first 300 bytes, so the text it shows may be shorter than what was
             // searched.
             if (s.find(value) == std::string::npos)
                 Fail("expect-pref-contains " + key + ": " + Quote(value) + " not found in " + Quote(s.substr(0, 300)));
         }},
        {"expect-pref-json", "KEY POINTER VALUE",
         "the string preference KEY holds JSON; follows the JSON pointer (`/HintsNumber`, `/m_values/0/IsComplete`), "
         "reading strings that hold JSON as that JSON on the way; fails unless the value found (JSON text, or the "
         "bare text of a string) is VALUE",
         [](ScriptDriver& d, Args cmd, Args rest) {
             std::string key = KeyArg(rest);
             // The pointer is one word, so member names with spaces cannot be reached. VALUE takes
             // what follows it and may be empty, as only the key and the pointer are required.
             std::string pointer(NextWord(rest));
             std::string value = TextArg(rest);
             if (key.empty() || pointer.empty()) Fail("expect-pref-json: expected KEY POINTER VALUE");
             std::string found;
             std::string error;
             // JsonAt reports either an error or a value. The first means that the path could not
             // be followed, the second still has to equal VALUE.
             if (!JsonAt(Prefs(d._host, cmd).GetString(key, ""), pointer, found, error))
                 Fail("expect-pref-json " + key + " " + pointer + ": " + error);
             // Compared as text and not as JSON, so an object or array in VALUE must be written
             // just as JsonAt gives it, without spaces.
             if (found != value)
                 Fail("expect-pref-json " + key + " " + pointer + ": holds " + found + ", expected " + value);
         }},
        {"dump-prefs", "FILE", "writes every preference as one JSON object, key to value, in key order",
         [](ScriptDriver& d, Args cmd, Args rest) {
             std::string file = TextArg(rest);
             if (file.empty()) Fail("dump-prefs: expected a file name");
             // The ordered type keeps members in the order they are added, so the file follows the
             // order in which AllEntries is walked.
             nlohmann::ordered_json j = nlohmann::ordered_json::object();
             for (auto& [k, v] : Prefs(d._host, cmd).AllEntries()) {
                 // The stored type is kept: the integer 5 is written as 5 and the string as "5",
                 // so the two can be told apart in the file.
                 if (auto* i = std::get_if<int>(&v)) j[k] = *i;
                 else j[k] = std::get<std::string>(v);
             }
             WriteFile(cmd, file, j.dump(2) + "\n");
         }},
        {"expect-state", "NAME",
         "fails unless the game's current state is NAME (the game sets the probe in its engine's "
         "services, `PlatformServices::StateProbe`)",
         [](ScriptDriver& d, Args cmd, Args rest) {
             std::string name(NextWord(rest));
             NoMoreArgs(cmd, rest);
             if (name.empty()) Fail("expect-state: expected a state name");
             // Services hold the probe as a callable that may be unset. It is tested first, so a
             // game without one gives a clear failure instead of a call on nothing.
             const auto& probe = d._host.engine().Services().StateProbe;
             if (!probe) Fail("expect-state: the game registered no state probe");
             const std::string state = probe();
             if (state != name) Fail("expect-state: the state is " + state + ", expected " + name);
         }},
        {"quit", "", "the app's own quit path (quit notifications run), then the script ends with status 0",
         [](ScriptDriver& d, Args cmd, Args rest) {
             NoMoreArgs(cmd, rest);
             // The host runs the quit notifications before the driver is marked as finished. This
             // command runs no frame itself.
             d._host.Quit();
             d._quit = true;
         }},
    };
    // The span refers to the static array and copies nothing, so callers may keep it.
    return commands;
}

// Makes one table row per command, in table order. The `ad` command, for example, starts its row
// with `ad complete\|close`.
std::string ScriptDriver::CommandsMarkdown() {
    std::string out = "| command | does |\n|---|---|\n";
    for (const Command& c : Commands()) {
        std::string usage(c.name);
        // The space is added only with arguments, so a command such as `quit` gets no trailing
        // blank inside its code mark.
        if (!c.arguments.empty()) usage += " " + std::string(c.arguments);
        // A bar inside a table cell ends the cell unless it is escaped.
        std::string cell;
        for (char ch : usage) cell += ch == '|' ? std::string("\\|") : std::string(1, ch);
        // Only the usage is escaped; help goes in as written, so a bar or a line break in a
        // command's help would break its row.
        out += "| `" + cell + "` | " + std::string(c.help) + " |\n";
    }
    return out;
}

}  // namespace platform

#pragma once
// The platform services of one run, as the game reaches them: the preference store, the
// packaged resources, the analytics and ads SDKs, the text measurement, the sprite names of
// code-built widgets, the drawn screen, the link opener and the state probe of scripts. Each Engine carries one
// (Engine::Services()); the host that runs the engine fills it before the first scene loads
// (AppHost::Init fills what the host owns, the program's main() adds the SDKs and the game its
// state probe), and a test fills it for its own engine. Code reaches it through what it was
// handed: a component through its object's engine, a state through the state machine's
// engine, a controller through the services its state passed to its constructor.
//
// Non-owning: whoever sets a member keeps the object alive for as long as it is set. A member
// left null means "not wired" and the plain members may be read as such (a run without ads or
// analytics, a test without resources). Where a service cannot be done without, read it with
// the Require* accessors: a missing one stops the program with a message that names the fix.
#include <functional>
#include <memory>
#include <string>

namespace platform {

class PreferenceStore;
class Resources;
class IAnalyticsSdk;
class IAdsSdk;
class ITextEngine;
class Renderer;
struct Sprite;

struct PlatformServices {
    PreferenceStore* Prefs = nullptr;
    Resources* Assets = nullptr;
    IAnalyticsSdk* Analytics = nullptr;
    IAdsSdk* Ads = nullptr;
    // Text measurement of the labels; null: the fixed-advance measure (no fonts needed).
    ITextEngine* Text = nullptr;
    // A sprite by resource name, for widgets built in code (a layout's sprites come from the
    // resources' layout loader); empty: the sprite keeps its name only.
    std::function<std::shared_ptr<Sprite>(const std::string& name)> Sprites;
    // The host's renderer, whose last drawn frame screen captures read (the preview tool);
    // null: nothing to capture.
    Renderer* Screen = nullptr;
    // Opens a link that passed LinkOpener's check (the browser game: a new tab); empty: the
    // system's handler (xdg-open).
    std::function<bool(const std::string& url)> OpenLink;
    // The name of the game's current state, for `expect-state` in scripts; empty: none.
    std::function<std::string()> StateProbe;

    // The same members for the places that cannot work without them: a missing one is a wiring
    // fault, reported with what to set, and the program stops.
    PreferenceStore& RequirePrefs() const;
    Resources& RequireAssets() const;
};

// Stops the program after saying which service is missing and how to wire it (the message
// goes to the log and to stderr). For the Require* accessors and their like.
[[noreturn]] void MissingPlatformService(const char* member, const char* what);

}  // namespace platform

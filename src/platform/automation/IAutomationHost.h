#pragma once
// What the script driver needs from the program it drives. The SDL host (AppHost) implements it
// for the real game; EngineAutomationHost implements it over a bare Engine for tests.
//
// The driver writes the frame's input into engine().Input() (touches, pointer press and
// release, keys, text) before it calls RunFrame; RunFrame must keep that input (a host may add
// its own events on top) and run exactly one Engine::Tick at the engine's fixed step.
#include <string>

namespace platform {

class Engine;
class PreferenceStore;

class IAutomationHost {
public:
    virtual ~IAutomationHost() = default;

    virtual Engine& engine() = 0;
    // One frame: the engine's Tick and, if the host draws, the drawing of the frame.
    virtual void RunFrame() = 0;
    // Writes the last drawn frame as PNG. False with a reason when it cannot.
    virtual bool CaptureFrame(const std::string& pngPath, std::string& error) = 0;
    // The preference store of the run, or null when there is none.
    virtual PreferenceStore* Preferences() = 0;
    // App lifecycle as the platform reports it (default: the engine's Pause / Resume).
    virtual void Pause();
    virtual void Resume();
    // Moves the Unix clock that the game reads forward (default: platform::Clock::Advance by
    // the whole seconds nearest to it).
    virtual void AdvanceClock(double seconds);
    // Ends the advert the ads stand-in shows: watched to the end (complete) or closed early.
    // False with a reason when no advert is showing.
    virtual bool CompleteAd(std::string& error) = 0;
    virtual bool CloseAd(std::string& error) = 0;
    // The app's own quit path: quit notifications run (default: the engine's NotifyQuit).
    virtual void Quit();
};

}  // namespace platform

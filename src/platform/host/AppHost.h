#pragma once
// The SDL host of the program: a window (or, headless, a frame in memory only), the
// renderer, the font, pictures and sounds as resource types, input from SDL events, the frame
// loop, and the automation host interface for the script driver.
//
//   platform::AppHostOptions options;
//   options.headless = true;              // no display, no audio device
//   options.startLayout = "Huds/Gallery"; // something to show before the game has screens
//   platform::AppHost host(options);
//   return host.Run();                    // frames until quit (or options.frames)
//
// Window mode: a resizable 450 x 800 window with high-DPI drawing (the canvas is drawn at the
// window's drawable size, letterboxed), real time, frame pacing to the engine's target frame
// rate; a frame whose drawing did not change is not drawn or presented again.
// Headless: SDL's video and audio are never started; frames are drawn into a 720 x 1280
// frame in memory at the fixed step of 1/60 s, so runs are deterministic. The window shows
// the very same software-drawn frame, uploaded to a texture when it changed.
//
// Frame: SDL events -> Engine::Input() (canvas units), Engine::Tick (the toolkit's input and
// layout hooks run inside it), drawing in the Draw stage (so end-of-frame routines see the
// drawn frame), present. Focus lost or minimised pauses the engine, regained resumes it;
// closing the window takes the engine's quit path (quit notifications), as does a game that
// calls Engine::RequestQuit.
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/automation/IAutomationHost.h"
#include "platform/core/Engine.h"
#include "platform/render/Bitmap.h"
#include "platform/render/WindowPlacement.h"

struct SDL_Window;
struct SDL_Renderer;
struct SDL_Texture;
union SDL_Event;

namespace platform {

class Renderer;
class Resources;
class DataFolderLock;
class PreferenceStore;
class TtfTextEngine;
class UiSystem;

struct AppHostOptions {
    bool headless = false;          // --headless
    long frames = -1;               // --frames N: take the quit path after N frames (< 0: never)
    std::optional<std::filesystem::path> dataDir;    // --data-dir; default DataDirectory::Default()
    std::optional<std::filesystem::path> resources;  // --resources: the only resource root
    bool verbose = false;           // --verbose: the debug log also goes to stderr
    // Window size in screen points; 0: fitted to the display (WindowPlacement), or the size and
    // position kept from the last run.
    int windowWidth = 0, windowHeight = 0;
    int offscreenWidth = 720, offscreenHeight = 1280;  // headless surface in pixels
    std::string title = "Кроссворды";
    // A layout instantiated as a root once the host is up ("Huds/Gallery"); empty: none.
    std::string startLayout;
    // The pause on losing focus can be turned off (handy while debugging in a window).
    bool pauseOnFocusLoss = true;
    // Hold the data folder's lock (one game per folder); programs that only read leave it.
    bool lockDataDir = true;
    // Open the audio output in Init (windowed runs). Off: the caller opens it later
    // (AudioDevice::Open), e.g. after the first frame; sounds stay silent until then.
    bool openAudio = true;
};

class AppHost : public IAutomationHost {
public:
    // Uses the given engine (not owned) or makes its own.
    explicit AppHost(AppHostOptions options, Engine* engine = nullptr);
    ~AppHost() override;
    AppHost(const AppHost&) = delete;
    AppHost& operator=(const AppHost&) = delete;

    // Starts SDL, the output, the font, the resource types, the preference store and the
    // toolkit. Run and RunScript call it; false with a log line when the output cannot be
    // made. Safe to call again.
    bool Init();
    // Frames until the quit path; returns the process exit status.
    int Run();
    // Runs an automation script (docs/automation.md), then the quit path unless the script
    // quit itself. Returns the driver's exit status.
    int RunScript(const std::string& scriptPath);

    // ---- IAutomationHost ----
    Engine& engine() override { return *_engine; }
    void RunFrame() override;
    bool CaptureFrame(const std::string& pngPath, std::string& error) override;
    PreferenceStore* Preferences() override { return _prefs.get(); }
    void AdvanceClock(double seconds) override;
    bool CompleteAd(std::string& error) override;
    bool CloseAd(std::string& error) override;
    void Quit() override;

    // ---- for the game ----
    Resources& resources() { return *_resources; }
    Renderer* renderer() { return _renderer.get(); }
    UiSystem* ui() { return _ui.get(); }
    const AppHostOptions& options() const { return _options; }
    const std::filesystem::path& DataDir() const { return _dataDir; }
    bool IsHeadless() const { return _options.headless; }
    // The pixels of a canvas rectangle (y down) of the current frame, drawn afresh.
    std::optional<Bitmap> Capture(const Rect& canvasRect);
    // Frames run by this host.
    long FrameCount() const { return _frames; }
    // One SDL event into this frame's input (what the frame's event pump does with each).
    // False when the event belongs to the next frame (a second press or release in one
    // frame); the pump keeps such events for the next frame.
    bool HandleEvent(const SDL_Event& e);
    bool Initialized() const { return _initialized; }
    // Init failed because another process holds the data folder's lock.
    bool DataDirInUse() const { return _dataDirInUse; }

private:
    bool InitOutput();
    void InitResources();
    void LoadFont();
    void PumpEvents();
    void UpdateOutputSize();
    // The window: where it opens, its icon, fullscreen (F11) and the geometry kept for the next
    // run (preference "windowGeometry", "x y w h" in screen units, of the window when not
    // fullscreen).
    WindowRect PlaceWindow(bool& centred);
    void SetWindowIcon();
    void ToggleFullscreen();
    void NoteWindowGeometry();
    void KeepWindowGeometry();
    Vec2 WindowToCanvas(float x, float y) const;
    std::string _windowGeometry;  // the last windowed geometry, as kept
    void QuitPath();
    void Present();

    AppHostOptions _options;
    std::unique_ptr<Engine> _ownEngine;
    Engine* _engine;
    std::unique_ptr<Resources> _resources;
    std::unique_ptr<DataFolderLock> _dataLock;
    std::unique_ptr<PreferenceStore> _prefs;
    std::unique_ptr<UiSystem> _ui;
    std::shared_ptr<TtfTextEngine> _text;
    std::unique_ptr<Renderer> _renderer;
    std::shared_ptr<GameObject> _startTemplate;
    std::filesystem::path _dataDir;
    SDL_Window* _window = nullptr;
    SDL_Renderer* _sdlRenderer = nullptr;
    SDL_Texture* _frameTexture = nullptr;  // the frame uploaded for the window
    int _frameW = 0, _frameH = 0;
    EventToken _drawToken = 0;
    bool _initialized = false;
    bool _dataDirInUse = false;
    bool _sdlStarted = false;
    bool _logInstalled = false;
    bool _quitDone = false;
    bool _presentPending = false;
    bool _focusPaused = false;
    long _frames = 0;
    std::uint64_t _lastCounter = 0;
    int _windowW = 450, _windowH = 800;  // window size in points (mouse coordinates)
    std::vector<SDL_Event>* _pending = nullptr;  // events left for the next frame
    long long _primaryFinger = -1;
};

}  // namespace platform

#include "platform/host/AppHost.h"
#include "platform/render/WindowPlacement.h"

#include <SDL.h>
#include <SDL_image.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <cmath>
#include <iostream>

#include "platform/automation/ScriptDriver.h"
#include "platform/core/Log.h"
#include "platform/io/Clock.h"
#include "platform/io/DataDirectory.h"
#include "platform/io/DataFolderLock.h"
#include "platform/io/DebugLog.h"
#include "platform/io/PreferenceStore.h"
#include "platform/io/Resources.h"
#include "platform/media/AudioDevice.h"
#include "platform/host/MediaComponents.h"
#include "platform/render/Renderer.h"
#include "platform/render/RenderResources.h"
#include "platform/render/TtfTextEngine.h"
#include "platform/host/AdsStandIn.h"
#include "platform/ui/LayoutResource.h"
#include "platform/ui/UiSystem.h"

namespace platform {

namespace {

Key MapKey(SDL_Keycode k) {
    switch (k) {
        case SDLK_ESCAPE:
        case SDLK_AC_BACK: return Key::Escape;
        case SDLK_BACKSPACE: return Key::Backspace;
        case SDLK_RETURN:
        case SDLK_KP_ENTER: return Key::Return;
        case SDLK_TAB: return Key::Tab;
        case SDLK_LEFT: return Key::Left;
        case SDLK_RIGHT: return Key::Right;
        case SDLK_UP: return Key::Up;
        case SDLK_DOWN: return Key::Down;
        case SDLK_DELETE: return Key::Delete;
        case SDLK_HOME: return Key::Home;
        case SDLK_END: return Key::End;
        default: return Key::Other;
    }
}

// The Latin letter or digit printed on the physical key, whatever layout is active, so the
// game can map a Latin layout onto its own letters.
char LatinOf(SDL_Scancode s) {
    if (s >= SDL_SCANCODE_A && s <= SDL_SCANCODE_Z) return static_cast<char>('a' + (s - SDL_SCANCODE_A));
    if (s >= SDL_SCANCODE_1 && s <= SDL_SCANCODE_9) return static_cast<char>('1' + (s - SDL_SCANCODE_1));
    if (s == SDL_SCANCODE_0) return '0';
    return 0;
}

constexpr int kPointerId = 0;

// Sprites by name from the host's resources (pictures, once the renderer's types are in).
SpriteResolver SpritesOf(Resources* res) {
    return [res](const std::string& name) { return res->Load<Sprite>(name); };
}

}  // namespace

AppHost::AppHost(AppHostOptions options, Engine* engine) : _options(std::move(options)) {
    if (!engine) {
        _ownEngine = std::make_unique<Engine>();
        engine = _ownEngine.get();
    }
    _engine = engine;
}

AppHost::~AppHost() {
    if (_drawToken) _engine->RemoveStage(FrameStage::Draw, _drawToken);
    if (_initialized) {
        // What Init put into the engine's services goes with the host.
        PlatformServices& services = _engine->Services();
        services.Prefs = nullptr;
        services.Assets = nullptr;
        services.Text = nullptr;
        services.Sprites = {};
        services.Screen = nullptr;
    }
    _ui.reset();
    // Objects may hold sprites and clips; the textures belong to the renderer, the chunks to
    // the device, so both go before SDL does.
    _renderer.reset();
    _text.reset();
    AudioDevice::Close();
    if (_frameTexture) SDL_DestroyTexture(_frameTexture);
    if (_sdlRenderer) SDL_DestroyRenderer(_sdlRenderer);
    if (_window) SDL_DestroyWindow(_window);
    delete _pending;
    if (_logInstalled) DebugLog::Uninstall();
    if (_sdlStarted) {
        if (TTF_WasInit()) TTF_Quit();
        IMG_Quit();
        SDL_Quit();
    }
}

bool AppHost::Init() {
    if (_initialized) return true;
    try {
        _dataDir = DataDirectory::Resolve(_options.dataDir);
        if (_options.lockDataDir) {
            std::string message;
            DataFolderLock::Result locked = DataFolderLock::Acquire(_dataDir, _dataLock, message);
            if (locked == DataFolderLock::Result::HeldByOther) {
                std::cerr << "crossword: " << message << "\n";
                _dataDirInUse = true;
                return false;
            }
            // A folder where no lock file can be made (read-only, say) is still used; the
            // preference store says what it can keep.
            if (locked == DataFolderLock::Result::Failed) std::cerr << "crossword: " << message << "\n";
        }
        DebugLog::Install(_dataDir, _options.verbose);
        _logInstalled = true;
        _prefs = std::make_unique<PreferenceStore>(_dataDir);
    } catch (const std::exception& e) {
        std::cerr << "crossword: " << e.what() << "\n";
        return false;
    }
    // Headless runs are deterministic: game time advances by 1/60 s a frame.
    if (_options.headless) _engine->SetFixedStep(1.0 / 60.0);
    // The mouse is the one touch and fingers are touches: no synthetic events either way.
    SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
    SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
    SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "linear");
    if (SDL_Init(0) != 0) {
        std::cerr << "crossword: SDL: " << SDL_GetError() << "\n";
        return false;
    }
    _sdlStarted = true;
    IMG_Init(IMG_INIT_PNG | IMG_INIT_JPG);
    if (!InitOutput()) return false;
    _pending = new std::vector<SDL_Event>();
    InitResources();
    SetWindowIcon();
    LoadFont();
    _renderer = std::make_unique<Renderer>(_text, _options.offscreenWidth, _options.offscreenHeight);
    UpdateOutputSize();
    if (!_options.headless && _options.openAudio) AudioDevice::Open();
    _ui = std::make_unique<UiSystem>(*_engine);
    _drawToken = _engine->AddStage(FrameStage::Draw, [this] {
        if (_renderer->DrawFrame(*_engine)) _presentPending = true;
    });
    if (!_options.startLayout.empty()) {
        // The resource cache keeps the template; a layout that does not load is logged.
        if (auto tmpl = _resources->Load<GameObject>(_options.startLayout)) {
            _startTemplate = tmpl;
            _engine->Instantiate(*tmpl);
        } else {
            std::cerr << "crossword: the layout " << _options.startLayout << " did not load" << DebugLog::SeeLog()
                      << "\n";
        }
    }
    _lastCounter = SDL_GetPerformanceCounter();
    _initialized = true;
    // The engine's services: what this host owns (the game's SDKs are the program's to add).
    PlatformServices& services = _engine->Services();
    services.Prefs = _prefs.get();
    services.Assets = _resources.get();
    services.Text = _text.get();
    services.Sprites = SpritesOf(_resources.get());
    services.Screen = _renderer.get();
    return true;
}

bool AppHost::InitOutput() {
    if (_options.headless) {
        // No video subsystem at all: the renderer's frame in memory is the output.
        _windowW = std::max(1, _options.offscreenWidth);
        _windowH = std::max(1, _options.offscreenHeight);
        return true;
    }
    if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
        std::cerr << "crossword: no display (" << SDL_GetError() << "); use --headless to run without one\n";
        return false;
    }
    // Centred by the window system (which knows the frame it adds), or where it was last time.
    bool centred = true;
    const WindowRect place = PlaceWindow(centred);
    Uint32 flags = SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI | SDL_WINDOW_SHOWN;
#ifdef __EMSCRIPTEN__
    // In a browser the renderer is always WebGL: a window made for it at once is not made
    // again by the renderer (which would size the canvas down to nothing and back).
    flags |= SDL_WINDOW_OPENGL;
#endif
    _window = SDL_CreateWindow(_options.title.c_str(), centred ? SDL_WINDOWPOS_CENTERED : place.x,
                               centred ? SDL_WINDOWPOS_CENTERED : place.y, place.w, place.h, flags);
    if (!_window) {
        std::cerr << "crossword: window: " << SDL_GetError() << "\n";
        return false;
    }
    SDL_SetWindowMinimumSize(_window, WindowPlacement::MinWidth, WindowPlacement::MinHeight);
    _sdlRenderer = SDL_CreateRenderer(_window, -1, SDL_RENDERER_ACCELERATED);
    if (!_sdlRenderer) _sdlRenderer = SDL_CreateRenderer(_window, -1, SDL_RENDERER_SOFTWARE);
    if (!_sdlRenderer) {
        std::cerr << "crossword: renderer: " << SDL_GetError() << "\n";
        return false;
    }
    SDL_StartTextInput();
    return true;
}

WindowRect AppHost::PlaceWindow(bool& centred) {
    centred = true;
    WindowRect place{0, 0, _options.windowWidth > 0 ? _options.windowWidth : WindowPlacement::DesignWidth,
                     _options.windowHeight > 0 ? _options.windowHeight : WindowPlacement::DesignHeight};
    if (_options.windowWidth > 0 && _options.windowHeight > 0) return place;  // a size asked for
    std::vector<WindowRect> areas;
    for (int i = 0, n = SDL_GetNumVideoDisplays(); i < n; ++i) {
        SDL_Rect b;
        if (SDL_GetDisplayUsableBounds(i, &b) == 0 && b.w > 0 && b.h > 0) areas.push_back({b.x, b.y, b.w, b.h});
    }
    if (areas.empty()) return place;
    if (_prefs)
        if (auto kept = WindowPlacement::Parse(_prefs->GetString("windowGeometry")))
            if (auto restored = WindowPlacement::Restore(*kept, areas)) {
                centred = false;
                _windowGeometry = WindowPlacement::Format(*restored);
                return *restored;
            }
    float dpi = 0;
    if (SDL_GetDisplayDPI(0, &dpi, nullptr, nullptr) != 0) dpi = 0;
    SDL_DisplayMode mode;
    const int screenHeight = SDL_GetDesktopDisplayMode(0, &mode) == 0 ? mode.h : 0;
    place = WindowPlacement::Fit(areas.front(), WindowPlacement::DensityScale(dpi, screenHeight));
    Log("host: window " + std::to_string(place.w) + "x" + std::to_string(place.h) + " on a usable area of " +
        std::to_string(areas.front().w) + "x" + std::to_string(areas.front().h) + " at " +
        std::to_string(static_cast<int>(dpi)) + " dpi");
    _windowGeometry = WindowPlacement::Format(place);
    return place;
}

void AppHost::SetWindowIcon() {
    if (!_window || !_resources) return;
    auto png = _resources->Find<BytesResource>("Art/AppIcon");
    if (!png) {
        Log("host: no window icon (Art/AppIcon)");
        return;
    }
    const std::string& bytes = png->string();
    std::optional<Bitmap> icon = DecodeImage(std::vector<std::uint8_t>(bytes.begin(), bytes.end()));
    if (!icon || icon->Empty()) return;
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormatFrom(icon->rgba.data(), icon->width, icon->height, 32,
                                                              icon->width * 4, SDL_PIXELFORMAT_RGBA32);
    if (!surface) return;
    SDL_SetWindowIcon(_window, surface);  // SDL copies the pixels
    SDL_FreeSurface(surface);
}

void AppHost::ToggleFullscreen() {
    if (!_window) return;
    const bool full = (SDL_GetWindowFlags(_window) & SDL_WINDOW_FULLSCREEN_DESKTOP) != 0;
    if (!full) NoteWindowGeometry();
    SDL_SetWindowFullscreen(_window, full ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP);
    UpdateOutputSize();
    _renderer->Invalidate();
}

void AppHost::NoteWindowGeometry() {
    if (!_window) return;
    const Uint32 flags = SDL_GetWindowFlags(_window);
    if (flags & (SDL_WINDOW_FULLSCREEN | SDL_WINDOW_FULLSCREEN_DESKTOP | SDL_WINDOW_MINIMIZED | SDL_WINDOW_MAXIMIZED))
        return;
    WindowRect r;
    SDL_GetWindowPosition(_window, &r.x, &r.y);
    SDL_GetWindowSize(_window, &r.w, &r.h);
    _windowGeometry = WindowPlacement::Format(r);
}

void AppHost::KeepWindowGeometry() {
    if (!_window || !_prefs || _windowGeometry.empty()) return;
    NoteWindowGeometry();
    if (_prefs->GetString("windowGeometry") != _windowGeometry) _prefs->SetString("windowGeometry", _windowGeometry);
}

void AppHost::InitResources() {
    if (_options.resources)
        _resources = std::make_unique<Resources>(std::vector<std::filesystem::path>{*_options.resources});
    else
        _resources = std::make_unique<Resources>();
    RegisterLayoutType(*_resources, SpritesOf(_resources.get()));
    RegisterRenderResources(*_resources);
    RegisterMediaResources(*_resources);
    RegisterMediaComponents();
}

void AppHost::LoadFont() {
    auto regular = _resources->Find<BytesResource>("Fonts/Manrope-SemiBold");
    auto bold = _resources->Find<BytesResource>("Fonts/Manrope-ExtraBold");
    if (!regular || !bold) {
        Log("host: the font is missing from the resources (Fonts/Manrope-*); text is not drawn");
        return;
    }
    _text = TtfTextEngine::Create(regular->string(), bold->string());
}

void AppHost::UpdateOutputSize() {
    int w = _options.offscreenWidth, h = _options.offscreenHeight;
    if (_window) {
        SDL_GetWindowSize(_window, &_windowW, &_windowH);
        SDL_GetRendererOutputSize(_sdlRenderer, &w, &h);
    }
    if (_renderer) _renderer->SetOutputSize(w, h);
    _engine->Input().screenSize = {w, h};
}

Vec2 AppHost::WindowToCanvas(float x, float y) const {
    // Mouse positions are in window points; the drawing is in drawable pixels.
    const Letterbox& b = _renderer->letterbox();
    float sx = _windowW > 0 ? float(b.outputWidth) / _windowW : 1;
    float sy = _windowH > 0 ? float(b.outputHeight) / _windowH : 1;
    return b.ToCanvas({x * sx, y * sy});
}

bool AppHost::HandleEvent(const SDL_Event& e) {
    InputState& in = _engine->Input();
    auto press = [&](Vec2 p) -> bool {
        // One press and one release a frame, the press first: anything more waits for the
        // next frame.
        if (in.pointerPressed || in.pointerReleased) return false;
        in.pointerPressed = true;
        in.pointerPressPosition = p;
        in.pointerPosition = p;
        in.pointerDown = true;
        return true;
    };
    auto release = [&](Vec2 p) -> bool {
        if (in.pointerReleased) return false;
        in.pointerReleased = true;
        in.pointerReleasePosition = p;
        in.pointerPosition = p;
        in.pointerDown = false;
        return true;
    };
    auto setTouch = [&](int id, Vec2 p) {
        for (auto& t : in.touches)
            if (t.id == id) {
                t.position = p;
                return;
            }
        in.touches.push_back({id, p});
    };
    auto dropTouch = [&](int id) { std::erase_if(in.touches, [id](const Touch& t) { return t.id == id; }); };

    switch (e.type) {
        case SDL_QUIT: _engine->RequestQuit(); break;
        case SDL_WINDOWEVENT:
            switch (e.window.event) {
                case SDL_WINDOWEVENT_SIZE_CHANGED:
                case SDL_WINDOWEVENT_RESIZED:
                    UpdateOutputSize();
                    NoteWindowGeometry();
                    break;
                case SDL_WINDOWEVENT_MOVED: NoteWindowGeometry(); break;
                case SDL_WINDOWEVENT_LEAVE: in.pointerHovering = false; break;
                case SDL_WINDOWEVENT_EXPOSED: _presentPending = true; break;
                case SDL_WINDOWEVENT_FOCUS_LOST:
                case SDL_WINDOWEVENT_MINIMIZED:
                    if (_options.pauseOnFocusLoss && !_engine->IsPaused()) {
                        _focusPaused = true;
                        _engine->Pause();
                    }
                    break;
                case SDL_WINDOWEVENT_FOCUS_GAINED:
                case SDL_WINDOWEVENT_RESTORED:
                    if (_focusPaused) {
                        _focusPaused = false;
                        _engine->Resume();
                    }
                    _renderer->Invalidate();
                    break;
                default: break;
            }
            break;
        case SDL_MOUSEBUTTONDOWN:
            if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT) break;
            {
                Vec2 p = WindowToCanvas(float(e.button.x), float(e.button.y));
                if (!press(p)) return false;
                setTouch(kPointerId, p);
            }
            break;
        case SDL_MOUSEBUTTONUP:
            if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT) break;
            {
                Vec2 p = WindowToCanvas(float(e.button.x), float(e.button.y));
                if (!release(p)) return false;
                dropTouch(kPointerId);
            }
            break;
        case SDL_MOUSEMOTION:
            if (e.motion.which == SDL_TOUCH_MOUSEID) break;
            {
                Vec2 p = WindowToCanvas(float(e.motion.x), float(e.motion.y));
                in.pointerPosition = p;
                in.pointerHovering = true;
                if (in.pointerDown) setTouch(kPointerId, p);
            }
            break;
        case SDL_MOUSEWHEEL: {
            float y = e.wheel.preciseY;
            if (e.wheel.direction == SDL_MOUSEWHEEL_FLIPPED) y = -y;
            in.wheel += y;
            break;
        }
        case SDL_FINGERDOWN:
        case SDL_FINGERMOTION:
        case SDL_FINGERUP: {
            // Finger coordinates are fractions of the window.
            const Letterbox& b = _renderer->letterbox();
            Vec2 p = b.ToCanvas({e.tfinger.x * b.outputWidth, e.tfinger.y * b.outputHeight});
            int id = 1 + static_cast<int>(static_cast<unsigned long long>(e.tfinger.fingerId) % 1000000u);
            if (e.type == SDL_FINGERDOWN) {
                // The first finger down is also the pointer (clicks and drags).
                if (_primaryFinger < 0 && !in.pointerDown) {
                    if (!press(p)) return false;
                    _primaryFinger = e.tfinger.fingerId;
                }
                setTouch(id, p);
            } else if (e.type == SDL_FINGERMOTION) {
                setTouch(id, p);
                if (e.tfinger.fingerId == _primaryFinger) in.pointerPosition = p;
            } else {
                if (e.tfinger.fingerId == _primaryFinger) {
                    if (!release(p)) return false;
                    _primaryFinger = -1;
                }
                dropTouch(id);
            }
            break;
        }
        case SDL_KEYDOWN:
        case SDL_KEYUP: {
            if (e.key.keysym.sym == SDLK_F11) {
                if (e.type == SDL_KEYDOWN && !e.key.repeat) ToggleFullscreen();
                break;
            }
            KeyEvent k;
            k.key = MapKey(e.key.keysym.sym);
            k.shift = (e.key.keysym.mod & KMOD_SHIFT) != 0;
            k.ctrl = (e.key.keysym.mod & KMOD_CTRL) != 0;
            k.latin = LatinOf(e.key.keysym.scancode);
            (e.type == SDL_KEYDOWN ? in.keysDown : in.keysUp).push_back(k);
            break;
        }
        case SDL_TEXTINPUT: in.text += e.text.text; break;
        default: break;
    }
    return true;
}

void AppHost::PumpEvents() {
    if (!_window) return;  // headless: input comes from the script driver only
    std::vector<SDL_Event> events;
    events.swap(*_pending);
    SDL_Event e;
    while (SDL_PollEvent(&e)) events.push_back(e);
    for (std::size_t i = 0; i < events.size(); ++i) {
        if (!HandleEvent(events[i])) {
            _pending->assign(events.begin() + static_cast<long>(i), events.end());
            break;
        }
    }
}

void AppHost::Present() {
    if (!_window) return;
    const Framebuffer& fb = _renderer->frame();
    if (!_frameTexture || _frameW != fb.width() || _frameH != fb.height()) {
        if (_frameTexture) SDL_DestroyTexture(_frameTexture);
        _frameTexture = SDL_CreateTexture(_sdlRenderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STREAMING,
                                          fb.width(), fb.height());
        _frameW = fb.width();
        _frameH = fb.height();
        if (!_frameTexture) {
            Log(std::string("host: cannot make the frame texture: ") + SDL_GetError());
            return;
        }
        SDL_SetTextureBlendMode(_frameTexture, SDL_BLENDMODE_NONE);
    }
    SDL_UpdateTexture(_frameTexture, nullptr, fb.pixels(), fb.width() * 4);
    SDL_RenderCopy(_sdlRenderer, _frameTexture, nullptr, nullptr);
    SDL_RenderPresent(_sdlRenderer);
}

void AppHost::RunFrame() {
    if (!Init()) return;
    PumpEvents();
    std::uint64_t now = SDL_GetPerformanceCounter();
    double real = double(now - _lastCounter) / double(SDL_GetPerformanceFrequency());
    _lastCounter = now;
    _engine->Tick(real);
    ++_frames;
    if (_presentPending) {
        Present();
        _presentPending = false;
    }
}

int AppHost::Run() {
    if (!Init()) return 1;
    while (!_engine->QuitRequested() && (_options.frames < 0 || _frames < _options.frames)) {
        std::uint64_t start = SDL_GetPerformanceCounter();
        RunFrame();
        if (_window) {
            int fps = _engine->TargetFrameRate() > 0 ? _engine->TargetFrameRate() : 60;
            double target = 1.0 / std::clamp(fps, 1, 240);
            double spent = double(SDL_GetPerformanceCounter() - start) / double(SDL_GetPerformanceFrequency());
            if (spent < target) SDL_Delay(static_cast<Uint32>((target - spent) * 1000.0));
        }
    }
    QuitPath();
    return 0;
}

int AppHost::RunScript(const std::string& scriptPath) {
    if (!Init()) return 1;
    _engine->SetFixedStep(1.0 / 60.0);
    ScriptDriver driver(*this);
    int rc = driver.RunFile(scriptPath, std::cerr);
    QuitPath();
    return rc;
}

void AppHost::QuitPath() {
    if (_quitDone) return;
    _quitDone = true;
    _engine->NotifyQuit();
    KeepWindowGeometry();
}

void AppHost::Quit() { QuitPath(); }

std::optional<Bitmap> AppHost::Capture(const Rect& canvasRect) {
    if (!Init()) return std::nullopt;
    return _renderer->CaptureCanvas(canvasRect);
}

bool AppHost::CaptureFrame(const std::string& pngPath, std::string& error) {
    if (!Init()) {
        error = "the host could not start";
        return false;
    }
    const Letterbox& b = _renderer->letterbox();
    auto bmp = _renderer->CapturePixels(0, 0, b.outputWidth, b.outputHeight);
    if (!bmp) {
        error = "no frame has been drawn";
        return false;
    }
    return SavePng(*bmp, pngPath, &error);
}

void AppHost::AdvanceClock(double seconds) { Clock::Advance(static_cast<std::int64_t>(std::llround(seconds))); }

bool AppHost::CompleteAd(std::string& error) {
    AdsStandIn* ads = AdsStandIn::ShowingIn(*_engine);
    if (!ads || !ads->IsShowing()) {
        error = "no advert is showing";
        return false;
    }
    ads->CompleteCurrent();
    return true;
}

bool AppHost::CloseAd(std::string& error) {
    AdsStandIn* ads = AdsStandIn::ShowingIn(*_engine);
    if (!ads || !ads->IsShowing()) {
        error = "no advert is showing";
        return false;
    }
    ads->CloseCurrent();
    return true;
}

}  // namespace platform

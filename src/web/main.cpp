// The game in a browser: the same host and game as on the desktop, driven by the browser's
// animation frames instead of a loop of its own. The page (shell.html, web.js) mounts the
// player's data folder from IndexedDB before this runs and writes it back after every
// synced write and when the page is hidden or left.
#include <emscripten.h>
#include <emscripten/html5.h>
#include <unicode/udata.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <iostream>
#include <sstream>
#include <string>

#include "game/Flow/GameApp.h"
#include "platform/automation/ScriptDriver.h"
#include "platform/core/Engine.h"
#include "platform/core/PlatformServices.h"
#include "platform/host/AdsStandIn.h"
#include "platform/host/AppHost.h"
#include "platform/media/AudioDevice.h"
#include "platform/render/SpriteLoader.h"
#include "platform/sdk/FileAnalyticsSdk.h"

namespace {

// Where the page puts things (web.js).
constexpr const char* kDataDir = "/data";
constexpr const char* kResources = "/res";
constexpr const char* kIcuData = "/icu/icudt72l.dat";

struct Game {
    platform::Engine engine;
    std::unique_ptr<platform::AppHost> host;
    std::unique_ptr<platform::FileAnalyticsSdk> analytics;
    std::unique_ptr<platform::AdsStandIn> ads;
    bool hiddenPaused = false;
    bool firstFrameReported = false;
    bool audioOpened = false;
};
// Lives for as long as the page: the browser never returns from the frame loop.
Game* g = nullptr;

// ICU reads its data in place and wants it 16-byte aligned; the file system's copy need not be.
// Read straight into an aligned block, in one piece.
bool LoadIcuData() {
    std::FILE* in = std::fopen(kIcuData, "rb");
    if (!in) return false;
    std::fseek(in, 0, SEEK_END);
    long size = std::ftell(in);
    std::fseek(in, 0, SEEK_SET);
    void* data = size > 0 ? std::aligned_alloc(16, (static_cast<std::size_t>(size) + 15) / 16 * 16) : nullptr;
    bool read = data && std::fread(data, 1, static_cast<std::size_t>(size), in) == static_cast<std::size_t>(size);
    std::fclose(in);
    if (!read) {
        std::free(data);
        return false;
    }
    UErrorCode status = U_ZERO_ERROR;
    udata_setCommonData(data, &status);
    if (U_FAILURE(status)) {
        std::cerr << "crossword: ICU data: " << u_errorName(status) << "\n";
        return false;
    }
    return true;
}

// Whether a picture is still being fetched (the page's list of pictures fetched when first
// drawn, pre.js), asking for it with fetch.
bool PendingFile(const std::filesystem::path& file, bool fetch) {
    return EM_ASM_INT({ return Module.crosswordPendingFile(UTF8ToString($0), $1) ? 1 : 0; }, file.c_str(),
                      fetch ? 1 : 0) != 0;
}

// A point on the page's performance timeline (bench/web-first-frame.js prints them).
void Mark(const char* name) {
    EM_ASM({ if (self.performance && performance.mark) performance.mark(UTF8ToString($0)); }, name);
}

void Frame() {
    if (!g->firstFrameReported) Mark("frame-start");
    g->host->RunFrame();
    if (!g->firstFrameReported && g->host->FrameCount() > 0) {
        g->firstFrameReported = true;
        EM_ASM({ if (Module.onFirstFrame) Module.onFirstFrame(); });
    } else if (g->firstFrameReported && !g->audioOpened) {
        // The audio output opens after the first frame: a browser plays nothing before the
        // first touch anyway, and making its audio context costs tens of ms.
        g->audioOpened = true;
        platform::AudioDevice::Open();
    }
}

}  // namespace

extern "C" {

// Writes the data folder back to IndexedDB (web.js); done in the background.
void crossword_persist_now();

// The page was hidden (another tab, the home screen, the screen off) or shown again.
EMSCRIPTEN_KEEPALIVE void crossword_page_visibility(int visible) {
    if (!g) return;
    if (!visible && !g->engine.IsPaused()) {
        g->hiddenPaused = true;
        g->engine.Pause();
    }
    if (!visible) {
        crossword_persist_now();
    } else if (visible && g->hiddenPaused) {
        g->hiddenPaused = false;
        g->engine.Resume();
    }
}

// The page is being left (the browser's back, a closed tab): the game's quit path, so that
// what the quit notifications save is written before the page syncs its files.
EMSCRIPTEN_KEEPALIVE void crossword_page_leave() {
    if (g) g->host->Quit();
    crossword_persist_now();
}

// Test hook: runs an automation script (docs/automation.md) on the live game, frames and all,
// and returns its exit status; the failure text, if any, is in crossword_script_error().
static std::string g_scriptError;
EMSCRIPTEN_KEEPALIVE int crossword_script(const char* text) {
    if (!g) return 2;
    double step = g->engine.FixedStep();
    g->engine.SetFixedStep(1.0 / 60.0);
    std::ostringstream err;
    platform::ScriptDriver driver(*g->host);
    int rc = driver.RunText(text, err);
    g->engine.SetFixedStep(step);
    g_scriptError = err.str();
    return rc;
}
EMSCRIPTEN_KEEPALIVE const char* crossword_script_error() { return g_scriptError.c_str(); }

}  // extern "C"

int main() {
    Mark("main");
    if (!LoadIcuData()) std::cerr << "crossword: no ICU data; sorting and letter checks fall back\n";

    // The full-size backgrounds and the level previews come when first drawn.
    platform::SetPendingFileHook(PendingFile);

    g = new Game();
    platform::AppHostOptions options;
    options.dataDir = kDataDir;
    options.resources = kResources;
    // The page hides and shows itself (crossword_page_visibility); a tap outside the canvas
    // (the address bar, a keyboard) must not pause the game.
    options.pauseOnFocusLoss = false;
    options.openAudio = false;
    Mark("icu");
    g->host = std::make_unique<platform::AppHost>(options, &g->engine);
    if (!g->host->Init()) {
        std::cerr << "crossword: the game could not start its output (see the debug log)\n";
        EM_ASM({ if (Module.onStartFailed) Module.onStartFailed(); });
        return 1;
    }
    g->analytics = std::make_unique<platform::FileAnalyticsSdk>(g->host->DataDir());
    g->ads = std::make_unique<platform::AdsStandIn>(g->engine);
    // The host filled the engine's services with what it owns; the SDKs are the program's.
    platform::PlatformServices& services = g->engine.Services();
    services.Analytics = g->analytics.get();
    services.Ads = g->ads.get();
    // Links open in a new browser tab.
    // (window.open with noopener gives no window back, so there is nothing to check.)
    services.OpenLink = [](const std::string& url) {
        EM_ASM({ window.open(UTF8ToString($0), '_blank', 'noopener'); }, url.c_str());
        return true;
    };

    Mark("host-init");
    game::GameApp::Register(g->engine);
    game::GameApp::Boot(g->engine);
    Mark("boot");

    // The browser calls Frame at its display rate; main returns and the runtime stays.
    emscripten_set_main_loop(Frame, 0, 0);
    return 0;
}

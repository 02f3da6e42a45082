// Feeds arbitrary bytes to the automation script reader, run against a bare engine with a
// small screen. Any text must end (no command may run unbounded) with status 0 or 1 and,
// for 1, a "line N:" message. Commands that write files (screenshot, dump, dump-prefs) are
// left out: the fuzzer must not write where its input says.
#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <sstream>
#include <string>
#include <string_view>

#include "platform/automation/IAutomationHost.h"
#include "platform/automation/ScriptDriver.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/io/PreferenceStore.h"
#include "FuzzStore.h"
#include "platform/ui/LayoutLoader.h"
#include "platform/ui/UiSystem.h"

namespace {

const char* kScreen = R"({
  "name": "Screen",
  "children": [
    { "name": "Play", "rect": { "position": [0, 300], "size": [300, 100] },
      "components": [ { "type": "Image" }, { "type": "Button", "onClick": [ { "show": "Dialog" } ] } ],
      "children": [ { "name": "Caption", "components": [ { "type": "TextLabel", "text": "Играть" } ] } ] },
    { "name": "Dialog", "active": false, "rect": { "size": [200, 100] },
      "components": [ { "type": "TextLabel", "text": "Да" } ] }
  ]
})";

// Frames cost next to nothing here: the engine ticks once per input, and after a thousand
// frames the host asks the game to quit (which ends any frame loop), so `frames 10000000`
// stays quick while its bounds are still read.
class FuzzHost : public platform::IAutomationHost {
public:
    explicit FuzzHost(platform::Engine& engine, platform::PreferenceStore* prefs) : _engine(engine), _prefs(prefs) {}
    platform::Engine& engine() override { return _engine; }
    void RunFrame() override {
        if (!_ran) _engine.Tick(1.0 / 60);
        _ran = true;
        if (++_frames > 1000) _engine.RequestQuit();
    }
    bool CaptureFrame(const std::string&, std::string& error) override {
        error = "no capture";
        return false;
    }
    platform::PreferenceStore* Preferences() override { return _prefs; }
    void AdvanceClock(double) override {}
    bool CompleteAd(std::string& error) override {
        error = "no advert";
        return false;
    }
    bool CloseAd(std::string& error) override {
        error = "no advert";
        return false;
    }
    void Quit() override {}

private:
    platform::Engine& _engine;
    platform::PreferenceStore* _prefs;
    bool _ran = false;
    long _frames = 0;
};

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    platform::SetLogSink([](std::string_view) {});
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    for (std::string_view writer : {"screenshot", "dump", "open-layout"})
        if (text.find(writer) != std::string_view::npos) return 0;

    static platform::PreferenceStore* prefs = FuzzStore("script");
    platform::Engine engine;
    platform::UiSystem ui(engine);
    static auto layout = platform::LayoutLoader::LoadText(kScreen, "Fuzz/Screen", "fuzz");
    if (layout) engine.Instantiate(*layout);
    FuzzHost host(engine, prefs);
    platform::ScriptDriver driver(host);
    std::ostringstream err;
    int status = driver.RunText(text, err);
    if (status != 0 && status != 1) std::abort();
    if (status == 1 && err.str().rfind("line ", 0) != 0) std::abort();
    return 0;
}

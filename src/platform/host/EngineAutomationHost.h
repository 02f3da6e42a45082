#pragma once
// An automation host over a bare Engine (no window, no drawing): for tests of layouts and of
// game logic that need the script driver without SDL. It installs no UiSystem itself; give it
// an engine that has one.
#include <filesystem>
#include <functional>
#include <memory>
#include <string>

#include "platform/automation/IAutomationHost.h"

namespace platform {

class EngineAutomationHost : public IAutomationHost {
public:
    explicit EngineAutomationHost(Engine& engine, PreferenceStore* prefs = nullptr);

    Engine& engine() override { return _engine; }
    void RunFrame() override;
    bool CaptureFrame(const std::string& pngPath, std::string& error) override;
    PreferenceStore* Preferences() override { return _prefs; }
    bool CompleteAd(std::string& error) override;
    bool CloseAd(std::string& error) override;

    // Optional stand-ins for the parts a test wants to observe.
    std::function<bool(const std::string&, std::string&)> capture;
    std::function<bool(bool complete, std::string&)> ad;

private:
    Engine& _engine;
    PreferenceStore* _prefs;
};

}  // namespace platform

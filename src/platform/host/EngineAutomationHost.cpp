#include "platform/host/EngineAutomationHost.h"

#include "platform/core/Engine.h"

namespace platform {

EngineAutomationHost::EngineAutomationHost(Engine& engine, PreferenceStore* prefs) : _engine(engine), _prefs(prefs) {}

void EngineAutomationHost::RunFrame() { _engine.Tick(_engine.FixedStep() > 0 ? _engine.FixedStep() : 1.0 / 60); }

bool EngineAutomationHost::CaptureFrame(const std::string& pngPath, std::string& error) {
    if (capture) return capture(pngPath, error);
    error = "this host draws nothing (no renderer)";
    return false;
}

bool EngineAutomationHost::CompleteAd(std::string& error) {
    if (ad) return ad(true, error);
    error = "no advert is showing";
    return false;
}

bool EngineAutomationHost::CloseAd(std::string& error) {
    if (ad) return ad(false, error);
    error = "no advert is showing";
    return false;
}

}  // namespace platform

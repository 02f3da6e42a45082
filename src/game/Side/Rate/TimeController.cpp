#include "game/Side/Rate/TimeController.h"

#include <algorithm>
#include <cmath>
#include <nlohmann/json.hpp>

#include "platform/core/PlatformServices.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/io/PreferenceStore.h"
#include "platform/io/Resources.h"
#include "platform/ui/ComponentRegistry.h"

namespace game {

std::vector<int> TimeController::ParseTimePoints(const std::string& text) {
    std::vector<int> points;
    auto j = nlohmann::json::parse(text, nullptr, /*allow_exceptions=*/false);
    if (j.is_discarded() || !j.is_object() || !j.contains("timePoints") || !j["timePoints"].is_array()) {
        platform::Log(std::string("time points: ") + TimePointsResource + " is not {\"timePoints\": [...]}");
        return points;
    }
    for (auto& v : j["timePoints"]) {
        if (v.is_number_integer() && v.get<long long>() >= 0 && v.get<long long>() <= INT32_MAX)
            points.push_back(static_cast<int>(v.get<long long>()));
        else
            platform::Log("time points: left out " + v.dump());
    }
    return points;
}

void TimeController::OnCreated() {
    if (auto* engine = gameObject()->engine()) engine->DontDestroyOnLoad(gameObject());
    if (timePoints.empty()) {
        std::shared_ptr<platform::TextResource> text;
        if (auto* resources = platformServices().Assets) text = resources->Load<platform::TextResource>(TimePointsResource);
        if (text) timePoints = ParseTimePoints(*text);
        else platform::Log(std::string("time points: no ") + TimePointsResource + ", no rating schedule");
    }
}

void TimeController::Update(float deltaTime) {
    if (!_started) {
        _started = true;
        if (auto* prefs = platformServices().Prefs) secInApp = prefs->GetInt(timePrefName, 0);
    }
    secInApp += deltaTime;
    const int s = static_cast<int>(secInApp);
    if (std::find(timePoints.begin(), timePoints.end(), s) != timePoints.end()) {
        OnTimePointReached(static_cast<int>(secInApp));
        // Past the second just reported, so it does not fire again on the next frames.
        secInApp += 1;
    }
}

void TimeController::OnQuit() {
    if (!_started) return;  // never counted: the stored total stands as it is
    if (auto* prefs = platformServices().Prefs) prefs->SetInt(timePrefName, static_cast<int>(secInApp));
}

void TimeController::ReadTimePoints(TimeController& c, platform::FieldReader& r) {
    const nlohmann::ordered_json* points = r.Raw("timePoints");
    if (!points) return;
    if (!points->is_array()) r.Fail("timePoints", "expected an array of whole seconds");
    for (auto& p : *points) {
        if (!p.is_number_integer() || p.get<long long>() < 0) r.Fail("timePoints", "expected whole seconds, got " + p.dump());
        c.timePoints.push_back(static_cast<int>(p.get<long long>()));
    }
}

void TimeController::Register() { platform::ComponentRegistry::Register<TimeController>("TimeController"); }

}  // namespace game

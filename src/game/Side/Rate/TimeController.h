#pragma once
#include <string>
#include <vector>

#include "platform/core/Event.h"
#include "platform/core/Fields.h"
#include "platform/core/Object.h"
#include "platform/ui/WidgetEvent.h"

namespace game {

// Counts the seconds spent in the app over all runs ("timeInApp", stored on quit) and raises
// OnTimePointReached at the configured whole seconds. One per run, persistent. timePoints come
// from the layout, or, when the layout gives none, from the resource "Config/TimePoints".
class TimeController : public platform::ComponentT<TimeController> {
public:
    static constexpr const char* TimePointsResource = "Config/TimePoints";

    std::vector<int> timePoints;
    platform::WidgetEvent<int> OnTimePointReached;
    const std::string timePrefName = "timeInApp";
    // Seconds in app. Double, not float: a float stops advancing by 1/60 s steps once the
    // total passes a few days of play.
    double secInApp = 0;

    static constexpr auto Fields() {
        using namespace platform::field;
        return platform::FieldList(Custom(&TimeController::ReadTimePoints));
    }
    static void Register();
    // The layout's "timePoints": an array of whole seconds.
    static void ReadTimePoints(TimeController& c, platform::FieldReader& r);

    void OnCreated() override;
    void Update(float deltaTime) override;
    void OnQuit() override;

    // Parses {"timePoints": [..]}; entries that are not whole numbers are left out.
    static std::vector<int> ParseTimePoints(const std::string& text);

private:
    bool _started = false;
};

}  // namespace game

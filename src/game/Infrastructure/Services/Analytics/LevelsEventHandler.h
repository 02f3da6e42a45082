#pragma once
// Level milestone events for the analytics SDK: when a completion brings the player's total
// of completed levels to a milestone of the collection just played, one event named by the
// collection's prefix and the milestone ("Level10", "flevel3", "tlevel100").
//
// Wiring: the handler is one lazily created instance with no set-up of its own. It reports to
// the SDK its caller hands it (the user-progress service passes the run's analytics SDK, from
// the engine's services; tests pass a recorder). With no SDK wired the event is dropped with a
// debug line.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace platform {
class IAnalyticsSdk;
}

namespace game {

class LevelsEventHandler {
public:
    static LevelsEventHandler& getInstance();

    // categoryName: of the level just completed; countEndedLevels: the player's total over
    // all collections, this level included; analytics: where the event goes (null: dropped).
    void HandleLevelEvents(std::string_view categoryName, std::int32_t countEndedLevels,
                           platform::IAnalyticsSdk* analytics);

    // The event HandleLevelEvents reports for these arguments, or "" for none.
    std::string EventName(std::string_view categoryName, std::int32_t countEndedLevels) const;

    const std::vector<std::int32_t> endedClassicLevels{1,  3,  4,  5,   6,   10,
                                                       20, 30, 50, 100, 150, 200};
    const std::vector<std::int32_t> endedFiguredLevels{3, 10, 30};
    const std::vector<std::int32_t> endedThematicLevels{3, 10, 30, 50, 100};

private:
    LevelsEventHandler() = default;
};

}  // namespace game

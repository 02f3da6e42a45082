#include "game/Infrastructure/Services/Analytics/LevelsEventHandler.h"

#include <algorithm>

#include "game/Infrastructure/Services/StaticData/ThemeStrings.h"
#include "platform/core/Log.h"
#include "platform/core/PlatformServices.h"
#include "platform/sdk/IAnalyticsSdk.h"

namespace game {

LevelsEventHandler& LevelsEventHandler::getInstance() {
    static LevelsEventHandler instance;
    return instance;
}

std::string LevelsEventHandler::EventName(std::string_view categoryName,
                                          std::int32_t countEndedLevels) const {
    const std::vector<std::int32_t>* table;
    const char* prefix;
    if (categoryName == ThemeStrings::Classic) {
        table = &endedClassicLevels;
        prefix = "Level";
    } else if (categoryName == ThemeStrings::Figured) {
        table = &endedFiguredLevels;
        prefix = "flevel";
    } else if (ThemeStrings::IsTheme(categoryName)) {
        table = &endedThematicLevels;
        prefix = "tlevel";
    } else {
        return {};
    }
    if (std::find(table->begin(), table->end(), countEndedLevels) == table->end()) return {};
    return prefix + std::to_string(countEndedLevels);
}

void LevelsEventHandler::HandleLevelEvents(std::string_view categoryName,
                                           std::int32_t countEndedLevels, platform::IAnalyticsSdk* analytics) {
    std::string name = EventName(categoryName, countEndedLevels);
    if (name.empty()) return;
    if (!analytics) {
        platform::Log("analytics not wired, event dropped: " + name);
        return;
    }
    analytics->ReportEvent(name);
}

}  // namespace game

#include "game/Flow/PlayLevelOption.h"

#include <charconv>

#include "game/Data/StaticData/LevelData.h"
#include "game/Flow/GameBootstrapper.h"
#include "game/Infrastructure/Services/ServiceLocator.h"
#include "game/Infrastructure/Services/StaticData/IStaticDataService.h"
#include "game/Flow/StateMachine/GameStateMachine.h"
#include "game/Flow/StateMachine/States/LoadLevelState.h"
#include "platform/core/Engine.h"

namespace game {

std::optional<PlayLevelOption::Target> PlayLevelOption::Parse(std::string_view option, std::string& error) {
    const std::size_t colon = option.rfind(':');
    if (colon == std::string_view::npos || colon == 0 || colon + 1 == option.size()) {
        error = "--play: expected LIST:N, for example Classic:1";
        return std::nullopt;
    }
    const std::string_view list = option.substr(0, colon), number = option.substr(colon + 1);
    for (char c : list)
        if (!((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_')) {
            error = "--play: a list name has only letters, digits and '_': " + std::string(list);
            return std::nullopt;
        }
    int n = 0;
    auto [end, ec] = std::from_chars(number.data(), number.data() + number.size(), n);
    if (ec != std::errc() || end != number.data() + number.size() || n < 1) {
        error = "--play: the level number is a whole number from 1: " + std::string(number);
        return std::nullopt;
    }
    return Target{std::string(list), n};
}

bool PlayLevelOption::Open(std::string_view option, std::string& error, GameStateMachine* stateMachine) {
    std::optional<Target> target = Parse(option, error);
    if (!target) return false;
    if (!stateMachine || !ServiceLocator::IsRegistered<IStaticDataService>()) {
        error = "--play: the game has not booted yet";
        return false;
    }
    IStaticDataService* library = ServiceLocator::GetService<IStaticDataService>();
    if (!library) {
        error = "--play: no level library";
        return false;
    }
    library->LoadStaticData(target->List);
    LevelList levels = library->CurrLevelData();
    if (!levels || levels->empty()) {
        error = "--play: no level list named " + target->List;
        return false;
    }
    if (static_cast<std::size_t>(target->Number) > levels->size()) {
        error = "--play: " + target->List + " has " + std::to_string(levels->size()) + " levels, not " +
                std::to_string(target->Number);
        return false;
    }
    std::shared_ptr<LevelData> level = (*levels)[static_cast<std::size_t>(target->Number - 1)];
    if (!level) {
        error = "--play: level " + std::to_string(target->Number) + " of " + target->List + " is empty";
        return false;
    }
    stateMachine->Enter<LoadLevelState>(level);
    return true;
}

}  // namespace game

#pragma once
// The one game-wide state machine. Every screen change is a transition: the current state is
// exited, then the target state, named by its type, is entered (with an untyped payload for
// payload states).
//
// The machine owns one instance of every state, built once by the constructor in a fixed
// order and reused on every visit. The first state, BootstrapState, registers the services
// in its constructor; the later states take theirs from the ServiceLocator, so the order of
// construction matters.
#include <any>
#include <concepts>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeindex>
#include <typeinfo>
#include <unordered_map>
#include <utility>
#include <vector>

#include "game/Flow/StateMachine/IExitableState.h"
#include "game/Flow/StateMachine/IPayloadState.h"
#include "game/Flow/StateMachine/IState.h"
#include "game/Infrastructure/IScreenFlow.h"

namespace platform {
class Engine;
class Image;
}

namespace game {

class ICoroutineRunner;
class LoadingCurtain;

class GameStateMachine : public IScreenFlow {
public:
    // Builds the whole state table (and, through BootstrapState, the services). No state is
    // current afterwards.
    GameStateMachine(platform::Engine& engine, ICoroutineRunner* coroutineRunner, LoadingCurtain* loadingCurtain,
                     platform::Image* mainBackground);
    ~GameStateMachine() override;
    GameStateMachine(const GameStateMachine&) = delete;
    GameStateMachine& operator=(const GameStateMachine&) = delete;

    template <std::derived_from<IState> TState>
    void Enter() {
        Exit<TState>()->Enter();
    }

    // Text payloads (string literals, string views) travel as std::string, the one text type
    // the states take.
    template <std::derived_from<IPayloadState> TState, class TPayload>
    void Enter(TPayload payload) {
        if constexpr (std::is_convertible_v<TPayload, std::string_view> &&
                      !std::is_same_v<TPayload, std::string>) {
            Exit<TState>()->Enter(std::any(std::string(std::string_view(payload))));
        } else {
            Exit<TState>()->Enter(std::any(std::move(payload)));
        }
    }

    // Exits the current state (if any) and makes TState current without entering it.
    // A type missing from the table throws std::out_of_range before anything changes.
    template <std::derived_from<IExitableState> TState>
    TState* Exit() {
        TState* next = GetState<TState>();
        if (_currentState) _currentState->Exit();
        _currentState = next;
        return next;
    }

    // The table's instance of TState; std::out_of_range when it is not in the table.
    template <std::derived_from<IExitableState> TState>
    TState* GetState() const {
        return static_cast<TState*>(_states.at(std::type_index(typeid(TState))).get());
    }

    // The screens' way to the next screen: each enters that screen's loading state.
    void OpenMainMenu() override;
    void OpenThematic() override;
    void OpenCategory(std::string categoryName) override;
    void OpenLevel(std::shared_ptr<LevelData> level) override;

    IExitableState* CurrentState() const { return _currentState; }
    template <std::derived_from<IExitableState> TState>
    bool IsCurrent() const {
        auto it = _states.find(std::type_index(typeid(TState)));
        return it != _states.end() && it->second.get() == _currentState;
    }

    // State types in table order (the order of construction).
    const std::vector<std::type_index>& StateTypes() const { return _order; }

    // The engine the run's screens are built on; the states take it from here.
    platform::Engine& engine() const { return *_engine; }
    ICoroutineRunner* CoroutineRunner() const { return _coroutineRunner; }
    platform::Image* MainBackground() const { return _mainBackground; }

private:
    template <class TState, class... Args>
    void Add(Args&&... args) {
        std::type_index key(typeid(TState));
        _states.emplace(key, std::make_unique<TState>(std::forward<Args>(args)...));
        _order.push_back(key);
    }

    platform::Engine* _engine;
    ICoroutineRunner* _coroutineRunner;
    platform::Image* _mainBackground;
    std::unordered_map<std::type_index, std::unique_ptr<IExitableState>> _states;
    std::vector<std::type_index> _order;
    IExitableState* _currentState = nullptr;
};

}  // namespace game

#pragma once
// The process-wide registry of services, keyed by service interface.
//
// The map belongs to the type, not to an instance: constructing a ServiceLocator drops every
// registered service and starts an empty map. The registry owns the services; everybody else
// holds plain pointers to them, valid until the next construction of a ServiceLocator (the
// app constructs one once, at start-up; tests construct one per bootstrap).
//
//   ServiceLocator locator;
//   locator.RegisterService<IAudioService>(std::make_shared<AudioService>(prefs));
//   IAudioService* audio = ServiceLocator::GetService<IAudioService>();
#include <concepts>
#include <memory>
#include <stdexcept>
#include <string>
#include <typeindex>
#include <typeinfo>
#include <unordered_map>
#include <vector>

#include "game/Infrastructure/Services/IService.h"

namespace game {

// Raised by GetService for an interface with no registration.
class ServiceNotRegistered : public std::runtime_error {
public:
    ServiceNotRegistered() : std::runtime_error("The requested service is not registered") {}
};

// Raised by RegisterService for an interface that already has a registration.
class ServiceAlreadyRegistered : public std::invalid_argument {
public:
    explicit ServiceAlreadyRegistered(const std::string& type)
        : std::invalid_argument("An item with the same key has already been added: " + type) {}
};

class ServiceLocator {
public:
    ServiceLocator();

    // Adds service under TService. A null service is a registration too: GetService then
    // returns null for it.
    template <std::derived_from<IService> TService>
    void RegisterService(std::shared_ptr<TService> service) {
        auto& map = Map();
        std::type_index key(typeid(TService));
        if (map.contains(key)) throw ServiceAlreadyRegistered(typeid(TService).name());
        map.emplace(key, Entry{service, service.get()});
        Order().push_back(key);
    }

    // The object registered under TService; throws ServiceNotRegistered when there is none.
    template <std::derived_from<IService> TService>
    static TService* GetService() {
        auto& map = Map();
        auto it = map.find(std::type_index(typeid(TService)));
        if (it == map.end()) throw ServiceNotRegistered();
        return static_cast<TService*>(it->second.typed);
    }

    template <std::derived_from<IService> TService>
    static bool IsRegistered() {
        return Map().contains(std::type_index(typeid(TService)));
    }

    // Interfaces in the order they were registered since the last construction (diagnostics
    // and the start-up tests).
    static const std::vector<std::type_index>& RegistrationOrder() { return Order(); }

private:
    struct Entry {
        std::shared_ptr<IService> owner;
        // The pointer as TService*, stored as void* so GetService needs no dynamic_cast
        // (the interface may be reached through a different base sub-object).
        void* typed;
    };
    static std::unordered_map<std::type_index, Entry>& Map();
    static std::vector<std::type_index>& Order();
};

}  // namespace game

#pragma once
// Component types that layout files may name, each with a factory and a field reader.
// The toolkit registers its own widgets; the game registers its components before it loads
// its layouts. A type that lists its fields (core/Fields.h) is read by that list:
//
//   platform::ComponentRegistry::Register<FixTextSize>("FixTextSize");
//
// and any other type by the reader it is registered with (none: a type without fields):
//
//   platform::ComponentRegistry::Register<Scaler>("Scaler",
//       [](Scaler& c, platform::FieldReader& r) { r.Read("factor", c.factor); });
//
// A type registered again replaces the earlier registration.
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/Object.h"
#include "platform/ui/FieldReader.h"

namespace platform {

class ComponentRegistry {
public:
    using Factory = std::function<std::unique_ptr<Component>()>;
    using Reader = std::function<void(Component&, FieldReader&)>;

    template <class T>
    static void Register(std::string name) {
        if constexpr (HasFields<T>)
            RegisterRaw(std::move(name), [] { return std::make_unique<T>(); },
                        [](Component& c, FieldReader& r) { ReadFields(static_cast<T&>(c), r); });
        else
            RegisterRaw(std::move(name), [] { return std::make_unique<T>(); }, {});
    }
    template <class T>
    static void Register(std::string name, std::function<void(T&, FieldReader&)> reader) {
        RegisterRaw(std::move(name), [] { return std::make_unique<T>(); },
                    [reader](Component& c, FieldReader& r) {
                        if (reader) reader(static_cast<T&>(c), r);
                    });
    }
    static void RegisterRaw(std::string name, Factory factory, Reader reader);
    static bool IsRegistered(std::string_view name);
    static std::vector<std::string> Names();

    // Creates a component of that type and reads its fields; null when the type is unknown.
    static std::unique_ptr<Component> Create(std::string_view name, FieldReader& reader);

private:
    struct Entry {
        Factory factory;
        Reader reader;
    };
    static std::map<std::string, Entry, std::less<>>& Table();
};

// Registers the toolkit's widget types (done by the loader on first use; safe to call again).
void RegisterUiComponents();

}  // namespace platform

#pragma once
// Reads the fields of one component entry of a layout file. Component readers (see
// ComponentRegistry) call Read for each field they know; a field the entry has and nobody read
// is an error, as is a field of the wrong type. Every error names the file, the object path
// and the field.
//
// Object references are paths relative to the layout root (for objects inside a template:
// relative to the template's root), or "./Child/Path" relative to the component's own object;
// they are resolved once the whole tree exists, and a path that names nothing is an error.
#include <functional>
#include <initializer_list>
#include <memory>
#include <nlohmann/json_fwd.hpp>
#include <set>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/core/Fields.h"
#include "platform/core/Math.h"
#include "platform/core/Object.h"
#include "platform/ui/GridArrangement.h"
#include "platform/ui/Sprite.h"

namespace platform {

class LayoutLoadContext;

class FieldReader {
public:
    FieldReader(const nlohmann::ordered_json& fields, LayoutLoadContext& ctx, GameObject& owner,
                std::string componentType);

    bool Has(std::string_view key) const;

    void Read(std::string_view key, float& v);
    void Read(std::string_view key, double& v);
    void Read(std::string_view key, int& v);
    void Read(std::string_view key, bool& v);
    void Read(std::string_view key, std::string& v);
    void Read(std::string_view key, Color& v);       // "#RRGGBB", "#RRGGBBAA" or [r, g, b(, a)] in 0..1
    void Read(std::string_view key, Vec2& v);        // [x, y]
    void Read(std::string_view key, Padding& v);     // number (all sides), [l, r, t, b] or {left, right, top, bottom}
    void Read(std::string_view key, std::vector<std::string>& v);
    void ReadSprite(std::string_view key, std::shared_ptr<Sprite>& v);  // a sprite name ("" = none)
    void ReadObject(std::string_view key, GameObject*& slot);          // a path, see above

    // A reference to the component T on the object at a path.
    template <class T>
    void ReadComponent(std::string_view key, T*& slot) {
        std::string path;
        if (!ReadPath(key, path)) return;
        T** s = &slot;
        ResolveLater(key, path, [s](GameObject* o) -> bool {
            *s = o ? o->GetComponent<T>() : nullptr;
            return *s != nullptr;
        });
    }

    template <class E>
    void ReadEnum(std::string_view key, E& v, std::initializer_list<std::pair<const char*, E>> names) {
        ReadEnum(key, v, names.begin(), names.size());
    }
    template <class E>
    void ReadEnum(std::string_view key, E& v, const std::pair<const char*, E>* names, std::size_t count) {
        std::string s;
        if (!ReadEnumName(key, s)) return;
        for (std::size_t i = 0; i < count; ++i)
            if (s == names[i].first) {
                v = names[i].second;
                return;
            }
        std::string allowed;
        for (std::size_t i = 0; i < count; ++i) allowed += (allowed.empty() ? "" : ", ") + std::string(names[i].first);
        Fail(key, "unknown value \"" + s + "\" (one of: " + allowed + ")");
    }

    // The raw JSON of a field (null when absent), marking it read; for readers with fields of
    // their own shape.
    const nlohmann::ordered_json* Raw(std::string_view key);

    [[noreturn]] void Fail(std::string_view key, const std::string& message) const;
    // Called by the loader after the reader ran: unknown fields are errors.
    void CheckAllRead() const;

    // Resolves a path once the whole tree exists and hands the object to assign (null for an
    // empty path); assign returns false when the object does not fit (an error naming key).
    void ResolveLater(std::string_view key, std::string path, std::function<bool(GameObject*)> assign);
    // Marks a field read without reading it (readers that take it through Raw elsewhere).
    void MarkRead(std::string_view key);

    GameObject& owner() { return _owner; }
    LayoutLoadContext& context() { return _ctx; }

private:
    const nlohmann::ordered_json* Get(std::string_view key);
    bool ReadPath(std::string_view key, std::string& path);
    bool ReadEnumName(std::string_view key, std::string& name);

    const nlohmann::ordered_json& _fields;
    LayoutLoadContext& _ctx;
    GameObject& _owner;
    std::string _type;
    std::set<std::string, std::less<>> _read;
};

// Reads the fields c declares for layout files (Layout, Enum and Custom; see core/Fields.h).
template <class T>
void ReadFields(T& c, FieldReader& r) {
    field::ForEach(T::Fields(), [&](const auto& f) {
        using F = std::decay_t<decltype(f)>;
        if constexpr (field::IsLayout<F>::value) {
            auto& slot = f.get(c);
            using M = std::remove_reference_t<decltype(slot)>;
            if constexpr (std::is_same_v<M, std::shared_ptr<Sprite>>) {
                r.ReadSprite(f.key, slot);
            } else if constexpr (std::is_same_v<M, GameObject*>) {
                r.ReadObject(f.key, slot);
            } else if constexpr (field::IsPointer<M>::value) {
                r.ReadComponent(f.key, slot);
            } else {
                r.Read(f.key, slot);
            }
        } else if constexpr (field::IsEnum<F>::value) {
            r.ReadEnum(f.key, f.get(c), f.names, f.count);
        } else if constexpr (field::IsCustom<F>::value) {
            f.read(c, r);
        }
    });
}

}  // namespace platform

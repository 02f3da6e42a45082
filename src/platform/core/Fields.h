#pragma once
// A component's fields, listed once, in the class, in a static Fields():
//
//   class SettingsView : public platform::ComponentT<SettingsView> {
//   public:
//       platform::Button* Hints = nullptr;
//       platform::GameObject* Cell = nullptr;
//       float speed = 1;
//       static constexpr auto Fields() {
//           using namespace platform::field;
//           return platform::FieldList(Named("Hints", &SettingsView::Hints, platform::kOptional),
//                                      Ref(&SettingsView::Cell), Layout("speed", &SettingsView::speed));
//       }
//   };
//
// Kinds of field:
//   Layout(key, &C::m)          set by a layout file (the loader reads it, see ReadFields in
//                               ui/FieldReader.h); Layout(key, &C::part, &Part::m) for a member of
//                               a member. Pointers to objects and components are paths.
//   Enum(key, &C::m, names)     a layout field spelled as one of the names.
//   Custom(&Read)               layout fields of a shape of their own: Read(C&, FieldReader&).
//   Named(name, &C::m)          bound when the component is created (BindFields) to the first
//                               object of that name below the component's own object, or to
//                               that object's component of the field's type.
//   Ref(&C::m)                  a pointer (or a vector of them) set by code.
// A field listed both as Layout and as Named is set by the layout when it names it, else bound
// by name.
//
// One list serves every use of the fields:
//   - the layout reader: ComponentRegistry::Register<T>(name) reads T's Layout, Enum and Custom
//     fields;
//   - binding: BindFields(c) fills the Named fields still null (OnCreated calls it);
//   - copying: RemapFields(c, map) points every pointer field (Layout, Named or Ref) at its
//     copy (RemapReferences calls it);
//   - drawing: VisitDrawnFields(c, f) hands each Layout and Enum field not marked kNotDrawn to
//     f, so a field added to a widget's list is part of the renderer's unchanged-frame check
//     without anyone remembering to add it there.
//
// Readers, binders and remapping are templates: call them where the field types are complete
// (the component's .cpp), not in its header.
#include <cstddef>
#include <string>
#include <string_view>
#include <tuple>
#include <type_traits>
#include <utility>
#include <vector>

#include "platform/core/Log.h"
#include "platform/core/Object.h"

namespace platform {

class FieldReader;

enum FieldFlag : unsigned {
    kOptional = 1u << 0,  // Named: a layout without the object is fine (no log line)
    kNotDrawn = 1u << 1,  // Layout, Enum: does not change what the component draws
};

namespace field {

// A member (a.m) or a member of a member (a.part.m).
template <class C, class M>
struct Member {
    M C::* m;
    template <class O>
    constexpr auto& operator()(O& o) const {
        return o.*m;
    }
};
template <class C, class P, class M>
struct NestedMember {
    P C::* part;
    M P::* m;
    template <class O>
    constexpr auto& operator()(O& o) const {
        return (o.*part).*m;
    }
};

template <class A>
struct LayoutField {
    const char* key;
    A get;
    unsigned flags;
};
template <class A, class E>
struct EnumField {
    const char* key;
    A get;
    const std::pair<const char*, E>* names;
    std::size_t count;
    unsigned flags;
};
template <class C>
struct CustomField {
    void (*read)(C&, FieldReader&);
};
template <class A>
struct NamedField {
    const char* name;
    A get;
    unsigned flags;
};
template <class A>
struct RefField {
    A get;
};

template <class C, class M>
constexpr auto Layout(const char* key, M C::* m, unsigned flags = 0) {
    return LayoutField<Member<C, M>>{key, {m}, flags};
}
template <class C, class P, class M>
constexpr auto Layout(const char* key, P C::* part, M P::* m, unsigned flags = 0) {
    return LayoutField<NestedMember<C, P, M>>{key, {part, m}, flags};
}
template <class C, class E, std::size_t N>
constexpr auto Enum(const char* key, E C::* m, const std::pair<const char*, E> (&names)[N], unsigned flags = 0) {
    return EnumField<Member<C, E>, E>{key, {m}, names, N, flags};
}
template <class C>
constexpr auto Custom(void (*read)(C&, FieldReader&)) {
    return CustomField<C>{read};
}
template <class C, class M>
constexpr auto Named(const char* name, M C::* m, unsigned flags = 0) {
    return NamedField<Member<C, M>>{name, {m}, flags};
}
template <class C, class M>
constexpr auto Ref(M C::* m) {
    return RefField<Member<C, M>>{{m}};
}

template <class F>
struct IsLayout : std::false_type {};
template <class A>
struct IsLayout<LayoutField<A>> : std::true_type {};
template <class F>
struct IsEnum : std::false_type {};
template <class A, class E>
struct IsEnum<EnumField<A, E>> : std::true_type {};
template <class F>
struct IsCustom : std::false_type {};
template <class C>
struct IsCustom<CustomField<C>> : std::true_type {};
template <class F>
struct IsNamed : std::false_type {};
template <class A>
struct IsNamed<NamedField<A>> : std::true_type {};
template <class F>
struct IsRef : std::false_type {};
template <class A>
struct IsRef<RefField<A>> : std::true_type {};

template <class T>
struct IsPointer : std::false_type {};
template <class T>
struct IsPointer<T*> : std::true_type {};
template <class T>
struct IsPointerVector : std::false_type {};
template <class T>
struct IsPointerVector<std::vector<T*>> : std::true_type {};

// Calls fn(field) for each field of the list, in order.
template <class List, class Fn>
constexpr void ForEach(const List& list, Fn&& fn) {
    std::apply([&fn](const auto&... f) { (fn(f), ...); }, list);
}

}  // namespace field

// The list a component's Fields() returns. A derived component lists its base's fields too:
// std::tuple_cat(Base::Fields(), FieldList(...)).
template <class... F>
constexpr auto FieldList(F... fields) {
    return std::tuple<F...>{fields...};
}

template <class T>
concept HasFields = requires { T::Fields(); };

// The object of that name: root itself or the first descendant of that name (depth first).
inline GameObject* FindByName(const GameObject& root, std::string_view name) {
    if (root.name() == name) return const_cast<GameObject*>(&root);
    return root.FindDeep(name);
}

// The object of that name below root (GameObject) or its component T. A required one that the
// layout lacks gives null and one log line naming root and the name: callers treat null as "no
// such control", so a faulty layout costs a control, never the game.
template <class T>
T* BindByName(const GameObject& root, std::string_view name, bool required = true) {
    GameObject* o = FindByName(root, name);
    T* found = nullptr;
    if constexpr (std::is_same_v<T, GameObject>) found = o;
    else if (o) found = o->GetComponent<T>();
    if (!found && required)
        Log("view " + root.Path() + ": no " + (o ? "component on '" : "object '") + std::string(name) + "'");
    return found;
}

// Fills c's Named fields that are still null from the objects below root (by default c's own
// object). Fields set already (on a template before it was copied) stay.
template <class T>
void BindFields(T& c, const GameObject& root) {
    field::ForEach(T::Fields(), [&](const auto& f) {
        using F = std::decay_t<decltype(f)>;
        if constexpr (field::IsNamed<F>::value) {
            auto& slot = f.get(c);
            using P = std::remove_reference_t<decltype(slot)>;
            static_assert(field::IsPointer<P>::value, "a Named field is a pointer to an object or a component");
            if (!slot) slot = BindByName<std::remove_pointer_t<P>>(root, f.name, !(f.flags & kOptional));
        }
    });
}
template <class T>
void BindFields(T& c) {
    BindFields(c, *c.gameObject());
}

// After a deep copy: every pointer field (and vector of pointers) of c points at its copy.
template <class T>
void RemapFields(T& c, const CloneMap& map) {
    field::ForEach(T::Fields(), [&](const auto& f) {
        using F = std::decay_t<decltype(f)>;
        if constexpr (field::IsLayout<F>::value || field::IsNamed<F>::value || field::IsRef<F>::value) {
            auto& slot = f.get(c);
            using P = std::remove_reference_t<decltype(slot)>;
            if constexpr (field::IsPointer<P>::value) {
                Remap(slot, map);
            } else if constexpr (field::IsPointerVector<P>::value) {
                for (auto*& p : slot) Remap(p, map);
            } else {
                static_assert(!field::IsRef<F>::value, "a Ref field is a pointer or a vector of pointers");
            }
        }
    });
}

// Calls fn(value) for each field of c that a layout sets and that changes what c draws.
template <class T, class Fn>
void VisitDrawnFields(const T& c, Fn&& fn) {
    field::ForEach(T::Fields(), [&](const auto& f) {
        using F = std::decay_t<decltype(f)>;
        if constexpr (field::IsLayout<F>::value || field::IsEnum<F>::value) {
            if (!(f.flags & kNotDrawn)) fn(f.get(c));
        }
    });
}

}  // namespace platform

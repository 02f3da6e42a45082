#pragma once
// The fields of the level model, said once. Each model class lists its serialized fields,
// in their stored order, in a static ModelFields():
//
//     static constexpr auto ModelFields() {
//         using namespace model;
//         return std::make_tuple(Declare<Kind::Text>("Word", &WordData::Word), ...);
//     }
//
// Every stored form of the model is driven by these lists: the level files (the MS-NRBF reader
// and writer: member names, member types, the order of the typed fast path), the JSON form of
// a level (DataExtensions), the completed words of a progress record (LevelProgressData) and the
// level tool's JSON. A field's Kind says what it holds and so how each form writes it.
#include <cstddef>
#include <cstdint>
#include <tuple>
#include <utility>

namespace game::model {

enum class Kind : std::uint8_t {
    Text,      // std::string, UTF-8
    Int32,     // std::int32_t
    Bool,      // bool
    Letter,    // char16_t: one UTF-16 code unit
    CellList,  // std::vector<std::shared_ptr<CellWithLetter>>, the cells themselves
    WordList,  // std::vector<std::shared_ptr<WordData>>, the words themselves
    WordRef,   // WordData*: a back reference to a word of the same level, not owned
    Position,  // CustomVector2: the level files hold it; the JSON forms leave it out
};

// Fields whose value is a record of its own in the level files (a string, a list or another
// object), as opposed to a primitive written in place.
constexpr bool IsReference(Kind k) {
    return k == Kind::Text || k == Kind::CellList || k == Kind::WordList || k == Kind::WordRef || k == Kind::Position;
}

template <Kind K, class Owner, class M>
struct Field {
    static constexpr Kind kind = K;
    using OwnerType = Owner;
    using MemberType = M;
    const char* name;
    M Owner::*member;
};

template <Kind K, class Owner, class M>
constexpr Field<K, Owner, M> Declare(const char* name, M Owner::*member) {
    return {name, member};
}

template <class T>
constexpr std::size_t FieldCount = std::tuple_size_v<decltype(T::ModelFields())>;

// f(field) for every field of T, in order.
template <class T, class F>
constexpr void ForEachField(F&& f) {
    std::apply([&](const auto&... field) { (f(field), ...); }, T::ModelFields());
}

// f.template operator()<I>(field) for every field of T, with its index I as a constant.
template <class T, class F>
constexpr void ForEachFieldIndexed(F&& f) {
    [&]<std::size_t... I>(std::index_sequence<I...>) {
        constexpr auto fields = T::ModelFields();
        (f.template operator()<I>(std::get<I>(fields)), ...);
    }(std::make_index_sequence<FieldCount<T>>{});
}

// The kind of field I of T, and the slot it takes among T's reference fields (IsReference).
template <class T, std::size_t I>
constexpr Kind KindOf = std::tuple_element_t<I, decltype(T::ModelFields())>::kind;

template <class T>
constexpr std::size_t ReferenceCount = [] {
    std::size_t n = 0;
    ForEachField<T>([&](const auto& f) { n += IsReference(f.kind) ? 1 : 0; });
    return n;
}();

template <class T, std::size_t I>
constexpr std::size_t ReferenceSlot = [] {
    std::size_t slot = 0;
    ForEachFieldIndexed<T>([&]<std::size_t J>(const auto& f) {
        if (J < I && IsReference(f.kind)) ++slot;
    });
    return slot;
}();

}  // namespace game::model

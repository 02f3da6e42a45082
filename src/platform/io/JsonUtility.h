#pragma once
// The JSON utility: records to JSON text and back, driven by a field list declared once per
// record type. Member order in the text is the field order of the list (nlohmann's
// ordered_json keeps it).
//
// Declaring a record, either inside the class (this form can name private fields):
//
//     struct CustomTime {
//         float Seconds = 0, Minutes = 0, Hours = 0, Days = 0;
//         static auto JsonFields() {
//             return std::make_tuple(platform::JsonField("Seconds", &CustomTime::Seconds),
//                                    platform::JsonField("Minutes", &CustomTime::Minutes),
//                                    platform::JsonField("Hours", &CustomTime::Hours),
//                                    platform::JsonField("Days", &CustomTime::Days));
//         }
//     };
//
// or outside it, by specialising platform::JsonFields<T> with the same static Fields():
//
//     template <> struct platform::JsonFields<CustomTime> {
//         static auto Fields() { return std::make_tuple(platform::JsonField(...), ...); }
//     };
//
// Field types handled without help: bool, every integer type, float, double, std::string,
// enums (as their integer), std::vector<E>, std::optional<E> (null when empty),
// std::shared_ptr<E> / std::unique_ptr<E> (null when empty; reading makes a fresh object),
// std::map<std::string, E> (a JSON object), nested records, and platform::Json itself.
//
// Custom forms. A type can bring its own form by specialising platform::JsonCodec<T>; a single
// field can get its own form with a codec object as the third argument of JsonField, which
// wins over everything else (this is how the game writes references to shared objects):
//
//     struct WordRef {   // static or non-static members, the context argument is optional
//         platform::Json Write(const WordData* w, platform::JsonContext& ctx) const;
//         bool Read(const platform::Json& in, WordData*& w, platform::JsonContext& ctx) const;
//     };
//     platform::JsonField("AcrossWordData", &CellWithLetter::AcrossWordData, WordRef{})
//
// Read returns false when the JSON value does not fit; the field then keeps its value. The
// JsonContext lives for one ToJson/FromJson call; its User slot is free for codecs (for
// example a table of the shared objects already written).
//
// Pointers are followed, not tracked: a graph with cycles (a cell that points at its word, which
// lists the cell) needs a codec on the back references, or the writer would not end.
//
// Reading rules (FromJsonOverwrite): members present in the text replace the fields of the same
// name, absent members leave fields as they are, unknown members are ignored. A nested record
// is read onto the existing nested object. A present member whose JSON type does not fit the
// field (a string where a number belongs, a number out of the field's range, an array with an
// unfitting entry) leaves that field unchanged and is listed in JsonReadResult::Skipped. Text
// that is not JSON, or whose top level is not an object, changes nothing and is reported in
// JsonReadResult::Error. Nothing here throws on bad input.
//
// Writing never throws: strings that are not valid UTF-8 are written with U+FFFD in place of
// the bad bytes. Text is UTF-8, not escaped to ASCII.
#include <cmath>
#include <any>
#include <cstdint>
#include <limits>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <tuple>
#include <type_traits>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

namespace platform {

using Json = nlohmann::ordered_json;

struct JsonReadResult {
    std::string Error;                 // non-empty: nothing was read
    std::vector<std::string> Skipped;  // "Member.Path: why" for members that did not fit
    bool Ok() const { return Error.empty(); }
    explicit operator bool() const { return Ok(); }
};

struct JsonContext {
    std::any User;  // free for codecs; empty at the start of every call
};

// Specialise for a custom type: static Json Write(const T&[, JsonContext&]) and
// static bool Read(const Json&, T&[, JsonContext&]).
template <class T, class = void>
struct JsonCodec {};

// Specialise to declare a record's fields outside the class (see above).
template <class T>
struct JsonFields;

struct NoJsonCodec {};

template <class Owner, class M, class Codec = NoJsonCodec>
struct JsonFieldSpec {
    const char* Name;
    M Owner::*Member;
    Codec FieldCodec;
};

template <class Owner, class M>
constexpr JsonFieldSpec<Owner, M> JsonField(const char* name, M Owner::*member) {
    return {name, member, NoJsonCodec{}};
}
template <class Owner, class M, class Codec>
constexpr JsonFieldSpec<Owner, M, Codec> JsonField(const char* name, M Owner::*member, Codec codec) {
    return {name, member, std::move(codec)};
}

namespace json_detail {

template <class T>
concept HasMemberFields = requires { T::JsonFields(); };
template <class T>
concept HasOuterFields = requires { JsonFields<T>::Fields(); };
template <class T>
concept IsRecord = HasMemberFields<T> || HasOuterFields<T>;

template <class T>
auto FieldsOf() {
    if constexpr (HasMemberFields<T>) return T::JsonFields();
    else return JsonFields<T>::Fields();
}

template <class C, class V>
concept CodecWritesCtx = requires(const C& c, const V& v, JsonContext& ctx) {
    { c.Write(v, ctx) } -> std::convertible_to<Json>;
};
template <class C, class V>
concept CodecWrites = requires(const C& c, const V& v) {
    { c.Write(v) } -> std::convertible_to<Json>;
};
template <class C, class V>
concept CodecReadsCtx = requires(const C& c, const Json& j, V& v, JsonContext& ctx) {
    { c.Read(j, v, ctx) } -> std::convertible_to<bool>;
};
template <class C, class V>
concept CodecReads = requires(const C& c, const Json& j, V& v) {
    { c.Read(j, v) } -> std::convertible_to<bool>;
};
template <class C, class V>
concept IsCodecFor = (CodecWritesCtx<C, V> || CodecWrites<C, V>) && (CodecReadsCtx<C, V> || CodecReads<C, V>);

template <class T>
concept HasTypeCodec = IsCodecFor<JsonCodec<T>, T>;

template <class C, class V>
Json CodecWrite(const C& c, const V& v, JsonContext& ctx) {
    if constexpr (CodecWritesCtx<C, V>) return c.Write(v, ctx);
    else return c.Write(v);
}
template <class C, class V>
bool CodecRead(const C& c, const Json& j, V& v, JsonContext& ctx) {
    if constexpr (CodecReadsCtx<C, V>) return static_cast<bool>(c.Read(j, v, ctx));
    else return static_cast<bool>(c.Read(j, v));
}

template <class T> struct IsVector : std::false_type {};
template <class E, class A> struct IsVector<std::vector<E, A>> : std::true_type { using Elem = E; };
template <class T> struct IsOptional : std::false_type {};
template <class E> struct IsOptional<std::optional<E>> : std::true_type { using Elem = E; };
template <class T> struct IsSharedPtr : std::false_type {};
template <class E> struct IsSharedPtr<std::shared_ptr<E>> : std::true_type { using Elem = E; };
template <class T> struct IsUniquePtr : std::false_type {};
template <class E, class D> struct IsUniquePtr<std::unique_ptr<E, D>> : std::true_type { using Elem = E; };
template <class T> struct IsStringMap : std::false_type {};
template <class E, class C, class A>
struct IsStringMap<std::map<std::string, E, C, A>> : std::true_type { using Elem = E; };

template <class> inline constexpr bool AlwaysFalse = false;

// Reading state: the context, the result and the member path for messages.
struct ReadState {
    JsonContext& Ctx;
    JsonReadResult& Result;
    std::string Path;
    void Skip(const char* why) {
        Result.Skipped.push_back((Path.empty() ? std::string("(top)") : Path) + ": " + why);
    }
};

template <class V> Json WriteValue(const V& v, JsonContext& ctx);
template <class V> bool ReadValue(const Json& in, V& v, ReadState& st);

template <class T>
Json WriteRecord(const T& obj, JsonContext& ctx) {
    Json out = Json::object();
    std::apply(
        [&](const auto&... f) {
            ((out[f.Name] = [&] {
                 const auto& member = obj.*(f.Member);
                 using C = std::decay_t<decltype(f.FieldCodec)>;
                 if constexpr (std::is_same_v<C, NoJsonCodec>) return WriteValue(member, ctx);
                 else return CodecWrite(f.FieldCodec, member, ctx);
             }()),
             ...);
        },
        FieldsOf<T>());
    return out;
}

template <class T>
bool ReadRecord(const Json& in, T& obj, ReadState& st) {
    if (!in.is_object()) {
        st.Skip("expected an object");
        return false;
    }
    std::apply(
        [&](const auto&... f) {
            (
                [&] {
                    auto it = in.find(f.Name);
                    if (it == in.end()) return;
                    std::string saved = st.Path;
                    st.Path = saved.empty() ? std::string(f.Name) : saved + "." + f.Name;
                    auto& member = obj.*(f.Member);
                    using C = std::decay_t<decltype(f.FieldCodec)>;
                    if constexpr (std::is_same_v<C, NoJsonCodec>) {
                        ReadValue(*it, member, st);
                    } else {
                        if (!CodecRead(f.FieldCodec, *it, member, st.Ctx)) st.Skip("not accepted by the field's codec");
                    }
                    st.Path = std::move(saved);
                }(),
                ...);
        },
        FieldsOf<T>());
    return true;
}

template <class V>
Json WriteValue(const V& v, JsonContext& ctx) {
    if constexpr (HasTypeCodec<V>) return CodecWrite(JsonCodec<V>{}, v, ctx);
    else if constexpr (std::is_same_v<V, Json>) return v;
    else if constexpr (std::is_same_v<V, bool>) return Json(v);
    else if constexpr (std::is_enum_v<V>) return Json(static_cast<std::underlying_type_t<V>>(v));
    else if constexpr (std::is_integral_v<V>) return Json(v);
    else if constexpr (std::is_floating_point_v<V>) return Json(static_cast<double>(v));
    else if constexpr (std::is_same_v<V, std::string>) return Json(v);
    else if constexpr (IsVector<V>::value) {
        Json arr = Json::array();
        for (const auto& e : v) arr.push_back(WriteValue(e, ctx));
        return arr;
    } else if constexpr (IsOptional<V>::value) {
        return v ? WriteValue(*v, ctx) : Json(nullptr);
    } else if constexpr (IsSharedPtr<V>::value || IsUniquePtr<V>::value) {
        return v ? WriteValue(*v, ctx) : Json(nullptr);
    } else if constexpr (IsStringMap<V>::value) {
        Json obj = Json::object();
        for (const auto& [k, e] : v) obj[k] = WriteValue(e, ctx);
        return obj;
    } else if constexpr (IsRecord<V>) {
        return WriteRecord(v, ctx);
    } else {
        static_assert(AlwaysFalse<V>, "JsonUtility: no JSON form for this type; declare its fields or a JsonCodec");
    }
}

template <class I>
bool ReadInteger(const Json& in, I& v) {
    if (in.is_number_unsigned()) {
        auto u = in.get<std::uint64_t>();
        if (u > static_cast<std::uint64_t>(std::numeric_limits<I>::max())) return false;
        v = static_cast<I>(u);
        return true;
    }
    if (in.is_number_integer()) {
        auto s = in.get<std::int64_t>();
        if constexpr (std::is_unsigned_v<I>) {
            if (s < 0 || static_cast<std::uint64_t>(s) > static_cast<std::uint64_t>(std::numeric_limits<I>::max())) return false;
        } else {
            if (s < static_cast<std::int64_t>(std::numeric_limits<I>::min()) ||
                s > static_cast<std::int64_t>(std::numeric_limits<I>::max()))
                return false;
        }
        v = static_cast<I>(s);
        return true;
    }
    if (in.is_number_float()) {  // 3.0 is accepted as 3; 3.5 is not an integer
        double d = in.get<double>();
        if (!(d >= static_cast<double>(std::numeric_limits<I>::min()) &&
              d <= static_cast<double>(std::numeric_limits<I>::max())))
            return false;
        if (static_cast<double>(static_cast<std::int64_t>(d)) != d) return false;
        v = static_cast<I>(d);
        return true;
    }
    return false;
}

template <class V>
bool ReadValue(const Json& in, V& v, ReadState& st) {
    auto fail = [&](const char* why) {
        st.Skip(why);
        return false;
    };
    if constexpr (HasTypeCodec<V>) {
        return CodecRead(JsonCodec<V>{}, in, v, st.Ctx) ? true : fail("not accepted by the type's codec");
    } else if constexpr (std::is_same_v<V, Json>) {
        v = in;
        return true;
    } else if constexpr (std::is_same_v<V, bool>) {
        if (!in.is_boolean()) return fail("expected true or false");
        v = in.get<bool>();
        return true;
    } else if constexpr (std::is_enum_v<V>) {
        std::underlying_type_t<V> raw{};
        if (!ReadInteger(in, raw)) return fail("expected an integer");
        v = static_cast<V>(raw);
        return true;
    } else if constexpr (std::is_integral_v<V>) {
        V tmp{};
        if (!ReadInteger(in, tmp)) return fail("expected an integer in range");
        v = tmp;
        return true;
    } else if constexpr (std::is_floating_point_v<V>) {
        if (!in.is_number()) return fail("expected a number");
        // A number beyond the field's range (3e48 for a float) would become infinity, which
        // no JSON text can hold: it is refused like a value of the wrong type.
        const double raw = in.get<double>();
        if (!(std::fabs(raw) <= static_cast<double>(std::numeric_limits<V>::max()))) return fail("number out of range");
        v = static_cast<V>(raw);
        return true;
    } else if constexpr (std::is_same_v<V, std::string>) {
        if (!in.is_string()) return fail("expected a string");
        v = in.get<std::string>();
        return true;
    } else if constexpr (IsVector<V>::value) {
        if (!in.is_array()) return fail("expected an array");
        V tmp;
        tmp.reserve(in.size());
        std::string base = st.Path;
        bool ok = true;
        for (std::size_t i = 0; i < in.size(); ++i) {
            st.Path = base + "[" + std::to_string(i) + "]";
            typename IsVector<V>::Elem e{};
            if (!ReadValue(in[i], e, st)) ok = false;
            tmp.push_back(std::move(e));
        }
        st.Path = std::move(base);
        if (!ok) return fail("array kept as it was");
        v = std::move(tmp);
        return true;
    } else if constexpr (IsOptional<V>::value) {
        if (in.is_null()) {
            v.reset();
            return true;
        }
        typename IsOptional<V>::Elem e{};
        if (v) e = *v;
        if (!ReadValue(in, e, st)) return false;
        v = std::move(e);
        return true;
    } else if constexpr (IsSharedPtr<V>::value || IsUniquePtr<V>::value) {
        if (in.is_null()) {
            v.reset();
            return true;
        }
        using E = typename std::conditional_t<IsSharedPtr<V>::value, IsSharedPtr<V>, IsUniquePtr<V>>::Elem;
        auto fresh = std::make_unique<E>();
        if (!ReadValue(in, *fresh, st)) return false;
        v = V(fresh.release());
        return true;
    } else if constexpr (IsStringMap<V>::value) {
        if (!in.is_object()) return fail("expected an object");
        V tmp;
        std::string base = st.Path;
        bool ok = true;
        for (auto it = in.begin(); it != in.end(); ++it) {
            st.Path = base + "." + it.key();
            typename IsStringMap<V>::Elem e{};
            if (!ReadValue(it.value(), e, st)) ok = false;
            tmp[it.key()] = std::move(e);
        }
        st.Path = std::move(base);
        if (!ok) return fail("map kept as it was");
        v = std::move(tmp);
        return true;
    } else if constexpr (IsRecord<V>) {
        return ReadRecord(in, v, st);
    } else {
        static_assert(AlwaysFalse<V>, "JsonUtility: no JSON form for this type; declare its fields or a JsonCodec");
    }
}

// Parses without throwing; on failure fills result.Error.
Json Parse(std::string_view text, JsonReadResult& result);
// Serialises without throwing (bad UTF-8 becomes U+FFFD).
std::string Dump(const Json& value, bool pretty);

}  // namespace json_detail

class JsonUtility {
public:
    // Object to text (compact unless pretty).
    template <class T>
    static std::string ToJson(const T& obj, bool pretty = false) {
        JsonContext ctx;
        return json_detail::Dump(json_detail::WriteValue(obj, ctx), pretty);
    }
    // Object to a JSON value, with the caller's context (for codecs that compose).
    template <class T>
    static Json ToJsonValue(const T& obj, JsonContext& ctx) {
        return json_detail::WriteValue(obj, ctx);
    }
    template <class T>
    static Json ToJsonValue(const T& obj) {
        JsonContext ctx;
        return json_detail::WriteValue(obj, ctx);
    }

    // Text onto an existing object: present members replace, absent ones keep.
    template <class T>
    static JsonReadResult FromJsonOverwrite(std::string_view text, T& obj) {
        JsonReadResult result;
        Json doc = json_detail::Parse(text, result);
        if (!result.Ok()) return result;
        JsonContext ctx;
        return FromJsonValueOverwrite(doc, obj, ctx, std::move(result));
    }
    // A JSON value onto an existing object, with the caller's context.
    template <class T>
    static JsonReadResult FromJsonValueOverwrite(const Json& value, T& obj, JsonContext& ctx,
                                                 JsonReadResult result = {}) {
        if constexpr (json_detail::IsRecord<T>) {
            if (!value.is_object()) {
                result.Error = "the JSON text is not an object";
                return result;
            }
        }
        json_detail::ReadState st{ctx, result, {}};
        json_detail::ReadValue(value, obj, st);  // a mismatch of a non-record top level lands in Skipped
        return result;
    }

    // Text to a new, default-constructed object; none when the text is not JSON or not an object.
    template <class T>
    static std::optional<T> FromJson(std::string_view text, JsonReadResult* resultOut = nullptr) {
        T obj{};
        JsonReadResult r = FromJsonOverwrite(text, obj);
        bool ok = r.Ok();
        if (resultOut) *resultOut = std::move(r);
        if (!ok) return std::nullopt;
        return obj;
    }
};

}  // namespace platform

#include "game/Data/StaticData/Nrbf/LevelListReader.h"

#include <algorithm>
#include <atomic>
#include <cstring>
#include <limits>
#include <new>
#include <stdexcept>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "game/Data/StaticData/CellWithLetter.h"
#include "game/Data/StaticData/Nrbf/NrbfFormat.h"
#include "game/Data/StaticData/WordData.h"
#include "platform/core/Log.h"

// The decoder reads the stream in one pass, building the model objects as their records
// arrive: primitive members go straight into the objects, references (which may point at
// objects written later) wait in small tables and are resolved in a second pass over the
// objects. Nothing but the model's classes and lists of them is ever constructed.

namespace game {
namespace {

using namespace Nrbf;

// Nesting of inline records (an object written inside a member of another). The .NET
// formatter nests only a level or two; the bound keeps a hostile stream off the C stack.
constexpr int kMaxDepth = 64;
// .NET arrays have at most 32 dimensions.
constexpr std::int32_t kMaxRank = 32;
constexpr std::uint32_t kNone = 0xffffffffu;

struct Failure {
    std::string why;
};

[[noreturn]] void Fail(std::string why) { throw Failure{std::move(why)}; }

// A type or member name fit for one log line: at most 80 bytes, control bytes escaped.
std::string Printable(std::string_view s) {
    std::string out;
    for (unsigned char ch : s.substr(0, 80)) {
        if (ch < 0x20 || ch == 0x7f) {
            static constexpr char kHex[] = "0123456789abcdef";
            out += "\\x";
            out += kHex[ch >> 4];
            out += kHex[ch & 15];
        } else {
            out += static_cast<char>(ch);
        }
    }
    if (s.size() > 80) out += "...";
    return out;
}

// Length of the valid UTF-8 sequence at s[i], or 0.
std::size_t Utf8SequenceAt(std::string_view s, std::size_t i) {
    auto b = [&](std::size_t k) { return static_cast<unsigned char>(s[k]); };
    unsigned char c = b(i);
    if (c < 0x80) return 1;
    std::size_t n;
    std::uint32_t cp;
    if ((c & 0xe0) == 0xc0) { n = 2; cp = c & 0x1f; }
    else if ((c & 0xf0) == 0xe0) { n = 3; cp = c & 0x0f; }
    else if ((c & 0xf8) == 0xf0) { n = 4; cp = c & 0x07; }
    else return 0;
    if (i + n > s.size()) return 0;
    for (std::size_t k = 1; k < n; ++k) {
        if ((b(i + k) & 0xc0) != 0x80) return 0;
        cp = (cp << 6) | (b(i + k) & 0x3f);
    }
    static constexpr std::uint32_t kMin[] = {0, 0, 0x80, 0x800, 0x10000};
    if (cp < kMin[n] || cp > 0x10ffff || (cp >= 0xd800 && cp <= 0xdfff)) return 0;
    return n;
}

// Well-formed UTF-8 (no overlong forms, surrogates or code points above U+10FFFF).
bool IsValidUtf8(std::string_view s) {
    const auto* p = reinterpret_cast<const unsigned char*>(s.data());
    const std::size_t n = s.size();
    std::size_t i = 0;
    // Eight bytes at a time while the text is ASCII and two-byte sequences (Cyrillic): every
    // byte 110xxxxx (not C0, C1) must be followed by a byte 10xxxxxx and every 10xxxxxx must
    // follow one. Anything else (a longer sequence) is left to the byte loop below.
    constexpr std::uint64_t kHigh = 0x8080808080808080ull;
    std::uint64_t carry = 0;  // a lead byte ended the previous word
    while (i + 8 <= n) {
        std::uint64_t w;
        std::memcpy(&w, p + i, 8);
        const std::uint64_t hi = w & kHigh;
        const std::uint64_t b6 = (w << 1) & kHigh;
        const std::uint64_t b5 = (w << 2) & kHigh;
        if (hi & b6 & b5) break;  // a byte 111xxxxx
        const std::uint64_t lead = hi & b6;
        const std::uint64_t cont = hi & ~b6;
        const std::uint64_t payload = w & 0x1e1e1e1e1e1e1e1eull;  // a lead C0 or C1 has none
        const std::uint64_t nonzero = (payload + 0x7f7f7f7f7f7f7f7full) & kHigh;
        if ((lead & ~nonzero) || cont != ((lead << 8) | carry)) return false;
        carry = lead >> 56;
        i += 8;
    }
    if (carry) --i;  // let the byte loop read the sequence that straddles the word
    while (i < n) {
        unsigned char c = p[i];
        if (c < 0x80) {
            ++i;
            while (i + 8 <= n) {  // runs of ASCII eight bytes at a time
                std::uint64_t w;
                std::memcpy(&w, p + i, 8);
                if (w & 0x8080808080808080ull) break;
                i += 8;
            }
        } else if (static_cast<unsigned char>(c - 0xc2) <= 0xdf - 0xc2) {
            if (i + 1 >= n || (p[i + 1] & 0xc0) != 0x80) return false;
            i += 2;
        } else if ((c & 0xf0) == 0xe0) {
            if (i + 2 >= n || (p[i + 1] & 0xc0) != 0x80 || (p[i + 2] & 0xc0) != 0x80) return false;
            if ((c == 0xe0 && p[i + 1] < 0xa0) || (c == 0xed && p[i + 1] >= 0xa0)) return false;
            i += 3;
        } else if (c >= 0xf0 && c <= 0xf4) {
            if (i + 3 >= n || (p[i + 1] & 0xc0) != 0x80 || (p[i + 2] & 0xc0) != 0x80 || (p[i + 3] & 0xc0) != 0x80)
                return false;
            if ((c == 0xf0 && p[i + 1] < 0x90) || (c == 0xf4 && p[i + 1] >= 0x90)) return false;
            i += 4;
        } else {
            return false;
        }
    }
    return true;
}

// Valid UTF-8 is copied as it is; an invalid byte becomes U+FFFD, as the .NET decoder does, so
// that every model string is valid UTF-8 for the JSON writer and the text renderer.
std::string SanitizedUtf8(std::string_view s) {
    if (IsValidUtf8(s)) return std::string(s);
    std::size_t i = 0;
    std::string out;
    while (i < s.size()) {
        if (std::size_t n = Utf8SequenceAt(s, i)) {
            out.append(s.substr(i, n));
            i += n;
        } else {
            out += "\xEF\xBF\xBD";
            ++i;
        }
    }
    return out;
}

// Memory for the model objects of one decoded list: each object with its control block is
// bumped out of large blocks, which costs far less than one heap allocation per object.
// The arena counts the control blocks living in it (each is allocated and deallocated exactly
// once) plus one hold for the decoder, and frees itself when the count drops to zero, that is
// when the last object of the list is gone.
class Arena {
public:
    static Arena* Create() { return new Arena(); }
    Arena(const Arena&) = delete;
    Arena& operator=(const Arena&) = delete;

    [[gnu::always_inline]] void* Allocate(std::size_t n, std::size_t align) {
        std::uintptr_t at = Align(_next, align);
        if (_next == nullptr || at + n > reinterpret_cast<std::uintptr_t>(_end)) {
            std::size_t size = std::max<std::size_t>(kBlock, n + align);
            _blocks.reserve(_blocks.size() + 1);
            _blocks.push_back(::operator new(size));
            _next = static_cast<char*>(_blocks.back());
            _end = _next + size;
            at = Align(_next, align);
        }
        _next = reinterpret_cast<char*>(at + n);
        _live.fetch_add(1, std::memory_order_relaxed);
        return reinterpret_cast<void*>(at);
    }
    void Release() {
        if (_live.fetch_sub(1, std::memory_order_acq_rel) == 1) delete this;
    }

private:
    Arena() = default;
    ~Arena() {
        for (void* b : _blocks) ::operator delete(b);
    }
    static std::uintptr_t Align(const char* p, std::size_t align) {
        auto v = reinterpret_cast<std::uintptr_t>(p);
        return (v + align - 1) & ~(static_cast<std::uintptr_t>(align) - 1);
    }
    static constexpr std::size_t kBlock = 256 * 1024;
    std::vector<void*> _blocks;
    char* _next = nullptr;
    char* _end = nullptr;
    std::atomic<std::size_t> _live{1};  // the decoder's hold
};

template <typename T>
struct ArenaAllocator {
    using value_type = T;
    Arena* arena;
    explicit ArenaAllocator(Arena* a) : arena(a) {}
    template <typename U>
    ArenaAllocator(const ArenaAllocator<U>& other) : arena(other.arena) {}
    T* allocate(std::size_t n) { return static_cast<T*>(arena->Allocate(n * sizeof(T), alignof(T))); }
    void deallocate(T*, std::size_t) noexcept { arena->Release(); }
    template <typename U>
    bool operator==(const ArenaAllocator<U>& other) const {
        return arena == other.arena;
    }
};

// The decoder's hold on its arena.
struct ArenaHold {
    Arena* arena = Arena::Create();
    ArenaHold() = default;
    ArenaHold(const ArenaHold&) = delete;
    ArenaHold& operator=(const ArenaHold&) = delete;
    ~ArenaHold() { arena->Release(); }
};

enum class ValueKind : std::uint8_t { Null, Ref, Int32, Bool, Char, OtherPrimitive, NullRun };

// One member value or array entry. Ref holds an object id, NullRun a count of nulls.
struct Value {
    ValueKind kind = ValueKind::Null;
    std::int32_t v = 0;
};

enum class ObjKind : std::uint8_t { None, Class, String, ObjectArray, StringArray, PrimitiveArray };

// One object of the stream, by id.
struct Obj {
    ObjKind kind = ObjKind::None;      // None: no object has this id
    ModelType type = ModelType::None;  // classes
    bool listItems = false;            // a one-dimensional, zero-based array a list can hold
    std::int32_t id = 0;
    std::uint32_t a = 0;      // classes: index into the tables of its type; strings: offset; arrays: first entry
    std::uint32_t b = 0;      // classes: index of its class in _metas; strings: byte length; arrays: entry count
    std::int32_t length = 0;  // arrays: declared element count (null runs included)
};

// Where a member's value goes.
enum class Dest : std::uint8_t {
    Skip,
    LevelName, CategoryName, CellsWithLetter, Words,
    Word, Description, Cells, WordNumber,
    AcrossWordData, DownWordData, Letter, CellNumber, Position, IsOpen, IsComplete,
    X, Y,
    Items, Size, Version,
};

// One member of a class record: where it goes and how it is written (a primitive of the given
// type, or Null for a record of its own).
struct Op {
    Dest dest = Dest::Skip;
    PrimitiveType primitive = PrimitiveType::Null;
};

// Classes laid out member for member as the .NET formatter writes the model (typed records,
// fields in declaration order) are read by a routine of their own; any other layout of the
// same members goes through the general loop over its ops.
enum class Layout : std::uint8_t { General, Level, Word, Cell, Vector, List };

struct ClassMeta {
    ModelType type = ModelType::None;
    Layout layout = Layout::General;
    std::string_view name;
    std::vector<Op> ops;
};

struct MemberField {
    std::string_view name;
    Dest dest;
    bool required;
};

// The members each model class is read from, named as in the stream.
constexpr MemberField kLevelFields[] = {{"LevelName", Dest::LevelName, true},
                                      {"CategoryName", Dest::CategoryName, true},
                                      {"CellsWithLetter", Dest::CellsWithLetter, true},
                                      {"Words", Dest::Words, true}};
constexpr MemberField kWordFields[] = {{"Word", Dest::Word, true},
                                     {"Description", Dest::Description, true},
                                     {"Cells", Dest::Cells, true},
                                     {"Number", Dest::WordNumber, true}};
constexpr MemberField kCellFields[] = {{"AcrossWordData", Dest::AcrossWordData, true},
                                     {"DownWordData", Dest::DownWordData, true},
                                     {"Letter", Dest::Letter, true},
                                     {"Number", Dest::CellNumber, true},
                                     {"_position", Dest::Position, true},
                                     {"IsOpen", Dest::IsOpen, true},
                                     {"isComplete", Dest::IsComplete, true}};
constexpr MemberField kVectorFields[] = {{"X", Dest::X, true}, {"Y", Dest::Y, true}};
constexpr MemberField kListFields[] = {
    {"_items", Dest::Items, true}, {"_size", Dest::Size, true}, {"_version", Dest::Version, false}};
constexpr std::size_t kMaxFields = 7;

std::span<const MemberField> FieldsOf(ModelType t) {
    switch (t) {
        case ModelType::LevelData: return kLevelFields;
        case ModelType::WordData: return kWordFields;
        case ModelType::CellWithLetter: return kCellFields;
        case ModelType::CustomVector2: return kVectorFields;
        case ModelType::ListOfLevelData:
        case ModelType::ListOfWordData:
        case ModelType::ListOfCellWithLetter:
        case ModelType::ListOfCustomVector2: return kListFields;
        default: return {};
    }
}

bool IsArrayType(ModelType t) {
    return t == ModelType::ArrayOfLevelData || t == ModelType::ArrayOfWordData ||
           t == ModelType::ArrayOfCellWithLetter || t == ModelType::ArrayOfCustomVector2;
}

// Primitives that carry a value of at least one byte (Null and String are not values of a
// primitive-typed member or array).
bool IsValuePrimitive(PrimitiveType t) {
    auto v = static_cast<int>(t);
    return v >= 1 && v <= 16 && v != 4;
}

std::size_t FixedSize(PrimitiveType t) {
    switch (t) {
        case PrimitiveType::Boolean:
        case PrimitiveType::Byte:
        case PrimitiveType::SByte: return 1;
        case PrimitiveType::Int16:
        case PrimitiveType::UInt16: return 2;
        case PrimitiveType::Int32:
        case PrimitiveType::UInt32:
        case PrimitiveType::Single: return 4;
        case PrimitiveType::Int64:
        case PrimitiveType::UInt64:
        case PrimitiveType::Double:
        case PrimitiveType::TimeSpan:
        case PrimitiveType::DateTime: return 8;
        default: return 0;  // Char and Decimal vary
    }
}

// The objects of one model class, by index. Each is owned here until the first list that
// holds it takes the reference over; later lists copy it from that list's entry. (This saves
// a reference count increment and decrement per object, a good part of a decode.)
template <typename T>
struct Objects {
    std::vector<T*> at;
    std::vector<std::shared_ptr<T>> owner;
    std::vector<const std::shared_ptr<T>*> home;

    std::uint32_t Add(std::shared_ptr<T> object) {
        at.push_back(object.get());
        owner.push_back(std::move(object));
        home.push_back(nullptr);
        return static_cast<std::uint32_t>(at.size() - 1);
    }
    void Reserve(std::size_t n) {
        at.reserve(n);
        owner.reserve(n);
        home.reserve(n);
    }
    std::size_t size() const { return at.size(); }
    T& operator[](std::size_t i) const { return *at[i]; }
    // Appends object i to out, whose storage must not move while decoding goes on.
    void AppendTo(std::uint32_t i, std::vector<std::shared_ptr<T>>& out) {
        if (owner[i]) {
            out.push_back(std::move(owner[i]));
            home[i] = &out.back();
        } else {
            out.push_back(*home[i]);
        }
    }
};

class Decoder {
public:
    explicit Decoder(std::span<const std::uint8_t> bytes)
        : _begin(bytes.data()), _p(bytes.data()), _end(bytes.data() + bytes.size()) {
        // A dense writer's ids stay below the number of records, which take 5 bytes or more;
        // larger ids go to the map, so the table stays within a few times the stream's size.
        _denseLimit = static_cast<std::int64_t>(bytes.size() / 4) + 64;
        // A level stream holds about one object per 25 bytes.
        _byId.resize(static_cast<std::size_t>(std::min<std::int64_t>(_denseLimit, bytes.size() / 20)) + 16);
        _cells.Reserve(bytes.size() / 96 + 4);
        _cellRefs.reserve(bytes.size() / 96 + 4);
        _vectors.reserve(bytes.size() / 96 + 4);
    }

    LevelList Run() {
        ReadStream();
        Resolve();
        return Root();
    }

private:
    // ---- bytes -----------------------------------------------------------------------------

    std::size_t Remaining() const { return static_cast<std::size_t>(_end - _p); }
    std::size_t Offset() const { return static_cast<std::size_t>(_p - _begin); }

    [[noreturn, gnu::noinline, gnu::cold]] void Truncated() const { Fail("truncated stream at byte " + std::to_string(Offset())); }
    [[gnu::always_inline]] void Need(std::size_t n) const {
        if (Remaining() < n) Truncated();
    }
    [[gnu::always_inline]] std::uint8_t U8() {
        Need(1);
        return *_p++;
    }
    [[gnu::always_inline]] std::int32_t I32() {
        Need(4);
        std::uint32_t v = static_cast<std::uint32_t>(_p[0]) | static_cast<std::uint32_t>(_p[1]) << 8 |
                          static_cast<std::uint32_t>(_p[2]) << 16 | static_cast<std::uint32_t>(_p[3]) << 24;
        _p += 4;
        return static_cast<std::int32_t>(v);
    }
    void Skip(std::size_t n) {
        Need(n);
        _p += n;
    }
    // A count followed by at least count * bytesEach bytes of content.
    std::int32_t Count(const char* what, std::size_t bytesEach) {
        std::size_t at = Offset();
        std::int32_t n = I32();
        if (n < 0) Fail(std::string("negative ") + what + " at byte " + std::to_string(at));
        if (bytesEach > 0 && static_cast<std::size_t>(n) > Remaining() / bytesEach)
            Fail(std::string(what) + " " + std::to_string(n) + " exceeds the stream at byte " + std::to_string(at));
        return n;
    }
    // Length-prefixed string: 7-bit encoded length (at most 5 bytes, at most int32 max).
    std::string_view Lps() {
        std::size_t at = Offset();
        std::uint32_t len = 0;
        for (int shift = 0;; shift += 7) {
            std::uint8_t b = U8();
            if (shift == 28 && b > 0x07) Fail("bad string length at byte " + std::to_string(at));
            len |= static_cast<std::uint32_t>(b & 0x7f) << shift;
            if (!(b & 0x80)) break;
        }
        if (len > Remaining())
            Fail("string length " + std::to_string(len) + " exceeds the stream at byte " + std::to_string(at));
        std::string_view s(reinterpret_cast<const char*>(_p), len);
        _p += len;
        return s;
    }
    // A Char: one UTF-16 code unit written as UTF-8 (1 to 3 bytes, never a surrogate).
    [[gnu::always_inline]] char16_t Utf8Char() {
        if (Remaining() >= 2) {  // the common one- and two-byte letters
            std::uint8_t c = _p[0];
            if (c < 0x80) {
                ++_p;
                return c;
            }
            if (c >= 0xc2 && c <= 0xdf && (_p[1] & 0xc0) == 0x80) {
                char16_t v = static_cast<char16_t>(((c & 0x1f) << 6) | (_p[1] & 0x3f));
                _p += 2;
                return v;
            }
        }
        return Utf8CharSlow();
    }
    char16_t Utf8CharSlow() {
        std::size_t at = Offset();
        std::uint8_t c = U8();
        if (c < 0x80) return c;
        int n;
        std::uint32_t cp;
        if ((c & 0xe0) == 0xc0) { n = 1; cp = c & 0x1f; }
        else if ((c & 0xf0) == 0xe0) { n = 2; cp = c & 0x0f; }
        else Fail("bad character at byte " + std::to_string(at));
        for (int k = 0; k < n; ++k) {
            std::uint8_t b = U8();
            if ((b & 0xc0) != 0x80) Fail("bad character at byte " + std::to_string(at));
            cp = (cp << 6) | (b & 0x3f);
        }
        if ((n == 1 && cp < 0x80) || (n == 2 && cp < 0x800) || (cp >= 0xd800 && cp <= 0xdfff))
            Fail("bad character at byte " + std::to_string(at));
        return static_cast<char16_t>(cp);
    }

    // ---- object table ----------------------------------------------------------------------

    // A new object of the given id. The reference is good until the next object is made.
    Obj& NewObj(ObjKind kind, std::int32_t id) {
        if (id == 0) Fail("object id 0 at byte " + std::to_string(Offset()));
        Obj* o;
        if (id > 0 && id <= _denseLimit) {
            auto i = static_cast<std::size_t>(id);
            if (i >= _byId.size()) _byId.resize(std::max<std::size_t>(i + 1, _byId.size() * 2));
            o = &_byId[i];
        } else {
            o = &_sparse[id];
        }
        if (o->kind != ObjKind::None) Fail("object id " + std::to_string(id) + " defined twice");
        o->kind = kind;
        o->id = id;
        return *o;
    }
    [[gnu::always_inline]] const Obj* Find(std::int32_t id) const {
        const Obj* o;
        // The same split as NewObj's: the table may have grown past the dense limit, and ids
        // above it live in the sparse map whatever the table's size.
        if (id > 0 && id <= _denseLimit) {
            if (static_cast<std::size_t>(id) >= _byId.size()) return nullptr;
            o = &_byId[static_cast<std::size_t>(id)];
        } else {
            auto it = _sparse.find(id);
            if (it == _sparse.end()) return nullptr;
            o = &it->second;
        }
        return o->kind == ObjKind::None ? nullptr : o;
    }
    Obj& At(std::int32_t id) { return const_cast<Obj&>(*Find(id)); }

    // ---- records ---------------------------------------------------------------------------

    void ReadStream() {
        if (U8() != static_cast<std::uint8_t>(RecordType::SerializedStreamHeader))
            Fail("not an MS-NRBF stream (no header record)");
        _rootId = I32();
        I32();  // header id
        std::int32_t major = I32();
        std::int32_t minor = I32();
        if (major != 1 || minor != 0)
            Fail("unsupported format version " + std::to_string(major) + "." + std::to_string(minor));
        for (;;) {
            std::size_t at = Offset();
            auto rt = static_cast<RecordType>(U8());
            switch (rt) {
                case RecordType::MessageEnd: return;
                case RecordType::BinaryLibrary: ReadLibrary(); break;
                case RecordType::ClassWithId:
                case RecordType::SystemClassWithMembers:
                case RecordType::ClassWithMembers:
                case RecordType::SystemClassWithMembersAndTypes:
                case RecordType::ClassWithMembersAndTypes:
                case RecordType::BinaryObjectString:
                case RecordType::BinaryArray:
                case RecordType::ArraySinglePrimitive:
                case RecordType::ArraySingleObject:
                case RecordType::ArraySingleString: ReadObject(rt, 0); break;
                default:
                    Fail("unexpected record type " + std::to_string(static_cast<int>(rt)) + " at byte " +
                         std::to_string(at));
            }
        }
    }

    void ReadLibrary() {
        I32();  // library id; the assembly name is not needed to match the model's types
        Lps();
    }

    // Reads one object record (its type byte already read) and returns its id.
    std::int32_t ReadObject(RecordType rt, int depth) {
        if (depth > kMaxDepth) Fail("records nested too deeply at byte " + std::to_string(Offset()));
        switch (rt) {
            case RecordType::BinaryObjectString: {
                std::int32_t id = I32();
                std::string_view s = Lps();
                Obj& o = NewObj(ObjKind::String, id);
                o.a = static_cast<std::uint32_t>(reinterpret_cast<const std::uint8_t*>(s.data()) - _begin);
                o.b = static_cast<std::uint32_t>(s.size());
                return id;
            }
            case RecordType::BinaryArray: return ReadBinaryArray(depth);
            case RecordType::ArraySinglePrimitive: {
                std::int32_t id = I32();
                std::int32_t length = Count("array length", 0);
                auto t = static_cast<PrimitiveType>(U8());
                SkipPrimitives(t, length);
                NewObj(ObjKind::PrimitiveArray, id).length = length;
                return id;
            }
            case RecordType::ArraySingleObject:
            case RecordType::ArraySingleString: {
                std::int32_t id = I32();
                std::int32_t length = Count("array length", 0);
                NewObj(rt == RecordType::ArraySingleObject ? ObjKind::ObjectArray : ObjKind::StringArray, id);
                ReadEntries(id, length, depth);
                At(id).listItems = rt == RecordType::ArraySingleObject;
                return id;
            }
            default: return ReadClass(rt, depth);
        }
    }

    std::int32_t ReadClass(RecordType rt, int depth) {
        std::size_t at = Offset();
        std::int32_t id = I32();
        std::uint32_t metaIndex;
        if (rt == RecordType::ClassWithId) {
            std::int32_t metaId = I32();
            const Obj* m = Find(metaId);
            if (m == nullptr || m->kind != ObjKind::Class)
                Fail("class record at byte " + std::to_string(at) + " refers to unknown class " +
                     std::to_string(metaId));
            metaIndex = m->b;
        } else {
            metaIndex = ReadClassMeta(rt);
        }
        const ClassMeta* meta = _metas[metaIndex].get();
        // Every member value takes at least one byte.
        if (meta->ops.size() > Remaining()) Truncated();
        Obj& obj = NewObj(ObjKind::Class, id);
        const std::uint32_t model = NewModel(meta->type, id);
        obj.type = meta->type;
        obj.a = model;
        obj.b = metaIndex;
        // Table entries are indexed anew after each member: a member written inline may add
        // objects and move the tables. (In "a = b" b is evaluated first.)
        switch (meta->layout) {
            case Layout::Cell:
                _cellRefs[model].across = Member(depth);
                _cellRefs[model].down = Member(depth);
                _cells[model].Letter = Utf8Char();
                _cells[model].Number = I32();
                _cellRefs[model].position = Member(depth);
                _cells[model].IsOpen = U8() != 0;
                _cells[model].isComplete = U8() != 0;
                return id;
            case Layout::Vector:
                _vectors[model].x = I32();
                _vectors[model].y = I32();
                return id;
            case Layout::List: {
                _lists[model].items = Member(depth);
                std::int32_t size = I32();
                if (size < 0) Fail(Where(id, "_size") + " is negative");
                _lists[model].size = size;
                I32();  // _version
                return id;
            }
            case Layout::Word:
                _wordRefs[model].word = Member(depth);
                _wordRefs[model].description = Member(depth);
                _wordRefs[model].cells = Member(depth);
                _words[model].Number = I32();
                return id;
            case Layout::Level:
                _levelRefs[model].name = Member(depth);
                _levelRefs[model].category = Member(depth);
                _levelRefs[model].cells = Member(depth);
                _levelRefs[model].words = Member(depth);
                return id;
            case Layout::General: break;
        }
        for (const Op& op : meta->ops) {
            Value v = op.primitive != PrimitiveType::Null ? ReadPrimitive(op.primitive) : Member(depth);
            Store(op.dest, model, v, id);
        }
        return id;
    }

    // A new object of a model type; returns its index in the tables of that type.
    std::uint32_t NewModel(ModelType type, std::int32_t id) {
        std::uint32_t model = 0;
        switch (type) {
            case ModelType::LevelData:
                model = _levels.Add(std::allocate_shared<LevelData>(ArenaAllocator<LevelData>(_arena.arena)));
                _levelRefs.emplace_back().id = id;
                break;
            case ModelType::WordData:
                model = _words.Add(std::allocate_shared<WordData>(ArenaAllocator<WordData>(_arena.arena)));
                _wordRefs.emplace_back().id = id;
                break;
            case ModelType::CellWithLetter:
                model = _cells.Add(std::allocate_shared<CellWithLetter>(ArenaAllocator<CellWithLetter>(_arena.arena)));
                _cellRefs.emplace_back().id = id;
                break;
            case ModelType::CustomVector2:
                model = static_cast<std::uint32_t>(_vectors.size());
                _vectors.emplace_back();
                break;
            default:  // the generic lists
                model = static_cast<std::uint32_t>(_lists.size());
                _lists.emplace_back();
                break;
        }
        return model;
    }

    // One member value: primitives go straight into the model object; references wait in the
    // reference tables until every object of the stream is known.
    void Store(Dest dest, std::uint32_t m, const Value& v, std::int32_t id) {
        switch (dest) {
            case Dest::Skip:
            case Dest::Version: return;
            case Dest::LevelName: _levelRefs[m].name = v; return;
            case Dest::CategoryName: _levelRefs[m].category = v; return;
            case Dest::CellsWithLetter: _levelRefs[m].cells = v; return;
            case Dest::Words: _levelRefs[m].words = v; return;
            case Dest::Word: _wordRefs[m].word = v; return;
            case Dest::Description: _wordRefs[m].description = v; return;
            case Dest::Cells: _wordRefs[m].cells = v; return;
            case Dest::WordNumber: _words[m].Number = Int(v, id, "Number"); return;
            case Dest::AcrossWordData: _cellRefs[m].across = v; return;
            case Dest::DownWordData: _cellRefs[m].down = v; return;
            case Dest::Position: _cellRefs[m].position = v; return;
            case Dest::Letter:
                if (v.kind != ValueKind::Char) Fail(Where(id, "Letter") + " is not a character");
                _cells[m].Letter = static_cast<char16_t>(v.v);
                return;
            case Dest::CellNumber: _cells[m].Number = Int(v, id, "Number"); return;
            case Dest::IsOpen: _cells[m].IsOpen = Bool(v, id, "IsOpen"); return;
            case Dest::IsComplete: _cells[m].isComplete = Bool(v, id, "isComplete"); return;
            case Dest::X: _vectors[m].x = Int(v, id, "X"); return;
            case Dest::Y: _vectors[m].y = Int(v, id, "Y"); return;
            case Dest::Items: _lists[m].items = v; return;
            case Dest::Size:
                _lists[m].size = Int(v, id, "_size");
                if (_lists[m].size < 0) Fail(Where(id, "_size") + " is negative");
                return;
        }
    }

    std::uint32_t ReadClassMeta(RecordType rt) {
        std::size_t at = Offset();
        ClassMeta meta;
        meta.name = Lps();
        meta.type = ModelTypeOf(meta.name);
        if (meta.type == ModelType::None || IsArrayType(meta.type))
            Fail("type not allowed: " + Printable(meta.name) + " at byte " + std::to_string(at));
        std::int32_t count = Count("member count", 1);
        std::vector<std::string_view> names(static_cast<std::size_t>(count));
        for (auto& n : names) n = Lps();
        meta.ops.resize(names.size());
        if (rt == RecordType::SystemClassWithMembersAndTypes || rt == RecordType::ClassWithMembersAndTypes) {
            std::vector<BinaryType> types(names.size());
            for (auto& b : types) b = static_cast<BinaryType>(U8());
            for (std::size_t i = 0; i < names.size(); ++i) meta.ops[i].primitive = ReadTypeInfo(types[i]);
        }
        if (rt == RecordType::ClassWithMembers || rt == RecordType::ClassWithMembersAndTypes) I32();  // library

        auto fields = FieldsOf(meta.type);
        bool seen[kMaxFields] = {};
        for (std::size_t i = 0; i < names.size(); ++i) {
            for (std::size_t f = 0; f < fields.size(); ++f) {
                if (names[i] != fields[f].name) continue;
                if (seen[f]) Fail("member " + Printable(names[i]) + " twice in " + Printable(meta.name));
                seen[f] = true;
                meta.ops[i].dest = fields[f].dest;
            }
        }
        for (std::size_t f = 0; f < fields.size(); ++f) {
            if (fields[f].required && !seen[f])
                Fail(Printable(meta.name) + " lacks member " + std::string(fields[f].name));
        }
        meta.layout = LayoutOf(meta);
        _metas.push_back(std::make_unique<ClassMeta>(std::move(meta)));
        return static_cast<std::uint32_t>(_metas.size() - 1);
    }

    static Layout LayoutOf(const ClassMeta& meta) {
        constexpr auto R = PrimitiveType::Null;  // a record of its own
        static const struct {
            Layout layout;
            std::vector<Op> ops;
        } kLayouts[] = {
            {Layout::Level, {{Dest::LevelName, R}, {Dest::CategoryName, R}, {Dest::CellsWithLetter, R}, {Dest::Words, R}}},
            {Layout::Word,
             {{Dest::Word, R}, {Dest::Description, R}, {Dest::Cells, R}, {Dest::WordNumber, PrimitiveType::Int32}}},
            {Layout::Cell,
             {{Dest::AcrossWordData, R},
              {Dest::DownWordData, R},
              {Dest::Letter, PrimitiveType::Char},
              {Dest::CellNumber, PrimitiveType::Int32},
              {Dest::Position, R},
              {Dest::IsOpen, PrimitiveType::Boolean},
              {Dest::IsComplete, PrimitiveType::Boolean}}},
            {Layout::Vector, {{Dest::X, PrimitiveType::Int32}, {Dest::Y, PrimitiveType::Int32}}},
            {Layout::List,
             {{Dest::Items, R}, {Dest::Size, PrimitiveType::Int32}, {Dest::Version, PrimitiveType::Int32}}},
        };
        for (const auto& l : kLayouts) {
            if (l.ops.size() == meta.ops.size() &&
                std::equal(l.ops.begin(), l.ops.end(), meta.ops.begin(), [](const Op& a, const Op& b) {
                    return a.dest == b.dest && a.primitive == b.primitive;
                }))
                return l.layout;
        }
        return Layout::General;
    }

    // The additional type information of one member (or array element) type. Returns the
    // primitive type for Primitive, Null otherwise; refuses type names outside the model.
    PrimitiveType ReadTypeInfo(BinaryType b) {
        std::size_t at = Offset();
        switch (b) {
            case BinaryType::Primitive:
            case BinaryType::PrimitiveArray: {
                auto t = static_cast<PrimitiveType>(U8());
                if (!IsValuePrimitive(t))
                    Fail("bad primitive type " + std::to_string(static_cast<int>(t)) + " at byte " +
                         std::to_string(at));
                return b == BinaryType::Primitive ? t : PrimitiveType::Null;
            }
            case BinaryType::SystemClass:
            case BinaryType::Class: {
                std::string_view name = Lps();
                if (b == BinaryType::Class) I32();  // library
                // Every array record repeats its element type's name; most are seen before.
                if (std::find(_allowedNames.begin(), _allowedNames.end(), name) == _allowedNames.end()) {
                    if (ModelTypeOf(name) == ModelType::None)
                        Fail("type not allowed: " + Printable(name) + " at byte " + std::to_string(at));
                    if (_allowedNames.size() < 16) _allowedNames.push_back(name);
                }
                return PrimitiveType::Null;
            }
            case BinaryType::String:
            case BinaryType::Object:
            case BinaryType::ObjectArray:
            case BinaryType::StringArray: return PrimitiveType::Null;
        }
        Fail("bad member type " + std::to_string(static_cast<int>(b)) + " at byte " + std::to_string(at));
    }

    Value ReadPrimitive(PrimitiveType t) {
        switch (t) {
            case PrimitiveType::Int32: return {ValueKind::Int32, I32()};
            case PrimitiveType::Boolean: return {ValueKind::Bool, U8() != 0 ? 1 : 0};
            case PrimitiveType::Char: return {ValueKind::Char, Utf8Char()};
            case PrimitiveType::Decimal: Lps(); return {ValueKind::OtherPrimitive, 0};
            default:
                if (!IsValuePrimitive(t))
                    Fail("bad primitive type " + std::to_string(static_cast<int>(t)) + " at byte " +
                         std::to_string(Offset()));
                Skip(FixedSize(t));
                return {ValueKind::OtherPrimitive, 0};
        }
    }

    void SkipPrimitives(PrimitiveType t, std::int64_t count) {
        if (!IsValuePrimitive(t))
            Fail("bad primitive type " + std::to_string(static_cast<int>(t)) + " at byte " + std::to_string(Offset()));
        if (std::size_t size = FixedSize(t)) {
            if (static_cast<std::uint64_t>(count) > Remaining() / size)
                Fail("array exceeds the stream at byte " + std::to_string(Offset()));
            _p += static_cast<std::size_t>(count) * size;
            return;
        }
        if (static_cast<std::uint64_t>(count) > Remaining())
            Fail("array exceeds the stream at byte " + std::to_string(Offset()));
        for (std::int64_t i = 0; i < count; ++i) ReadPrimitive(t);
    }

    // A member written as a record of its own; references and nulls, by far the most common,
    // are read here directly.
    [[gnu::always_inline]] Value Member(int depth) {
        if (Remaining() >= 5 && *_p == static_cast<std::uint8_t>(RecordType::MemberReference)) {
            std::int32_t id = static_cast<std::int32_t>(static_cast<std::uint32_t>(_p[1]) |
                                                        static_cast<std::uint32_t>(_p[2]) << 8 |
                                                        static_cast<std::uint32_t>(_p[3]) << 16 |
                                                        static_cast<std::uint32_t>(_p[4]) << 24);
            _p += 5;
            return {ValueKind::Ref, id};
        }
        if (Remaining() >= 1 && *_p == static_cast<std::uint8_t>(RecordType::ObjectNull)) {
            ++_p;
            return {ValueKind::Null, 0};
        }
        return ReadValue(depth + 1, false);
    }

    // A member value or array entry written as a record of its own.
    Value ReadValue(int depth, bool inArray) {
        for (;;) {
            std::size_t at = Offset();
            auto rt = static_cast<RecordType>(U8());
            switch (rt) {
                case RecordType::BinaryLibrary: ReadLibrary(); continue;
                case RecordType::MemberReference: return {ValueKind::Ref, I32()};
                case RecordType::ObjectNull: return {ValueKind::Null, 0};
                case RecordType::ObjectNullMultiple256:
                case RecordType::ObjectNullMultiple: {
                    std::int32_t n = rt == RecordType::ObjectNullMultiple256 ? U8() : I32();
                    if (!inArray || n <= 0) Fail("misplaced null run at byte " + std::to_string(at));
                    return {ValueKind::NullRun, n};
                }
                case RecordType::MemberPrimitiveTyped: return ReadPrimitive(static_cast<PrimitiveType>(U8()));
                case RecordType::ClassWithId:
                case RecordType::SystemClassWithMembers:
                case RecordType::ClassWithMembers:
                case RecordType::SystemClassWithMembersAndTypes:
                case RecordType::ClassWithMembersAndTypes:
                case RecordType::BinaryObjectString:
                case RecordType::BinaryArray:
                case RecordType::ArraySinglePrimitive:
                case RecordType::ArraySingleObject:
                case RecordType::ArraySingleString: return {ValueKind::Ref, ReadObject(rt, depth)};
                default:
                    Fail("unexpected record type " + std::to_string(static_cast<int>(rt)) + " at byte " +
                         std::to_string(at));
            }
        }
    }

    std::int32_t ReadBinaryArray(int depth) {
        std::size_t at = Offset();
        std::int32_t id = I32();
        auto arrayType = static_cast<BinaryArrayType>(U8());
        if (static_cast<int>(arrayType) > 5) Fail("bad array type at byte " + std::to_string(at));
        std::int32_t rank = I32();
        if (rank < 1 || rank > kMaxRank) Fail("bad array rank at byte " + std::to_string(at));
        std::int64_t total = 1;
        for (std::int32_t r = 0; r < rank; ++r) {
            std::int32_t len = I32();
            if (len < 0) Fail("negative array length at byte " + std::to_string(at));
            total *= len;
            if (total > std::numeric_limits<std::int32_t>::max()) Fail("array too large at byte " + std::to_string(at));
        }
        bool zeroBased = true;
        if (arrayType == BinaryArrayType::SingleOffset || arrayType == BinaryArrayType::JaggedOffset ||
            arrayType == BinaryArrayType::RectangularOffset) {
            for (std::int32_t r = 0; r < rank; ++r) zeroBased = I32() == 0 && zeroBased;
        }
        auto elementType = static_cast<BinaryType>(U8());
        PrimitiveType prim = ReadTypeInfo(elementType);
        if (elementType == BinaryType::Primitive) {
            SkipPrimitives(prim, total);
            NewObj(ObjKind::PrimitiveArray, id).length = static_cast<std::int32_t>(total);
            return id;
        }
        NewObj(ObjKind::ObjectArray, id);
        ReadEntries(id, static_cast<std::int32_t>(total), depth);
        At(id).listItems =
            rank == 1 && zeroBased && (arrayType == BinaryArrayType::Single || arrayType == BinaryArrayType::SingleOffset);
        return id;
    }

    // Entries of an array of records. Null runs are kept as one entry, so a huge run costs
    // nothing; every entry read consumes bytes, so the loop is bounded by the stream.
    void ReadEntries(std::int32_t id, std::int32_t length, int depth) {
        std::size_t base = _scratch.size();  // nested arrays stack their entries above ours
        std::int64_t covered = 0;
        while (covered < length) {
            Value v;
            if (Remaining() >= 5 && *_p == static_cast<std::uint8_t>(RecordType::MemberReference)) {
                v = {ValueKind::Ref, static_cast<std::int32_t>(static_cast<std::uint32_t>(_p[1]) |
                                                               static_cast<std::uint32_t>(_p[2]) << 8 |
                                                               static_cast<std::uint32_t>(_p[3]) << 16 |
                                                               static_cast<std::uint32_t>(_p[4]) << 24)};
                _p += 5;
            } else {
                v = ReadValue(depth + 1, true);
            }
            covered += v.kind == ValueKind::NullRun ? v.v : 1;
            if (covered > length) Fail("null run overflows an array at byte " + std::to_string(Offset()));
            _scratch.push_back(v);
        }
        auto first = static_cast<std::uint32_t>(_pool.size());
        _pool.insert(_pool.end(), _scratch.begin() + static_cast<std::ptrdiff_t>(base), _scratch.end());
        _scratch.resize(base);
        Obj& o = At(id);
        o.a = first;
        o.b = static_cast<std::uint32_t>(_pool.size() - first);
        o.length = length;
    }

    // ---- resolving references --------------------------------------------------------------

    static std::string Where(std::int32_t id, std::string_view field) {
        return std::string(field) + " of object " + std::to_string(id);
    }

    static std::int32_t Int(const Value& v, std::int32_t id, std::string_view field) {
        if (v.kind != ValueKind::Int32) Fail(Where(id, field) + " is not a 32-bit integer");
        return v.v;
    }

    static bool Bool(const Value& v, std::int32_t id, std::string_view field) {
        if (v.kind != ValueKind::Bool) Fail(Where(id, field) + " is not a boolean");
        return v.v != 0;
    }

    [[gnu::always_inline]] const Obj& Target(const Value& v, std::int32_t owner, std::string_view field) const {
        const Obj* t = Find(v.v);
        if (t == nullptr) Missing(v, owner, field);
        return *t;
    }
    [[noreturn, gnu::noinline]] static void Missing(const Value& v, std::int32_t owner, std::string_view field) {
        Fail(Where(owner, field) + " refers to missing object " + std::to_string(v.v));
    }

    std::string String(const Value& v, std::int32_t owner, std::string_view field) {
        if (v.kind == ValueKind::Null) return {};
        if (v.kind == ValueKind::Ref) {
            const Obj& t = Target(v, owner, field);
            if (t.kind == ObjKind::String) {
                // As with lists: one string named by many objects is copied for each of them.
                if (t.b > _stringBudget) Fail("strings are shared too often");
                _stringBudget -= t.b;
                return SanitizedUtf8({reinterpret_cast<const char*>(_begin) + t.a, t.b});
            }
        }
        Fail(Where(owner, field) + " is not a string");
    }

    // A list member: a generic list of listType, copied into out. Items beyond _size are
    // dropped; a null item within it is refused (the game would trip over it). The items'
    // indices in the tables of their type are appended to _indices.
    template <typename T>
    void List(const Value& v, ModelType listType, ModelType itemType, Objects<T>& objects,
              std::vector<std::shared_ptr<T>>& out, std::int32_t owner, std::string_view field) {
        out.clear();
        if (v.kind == ValueKind::Null) return;
        if (v.kind != ValueKind::Ref) Fail(Where(owner, field) + " is not a list");
        const Obj& list = Target(v, owner, field);
        if (list.type != listType)
            Fail(Where(owner, field) + (list.id == owner ? " refers to itself" : " is not a list of the right type"));
        const ListRefs& refs = _lists[list.a];
        const std::int32_t size = refs.size;
        if (refs.items.kind == ValueKind::Null) {
            if (size != 0) Fail(Where(list.id, "_items") + " is null");
            return;
        }
        if (refs.items.kind != ValueKind::Ref) Fail(Where(list.id, "_items") + " is not an array");
        const Obj& items = Target(refs.items, list.id, "_items");
        if (items.kind != ObjKind::ObjectArray || !items.listItems)
            Fail(Where(list.id, "_items") + (items.id == list.id ? " refers to its own list" : " is not an array"));
        if (size > items.length) Fail(Where(list.id, "_size") + " exceeds its array");
        // Only entries before the first null run can be items (a null within _size is refused),
        // so this bounds _size by the bytes of the stream before anything is allocated.
        if (static_cast<std::uint32_t>(size) > items.b) Fail("null item in " + Where(list.id, "_items"));
        // Many objects may name one list; the copies together stay within a few times the
        // entries of the stream, or a small stream could make the decoder copy without end.
        if (static_cast<std::uint64_t>(size) > _itemBudget) Fail("lists are shared too often");
        _itemBudget -= static_cast<std::uint64_t>(size);
        out.reserve(static_cast<std::size_t>(size));
        for (std::int32_t k = 0; k < size; ++k) {
            // Entries before the first null run stand for one element each.
            const Value& e = _pool[items.a + static_cast<std::uint32_t>(k)];
            if (e.kind != ValueKind::Ref) Fail("null or non-object item in " + Where(list.id, "_items"));
            const Obj& item = Target(e, items.id, "item");
            if (item.type != itemType) Fail("item of wrong type in " + Where(list.id, "_items"));
            objects.AppendTo(item.a, out);  // out was reserved: its entries stay put
            _indices.push_back(item.a);
        }
    }

    // A cell's word pointer; index gets the word's index in _words (kNone for null).
    WordData* WordRef(const Value& v, std::int32_t owner, std::string_view field, std::uint32_t& index) const {
        index = kNone;
        if (v.kind == ValueKind::Null) return nullptr;
        if (v.kind == ValueKind::Ref) {
            const Obj& t = Target(v, owner, field);
            if (t.type == ModelType::WordData) {
                index = t.a;
                return &_words[t.a];
            }
        }
        Fail(Where(owner, field) + " is not a WordData");
    }

    platform::Vec2Int Position(const Value& v, std::int32_t owner) const {
        if (v.kind != ValueKind::Ref) Fail(Where(owner, "_position") + " is not a CustomVector2");
        const Obj& t = Target(v, owner, "_position");
        if (t.type != ModelType::CustomVector2)
            Fail(Where(owner, "_position") + (t.id == owner ? " refers to itself" : " is not a CustomVector2"));
        return {_vectors[t.a].x, _vectors[t.a].y};
    }

    // Resolves every reference held in the reference tables, now that all objects are known.
    // References never lead to further resolution (lists are copied from their arrays, a
    // position from its vector), so a cycle of references cannot make this recurse.
    void Resolve() {
        _itemBudget = 4 * static_cast<std::uint64_t>(_pool.size()) + 1024;
        _stringBudget = 8 * static_cast<std::uint64_t>(_end - _begin) + 4096;
        _levelCells.resize(_levels.size());
        _levelWords.resize(_levels.size());
        _wordCells.resize(_words.size());
        _cellWords.resize(_cells.size());
        _indices.reserve(_cells.size() * 3 + _words.size() * 2);
        for (std::uint32_t m = 0; m < _levels.size(); ++m) {
            const LevelRefs& r = _levelRefs[m];
            LevelData& level = _levels[m];
            level.LevelName = String(r.name, r.id, "LevelName");
            level.CategoryName = String(r.category, r.id, "CategoryName");
            Range& cells = _levelCells[m];
            cells.begin = static_cast<std::uint32_t>(_indices.size());
            List(r.cells, ModelType::ListOfCellWithLetter, ModelType::CellWithLetter, _cells, level.CellsWithLetter,
                 r.id, "CellsWithLetter");
            cells.end = static_cast<std::uint32_t>(_indices.size());
            Range& words = _levelWords[m];
            words.begin = cells.end;
            List(r.words, ModelType::ListOfWordData, ModelType::WordData, _words, level.Words, r.id, "Words");
            words.end = static_cast<std::uint32_t>(_indices.size());
        }
        for (std::uint32_t m = 0; m < _words.size(); ++m) {
            const WordRefs& r = _wordRefs[m];
            WordData& word = _words[m];
            word.Word = String(r.word, r.id, "Word");
            word.Description = String(r.description, r.id, "Description");
            Range& cells = _wordCells[m];
            cells.begin = static_cast<std::uint32_t>(_indices.size());
            List(r.cells, ModelType::ListOfCellWithLetter, ModelType::CellWithLetter, _cells, word.Cells, r.id,
                 "Cells");
            cells.end = static_cast<std::uint32_t>(_indices.size());
        }
        for (std::uint32_t m = 0; m < _cells.size(); ++m) {
            const CellRefs& r = _cellRefs[m];
            CellWithLetter& cell = _cells[m];
            cell.AcrossWordData = WordRef(r.across, r.id, "AcrossWordData", _cellWords[m].across);
            cell.DownWordData = WordRef(r.down, r.id, "DownWordData", _cellWords[m].down);
            cell.SetPosition(Position(r.position, r.id));
        }
    }

    LevelList Root() {
        const Obj* root = Find(_rootId);
        if (root == nullptr) Fail("root object " + std::to_string(_rootId) + " is missing");
        if (root->type != ModelType::ListOfLevelData) {
            std::string what =
                root->kind == ObjKind::Class ? Printable(_metas[root->b]->name) : std::string("not a class");
            Fail("root object is not a list of levels (" + what + ")");
        }
        auto list = std::make_shared<std::vector<std::shared_ptr<LevelData>>>();
        std::size_t first = _indices.size();
        List({ValueKind::Ref, _rootId}, ModelType::ListOfLevelData, ModelType::LevelData, _levels, *list, 0, "root");
        CheckOwnership({_indices.begin() + static_cast<std::ptrdiff_t>(first), _indices.end()});
        return list;
    }

    // A cell's word pointers do not own their words: the level's Words list does. A word that
    // is reachable only through a cell would be left dangling, so every word a cell of a level
    // names must be in that level's Words.
    void CheckOwnership(const std::vector<std::uint32_t>& levels) {
        std::vector<std::uint32_t> stamp(_words.size(), 0);
        std::uint32_t serial = 0;
        auto check = [&](Range cells, std::uint32_t level) {
            for (std::uint32_t k = cells.begin; k < cells.end; ++k) {
                const CellWords& w = _cellWords[_indices[k]];
                if ((w.across != kNone && stamp[w.across] != serial) || (w.down != kNone && stamp[w.down] != serial))
                    Fail("a cell of level '" + Printable(_levels[level].LevelName) +
                         "' refers to a word that is not in the level");
            }
        };
        for (std::uint32_t level : levels) {
            ++serial;
            Range words = _levelWords[level];
            for (std::uint32_t k = words.begin; k < words.end; ++k) stamp[_indices[k]] = serial;
            check(_levelCells[level], level);
            for (std::uint32_t k = words.begin; k < words.end; ++k) check(_wordCells[_indices[k]], level);
        }
    }

    const std::uint8_t* _begin;
    const std::uint8_t* _p;
    const std::uint8_t* _end;
    std::int64_t _denseLimit = 0;
    std::uint64_t _itemBudget = 0;    // list items that may still be copied into the model
    std::uint64_t _stringBudget = 0;  // string bytes that may still be copied into the model
    std::int32_t _rootId = 0;

    std::vector<std::unique_ptr<ClassMeta>> _metas;  // by pointer: nested records add classes
    std::vector<Obj> _byId;  // objects by id, for ids up to _denseLimit
    std::unordered_map<std::int32_t, Obj> _sparse;  // objects of other ids
    std::vector<Value> _pool;  // array entries
    std::vector<Value> _scratch;
    std::vector<std::string_view> _allowedNames;  // type names already found to be the model's

    // Reference members of the model objects and lists, waiting to be resolved.
    struct LevelRefs {
        std::int32_t id = 0;
        Value name, category, cells, words;
    };
    struct WordRefs {
        std::int32_t id = 0;
        Value word, description, cells;
    };
    struct CellRefs {
        std::int32_t id = 0;
        Value across, down, position;
    };
    struct ListRefs {
        Value items;
        std::int32_t size = 0;
    };
    struct Vector {
        std::int32_t x = 0, y = 0;
    };
    std::vector<LevelRefs> _levelRefs;
    std::vector<WordRefs> _wordRefs;
    std::vector<CellRefs> _cellRefs;
    std::vector<ListRefs> _lists;
    std::vector<Vector> _vectors;

    // Items of the lists resolved so far, as indices into the tables of their type; the
    // ranges say which belong to which level or word.
    struct Range {
        std::uint32_t begin = 0, end = 0;
    };
    struct CellWords {
        std::uint32_t across = kNone, down = kNone;
    };
    std::vector<std::uint32_t> _indices;
    std::vector<Range> _levelCells, _levelWords, _wordCells;
    std::vector<CellWords> _cellWords;

    ArenaHold _arena;
    Objects<LevelData> _levels;
    Objects<WordData> _words;
    Objects<CellWithLetter> _cells;
};

}  // namespace

LevelList LevelListReader::TryRead(std::span<const std::uint8_t> bytes, std::string& error) {
    error.clear();
    // Offsets and counts are 32-bit inside the decoder; level lists are far smaller.
    if (bytes.size() > static_cast<std::size_t>(std::numeric_limits<std::int32_t>::max())) {
        error = "stream too large";
        return nullptr;
    }
    try {
        Decoder decoder(bytes);
        return decoder.Run();
    } catch (const Failure& f) {
        error = f.why;
    } catch (const std::bad_alloc&) {
        error = "out of memory";
    } catch (const std::length_error&) {
        error = "out of memory";
    }
    return nullptr;
}

LevelList LevelListReader::Read(std::span<const std::uint8_t> bytes) {
    std::string error;
    LevelList list = TryRead(bytes, error);
    if (!list) platform::Log("level list refused: " + error);
    return list;
}

}  // namespace game

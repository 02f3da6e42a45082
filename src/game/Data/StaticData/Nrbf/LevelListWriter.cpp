#include "game/Data/StaticData/Nrbf/LevelListWriter.h"

#include <cstdint>
#include <deque>
#include <tuple>
#include <stdexcept>
#include <string_view>
#include <unordered_map>

#include "game/Data/StaticData/CellWithLetter.h"
#include "game/Data/StaticData/CustomVector2.h"
#include "game/Data/StaticData/Nrbf/LevelIndex.h"
#include "game/Data/StaticData/Nrbf/NrbfFormat.h"
#include "game/Data/StaticData/WordData.h"

namespace game {
namespace {

using namespace Nrbf;

constexpr std::int32_t kRootId = 1;
constexpr std::int32_t kLibraryId = 2;

// The classes of the stream (model::Kind is what a field holds).
enum class StreamClass : std::uint8_t { Level, Word, Cell, Vector };

constexpr std::string_view ClassName(StreamClass k) {
    switch (k) {
        case StreamClass::Level: return "LevelData";
        case StreamClass::Word: return "WordData";
        case StreamClass::Cell: return "CellWithLetter";
        case StreamClass::Vector: return "CustomVector2";
    }
    return {};
}

// The capacity a List<T> reaches by adding size items one by one.
std::int32_t Capacity(std::size_t size) {
    if (size == 0) return 0;
    std::size_t cap = 4;
    while (cap < size) cap *= 2;
    return static_cast<std::int32_t>(cap);
}

// One object waiting to be written. The formatter writes the root, then every object in the
// order it was first referred to; members refer to objects by id and never nest them.
struct Pending {
    enum class What : std::uint8_t { List, Array, Object } what;
    StreamClass kind;  // element kind for lists and arrays
    std::int32_t id;
    const void* ptr;    // the vector (lists, arrays) or the object
    CustomVector2 pos;  // CustomVector2 objects, which are values in the model
};

class Encoder {
public:
    explicit Encoder(const LevelListWriter::Options& options) : _options(options) {
        _assembly = options.AssemblyName + ", Version=0.0.0.0, Culture=neutral, PublicKeyToken=null";
    }

    std::vector<std::uint8_t> Run(const std::vector<std::shared_ptr<LevelData>>& levels) {
        _out.reserve(levels.size() * 2048 + 1024);
        U8(static_cast<std::uint8_t>(RecordType::SerializedStreamHeader));
        I32(kRootId);
        I32(-1);
        I32(1);
        I32(0);
        U8(static_cast<std::uint8_t>(RecordType::BinaryLibrary));
        I32(kLibraryId);
        Lps(_assembly);

        _queue.push_back({Pending::What::List, StreamClass::Level, kRootId, &levels, {}});
        if (!_options.Indexed) {
            Drain();
            U8(static_cast<std::uint8_t>(RecordType::MessageEnd));
            return std::move(_out);
        }
        // The root list and its array, which queue the levels; then each level on its own.
        Drain(2);
        std::deque<Pending> queued = std::move(_queue);
        _queue.clear();
        std::unordered_map<std::int32_t, std::pair<std::uint32_t, std::uint32_t>> ranges;
        for (const Pending& level : queued) {
            const auto start = static_cast<std::uint32_t>(_out.size());
            _strings.clear();
            _metaIds.clear();
            ++_level;
            _queue.push_back(level);
            Drain();
            ranges[level.id] = {start, static_cast<std::uint32_t>(_out.size()) - start};
        }
        U8(static_cast<std::uint8_t>(RecordType::MessageEnd));
        LevelIndex index;
        for (const auto& level : levels) {
            LevelIndexEntry& e = index.entries.emplace_back();
            e.id = _ids.at(level.get()).id;
            std::tie(e.offset, e.length) = ranges.at(e.id);
            e.wordCount = static_cast<std::uint32_t>(level->Words.size());
            e.LevelName = level->LevelName;
            e.CategoryName = level->CategoryName;
        }
        auto bytes = index.Bytes(static_cast<std::uint32_t>(_out.size()));
        _out.insert(_out.end(), bytes.begin(), bytes.end());
        return std::move(_out);
    }

private:
    // ---- bytes -----------------------------------------------------------------------------

    void U8(std::uint8_t v) { _out.push_back(v); }
    void I32(std::int32_t v) {
        auto u = static_cast<std::uint32_t>(v);
        _out.insert(_out.end(), {static_cast<std::uint8_t>(u), static_cast<std::uint8_t>(u >> 8),
                                 static_cast<std::uint8_t>(u >> 16), static_cast<std::uint8_t>(u >> 24)});
    }
    void Lps(std::string_view s) {
        auto len = static_cast<std::uint32_t>(s.size());
        while (len >= 0x80) {
            U8(static_cast<std::uint8_t>(len | 0x80));
            len >>= 7;
        }
        U8(static_cast<std::uint8_t>(len));
        _out.insert(_out.end(), s.begin(), s.end());
    }
    void Char(char16_t c) {
        if (c >= 0xd800 && c <= 0xdfff)
            throw std::invalid_argument("a cell letter is a lone UTF-16 surrogate");
        if (c < 0x80) {
            U8(static_cast<std::uint8_t>(c));
        } else if (c < 0x800) {
            U8(static_cast<std::uint8_t>(0xc0 | (c >> 6)));
            U8(static_cast<std::uint8_t>(0x80 | (c & 0x3f)));
        } else {
            U8(static_cast<std::uint8_t>(0xe0 | (c >> 12)));
            U8(static_cast<std::uint8_t>(0x80 | ((c >> 6) & 0x3f)));
            U8(static_cast<std::uint8_t>(0x80 | (c & 0x3f)));
        }
    }
    void Ref(std::int32_t id) {
        U8(static_cast<std::uint8_t>(RecordType::MemberReference));
        I32(id);
    }
    void Null() { U8(static_cast<std::uint8_t>(RecordType::ObjectNull)); }

    std::string TypeName(StreamClass k) const {
        return _options.NamespaceRoot + "." + std::string(kModelNamespace) + "." + std::string(ClassName(k));
    }

    // ---- ids -------------------------------------------------------------------------------

    std::int32_t NewId() { return _nextId++; }

    // Writes what is queued (at most records of them).
    void Drain(std::size_t records = SIZE_MAX) {
        for (; records > 0 && !_queue.empty(); --records) {
            Pending p = _queue.front();
            _queue.pop_front();
            switch (p.what) {
                case Pending::What::List: WriteList(p); break;
                case Pending::What::Array: WriteArray(p); break;
                case Pending::What::Object: WriteObject(p); break;
            }
        }
    }

    // Id of a model object, queueing it on first sight.
    std::int32_t ObjectId(StreamClass kind, const void* object) {
        auto [it, added] = _ids.try_emplace(object, Known{0, _level});
        if (added) {
            it->second.id = NewId();
            _queue.push_back({Pending::What::Object, kind, it->second.id, object, {}});
        } else if (_options.Indexed && it->second.level != _level && kind != StreamClass::Level) {
            throw std::invalid_argument("two levels share an object, which an indexed file cannot hold");
        }
        return it->second.id;
    }

    // A string member: inline the first time a text appears, by reference after that.
    void String(const std::string& s) {
        auto [it, added] = _strings.try_emplace(s, 0);
        if (!added) {
            Ref(it->second);
            return;
        }
        it->second = NewId();
        U8(static_cast<std::uint8_t>(RecordType::BinaryObjectString));
        I32(it->second);
        Lps(s);
    }

    template <typename T>
    void ListMember(StreamClass kind, const std::vector<std::shared_ptr<T>>& list) {
        std::int32_t id = NewId();
        _queue.push_back({Pending::What::List, kind, id, &list, {}});
        Ref(id);
    }

    // Class header: the full record with member types for the first object of a class, a
    // record by id (pointing at that first object) for the others.
    struct Member {
        std::string_view name;
        BinaryType type;
        PrimitiveType primitive;  // Primitive members
        std::string className;    // SystemClass and Class members
    };
    void ClassHeader(std::int32_t id, const std::string& key, bool system, const std::string& name,
                     const std::vector<Member>& members) {
        auto [it, added] = _metaIds.try_emplace(key, id);
        if (!added) {
            U8(static_cast<std::uint8_t>(RecordType::ClassWithId));
            I32(id);
            I32(it->second);
            return;
        }
        U8(static_cast<std::uint8_t>(system ? RecordType::SystemClassWithMembersAndTypes
                                            : RecordType::ClassWithMembersAndTypes));
        I32(id);
        Lps(name);
        I32(static_cast<std::int32_t>(members.size()));
        for (const Member& m : members) Lps(m.name);
        for (const Member& m : members) U8(static_cast<std::uint8_t>(m.type));
        for (const Member& m : members) {
            switch (m.type) {
                case BinaryType::Primitive: U8(static_cast<std::uint8_t>(m.primitive)); break;
                case BinaryType::SystemClass: Lps(m.className); break;
                case BinaryType::Class:
                    Lps(m.className);
                    I32(kLibraryId);
                    break;
                default: break;
            }
        }
        if (!system) I32(kLibraryId);
    }

    std::string ListTypeName(StreamClass k) const {
        return std::string(kListPrefix) + TypeName(k) + ", " + _assembly + std::string(kListSuffix);
    }

    // ---- records ---------------------------------------------------------------------------

    template <typename T>
    static const std::vector<std::shared_ptr<T>>& Vec(const void* p) {
        return *static_cast<const std::vector<std::shared_ptr<T>>*>(p);
    }

    std::size_t SizeOf(const Pending& p) const {
        switch (p.kind) {
            case StreamClass::Level: return Vec<LevelData>(p.ptr).size();
            case StreamClass::Word: return Vec<WordData>(p.ptr).size();
            case StreamClass::Cell: return Vec<CellWithLetter>(p.ptr).size();
            case StreamClass::Vector: break;
        }
        return 0;
    }

    void WriteList(const Pending& p) {
        std::string listName = ListTypeName(p.kind);
        ClassHeader(p.id, listName, true, listName,
                    {{kListMembers[0], BinaryType::Class, PrimitiveType::Null, TypeName(p.kind) + "[]"},
                     {kListMembers[1], BinaryType::Primitive, PrimitiveType::Int32, {}},
                     {kListMembers[2], BinaryType::Primitive, PrimitiveType::Int32, {}}});
        std::int32_t arrayId = NewId();
        _queue.push_back({Pending::What::Array, p.kind, arrayId, p.ptr, {}});
        Ref(arrayId);
        auto size = static_cast<std::int32_t>(SizeOf(p));
        I32(size);
        I32(size);  // _version: one Add per item
    }

    void WriteArray(const Pending& p) {
        std::size_t size = SizeOf(p);
        std::int32_t capacity = Capacity(size);
        U8(static_cast<std::uint8_t>(RecordType::BinaryArray));
        I32(p.id);
        U8(static_cast<std::uint8_t>(BinaryArrayType::Single));
        I32(1);
        I32(capacity);
        U8(static_cast<std::uint8_t>(BinaryType::Class));
        Lps(TypeName(p.kind));
        I32(kLibraryId);
        for (std::size_t i = 0; i < size; ++i) {
            const void* item = nullptr;
            switch (p.kind) {
                case StreamClass::Level: item = Vec<LevelData>(p.ptr)[i].get(); break;
                case StreamClass::Word: item = Vec<WordData>(p.ptr)[i].get(); break;
                case StreamClass::Cell: item = Vec<CellWithLetter>(p.ptr)[i].get(); break;
                case StreamClass::Vector: break;
            }
            if (item == nullptr) throw std::invalid_argument("a null item in a level list");
            Ref(ObjectId(p.kind, item));
        }
        std::size_t nulls = static_cast<std::size_t>(capacity) - size;
        if (nulls == 1) {
            Null();
        } else if (nulls > 1 && nulls < 256) {
            U8(static_cast<std::uint8_t>(RecordType::ObjectNullMultiple256));
            U8(static_cast<std::uint8_t>(nulls));
        } else if (nulls >= 256) {
            U8(static_cast<std::uint8_t>(RecordType::ObjectNullMultiple));
            I32(static_cast<std::int32_t>(nulls));
        }
    }

    // The member of a class record that a field of the model is written as.
    template <typename F>
    Member MemberOf(const F& f) const {
        using model::Kind;
        switch (f.kind) {
            case Kind::Text: return {f.name, BinaryType::String, PrimitiveType::Null, {}};
            case Kind::Int32: return {f.name, BinaryType::Primitive, PrimitiveType::Int32, {}};
            case Kind::Bool: return {f.name, BinaryType::Primitive, PrimitiveType::Boolean, {}};
            case Kind::Letter: return {f.name, BinaryType::Primitive, PrimitiveType::Char, {}};
            case Kind::CellList: return {f.name, BinaryType::SystemClass, PrimitiveType::Null, ListTypeName(StreamClass::Cell)};
            case Kind::WordList: return {f.name, BinaryType::SystemClass, PrimitiveType::Null, ListTypeName(StreamClass::Word)};
            case Kind::WordRef: return {f.name, BinaryType::Class, PrimitiveType::Null, TypeName(StreamClass::Word)};
            case Kind::Position: return {f.name, BinaryType::Class, PrimitiveType::Null, TypeName(StreamClass::Vector)};
        }
        return {};
    }

    // One model object: its class header, then each declared field in order.
    template <typename T>
    void WriteFields(const Pending& p, const T& object) {
        std::string name = TypeName(p.kind);
        std::vector<Member> members;
        if (!_metaIds.count(name)) model::ForEachField<T>([&](const auto& f) { members.push_back(MemberOf(f)); });
        ClassHeader(p.id, name, false, name, members);
        model::ForEachField<T>([&](const auto& f) {
            using model::Kind;
            constexpr Kind K = std::decay_t<decltype(f)>::kind;
            const auto& value = object.*(f.member);
            if constexpr (K == Kind::Text) {
                String(value);
            } else if constexpr (K == Kind::Int32) {
                I32(value);
            } else if constexpr (K == Kind::Bool) {
                U8(value ? 1 : 0);
            } else if constexpr (K == Kind::Letter) {
                Char(value);
            } else if constexpr (K == Kind::CellList) {
                ListMember(StreamClass::Cell, model::Items(value));
            } else if constexpr (K == Kind::WordList) {
                ListMember(StreamClass::Word, model::Items(value));
            } else if constexpr (K == Kind::WordRef) {
                if (value == nullptr) Null();
                else Ref(ObjectId(StreamClass::Word, value));
            } else if constexpr (K == Kind::Position) {
                std::int32_t posId = NewId();
                _queue.push_back({Pending::What::Object, StreamClass::Vector, posId, nullptr, value});
                Ref(posId);
            }
        });
    }

    void WriteObject(const Pending& p) {
        switch (p.kind) {
            case StreamClass::Level: return WriteFields(p, *static_cast<const LevelData*>(p.ptr));
            case StreamClass::Word: return WriteFields(p, *static_cast<const WordData*>(p.ptr));
            case StreamClass::Cell: return WriteFields(p, *static_cast<const CellWithLetter*>(p.ptr));
            case StreamClass::Vector: return WriteFields(p, p.pos);
        }
    }

    const LevelListWriter::Options& _options;
    std::string _assembly;
    std::vector<std::uint8_t> _out;
    std::deque<Pending> _queue;
    std::int32_t _nextId = kLibraryId + 1;
    struct Known {
        std::int32_t id;
        std::int32_t level;  // indexed files: the level (from 1) whose records hold the object
    };
    std::unordered_map<const void*, Known> _ids;
    std::int32_t _level = 0;
    std::unordered_map<std::string, std::int32_t> _strings;
    std::unordered_map<std::string, std::int32_t> _metaIds;
};

}  // namespace

std::vector<std::uint8_t> LevelListWriter::Write(const std::vector<std::shared_ptr<LevelData>>& levels,
                                                 const Options& options) {
    return Encoder(options).Run(levels);
}

}  // namespace game

#pragma once
// The record level of the level-file reader: walks the records of an MS-NRBF stream in one
// pass, keeps the table of objects by id (strings, arrays and the class objects), reads class
// metadata and member values, and hands every class record to the model binder, which builds
// the model object and stores its members. Nothing here constructs a model object.
#include <cstdint>
#include <memory>
#include <span>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "game/Data/StaticData/Nrbf/ByteCursor.h"
#include "game/Data/StaticData/Nrbf/NrbfFormat.h"

namespace game::Nrbf {

class ModelBinder;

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
    std::uint32_t a = 0;      // classes: index into the binder's tables of its type; strings: offset; arrays: first entry
    std::uint32_t b = 0;      // classes: index of its class metadata; strings: byte length; arrays: entry count
    std::int32_t length = 0;  // arrays: declared element count (null runs included)
};

// One member of a class record: the field of the model it goes to (kSkip: none) and how it is
// written (a primitive of the given type, or Null for a record of its own).
struct Op {
    static constexpr std::uint8_t kSkip = 0xff;
    std::uint8_t field = kSkip;
    PrimitiveType primitive = PrimitiveType::Null;
};

struct ClassMeta {
    ModelType type = ModelType::None;
    // The members are the model's fields in their declared order, each with its declared
    // primitive type: the binder reads such a record field by field without looking at ops.
    bool declaredLayout = false;
    std::string_view name;
    std::vector<Op> ops;
};

class RecordReader {
public:
    RecordReader(std::span<const std::uint8_t> bytes, ModelBinder& binder);

    // Reads the stream from its header to its end record.
    void ReadStream();
    // Reads records up to the end of the bytes: the records of one level of an indexed file.
    void ReadRecords();
    std::int32_t RootId() const { return _rootId; }

    ByteCursor& Cursor() { return _in; }
    const ByteCursor& Cursor() const { return _in; }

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
    const ClassMeta& Meta(std::uint32_t index) const { return *_metas[index]; }
    // The entries of an array object; null runs are one entry each.
    const Value& Entry(const Obj& array, std::uint32_t k) const { return _pool[array.a + k]; }
    std::size_t EntryCount() const { return _pool.size(); }
    std::string_view StringOf(const Obj& string) const {
        return {reinterpret_cast<const char*>(_in.Begin()) + string.a, string.b};
    }

    // A member written as a record of its own; references and nulls, by far the most common,
    // are read here directly.
    [[gnu::always_inline]] Value Member(int depth) {
        if (_in.Remaining() >= 5 && _in.Peek() == static_cast<std::uint8_t>(RecordType::MemberReference)) {
            std::int32_t id = ByteCursor::I32At(_in.Here() + 1);
            _in.Advance(5);
            return {ValueKind::Ref, id};
        }
        if (_in.Remaining() >= 1 && _in.Peek() == static_cast<std::uint8_t>(RecordType::ObjectNull)) {
            _in.Advance(1);
            return {ValueKind::Null, 0};
        }
        return ReadValue(depth + 1, false);
    }
    Value ReadPrimitive(PrimitiveType t);

private:
    Obj& NewObj(ObjKind kind, std::int32_t id);
    Obj& At(std::int32_t id) { return const_cast<Obj&>(*Find(id)); }

    void ReadTopLevel(bool toTheEnd);
    void ReadLibrary();
    std::int32_t ReadObject(RecordType rt, int depth);
    std::int32_t ReadClass(RecordType rt, int depth);
    std::uint32_t ReadClassMeta(RecordType rt);
    PrimitiveType ReadTypeInfo(BinaryType b);
    void SkipPrimitives(PrimitiveType t, std::int64_t count);
    Value ReadValue(int depth, bool inArray);
    std::int32_t ReadBinaryArray(int depth);
    void ReadEntries(std::int32_t id, std::int32_t length, int depth);

    ByteCursor _in;
    ModelBinder& _binder;
    std::int64_t _denseLimit = 0;
    std::int32_t _rootId = 0;

    std::vector<std::unique_ptr<ClassMeta>> _metas;  // by pointer: nested records add classes
    std::vector<Obj> _byId;                         // objects by id, for ids up to _denseLimit
    std::unordered_map<std::int32_t, Obj> _sparse;  // objects of other ids
    std::vector<Value> _pool;                       // array entries
    std::vector<Value> _scratch;
    std::vector<std::string_view> _allowedNames;  // type names already found to be the model's
};

}  // namespace game::Nrbf

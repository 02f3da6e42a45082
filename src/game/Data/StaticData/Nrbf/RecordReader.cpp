#include "game/Data/StaticData/Nrbf/RecordReader.h"

#include <algorithm>
#include <limits>
#include <string>

#include "game/Data/StaticData/Nrbf/ModelBinder.h"

namespace game::Nrbf {
namespace {

// Nesting of inline records (an object written inside a member of another). The .NET
// formatter nests only a level or two; the bound keeps a hostile stream off the C stack.
constexpr int kMaxDepth = 64;
// .NET arrays have at most 32 dimensions.
constexpr std::int32_t kMaxRank = 32;

bool IsArrayType(ModelType t) {
    return t == ModelType::ArrayOfLevelData || t == ModelType::ArrayOfWordData ||
           t == ModelType::ArrayOfCellWithLetter || t == ModelType::ArrayOfCustomVector2;
}

// Records that begin an object (a class, a string or an array), at the top level or inline.
bool StartsObject(RecordType rt) {
    switch (rt) {
        case RecordType::ClassWithId:
        case RecordType::SystemClassWithMembers:
        case RecordType::ClassWithMembers:
        case RecordType::SystemClassWithMembersAndTypes:
        case RecordType::ClassWithMembersAndTypes:
        case RecordType::BinaryObjectString:
        case RecordType::BinaryArray:
        case RecordType::ArraySinglePrimitive:
        case RecordType::ArraySingleObject:
        case RecordType::ArraySingleString: return true;
        default: return false;
    }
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

[[noreturn]] void BadPrimitive(PrimitiveType t, std::size_t at) {
    Fail("bad primitive type " + std::to_string(static_cast<int>(t)) + " at byte " + std::to_string(at));
}

}  // namespace

RecordReader::RecordReader(std::span<const std::uint8_t> bytes, ModelBinder& binder) : _in(bytes), _binder(binder) {
    // A dense writer's ids stay below the number of records, which take 5 bytes or more;
    // larger ids go to the map, so the table stays within a few times the stream's size.
    _denseLimit = static_cast<std::int64_t>(bytes.size() / 4) + 64;
    // A level stream holds about one object per 25 bytes.
    _byId.resize(static_cast<std::size_t>(std::min<std::int64_t>(_denseLimit, bytes.size() / 20)) + 16);
}

Obj& RecordReader::NewObj(ObjKind kind, std::int32_t id) {
    if (id == 0) Fail(_in.At("object id 0", _in.Offset()));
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

void RecordReader::ReadStream() {
    if (_in.U8() != static_cast<std::uint8_t>(RecordType::SerializedStreamHeader))
        Fail("not an MS-NRBF stream (no header record)");
    _rootId = _in.I32();
    _in.I32();  // header id
    std::int32_t major = _in.I32();
    std::int32_t minor = _in.I32();
    if (major != 1 || minor != 0)
        Fail("unsupported format version " + std::to_string(major) + "." + std::to_string(minor));
    ReadTopLevel(false);
}

void RecordReader::ReadRecords() { ReadTopLevel(true); }

void RecordReader::ReadTopLevel(bool toTheEnd) {
    for (;;) {
        if (toTheEnd && _in.Remaining() == 0) return;
        std::size_t at = _in.Offset();
        auto rt = static_cast<RecordType>(_in.U8());
        switch (rt) {
            case RecordType::MessageEnd: return;
            case RecordType::BinaryLibrary: ReadLibrary(); break;
            default:
                if (!StartsObject(rt)) Fail(_in.At("unexpected record type " + std::to_string(static_cast<int>(rt)), at));
                ReadObject(rt, 0);
        }
    }
}

void RecordReader::ReadLibrary() {
    _in.I32();  // library id; the assembly name is not needed to match the model's types
    _in.Lps();
}

std::int32_t RecordReader::ReadObject(RecordType rt, int depth) {
    if (depth > kMaxDepth) Fail(_in.At("records nested too deeply", _in.Offset()));
    switch (rt) {
        case RecordType::BinaryObjectString: {
            std::int32_t id = _in.I32();
            std::string_view s = _in.Lps();
            Obj& o = NewObj(ObjKind::String, id);
            o.a = static_cast<std::uint32_t>(reinterpret_cast<const std::uint8_t*>(s.data()) - _in.Begin());
            o.b = static_cast<std::uint32_t>(s.size());
            return id;
        }
        case RecordType::BinaryArray: return ReadBinaryArray(depth);
        case RecordType::ArraySinglePrimitive: {
            std::int32_t id = _in.I32();
            std::int32_t length = _in.Count("array length", 0);
            auto t = static_cast<PrimitiveType>(_in.U8());
            SkipPrimitives(t, length);
            NewObj(ObjKind::PrimitiveArray, id).length = length;
            return id;
        }
        case RecordType::ArraySingleObject:
        case RecordType::ArraySingleString: {
            std::int32_t id = _in.I32();
            std::int32_t length = _in.Count("array length", 0);
            NewObj(rt == RecordType::ArraySingleObject ? ObjKind::ObjectArray : ObjKind::StringArray, id);
            ReadEntries(id, length, depth);
            At(id).listItems = rt == RecordType::ArraySingleObject;
            return id;
        }
        default: return ReadClass(rt, depth);
    }
}

std::int32_t RecordReader::ReadClass(RecordType rt, int depth) {
    std::size_t at = _in.Offset();
    std::int32_t id = _in.I32();
    std::uint32_t metaIndex;
    if (rt == RecordType::ClassWithId) {
        std::int32_t metaId = _in.I32();
        const Obj* m = Find(metaId);
        if (m == nullptr || m->kind != ObjKind::Class)
            Fail("class record at byte " + std::to_string(at) + " refers to unknown class " + std::to_string(metaId));
        metaIndex = m->b;
    } else {
        metaIndex = ReadClassMeta(rt);
    }
    const ClassMeta& meta = *_metas[metaIndex];
    // Every member value takes at least one byte.
    if (meta.ops.size() > _in.Remaining()) _in.Truncated();
    Obj& obj = NewObj(ObjKind::Class, id);
    obj.type = meta.type;
    obj.b = metaIndex;
    // Members written inline add objects and may move the table: obj is not used after this.
    const std::uint32_t model = _binder.BindClass(*this, meta, id, depth);
    At(id).a = model;
    return id;
}

std::uint32_t RecordReader::ReadClassMeta(RecordType rt) {
    std::size_t at = _in.Offset();
    auto meta = std::make_unique<ClassMeta>();
    meta->name = _in.Lps();
    meta->type = ModelTypeOf(meta->name);
    if (meta->type == ModelType::None || IsArrayType(meta->type))
        Fail(_in.At("type not allowed: " + Printable(meta->name), at));
    std::int32_t count = _in.Count("member count", 1);
    std::vector<std::string_view> names(static_cast<std::size_t>(count));
    for (auto& n : names) n = _in.Lps();
    meta->ops.resize(names.size());
    if (rt == RecordType::SystemClassWithMembersAndTypes || rt == RecordType::ClassWithMembersAndTypes) {
        std::vector<BinaryType> types(names.size());
        for (auto& b : types) b = static_cast<BinaryType>(_in.U8());
        for (std::size_t i = 0; i < names.size(); ++i) meta->ops[i].primitive = ReadTypeInfo(types[i]);
    }
    if (rt == RecordType::ClassWithMembers || rt == RecordType::ClassWithMembersAndTypes) _in.I32();  // library
    ModelBinder::MatchMembers(*meta, names);
    _metas.push_back(std::move(meta));
    return static_cast<std::uint32_t>(_metas.size() - 1);
}

PrimitiveType RecordReader::ReadTypeInfo(BinaryType b) {
    std::size_t at = _in.Offset();
    switch (b) {
        case BinaryType::Primitive:
        case BinaryType::PrimitiveArray: {
            auto t = static_cast<PrimitiveType>(_in.U8());
            if (!IsValuePrimitive(t)) BadPrimitive(t, at);
            return b == BinaryType::Primitive ? t : PrimitiveType::Null;
        }
        case BinaryType::SystemClass:
        case BinaryType::Class: {
            std::string_view name = _in.Lps();
            if (b == BinaryType::Class) _in.I32();  // library
            // Every array record repeats its element type's name; most are seen before.
            if (std::find(_allowedNames.begin(), _allowedNames.end(), name) == _allowedNames.end()) {
                if (ModelTypeOf(name) == ModelType::None) Fail(_in.At("type not allowed: " + Printable(name), at));
                if (_allowedNames.size() < 16) _allowedNames.push_back(name);
            }
            return PrimitiveType::Null;
        }
        case BinaryType::String:
        case BinaryType::Object:
        case BinaryType::ObjectArray:
        case BinaryType::StringArray: return PrimitiveType::Null;
    }
    Fail(_in.At("bad member type " + std::to_string(static_cast<int>(b)), at));
}

Value RecordReader::ReadPrimitive(PrimitiveType t) {
    switch (t) {
        case PrimitiveType::Int32: return {ValueKind::Int32, _in.I32()};
        case PrimitiveType::Boolean: return {ValueKind::Bool, _in.U8() != 0 ? 1 : 0};
        case PrimitiveType::Char: return {ValueKind::Char, _in.Utf8Char()};
        case PrimitiveType::Decimal: _in.Lps(); return {ValueKind::OtherPrimitive, 0};
        default:
            if (!IsValuePrimitive(t)) BadPrimitive(t, _in.Offset());
            _in.Skip(FixedSize(t));
            return {ValueKind::OtherPrimitive, 0};
    }
}

void RecordReader::SkipPrimitives(PrimitiveType t, std::int64_t count) {
    if (!IsValuePrimitive(t)) BadPrimitive(t, _in.Offset());
    if (std::size_t size = FixedSize(t)) {
        if (static_cast<std::uint64_t>(count) > _in.Remaining() / size)
            Fail(_in.At("array exceeds the stream", _in.Offset()));
        _in.Advance(static_cast<std::size_t>(count) * size);
        return;
    }
    if (static_cast<std::uint64_t>(count) > _in.Remaining()) Fail(_in.At("array exceeds the stream", _in.Offset()));
    for (std::int64_t i = 0; i < count; ++i) ReadPrimitive(t);
}

Value RecordReader::ReadValue(int depth, bool inArray) {
    for (;;) {
        std::size_t at = _in.Offset();
        auto rt = static_cast<RecordType>(_in.U8());
        switch (rt) {
            case RecordType::BinaryLibrary: ReadLibrary(); continue;
            case RecordType::MemberReference: return {ValueKind::Ref, _in.I32()};
            case RecordType::ObjectNull: return {ValueKind::Null, 0};
            case RecordType::ObjectNullMultiple256:
            case RecordType::ObjectNullMultiple: {
                std::int32_t n = rt == RecordType::ObjectNullMultiple256 ? _in.U8() : _in.I32();
                if (!inArray || n <= 0) Fail(_in.At("misplaced null run", at));
                return {ValueKind::NullRun, n};
            }
            case RecordType::MemberPrimitiveTyped: return ReadPrimitive(static_cast<PrimitiveType>(_in.U8()));
            default:
                if (!StartsObject(rt)) Fail(_in.At("unexpected record type " + std::to_string(static_cast<int>(rt)), at));
                return {ValueKind::Ref, ReadObject(rt, depth)};
        }
    }
}

std::int32_t RecordReader::ReadBinaryArray(int depth) {
    std::size_t at = _in.Offset();
    std::int32_t id = _in.I32();
    auto arrayType = static_cast<BinaryArrayType>(_in.U8());
    if (static_cast<int>(arrayType) > 5) Fail(_in.At("bad array type", at));
    std::int32_t rank = _in.I32();
    if (rank < 1 || rank > kMaxRank) Fail(_in.At("bad array rank", at));
    std::int64_t total = 1;
    for (std::int32_t r = 0; r < rank; ++r) {
        std::int32_t len = _in.I32();
        if (len < 0) Fail(_in.At("negative array length", at));
        total *= len;
        if (total > std::numeric_limits<std::int32_t>::max()) Fail(_in.At("array too large", at));
    }
    bool zeroBased = true;
    if (arrayType == BinaryArrayType::SingleOffset || arrayType == BinaryArrayType::JaggedOffset ||
        arrayType == BinaryArrayType::RectangularOffset) {
        for (std::int32_t r = 0; r < rank; ++r) zeroBased = _in.I32() == 0 && zeroBased;
    }
    auto elementType = static_cast<BinaryType>(_in.U8());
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
void RecordReader::ReadEntries(std::int32_t id, std::int32_t length, int depth) {
    std::size_t base = _scratch.size();  // nested arrays stack their entries above ours
    std::int64_t covered = 0;
    while (covered < length) {
        Value v;
        if (_in.Remaining() >= 5 && _in.Peek() == static_cast<std::uint8_t>(RecordType::MemberReference)) {
            v = {ValueKind::Ref, ByteCursor::I32At(_in.Here() + 1)};
            _in.Advance(5);
        } else {
            v = ReadValue(depth + 1, true);
        }
        covered += v.kind == ValueKind::NullRun ? v.v : 1;
        if (covered > length) Fail(_in.At("null run overflows an array", _in.Offset()));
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

}  // namespace game::Nrbf

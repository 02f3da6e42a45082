#include "game/Data/StaticData/Nrbf/ModelBinder.h"

#include <algorithm>

namespace game::Nrbf {

using model::Kind;

namespace {

constexpr bool IsList(Kind k) { return k == Kind::CellList || k == Kind::WordList; }

// How many fields of T before field I (or in all, for I = FieldCount) satisfy pred.
template <typename T, std::size_t I, bool (*Pred)(Kind)>
constexpr std::size_t SlotOf = [] {
    std::size_t slot = 0;
    model::ForEachFieldIndexed<T>([&]<std::size_t J>(const auto& f) {
        if (J < I && Pred(f.kind)) ++slot;
    });
    return slot;
}();

constexpr bool IsWordRef(Kind k) { return k == Kind::WordRef; }

template <typename T>
constexpr std::size_t kListFields = SlotOf<T, model::FieldCount<T>, IsList>;
template <typename T>
constexpr std::size_t kWordRefFields = SlotOf<T, model::FieldCount<T>, IsWordRef>;

// The primitive type a field is written as in the declared layout (Null: a record of its own).
constexpr PrimitiveType DeclaredPrimitive(Kind k) {
    switch (k) {
        case Kind::Int32: return PrimitiveType::Int32;
        case Kind::Bool: return PrimitiveType::Boolean;
        case Kind::Letter: return PrimitiveType::Char;
        default: return PrimitiveType::Null;
    }
}

std::string Where(std::int32_t id, std::string_view field) {
    return std::string(field) + " of object " + std::to_string(id);
}

std::int32_t Int(const Value& v, std::int32_t id, std::string_view field) {
    if (v.kind != ValueKind::Int32) Fail(Where(id, field) + " is not a 32-bit integer");
    return v.v;
}

bool Bool(const Value& v, std::int32_t id, std::string_view field) {
    if (v.kind != ValueKind::Bool) Fail(Where(id, field) + " is not a boolean");
    return v.v != 0;
}

[[noreturn, gnu::noinline]] void Missing(const Value& v, std::int32_t owner, std::string_view field) {
    Fail(Where(owner, field) + " refers to missing object " + std::to_string(v.v));
}

[[gnu::always_inline]] inline const Obj& Target(const RecordReader& in, const Value& v, std::int32_t owner,
                                                std::string_view field) {
    const Obj* t = in.Find(v.v);
    if (t == nullptr) Missing(v, owner, field);
    return *t;
}

// How the members of a generic list record (kListMembers) are written; _version is optional.
constexpr PrimitiveType kListPrimitives[] = {PrimitiveType::Null, PrimitiveType::Int32, PrimitiveType::Int32};

struct ListRefs {
    Value items;
    std::int32_t size = 0;
};

// Sets ops from names for a class whose fields are given by name; required[f] says whether
// field f must be there.
void Match(ClassMeta& meta, std::span<const std::string_view> names, std::span<const std::string_view> fields,
           std::span<const bool> required, std::span<const PrimitiveType> declared) {
    std::vector<bool> seen(fields.size(), false);
    for (std::size_t i = 0; i < names.size(); ++i) {
        for (std::size_t f = 0; f < fields.size(); ++f) {
            if (names[i] != fields[f]) continue;
            if (seen[f]) Fail("member " + Printable(names[i]) + " twice in " + Printable(meta.name));
            seen[f] = true;
            meta.ops[i].field = static_cast<std::uint8_t>(f);
        }
    }
    for (std::size_t f = 0; f < fields.size(); ++f) {
        if (required[f] && !seen[f]) Fail(Printable(meta.name) + " lacks member " + std::string(fields[f]));
    }
    meta.declaredLayout = meta.ops.size() == fields.size();
    for (std::size_t i = 0; meta.declaredLayout && i < meta.ops.size(); ++i)
        meta.declaredLayout = meta.ops[i].field == i && meta.ops[i].primitive == declared[i];
}

template <typename T>
void MatchModel(ClassMeta& meta, std::span<const std::string_view> names) {
    constexpr std::size_t n = model::FieldCount<T>;
    std::array<std::string_view, n> fields;
    std::array<PrimitiveType, n> declared;
    std::array<bool, n> required;
    model::ForEachFieldIndexed<T>([&]<std::size_t I>(const auto& f) {
        fields[I] = f.name;
        declared[I] = DeclaredPrimitive(f.kind);
        required[I] = true;
    });
    Match(meta, names, fields, required, declared);
}

}  // namespace

template <typename T>
struct Table {
    static constexpr std::size_t kRefs = model::ReferenceCount<T>;
    static constexpr std::size_t kLists = kListFields<T>;
    static constexpr std::size_t kWordRefs = kWordRefFields<T>;
    struct Pending {
        std::int32_t id = 0;
        std::array<Value, kRefs> refs;
    };
    Objects<T> objects;
    std::vector<Pending> pending;  // by object: its id and its reference members
    std::vector<std::array<Range, kLists>> lists;             // once resolved
    std::vector<std::array<std::uint32_t, kWordRefs>> words;  // once resolved: kNone for null

    [[gnu::always_inline]] std::uint32_t Add(Arena* arena, std::int32_t id) {
        pending.emplace_back().id = id;
        return objects.Add(std::allocate_shared<T>(ArenaAllocator<T>(arena)));
    }
    T& operator[](std::uint32_t m) { return objects[m]; }
};

struct ModelBinder::Tables {
    Table<LevelData> levels;
    Table<WordData> words;
    Table<CellWithLetter> cells;
    std::vector<CustomVector2> vectors;
    std::vector<ListRefs> lists;

    Objects<CellWithLetter>& ObjectsOf(CellWithLetter*) { return cells.objects; }
    Objects<WordData>& ObjectsOf(WordData*) { return words.objects; }
};

namespace {

// The member values of a model class record. object(m) is the object, refs(m) its reference
// slots; both are indexed anew after each member, since a member written inline may add
// objects and move the tables.
//
// A class that keeps the declared layout (the stream as the .NET formatter writes it) is read
// field by field in declared order: most of a decode, kept inline.
template <typename T, typename ObjectOf, typename RefsOf>
[[gnu::always_inline]] inline void ReadDeclared(RecordReader& in, std::uint32_t m, int depth, ObjectOf&& object,
                                                RefsOf&& refs) {
    model::ForEachFieldIndexed<T>([&]<std::size_t I>(const auto& f) {
        constexpr Kind k = model::KindOf<T, I>;
        if constexpr (model::IsReference(k)) {
            Value v = in.Member(depth);
            refs(m)[model::ReferenceSlot<T, I>] = v;
        } else if constexpr (k == Kind::Int32) {
            std::int32_t v = in.Cursor().I32();
            object(m).*(f.member) = v;
        } else if constexpr (k == Kind::Bool) {
            bool v = in.Cursor().U8() != 0;
            object(m).*(f.member) = v;
        } else if constexpr (k == Kind::Letter) {
            char16_t v = in.Cursor().Utf8Char();
            object(m).*(f.member) = v;
        }
    });
}

// Any other layout of the same members: member by member, each value checked against its field.
template <typename T, typename ObjectOf, typename RefsOf>
[[gnu::noinline]] void ReadGeneral(RecordReader& in, const ClassMeta& meta, std::uint32_t m, std::int32_t id,
                                   int depth, ObjectOf&& object, RefsOf&& refs) {
    for (const Op& op : meta.ops) {
        Value v = op.primitive != PrimitiveType::Null ? in.ReadPrimitive(op.primitive) : in.Member(depth);
        model::ForEachFieldIndexed<T>([&]<std::size_t I>(const auto& f) {
            if (op.field != I) return;
            constexpr Kind k = model::KindOf<T, I>;
            if constexpr (model::IsReference(k)) {
                refs(m)[model::ReferenceSlot<T, I>] = v;
            } else if constexpr (k == Kind::Int32) {
                object(m).*(f.member) = Int(v, id, f.name);
            } else if constexpr (k == Kind::Bool) {
                object(m).*(f.member) = Bool(v, id, f.name);
            } else if constexpr (k == Kind::Letter) {
                if (v.kind != ValueKind::Char) Fail(Where(id, f.name) + " is not a character");
                object(m).*(f.member) = static_cast<char16_t>(v.v);
            }
        });
    }
}

template <typename T, typename ObjectOf, typename RefsOf>
[[gnu::always_inline]] inline void ReadFields(RecordReader& in, const ClassMeta& meta, std::uint32_t m,
                                              std::int32_t id, int depth, ObjectOf&& object, RefsOf&& refs) {
    if (meta.declaredLayout) ReadDeclared<T>(in, m, depth, object, refs);
    else ReadGeneral<T>(in, meta, m, id, depth, object, refs);
}

}  // namespace

ModelBinder::ModelBinder(std::size_t streamBytes, bool oneLevel)
    : _streamBytes(streamBytes), _tables(std::make_unique<Tables>()) {
    // The objects of a level take about twice its records' bytes.
    if (oneLevel) _arena.arena->SetBlockSize(std::max<std::size_t>(4096, 2 * streamBytes));
    // A level stream holds about one cell per 96 bytes.
    _tables->cells.objects.Reserve(streamBytes / 96 + 4);
    _tables->cells.pending.reserve(streamBytes / 96 + 4);
    _tables->vectors.reserve(streamBytes / 96 + 4);
}

ModelBinder::~ModelBinder() = default;

void ModelBinder::MatchMembers(ClassMeta& meta, std::span<const std::string_view> names) {
    switch (meta.type) {
        case ModelType::LevelData: return MatchModel<LevelData>(meta, names);
        case ModelType::WordData: return MatchModel<WordData>(meta, names);
        case ModelType::CellWithLetter: return MatchModel<CellWithLetter>(meta, names);
        case ModelType::CustomVector2: return MatchModel<CustomVector2>(meta, names);
        default: {  // the generic lists
            static constexpr bool kRequired[] = {true, true, false};
            Match(meta, names, kListMembers, kRequired, kListPrimitives);
        }
    }
}

[[gnu::always_inline]] inline std::uint32_t ModelBinder::NewModel(ModelType type, std::int32_t id) {
    Tables& t = *_tables;
    switch (type) {
        case ModelType::LevelData: return t.levels.Add(_arena.arena, id);
        case ModelType::WordData: return t.words.Add(_arena.arena, id);
        case ModelType::CellWithLetter: return t.cells.Add(_arena.arena, id);
        case ModelType::CustomVector2:
            t.vectors.emplace_back();
            return static_cast<std::uint32_t>(t.vectors.size() - 1);
        default:  // the generic lists
            t.lists.emplace_back();
            return static_cast<std::uint32_t>(t.lists.size() - 1);
    }
}

std::uint32_t ModelBinder::BindClass(RecordReader& in, const ClassMeta& meta, std::int32_t id, int depth) {
    Tables& t = *_tables;
    const std::uint32_t m = NewModel(meta.type, id);
    auto fields = [&]<typename T>(Table<T>& table) {
        ReadFields<T>(
            in, meta, m, id, depth, [&](std::uint32_t i) -> T& { return table[i]; },
            [&](std::uint32_t i) -> auto& { return table.pending[i].refs; });
        return m;
    };
    switch (meta.type) {
        case ModelType::CellWithLetter: return fields(t.cells);
        case ModelType::WordData: return fields(t.words);
        case ModelType::LevelData: return fields(t.levels);
        case ModelType::CustomVector2: {
            std::array<Value, 0> none;
            ReadFields<CustomVector2>(
                in, meta, m, id, depth, [&](std::uint32_t i) -> CustomVector2& { return t.vectors[i]; },
                [&](std::uint32_t) -> auto& { return none; });
            return m;
        }
        default: break;
    }
    // A generic list: _items, _size, _version. (Read member by member: lists are few, and a
    // path of their own in declared order gains nothing measurable.)
    for (const Op& op : meta.ops) {
        Value v = op.primitive != PrimitiveType::Null ? in.ReadPrimitive(op.primitive) : in.Member(depth);
        if (op.field == 0) {
            t.lists[m].items = v;
        } else if (op.field == 1) {
            t.lists[m].size = Int(v, id, "_size");
            if (t.lists[m].size < 0) Fail(Where(id, "_size") + " is negative");
        }
    }
    return m;
}

// ---- resolving references ------------------------------------------------------------------

std::string ModelBinder::String(const RecordReader& in, const Value& v, std::int32_t owner, std::string_view field) {
    if (v.kind == ValueKind::Null) return {};
    if (v.kind == ValueKind::Ref) {
        const Obj& t = Target(in, v, owner, field);
        if (t.kind == ObjKind::String) {
            // As with lists: one string named by many objects is copied for each of them.
            if (t.b > _stringBudget) Fail("strings are shared too often");
            _stringBudget -= t.b;
            return SanitizedUtf8(in.StringOf(t));
        }
    }
    Fail(Where(owner, field) + " is not a string");
}

// A list member: a generic list of listType, copied into out. Items beyond _size are dropped;
// a null item within it is refused (the game would trip over it). The items' indices in the
// tables of their type are appended to _indices.
template <typename T>
void ModelBinder::List(const RecordReader& in, const Value& v, ModelType listType, ModelType itemType,
                       Objects<T>& objects, std::vector<std::shared_ptr<T>>& out, std::int32_t owner,
                       std::string_view field) {
    out.clear();
    if (v.kind == ValueKind::Null) return;
    if (v.kind != ValueKind::Ref) Fail(Where(owner, field) + " is not a list");
    const Obj& list = Target(in, v, owner, field);
    if (list.type != listType)
        Fail(Where(owner, field) + (list.id == owner ? " refers to itself" : " is not a list of the right type"));
    const ListRefs& refs = _tables->lists[list.a];
    const std::int32_t size = refs.size;
    if (refs.items.kind == ValueKind::Null) {
        if (size != 0) Fail(Where(list.id, "_items") + " is null");
        return;
    }
    if (refs.items.kind != ValueKind::Ref) Fail(Where(list.id, "_items") + " is not an array");
    const Obj& items = Target(in, refs.items, list.id, "_items");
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
        const Value& e = in.Entry(items, static_cast<std::uint32_t>(k));
        if (e.kind != ValueKind::Ref) Fail("null or non-object item in " + Where(list.id, "_items"));
        const Obj& item = Target(in, e, items.id, "item");
        if (item.type != itemType) Fail("item of wrong type in " + Where(list.id, "_items"));
        objects.AppendTo(item.a, out);  // out was reserved: its entries stay put
        _indices.push_back(item.a);
    }
}

// A cell's word pointer; index gets the word's index in the word table (kNone for null).
WordData* ModelBinder::WordRef(const RecordReader& in, const Value& v, std::int32_t owner, std::string_view field,
                               std::uint32_t& index) const {
    index = kNone;
    if (v.kind == ValueKind::Null) return nullptr;
    if (v.kind == ValueKind::Ref) {
        const Obj& t = Target(in, v, owner, field);
        if (t.type == ModelType::WordData) {
            index = t.a;
            return &_tables->words[t.a];
        }
    }
    Fail(Where(owner, field) + " is not a WordData");
}

CustomVector2 ModelBinder::Position(const RecordReader& in, const Value& v, std::int32_t owner,
                                    std::string_view field) const {
    if (v.kind != ValueKind::Ref) Fail(Where(owner, field) + " is not a CustomVector2");
    const Obj& t = Target(in, v, owner, field);
    if (t.type != ModelType::CustomVector2)
        Fail(Where(owner, field) + (t.id == owner ? " refers to itself" : " is not a CustomVector2"));
    return _tables->vectors[t.a];
}

// The reference members of every object of one class. References never lead to further
// resolution (lists are copied from their arrays, a position from its vector), so a cycle of
// references cannot make this recurse.
template <typename T>
void ModelBinder::Resolve(const RecordReader& in, Table<T>& table) {
    const std::size_t n = table.objects.size();
    if constexpr (Table<T>::kLists > 0) table.lists.resize(n);
    if constexpr (Table<T>::kWordRefs > 0) table.words.resize(n);
    for (std::uint32_t m = 0; m < n; ++m) {
        const std::int32_t id = table.pending[m].id;
        T& object = table[m];
        model::ForEachFieldIndexed<T>([&]<std::size_t I>(const auto& f) {
            constexpr Kind k = model::KindOf<T, I>;
            if constexpr (model::IsReference(k)) {
                const Value& v = table.pending[m].refs[model::ReferenceSlot<T, I>];
                if constexpr (k == Kind::Text) {
                    object.*(f.member) = String(in, v, id, f.name);
                } else if constexpr (IsList(k)) {
                    auto& items = model::Items(object.*(f.member));
                    using Item = typename std::remove_reference_t<decltype(items)>::value_type::element_type;
                    constexpr ModelType list = k == Kind::CellList ? ModelType::ListOfCellWithLetter
                                                                   : ModelType::ListOfWordData;
                    constexpr ModelType item = k == Kind::CellList ? ModelType::CellWithLetter : ModelType::WordData;
                    Range& range = table.lists[m][SlotOf<T, I, IsList>];
                    range.begin = static_cast<std::uint32_t>(_indices.size());
                    List(in, v, list, item, _tables->ObjectsOf(static_cast<Item*>(nullptr)), items, id, f.name);
                    range.end = static_cast<std::uint32_t>(_indices.size());
                } else if constexpr (k == Kind::WordRef) {
                    object.*(f.member) = WordRef(in, v, id, f.name, table.words[m][SlotOf<T, I, IsWordRef>]);
                } else if constexpr (k == Kind::Position) {
                    object.*(f.member) = Position(in, v, id, f.name);
                }
            }
        });
    }
}

void ModelBinder::ResolveAll(const RecordReader& in) {
    Tables& t = *_tables;
    _itemBudget = 4 * static_cast<std::uint64_t>(in.EntryCount()) + 1024;
    _stringBudget = 8 * _streamBytes + 4096;
    _indices.reserve(t.cells.objects.size() * 3 + t.words.objects.size() * 2);
    Resolve(in, t.levels);
    Resolve(in, t.words);
    Resolve(in, t.cells);
}

std::shared_ptr<LevelData> ModelBinder::FinishLevel(const RecordReader& in, std::int32_t id) {
    ResolveAll(in);
    const Obj* level = in.Find(id);
    if (level == nullptr || level->type != ModelType::LevelData) Fail("object " + std::to_string(id) + " is not a level");
    CheckOwnership({level->a});
    return std::move(_tables->levels.objects.owner[level->a]);
}

LevelList ModelBinder::Finish(const RecordReader& in) {
    Tables& t = *_tables;
    ResolveAll(in);

    const std::int32_t rootId = in.RootId();
    const Obj* root = in.Find(rootId);
    if (root == nullptr) Fail("root object " + std::to_string(rootId) + " is missing");
    if (root->type != ModelType::ListOfLevelData) {
        std::string what = root->kind == ObjKind::Class ? Printable(in.Meta(root->b).name) : std::string("not a class");
        Fail("root object is not a list of levels (" + what + ")");
    }
    auto list = std::make_shared<std::vector<std::shared_ptr<LevelData>>>();
    std::size_t first = _indices.size();
    List(in, {ValueKind::Ref, rootId}, ModelType::ListOfLevelData, ModelType::LevelData, t.levels.objects, *list, 0,
         "root");
    CheckOwnership({_indices.begin() + static_cast<std::ptrdiff_t>(first), _indices.end()});
    return list;
}

// A cell's word pointers do not own their words: the level's Words list does. A word that is
// reachable only through a cell would be left dangling, so every word a cell of a level names
// must be in that level's word lists.
void ModelBinder::CheckOwnership(const std::vector<std::uint32_t>& levels) {
    Tables& t = *_tables;
    std::vector<std::uint32_t> stamp(t.words.objects.size(), 0);
    std::uint32_t serial = 0;
    auto check = [&](Range cells, std::uint32_t level) {
        for (std::uint32_t k = cells.begin; k < cells.end; ++k) {
            for (std::uint32_t w : t.cells.words[_indices[k]]) {
                if (w != kNone && stamp[w] != serial)
                    Fail("a cell of level '" + Printable(t.levels[level].LevelName) +
                         "' refers to a word that is not in the level");
            }
        }
    };
    // The list members of a level or word holding words (true) or cells (false).
    auto lists = [](auto* owner, bool words) {
        using T = std::remove_pointer_t<decltype(owner)>;
        std::array<bool, kListFields<T>> pick{};
        model::ForEachFieldIndexed<T>([&]<std::size_t I>(const auto& f) {
            if constexpr (IsList(model::KindOf<T, I>)) pick[SlotOf<T, I, IsList>] = (f.kind == Kind::WordList) == words;
        });
        return pick;
    };
    const auto levelWords = lists(static_cast<LevelData*>(nullptr), true);
    const auto levelCells = lists(static_cast<LevelData*>(nullptr), false);
    const auto wordCells = lists(static_cast<WordData*>(nullptr), false);
    for (std::uint32_t level : levels) {
        ++serial;
        const auto& ranges = t.levels.lists[level];
        for (std::size_t s = 0; s < ranges.size(); ++s) {
            if (!levelWords[s]) continue;
            for (std::uint32_t k = ranges[s].begin; k < ranges[s].end; ++k) stamp[_indices[k]] = serial;
        }
        for (std::size_t s = 0; s < ranges.size(); ++s) {
            if (levelCells[s]) check(ranges[s], level);
        }
        for (std::size_t s = 0; s < ranges.size(); ++s) {
            if (!levelWords[s]) continue;
            for (std::uint32_t k = ranges[s].begin; k < ranges[s].end; ++k) {
                const auto& own = t.words.lists[_indices[k]];
                for (std::size_t c = 0; c < own.size(); ++c) {
                    if (wordCells[c]) check(own[c], level);
                }
            }
        }
    }
}

}  // namespace game::Nrbf

#pragma once
// The model level of the level-file reader: builds LevelData, WordData and CellWithLetter
// objects (and reads CustomVector2 and list records) as the record reader meets their class
// records, driven by the field lists the model classes declare (ModelFields.h): member names,
// the order and primitive types of the typed fast path, where each value goes. Primitive
// members go straight into the objects; references (which may point at objects written
// later) wait in small tables and are resolved once the whole stream is read.
#include <array>
#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "game/Data/StaticData/CellWithLetter.h"
#include "game/Data/StaticData/CustomVector2.h"
#include "game/Data/StaticData/LevelData.h"
#include "game/Data/StaticData/Nrbf/DecodeArena.h"
#include "game/Data/StaticData/Nrbf/RecordReader.h"
#include "game/Data/StaticData/WordData.h"

namespace game::Nrbf {

inline constexpr std::uint32_t kNone = 0xffffffffu;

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

// Items of the lists resolved so far, as indices into the tables of their type.
struct Range {
    std::uint32_t begin = 0, end = 0;
};

// One model class being decoded: its objects, their ids, their reference members waiting to
// be resolved, and (once resolved) the items of their list members and the words their word
// references name.
template <typename T>
struct Table;

class ModelBinder {
public:
    // oneLevel: the stream is the records of one level (small arena blocks).
    explicit ModelBinder(std::size_t streamBytes, bool oneLevel = false);
    ~ModelBinder();
    ModelBinder(const ModelBinder&) = delete;
    ModelBinder& operator=(const ModelBinder&) = delete;

    // Sets each member's field from its name, and whether the class keeps the declared layout.
    // Refuses a class that lacks a field or names one twice.
    static void MatchMembers(ClassMeta& meta, std::span<const std::string_view> names);
    // A new object of the class of a class record, with the record's member values (which
    // follow in the stream); returns the object's index in the tables of its type.
    std::uint32_t BindClass(RecordReader& in, const ClassMeta& meta, std::int32_t id, int depth);
    // Once the stream is read: resolves every reference and returns the root list of levels.
    LevelList Finish(const RecordReader& in);
    // Once the records of one level are read: resolves every reference and returns the level
    // whose object id is id.
    std::shared_ptr<LevelData> FinishLevel(const RecordReader& in, std::int32_t id);

private:
    template <typename T>
    friend struct Table;
    struct Tables;

    std::uint32_t NewModel(ModelType type, std::int32_t id);
    [[gnu::always_inline]] std::string String(const RecordReader& in, const Value& v, std::int32_t owner, std::string_view field);
    template <typename T>
    void List(const RecordReader& in, const Value& v, ModelType listType, ModelType itemType, Objects<T>& objects,
              std::vector<std::shared_ptr<T>>& out, std::int32_t owner, std::string_view field);
    [[gnu::always_inline]] WordData* WordRef(const RecordReader& in, const Value& v, std::int32_t owner, std::string_view field,
                      std::uint32_t& index) const;
    [[gnu::always_inline]] CustomVector2 Position(const RecordReader& in, const Value& v, std::int32_t owner, std::string_view field) const;
    template <typename T>
    void Resolve(const RecordReader& in, Table<T>& table);
    void ResolveAll(const RecordReader& in);
    void CheckOwnership(const std::vector<std::uint32_t>& levels);

    std::uint64_t _itemBudget = 0;    // list items that may still be copied into the model
    std::uint64_t _stringBudget = 0;  // string bytes that may still be copied into the model
    std::uint64_t _streamBytes = 0;
    std::vector<std::uint32_t> _indices;
    ArenaHold _arena;
    std::unique_ptr<Tables> _tables;
};

}  // namespace game::Nrbf

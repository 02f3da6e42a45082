#pragma once
// Record and type codes of the MS-NRBF stream format, and the type names the level model
// travels under. Shared by LevelListReader and LevelListWriter.
#include <cstdint>
#include <string_view>

namespace game::Nrbf {

enum class RecordType : std::uint8_t {
    SerializedStreamHeader = 0,
    ClassWithId = 1,
    SystemClassWithMembers = 2,
    ClassWithMembers = 3,
    SystemClassWithMembersAndTypes = 4,
    ClassWithMembersAndTypes = 5,
    BinaryObjectString = 6,
    BinaryArray = 7,
    MemberPrimitiveTyped = 8,
    MemberReference = 9,
    ObjectNull = 10,
    MessageEnd = 11,
    BinaryLibrary = 12,
    ObjectNullMultiple256 = 13,
    ObjectNullMultiple = 14,
    ArraySinglePrimitive = 15,
    ArraySingleObject = 16,
    ArraySingleString = 17,
};

enum class BinaryType : std::uint8_t {
    Primitive = 0,
    String = 1,
    Object = 2,
    SystemClass = 3,
    Class = 4,
    ObjectArray = 5,
    StringArray = 6,
    PrimitiveArray = 7,
};

enum class PrimitiveType : std::uint8_t {
    Boolean = 1,
    Byte = 2,
    Char = 3,
    Decimal = 5,
    Double = 6,
    Int16 = 7,
    Int32 = 8,
    Int64 = 9,
    SByte = 10,
    Single = 11,
    TimeSpan = 12,
    DateTime = 13,
    UInt16 = 14,
    UInt32 = 15,
    UInt64 = 16,
    Null = 17,
    String = 18,
};

enum class BinaryArrayType : std::uint8_t {
    Single = 0,
    Jagged = 1,
    Rectangular = 2,
    SingleOffset = 3,
    JaggedOffset = 4,
    RectangularOffset = 5,
};

// The types a level stream may contain. Anything else is refused.
enum class ModelType : std::uint8_t {
    None = 0,
    LevelData,
    WordData,
    CellWithLetter,
    CustomVector2,
    ListOfLevelData,
    ListOfWordData,
    ListOfCellWithLetter,
    ListOfCustomVector2,
    ArrayOfLevelData,
    ArrayOfWordData,
    ArrayOfCellWithLetter,
    ArrayOfCustomVector2,
};

inline constexpr std::string_view kModelNamespace = "Data.StaticData";
inline constexpr std::string_view kListPrefix = "System.Collections.Generic.List`1[[";
inline constexpr std::string_view kListSuffix = "]]";
// The members of a generic list record, in the order the .NET formatter writes them.
inline constexpr std::string_view kListMembers[] = {"_items", "_size", "_version"};

// "<root>.Data.StaticData.LevelData" (any namespace root, or none) -> LevelData, and so on
// for the four model classes; anything else -> None.
ModelType ModelClassOf(std::string_view typeName);

// Classifies every type name a level stream may carry: the four classes, their arrays
// ("...LevelData[]") and generic lists of them
// ("System.Collections.Generic.List`1[[<class>, <assembly>]]", assembly optional and ignored).
ModelType ModelTypeOf(std::string_view typeName);

}  // namespace game::Nrbf

#pragma once
// The index of an indexed level file. Such a file is an MS-NRBF stream of a list of levels
// written level by level (LevelListWriter::Options::Indexed): the root list and its array,
// then, for each level in turn, every record of that level alone (its own strings, its own
// class records, nothing shared with another level), then the end record. After the end
// record, which MS-NRBF readers stop at, comes the index:
//
//   "CWLX"  u32 version (1)  u32 count
//   count entries, in list order:  u32 offset  u32 length  i32 object id  u32 word count
//                                  LevelName  CategoryName  (length-prefixed, as the stream's strings)
//   u32 offset of "CWLX"  "CWLX"                      (the file's last eight bytes)
//
// offset and length give the level's records within the file; the object id is the level's
// own object. A level listed twice in the list has two entries with the same object id.
// Integers are little-endian.
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace game::Nrbf {

inline constexpr char kIndexMagic[4] = {'C', 'W', 'L', 'X'};
inline constexpr std::uint32_t kIndexVersion = 1;
inline constexpr std::size_t kIndexFooter = 8;

struct LevelIndexEntry {
    std::uint32_t offset = 0;
    std::uint32_t length = 0;
    std::int32_t id = 0;
    std::uint32_t wordCount = 0;
    std::string LevelName;
    std::string CategoryName;
};

struct LevelIndex {
    std::vector<LevelIndexEntry> entries;

    // Where the index starts, from a file's last kIndexFooter bytes; none when the file has no
    // index (fileSize is the whole file's size).
    static std::optional<std::uint32_t> Start(std::span<const std::uint8_t> footer, std::uint64_t fileSize);
    // The index from its bytes (from Start up to the footer); none, with why, when they are not
    // a well-formed index of a stream of streamBytes bytes.
    static std::optional<LevelIndex> Parse(std::span<const std::uint8_t> bytes, std::uint32_t streamBytes,
                                           std::string& why);
    // The index's bytes, footer included, for a stream of streamBytes bytes.
    std::vector<std::uint8_t> Bytes(std::uint32_t streamBytes) const;
};

}  // namespace game::Nrbf

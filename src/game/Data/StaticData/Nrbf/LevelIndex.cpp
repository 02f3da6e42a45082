#include "game/Data/StaticData/Nrbf/LevelIndex.h"

#include <cstring>

#include "game/Data/StaticData/Nrbf/ByteCursor.h"

namespace game::Nrbf {
namespace {

std::uint32_t U32At(const std::uint8_t* p) { return static_cast<std::uint32_t>(ByteCursor::I32At(p)); }

void PutU32(std::vector<std::uint8_t>& out, std::uint32_t v) {
    for (int i = 0; i < 4; ++i) out.push_back(static_cast<std::uint8_t>(v >> (8 * i)));
}

void PutString(std::vector<std::uint8_t>& out, const std::string& s) {
    auto len = static_cast<std::uint32_t>(s.size());
    while (len >= 0x80) {
        out.push_back(static_cast<std::uint8_t>(len | 0x80));
        len >>= 7;
    }
    out.push_back(static_cast<std::uint8_t>(len));
    out.insert(out.end(), s.begin(), s.end());
}

}  // namespace

std::optional<std::uint32_t> LevelIndex::Start(std::span<const std::uint8_t> footer, std::uint64_t fileSize) {
    if (footer.size() != kIndexFooter || fileSize < kIndexFooter + 12) return std::nullopt;
    if (std::memcmp(footer.data() + 4, kIndexMagic, 4) != 0) return std::nullopt;
    std::uint32_t start = U32At(footer.data());
    if (start >= fileSize - kIndexFooter) return std::nullopt;
    return start;
}

std::optional<LevelIndex> LevelIndex::Parse(std::span<const std::uint8_t> bytes, std::uint32_t streamBytes,
                                            std::string& why) {
    try {
        ByteCursor in(bytes);
        in.Need(12);
        if (std::memcmp(in.Here(), kIndexMagic, 4) != 0) Fail("the index does not start with its mark");
        in.Advance(4);
        if (auto version = static_cast<std::uint32_t>(in.I32()); version != kIndexVersion)
            Fail("index version " + std::to_string(version) + " is not known");
        // Every entry takes at least 18 bytes, which bounds the count by the bytes.
        std::int32_t count = in.Count("level count", 18);
        LevelIndex index;
        index.entries.resize(static_cast<std::size_t>(count));
        for (LevelIndexEntry& e : index.entries) {
            in.Need(16);
            e.offset = U32At(in.Here());
            e.length = U32At(in.Here() + 4);
            e.id = ByteCursor::I32At(in.Here() + 8);
            e.wordCount = U32At(in.Here() + 12);
            in.Advance(16);
            if (e.length == 0 || e.offset > streamBytes || e.length > streamBytes - e.offset)
                Fail("a level's records lie outside the stream");
            if (e.id <= 0) Fail("a level's object id is not positive");
            e.LevelName = SanitizedUtf8(in.Lps());
            e.CategoryName = SanitizedUtf8(in.Lps());
        }
        if (in.Remaining() != 0) Fail("bytes after the last index entry");
        return index;
    } catch (const Failure& f) {
        why = f.why;
    }
    return std::nullopt;
}

std::vector<std::uint8_t> LevelIndex::Bytes(std::uint32_t streamBytes) const {
    std::vector<std::uint8_t> out(kIndexMagic, kIndexMagic + 4);
    PutU32(out, kIndexVersion);
    PutU32(out, static_cast<std::uint32_t>(entries.size()));
    for (const LevelIndexEntry& e : entries) {
        PutU32(out, e.offset);
        PutU32(out, e.length);
        PutU32(out, static_cast<std::uint32_t>(e.id));
        PutU32(out, e.wordCount);
        PutString(out, e.LevelName);
        PutString(out, e.CategoryName);
    }
    PutU32(out, streamBytes);
    out.insert(out.end(), kIndexMagic, kIndexMagic + 4);
    return out;
}

}  // namespace game::Nrbf

#include "game/Data/StaticData/Nrbf/LevelListReader.h"

#include <limits>
#include <new>
#include <stdexcept>

#include "game/Data/StaticData/Nrbf/ModelBinder.h"
#include "game/Data/StaticData/Nrbf/RecordReader.h"
#include "platform/core/Log.h"

// The decoder reads the stream in one pass (RecordReader), building the model objects as
// their records arrive (ModelBinder); references, which may point at objects written later,
// are resolved in a second pass over the objects. The byte level (bounds, strings, UTF-8) is
// ByteCursor's. Nothing but the model's classes and lists of them is ever constructed.

namespace game {
namespace {

// Runs one decode, turning its failures into a message: a malformed stream, or one whose counts
// ask for more memory than there is.
template <class Decode>
auto Guarded(std::span<const std::uint8_t> bytes, std::string& error, Decode decode) -> decltype(decode()) {
    error.clear();
    // Offsets and counts are 32-bit inside the decoder; level lists are far smaller.
    if (bytes.size() > static_cast<std::size_t>(std::numeric_limits<std::int32_t>::max())) {
        error = "stream too large";
        return nullptr;
    }
    try {
        return decode();
    } catch (const Nrbf::Failure& f) {
        error = f.why;
    } catch (const std::bad_alloc&) {
        error = "out of memory";
    } catch (const std::length_error&) {
        error = "out of memory";
    }
    return nullptr;
}

}  // namespace

LevelList LevelListReader::TryRead(std::span<const std::uint8_t> bytes, std::string& error) {
    return Guarded(bytes, error, [&]() -> LevelList {
        Nrbf::ModelBinder binder(bytes.size());
        Nrbf::RecordReader reader(bytes, binder);
        reader.ReadStream();
        return binder.Finish(reader);
    });
}

std::shared_ptr<LevelData> LevelListReader::TryReadLevel(std::span<const std::uint8_t> records, std::int32_t id,
                                                         std::string& error) {
    return Guarded(records, error, [&]() -> std::shared_ptr<LevelData> {
        Nrbf::ModelBinder binder(records.size(), /*oneLevel=*/true);
        Nrbf::RecordReader reader(records, binder);
        reader.ReadRecords();
        return binder.FinishLevel(reader, id);
    });
}

LevelList LevelListReader::Read(std::span<const std::uint8_t> bytes) {
    std::string error;
    LevelList list = TryRead(bytes, error);
    if (!list) platform::Log("level list refused: " + error);
    return list;
}

}  // namespace game

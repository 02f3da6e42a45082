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

LevelList LevelListReader::TryRead(std::span<const std::uint8_t> bytes, std::string& error) {
    error.clear();
    // Offsets and counts are 32-bit inside the decoder; level lists are far smaller.
    if (bytes.size() > static_cast<std::size_t>(std::numeric_limits<std::int32_t>::max())) {
        error = "stream too large";
        return nullptr;
    }
    try {
        Nrbf::ModelBinder binder(bytes.size());
        Nrbf::RecordReader reader(bytes, binder);
        reader.ReadStream();
        return binder.Finish(reader);
    } catch (const Nrbf::Failure& f) {
        error = f.why;
    } catch (const std::bad_alloc&) {
        error = "out of memory";
    } catch (const std::length_error&) {
        error = "out of memory";
    }
    return nullptr;
}

std::shared_ptr<LevelData> LevelListReader::TryReadLevel(std::span<const std::uint8_t> records, std::int32_t id,
                                                         std::string& error) {
    error.clear();
    if (records.size() > static_cast<std::size_t>(std::numeric_limits<std::int32_t>::max())) {
        error = "stream too large";
        return nullptr;
    }
    try {
        Nrbf::ModelBinder binder(records.size(), /*oneLevel=*/true);
        Nrbf::RecordReader reader(records, binder);
        reader.ReadRecords();
        return binder.FinishLevel(reader, id);
    } catch (const Nrbf::Failure& f) {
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

#pragma once
// Stored form of the player record's references to packaged background records: the
// record's Id, as {"Id": 6} (null for no background). A reference read back is a bare record
// holding only that Id; the user-progress service then swaps it for the packaged record with
// the same Id, so that after a restart it is the same record the background service lists.
#include <memory>
#include <vector>

#include "game/Data/StaticData/BackgroundData.h"
#include "platform/io/JsonUtility.h"

namespace game {

struct BackgroundReference {
    static platform::Json Write(const std::shared_ptr<BackgroundData>& background) {
        if (!background) return nullptr;
        platform::Json out = platform::Json::object();
        out["Id"] = background->Id;
        return out;
    }
    static platform::Json Write(const std::vector<std::shared_ptr<BackgroundData>>& list) {
        platform::Json out = platform::Json::array();
        for (const auto& background : list) out.push_back(Write(background));
        return out;
    }

    static bool Read(const platform::Json& in, std::shared_ptr<BackgroundData>& background) {
        if (in.is_null()) {
            background.reset();
            return true;
        }
        if (!in.is_object()) return false;
        auto id = in.find("Id");
        if (id == in.end() || !id->is_number_integer()) return false;
        std::int64_t value = id->get<std::int64_t>();
        if (value < INT32_MIN || value > INT32_MAX) return false;
        auto bare = std::make_shared<BackgroundData>();
        bare->Id = static_cast<std::int32_t>(value);
        background = std::move(bare);
        return true;
    }
    // All or nothing: one unreadable entry refuses the whole list.
    static bool Read(const platform::Json& in, std::vector<std::shared_ptr<BackgroundData>>& list) {
        if (!in.is_array()) return false;
        std::vector<std::shared_ptr<BackgroundData>> read;
        read.reserve(in.size());
        for (const auto& entry : in) {
            std::shared_ptr<BackgroundData> background;
            if (!Read(entry, background)) return false;
            read.push_back(std::move(background));
        }
        list = std::move(read);
        return true;
    }
};

}  // namespace game

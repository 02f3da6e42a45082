#include "platform/io/JsonUtility.h"

namespace platform::json_detail {

Json Parse(std::string_view text, JsonReadResult& result) {
    try {
        return Json::parse(text.begin(), text.end());
    } catch (const Json::exception& e) {
        result.Error = std::string("not valid JSON: ") + e.what();
    }
    return Json();
}

std::string Dump(const Json& value, bool pretty) {
    return value.dump(pretty ? 2 : -1, ' ', /*ensure_ascii=*/false, Json::error_handler_t::replace);
}

}  // namespace platform::json_detail

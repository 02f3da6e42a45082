#include "game/Infrastructure/Services/Background/BackgroundDataLoader.h"

#include <cstdint>
#include <memory>

#include "game/Data/StaticData/BackgroundData.h"
#include "platform/core/Log.h"
#include "platform/io/Resources.h"
#include "platform/ui/Sprite.h"

namespace game {

namespace {

std::shared_ptr<platform::Sprite> Picture(const platform::Json& record, const char* member,
                                          const platform::ResourceFile& file) {
    auto it = record.find(member);
    if (it == record.end() || !it->is_string() || !file.Owner) return nullptr;
    if (!file.Owner->HasType<platform::Sprite>()) return nullptr;
    return file.Owner->Load<platform::Sprite>(it->get<std::string>());
}

std::shared_ptr<BackgroundData> LoadRecord(const platform::ResourceFile& file) {
    auto text = file.ReadText();
    if (!text) return nullptr;
    platform::Json record =
        platform::Json::parse(text->begin(), text->end(), nullptr, /*allow_exceptions=*/false);
    auto id = record.is_object() ? record.find("Id") : record.end();
    if (record.is_discarded() || !record.is_object() || id == record.end() ||
        !id->is_number_integer() || id->get<std::int64_t>() < INT32_MIN ||
        id->get<std::int64_t>() > INT32_MAX) {
        platform::Log("background record " + file.Name + " is not {\"Id\": n, ...}");
        return nullptr;
    }
    auto background = std::make_shared<BackgroundData>();
    background->Id = static_cast<std::int32_t>(id->get<std::int64_t>());
    background->PhoneSprite = Picture(record, "PhoneSprite", file);
    background->Preview = Picture(record, "Preview", file);
    return background;
}

}  // namespace

void BackgroundDataLoader::Register(platform::Resources& resources) {
    if (resources.HasType<BackgroundData>()) return;
    resources.RegisterType<BackgroundData>({".json"}, LoadRecord);
}

}  // namespace game

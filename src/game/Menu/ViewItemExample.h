#pragma once
#include <memory>
#include <vector>

#include "game/Data/StaticData/LevelData.h"
#include "game/VirtualList/RenderViewItem.h"
#include "platform/core/Fields.h"

namespace platform {
class Button;
class Image;
class TextLabel;
struct Sprite;
}  // namespace platform

namespace game {

class LevelsScreenController;

// One level panel (the levels list's panel type, also the main menu's continue panel). Fields
// bind by object name below the panel when it is created; the continue panel has no
// LockedPanel, CompleteImage or Preview. Placeholder (optional) is what the panel shows in
// place of a missing preview picture.
class ViewItemExample : public platform::ComponentT<ViewItemExample, RenderViewItem<LevelData, LevelsScreenController>> {
public:
    platform::TextLabel* Name = nullptr;
    platform::TextLabel* ComplitedPercent = nullptr;
    platform::Button* Start = nullptr;
    platform::GameObject* Preview = nullptr;
    platform::Button* LockedPanel = nullptr;
    platform::GameObject* CompleteImage = nullptr;
    platform::Image* imagePreview = nullptr;
    std::vector<platform::GameObject*> CellObjects;
    platform::GameObject* Placeholder = nullptr;

    static constexpr auto Fields() {
        using namespace platform::field;
        return platform::FieldList(Named("Name", &ViewItemExample::Name),
                                   Named("ComplitedPercent", &ViewItemExample::ComplitedPercent),
                                   Named("Start", &ViewItemExample::Start),
                                   Named("Preview", &ViewItemExample::Preview, platform::kOptional),
                                   Named("LockedPanel", &ViewItemExample::LockedPanel, platform::kOptional),
                                   Named("CompleteImage", &ViewItemExample::CompleteImage, platform::kOptional),
                                   Named("imagePreview", &ViewItemExample::imagePreview),
                                   Named("Placeholder", &ViewItemExample::Placeholder, platform::kOptional),
                                   Ref(&ViewItemExample::CellObjects));
    }
    static void Register();

    void OnCreated() override;
    void RemapReferences(const platform::CloneMap& map) override;
    // Asks the levels screen to fill this panel for data.
    void Build(std::shared_ptr<LevelData> data) override;

    // imagePreview shows sprite; with none the picture is not drawn at all and Placeholder
    // shows instead.
    void ShowPreview(const std::shared_ptr<platform::Sprite>& sprite);
};

}  // namespace game

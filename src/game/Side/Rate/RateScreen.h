#pragma once
#include "platform/core/Fields.h"
#include "platform/core/Object.h"

namespace game {

// The run-wide rating prompt (fragment "Huds/Parts/RatePrompt"): content is the prompt's
// root ("content"), hidden until Show(). Persistent.
class RateScreen : public platform::ComponentT<RateScreen> {
public:
    platform::GameObject* content = nullptr;

    static constexpr auto Fields() {
        using namespace platform::field;
        return platform::FieldList(Layout("content", &RateScreen::content),
                                   Named("content", &RateScreen::content));
    }
    static void Register();

    RateScreen() = default;
    RateScreen(const RateScreen& other) = default;
    RateScreen& operator=(const RateScreen&) = delete;
    ~RateScreen() override;

    static RateScreen* Instance();
    void Show();

    void OnCreated() override;
    void OnDestroyed() override;
    void RemapReferences(const platform::CloneMap& map) override;
};

}  // namespace game

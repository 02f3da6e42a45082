#pragma once
#include "game/Infrastructure/Services/IService.h"
#include "platform/core/Event.h"

namespace game {

// The run-wide sound on/off setting.
class IAudioService : public IService {
public:
    // Raised after every change of the setting.
    virtual platform::Event<>& OnChangeSoundState() = 0;
    virtual void SetOnChangeSoundState(platform::Event<> value) = 0;
    virtual bool isSoundsEnabled() const = 0;
    virtual void SetisSoundsEnabled(bool value) = 0;
    virtual void EnableSound() = 0;
    virtual void DisableSound() = 0;
};

}  // namespace game

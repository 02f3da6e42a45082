#include "game/Side/Rate/RateScreen.h"

#include "platform/core/Engine.h"
#include "platform/ui/ComponentRegistry.h"

namespace game {

namespace {
RateScreen*& Live() {
    static RateScreen* live = nullptr;
    return live;
}
}  // namespace

RateScreen::~RateScreen() {
    if (Live() == this) Live() = nullptr;
}

RateScreen* RateScreen::Instance() {
    RateScreen* s = Live();
    if (s && s->gameObject() && s->gameObject()->IsLive()) return s;
    return nullptr;
}

void RateScreen::OnCreated() {
    platform::BindFields(*this);
    Live() = this;
    if (auto* engine = gameObject()->engine()) engine->DontDestroyOnLoad(gameObject());
}

void RateScreen::OnDestroyed() {
    if (Live() == this) Live() = nullptr;
}

void RateScreen::Show() {
    if (content) content->SetActive(true);
}

void RateScreen::RemapReferences(const platform::CloneMap& map) { platform::RemapFields(*this, map); }

void RateScreen::Register() { platform::ComponentRegistry::Register<RateScreen>("RateScreen"); }

}  // namespace game

#include "platform/host/MediaComponents.h"

#include "platform/core/Log.h"
#include "platform/io/Resources.h"
#include "platform/media/AudioClip.h"
#include "platform/media/AudioSource.h"
#include "platform/media/ParticleEffect.h"
#include "platform/ui/ColorText.h"
#include "platform/ui/ComponentRegistry.h"

namespace platform {

namespace {
Resources* gResources = nullptr;
}

void RegisterMediaResources(Resources& resources) {
    resources.RegisterType<AudioClip>({".wav", ".ogg"}, [](const ResourceFile& f) -> std::shared_ptr<AudioClip> {
        auto bytes = f.ReadBytes();
        if (!bytes) return nullptr;
        return std::make_shared<AudioClip>(f.Name, std::move(*bytes));
    });
    gResources = &resources;
}

Resources* MediaResources() { return gResources; }

void RegisterMediaComponents() {
    ComponentRegistry::Register<AudioSource>("AudioSource", [](AudioSource& s, FieldReader& r) {
        std::string clip;
        r.Read("clip", clip);
        if (!clip.empty()) {
            if (gResources) s.clip = gResources->Load<AudioClip>(clip);
            if (!s.clip) Log("audio: no clip " + clip + " for " + r.owner().name());
        }
        r.Read("volume", s.volume);
        r.Read("loop", s.loop);
        r.Read("playOnAwake", s.playOnAwake);
    });
    ComponentRegistry::Register<ParticleEffect>("ParticleEffect", [](ParticleEffect& p, FieldReader& r) {
        r.Read("count", p.count);
        r.Read("direction", p.direction);
        r.Read("spread", p.spread);
        r.Read("speedMin", p.speedMin);
        r.Read("speedMax", p.speedMax);
        r.Read("gravity", p.gravity);
        r.Read("drag", p.drag);
        r.Read("lifetimeMin", p.lifetimeMin);
        r.Read("lifetimeMax", p.lifetimeMax);
        r.Read("sizeMin", p.sizeMin);
        r.Read("sizeMax", p.sizeMax);
        r.Read("emitRadius", p.emitRadius);
        r.Read("playOnAwake", p.playOnAwake);
        int seed = static_cast<int>(p.seed);
        r.Read("seed", seed);
        p.seed = static_cast<std::uint32_t>(seed);
        std::vector<std::string> colors;
        r.Read("colors", colors);
        for (auto& c : colors) {
            auto parsed = ParseColor(c);
            if (!parsed) r.Fail("colors", "not a colour: " + c);
            p.colors.push_back(*parsed);
        }
    });
}

}  // namespace platform

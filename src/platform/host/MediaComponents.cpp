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

void AudioSource::ReadClip(AudioSource& s, FieldReader& r) {
    std::string clip;
    r.Read("clip", clip);
    if (clip.empty()) return;
    if (gResources) s.clip = gResources->Load<AudioClip>(clip);
    if (!s.clip) Log("audio: no clip " + clip + " for " + r.owner().name());
}

void ParticleEffect::ReadSeedAndColors(ParticleEffect& p, FieldReader& r) {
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
}

void RegisterMediaComponents() {
    ComponentRegistry::Register<AudioSource>("AudioSource");
    ComponentRegistry::Register<ParticleEffect>("ParticleEffect");
}

}  // namespace platform

#include <gtest/gtest.h>

#include "RenderTestSupport.h"
#include "platform/io/Resources.h"
#include "platform/media/AudioDevice.h"
#include "platform/media/AudioSource.h"
#include "platform/media/ParticleEffect.h"
#include "platform/render/Renderer.h"
#include "platform/ui/Image.h"

using namespace platform;

TEST(AudioSource, SilentAndSafeHeadlessWithOrWithoutAClip) {
    rendertest::Headless h;
    ASSERT_TRUE(h.ok);
    EXPECT_FALSE(AudioDevice::IsOpen()) << "headless opens no audio device";
    GameObject* o = h.engine().CreateObject("Sound");
    auto* none = o->AddComponent<AudioSource>();
    none->Play();
    none->SetVolume(0.5f);
    none->Stop();
    EXPECT_FALSE(none->isPlaying());
    EXPECT_EQ(none->PlayCount(), 1);

    auto* withClip = o->AddComponent<AudioSource>();
    withClip->clip = h.host->resources().Load<AudioClip>("Sounds/WordComplete");
    ASSERT_TRUE(withClip->clip) << "the packaged sound loads without a device";
    withClip->Play();
    EXPECT_FALSE(withClip->isPlaying());
    EXPECT_EQ(withClip->PlayCount(), 1);
    EXPECT_EQ(withClip->clip->Chunk(), nullptr);

    // Bytes that are not a sound load as a clip and play nothing.
    auto junk = std::make_shared<AudioClip>("junk", std::vector<std::uint8_t>{1, 2, 3});
    withClip->clip = junk;
    withClip->Play();
    EXPECT_FALSE(withClip->isPlaying());
}

TEST(ParticleEffect, ConfettiBurstsFallsFadesAndStops) {
    rendertest::Headless h;
    ASSERT_TRUE(h.ok);
    GameObject* root = h.engine().CreateObject("Root");
    root->AddComponent<Image>()->color = {1, 1, 1, 1};
    auto* fx = root->AddComponent<ParticleEffect>();
    fx->lifetimeMin = 1.2f;
    fx->lifetimeMax = 1.6f;
    h.host->RunFrame();
    fx->Play();
    ASSERT_EQ(static_cast<int>(fx->Particles().size()), fx->count);
    auto first = fx->Particles();
    // Pieces start at the centre and differ in colour, size and spin.
    std::set<std::uint32_t> colours;
    for (auto& p : first) {
        EXPECT_NEAR(p.position.x, 0, fx->emitRadius + 1);
        EXPECT_NEAR(p.position.y, 0, fx->emitRadius + 1);
        colours.insert(static_cast<std::uint32_t>(p.color.r * 255) << 16 | static_cast<std::uint32_t>(p.color.g * 255) << 8 |
                       static_cast<std::uint32_t>(p.color.b * 255));
    }
    EXPECT_GE(colours.size(), 5u);
    for (int i = 0; i < 60; ++i) h.host->RunFrame();
    // After a second the burst has spread out and gravity has pulled it down on the whole.
    double dy = 0, spread = 0;
    for (auto& p : fx->Particles()) {
        dy += p.position.y;
        spread += std::abs(p.position.x);
    }
    ASSERT_FALSE(fx->Particles().empty());
    dy /= fx->Particles().size();
    spread /= fx->Particles().size();
    EXPECT_GT(dy, 0);
    EXPECT_GT(spread, 60);
    auto drawn = h.host->renderer()->stats().drawnFrames;
    h.host->RunFrame();
    EXPECT_GT(h.host->renderer()->stats().drawnFrames, drawn) << "a live burst redraws every frame";
    for (int i = 0; i < 40; ++i) h.host->RunFrame();
    EXPECT_FALSE(fx->IsPlaying()) << "every piece ends within its lifetime";
    fx->Play();
    EXPECT_TRUE(fx->IsPlaying());
    fx->Stop();
    EXPECT_TRUE(fx->Particles().empty());
    EXPECT_EQ(fx->BurstCount(), 2);
}

// With an output device (SDL's dummy driver here, as in CI), the packaged sounds decode and
// play; closing the device takes their decoded data with it.
TEST(AudioSource, PlaysThePackagedSoundsOnADevice) {
    rendertest::Headless h;
    ASSERT_TRUE(h.ok);
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    if (!AudioDevice::Open()) GTEST_SKIP() << "no audio output, not even SDL's dummy one";
    GameObject* o = h.engine().CreateObject("Sound");
    auto* src = o->AddComponent<AudioSource>();
    for (const char* name : {"Sounds/WordComplete", "Sounds/LevelComplete", "Sounds/Tap"}) {
        src->clip = h.host->resources().Load<AudioClip>(name);
        ASSERT_TRUE(src->clip) << name;
        src->SetVolume(0.5f);
        src->Play();
        EXPECT_TRUE(src->isPlaying()) << name;
        src->Stop();
        EXPECT_FALSE(src->isPlaying()) << name;
    }
    AudioDevice::Close();
    EXPECT_EQ(src->clip->Chunk(), nullptr);
    src->Play();  // silent again, and safe
    EXPECT_FALSE(src->isPlaying());
}

#pragma once
// A particle effect: a confetti burst of coloured paper rectangles that fly out of the object's
// centre, tumble (spin in the plane and flip about their long axis), slow down in the air, fall
// under gravity and fade at the end of their life. The renderer draws the live particles in the
// object's drawing slot. Positions are canvas units (y down) from the object's centre as the
// last layout placed it, so a burst started on an object that was just shown (and not laid
// out yet) still comes out of the right place.
#include <cstdint>
#include <random>
#include <vector>

#include "platform/core/Fields.h"
#include "platform/core/Math.h"
#include "platform/core/Object.h"

namespace platform {

struct Particle {
    Vec2 position;  // from the emitter's centre
    Vec2 velocity;
    float angle = 0;       // rotation in the plane, radians
    float spin = 0;        // radians per second
    float flip = 0;        // phase of the flip about the long axis, radians
    float flipSpeed = 0;   // radians per second
    float width = 16, height = 9;
    Color color;
    float age = 0, lifetime = 2.5f;
    float sway = 0;        // phase of the sideways flutter
};

class ParticleEffect : public ComponentT<ParticleEffect> {
public:
    // Settings (layout fields).
    int count = 140;               // particles per burst
    float direction = -90;         // degrees; -90 is up on the canvas
    float spread = 360;            // full cone angle in degrees around direction
    float speedMin = 450, speedMax = 1250;  // canvas units per second
    float gravity = 1500;          // canvas units per second squared, downwards
    float drag = 2.2f;             // velocity decay per second (air resistance)
    float lifetimeMin = 1.8f, lifetimeMax = 3.0f;
    float sizeMin = 14, sizeMax = 24;  // long side of a piece; the short side is about half
    float emitRadius = 20;         // pieces start within this distance of the centre
    std::vector<Color> colors;     // empty: the palette of the look
    bool playOnAwake = false;
    std::uint32_t seed = 0x5eed;   // fixed, so headless runs draw the same burst

    static constexpr auto Fields() {
        using namespace field;
        using P = ParticleEffect;
        return FieldList(Layout("count", &P::count), Layout("direction", &P::direction), Layout("spread", &P::spread),
                         Layout("speedMin", &P::speedMin), Layout("speedMax", &P::speedMax),
                         Layout("gravity", &P::gravity), Layout("drag", &P::drag),
                         Layout("lifetimeMin", &P::lifetimeMin), Layout("lifetimeMax", &P::lifetimeMax),
                         Layout("sizeMin", &P::sizeMin), Layout("sizeMax", &P::sizeMax),
                         Layout("emitRadius", &P::emitRadius), Layout("playOnAwake", &P::playOnAwake),
                         Custom(&P::ReadSeedAndColors));
    }
    // "seed" (a whole number) and "colors" (colour names, see ParseColor).
    static void ReadSeedAndColors(ParticleEffect& p, FieldReader& r);

    void Play();   // a new burst from the beginning (replaces a running one)
    void Stop();   // removes every particle at once
    bool IsPlaying() const { return !_particles.empty(); }
    const std::vector<Particle>& Particles() const { return _particles; }
    int BurstCount() const { return _bursts; }

    // With playOnAwake, a burst starts when the object is created and each time it becomes
    // active again (so a layout can fire confetti by showing the object).
    void OnCreated() override;
    void OnActiveChanged(bool activeInHierarchy) override;
    void Update(float deltaTime) override;

private:
    std::vector<Particle> _particles;
    std::mt19937 _rng{0x5eed};
    int _bursts = 0;
};

}  // namespace platform

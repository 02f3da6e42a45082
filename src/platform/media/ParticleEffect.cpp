#include "platform/media/ParticleEffect.h"

#include <algorithm>
#include <cmath>

namespace platform {

namespace {

constexpr float kPi = 3.14159265358979f;

// Bright party colours from the look's palette (docs/look.md).
const std::vector<Color>& DefaultColors() {
    static const std::vector<Color> colors = {
        {1.00f, 0.77f, 0.19f, 1},  // gold
        {1.00f, 0.35f, 0.40f, 1},  // coral
        {0.36f, 0.42f, 1.00f, 1},  // indigo
        {0.17f, 0.77f, 0.50f, 1},  // green
        {1.00f, 0.62f, 0.11f, 1},  // orange
        {0.61f, 0.48f, 1.00f, 1},  // violet
        {0.20f, 0.78f, 0.95f, 1},  // sky
        {1.00f, 0.55f, 0.78f, 1},  // pink
    };
    return colors;
}

}  // namespace

void ParticleEffect::OnCreated() {
    if (playOnAwake) Play();
}

void ParticleEffect::OnActiveChanged(bool active) {
    if (active && playOnAwake) Play();
}

void ParticleEffect::Play() {
    _rng.seed(seed + static_cast<std::uint32_t>(_bursts) * 7919u);
    ++_bursts;
    _particles.clear();
    const auto& palette = colors.empty() ? DefaultColors() : colors;
    Vec2 centre{0, 0};
    std::uniform_real_distribution<float> unit(0.f, 1.f);
    auto range = [&](float a, float b) { return a + (b - a) * unit(_rng); };
    int n = std::max(0, count);
    _particles.reserve(n);
    for (int i = 0; i < n; ++i) {
        Particle p;
        float a = (direction + range(-0.5f, 0.5f) * spread) * kPi / 180.f;
        // Slower pieces are more frequent, which gives the burst a dense core and a few far
        // flyers instead of a uniform ring.
        float s = speedMin + (speedMax - speedMin) * std::pow(unit(_rng), 0.7f);
        float r = emitRadius * std::sqrt(unit(_rng));
        float ra = range(0, 2 * kPi);
        p.position = {centre.x + r * std::cos(ra), centre.y + r * std::sin(ra)};
        p.velocity = {s * std::cos(a), s * std::sin(a)};
        p.width = range(sizeMin, sizeMax);
        p.height = p.width * range(0.42f, 0.62f);
        p.angle = range(0, 2 * kPi);
        p.spin = range(-9.f, 9.f);
        p.flip = range(0, 2 * kPi);
        p.flipSpeed = range(5.f, 14.f);
        p.sway = range(0, 2 * kPi);
        p.lifetime = range(lifetimeMin, lifetimeMax);
        p.color = palette[static_cast<std::size_t>(unit(_rng) * palette.size()) % palette.size()];
        _particles.push_back(p);
    }
}

void ParticleEffect::Stop() { _particles.clear(); }

void ParticleEffect::Update(float dt) {
    if (_particles.empty() || dt <= 0) return;
    float decay = std::exp(-drag * dt);
    for (auto& p : _particles) {
        p.age += dt;
        p.velocity.x *= decay;
        p.velocity.y = p.velocity.y * decay + gravity * dt;
        // Paper falls no faster than its terminal speed and flutters sideways while it does.
        p.velocity.y = std::min(p.velocity.y, 520.f);
        p.sway += dt * 4.f;
        p.position.x += (p.velocity.x + std::sin(p.sway) * 40.f) * dt;
        p.position.y += p.velocity.y * dt;
        p.angle += p.spin * dt;
        p.flip += p.flipSpeed * dt;
    }
    std::erase_if(_particles, [](const Particle& p) { return p.age >= p.lifetime; });
}

}  // namespace platform

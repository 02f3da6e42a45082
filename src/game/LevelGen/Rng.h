#pragma once
#include <cstdint>

namespace game::LevelGen {

// Small deterministic generator (xoshiro256**, seeded through splitmix64). The standard
// library's distributions differ between implementations, so every draw the generator makes
// goes through these few functions and a seed gives the same crosswords everywhere.
class Rng {
public:
    explicit Rng(std::uint64_t seed) {
        for (auto& s : _s) {
            seed += 0x9E3779B97F4A7C15ull;
            std::uint64_t z = seed;
            z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
            z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
            s = z ^ (z >> 31);
        }
    }

    std::uint64_t Next() {
        const std::uint64_t result = Rotl(_s[1] * 5, 7) * 9;
        const std::uint64_t t = _s[1] << 17;
        _s[2] ^= _s[0];
        _s[3] ^= _s[1];
        _s[1] ^= _s[2];
        _s[0] ^= _s[3];
        _s[2] ^= t;
        _s[3] = Rotl(_s[3], 45);
        return result;
    }

    // Uniform in [0, bound); bound 0 gives 0.
    std::uint32_t Below(std::uint32_t bound) {
        if (bound == 0) return 0;
        return static_cast<std::uint32_t>(((Next() >> 32) * bound) >> 32);
    }
    // Uniform in [0, 1).
    double Unit() { return static_cast<double>(Next() >> 11) * 0x1.0p-53; }

    // A stable 64-bit hash of a text, for seeds derived from names.
    static std::uint64_t Hash(const char* text, std::uint64_t h = 0xCBF29CE484222325ull) {
        for (; *text != 0; ++text) {
            h ^= static_cast<unsigned char>(*text);
            h *= 0x100000001B3ull;
        }
        return h;
    }

private:
    static std::uint64_t Rotl(std::uint64_t x, int k) { return (x << k) | (x >> (64 - k)); }
    std::uint64_t _s[4];
};

}  // namespace game::LevelGen

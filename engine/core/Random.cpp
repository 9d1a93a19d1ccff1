#include "engine/core/Random.h"

#include <algorithm>

namespace pb {
namespace {

struct State {
    uint32_t s[4];
};

constexpr uint64_t SplitMix64(uint64_t& x) {
    uint64_t z = (x += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
}

constexpr State Seeded(uint64_t seed) {
    State st{};
    uint64_t a = SplitMix64(seed), b = SplitMix64(seed);
    st.s[0] = static_cast<uint32_t>(a);
    st.s[1] = static_cast<uint32_t>(a >> 32);
    st.s[2] = static_cast<uint32_t>(b);
    st.s[3] = static_cast<uint32_t>(b >> 32);
    if ((st.s[0] | st.s[1] | st.s[2] | st.s[3]) == 0) st.s[0] = 1;  // the one state xoshiro can't leave
    return st;
}

constexpr uint32_t Rotl(uint32_t x, int k) {
    return (x << k) | (x >> (32 - k));
}

// Constant-initialized, so code running before main already sees the default seed.
constinit State gState = Seeded(Random::kDefaultSeed);

}  // namespace

void Random::InitState(uint64_t seed) {
    gState = Seeded(seed);
}

uint32_t Random::Next() {
    uint32_t* s = gState.s;
    uint32_t result = Rotl(s[1] * 5, 7) * 9;
    uint32_t t = s[1] << 9;
    s[2] ^= s[0];
    s[3] ^= s[1];
    s[1] ^= s[2];
    s[0] ^= s[3];
    s[2] ^= t;
    s[3] = Rotl(s[3], 11);
    return result;
}

int Random::Range(int low, int high) {
    if (high <= low) return low;
    uint32_t span = static_cast<uint32_t>(static_cast<int64_t>(high) - low);
    // Lemire's multiply-and-reject: unbiased, and the same integer arithmetic on every platform.
    uint64_t m = static_cast<uint64_t>(Next()) * span;
    auto lowBits = static_cast<uint32_t>(m);
    if (lowBits < span) {
        uint32_t threshold = (0u - span) % span;
        while (lowBits < threshold) {
            m = static_cast<uint64_t>(Next()) * span;
            lowBits = static_cast<uint32_t>(m);
        }
    }
    return static_cast<int>(static_cast<int64_t>(low) + static_cast<int64_t>(m >> 32));
}

float Random::UnitFromBits(uint32_t bits) {
    return static_cast<float>(bits >> 8) / 16777215.0f;
}

float Random::RangeFromUnit(float t, float low, float high) {
    if (t <= 0) return low;
    if (t >= 1) return high;
    // In double so that even -FLT_MAX..FLT_MAX doesn't overflow; the clamp keeps rounding inside.
    double v = low + (static_cast<double>(high) - low) * t;
    auto r = static_cast<float>(v);
    return std::clamp(r, std::min(low, high), std::max(low, high));
}

float Random::Range(float low, float high) {
    return RangeFromUnit(UnitFromBits(Next()), low, high);
}

float Random::value() {
    return UnitFromBits(Next());
}

Vec2 Random::insideUnitCircle() {
    // Rejection from the square: uniform, and free of sin/cos whose last bits differ between libraries.
    for (;;) {
        Vec2 p{Range(-1.0f, 1.0f), Range(-1.0f, 1.0f)};
        if (p.SqrMagnitude() <= 1.0f) return p;
    }
}

}  // namespace pb

// The engine's random numbers: one process-wide generator for the main thread, seeded with a fixed
// value at start-up so runs repeat unless InitState is given another seed. The generator
// (xoshiro128**) and the mapping to ranges are our own, so a seed gives the same draws everywhere.
#pragma once

#include <cstdint>

#include "engine/core/Vector.h"

namespace pb {

class Random {
  public:
    static constexpr uint64_t kDefaultSeed = 0x706C'6179'626E'64;  // "playbnd"

    static void InitState(uint64_t seed);

    // Uniform over [low, high): high itself is never drawn. Returns low when high <= low.
    static int Range(int low, int high);
    // Uniform over [low, high] with both ends reachable.
    static float Range(float low, float high);
    static float value();            // [0, 1], both ends included
    static Vec2 insideUnitCircle();  // uniform over the disc of radius 1, edge included

    // The mappings from raw 32-bit draws, exposed so their extremes can be checked exactly.
    static float UnitFromBits(uint32_t bits);  // uses the top 24 bits: 0 -> 0, all ones -> 1
    static float RangeFromUnit(float t, float low, float high);  // t = 0 -> low, t = 1 -> high

  private:
    static uint32_t Next();
};

}  // namespace pb

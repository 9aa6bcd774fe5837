// The game's one random generator (spawn points, enemy spread, ad picks).
// Seedable with --seed so a headless run is the same every time; the numbers
// do not depend on the standard library's distributions. A RandomStream of its
// own serves numbers that must leave this sequence alone.
#pragma once

#include <cstdint>

#include "engine/core/math.h"

namespace engine {

class Random {
  public:
    static void InitState(uint64_t seed);
    /// An integer in [a, b): the upper bound is excluded; a when b <= a.
    static int Range(int a, int b);
    /// A float in [a, b], both ends included.
    static float Range(float a, float b);
    /// A float in [0, 1], both ends included.
    static float value();
    static Vector3 insideUnitSphere();
    static Vector2 insideUnitCircle();
    static Vector3 onUnitSphere();
    static uint32_t NextUInt();
};

}  // namespace engine

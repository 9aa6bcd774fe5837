// A random number stream of its own: the game's generator (xoshiro128**) with
// its own state, for numbers that must not move the seeded ones everything
// else draws from Random (the calendar's reminder picks). Random is one such
// stream, shared by the whole game.
#pragma once

#include <cstdint>

namespace engine {

class RandomStream {
  public:
    /// The unseeded stream Random starts with (constant: ready before any other start-up code).
    constexpr RandomStream() : state_{0x9E3779B9u, 0x243F6A88u, 0xB7E15162u, 0x85A308D3u} {}
    /// The stream Random::InitState(seed) gives.
    explicit RandomStream(uint64_t seed);

    uint32_t NextUInt();
    /// An integer in [a, b): the upper bound is excluded; a when b <= a. Unbiased.
    int Range(int a, int b);
    /// A float in [0, 1], both ends included.
    float value();
    /// A float in [a, b], both ends included.
    float Range(float a, float b);

  private:
    uint32_t state_[4];
};

}  // namespace engine

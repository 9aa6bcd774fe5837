// xoshiro128** seeded through splitmix64.
#include "engine/core/random_stream.h"

namespace engine {
namespace {

// Spreads a 64-bit seed over four state words, then steps them to draw 32-bit numbers. Range and
// value() shape those draws with arithmetic of their own, so a seed gives one fixed sequence. Rotl
// needs k from 1 to 31, since shifting by 32 is undefined.
uint32_t Rotl(uint32_t x, int k) {
    return (x << k) | (x >> (32 - k));
}

uint64_t SplitMix(uint64_t& x) {
    uint64_t z = (x += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
}

}  // namespace

RandomStream::RandomStream(uint64_t seed) {
    uint64_t s = seed;
    // SplitMix advances `s` by reference, so the second call gives different bits.
    const uint64_t a = SplitMix(s), b = SplitMix(s);
    state_[0] = static_cast<uint32_t>(a);
    state_[1] = static_cast<uint32_t>(a >> 32);
    state_[2] = static_cast<uint32_t>(b);
    state_[3] = static_cast<uint32_t>(b >> 32);
    // An all-zero state steps to itself and would yield 0 forever.
    if ((state_[0] | state_[1] | state_[2] | state_[3]) == 0) state_[0] = 1;
}

uint32_t RandomStream::NextUInt() {
    const uint32_t result = Rotl(state_[1] * 5, 7) * 9;
    const uint32_t t = state_[1] << 9;
    state_[2] ^= state_[0];
    state_[3] ^= state_[1];
    state_[1] ^= state_[2];
    state_[0] ^= state_[3];
    state_[2] ^= t;
    state_[3] = Rotl(state_[3], 11);
    return result;
}

int RandomStream::Range(int a, int b) {
    if (b <= a) return a;
    // Widened first because b - a can overflow an int.
    uint64_t span = static_cast<uint64_t>(static_cast<int64_t>(b) - a);
    // Lemire's multiply-shift with rejection: no bias towards low values.
    uint64_t m = static_cast<uint64_t>(NextUInt()) * span;
    uint32_t low = static_cast<uint32_t>(m);
    if (low < span) {
        // For a span of 6 the threshold is 4: draws whose low half is 0 to 3 are redrawn, leaving
        // each result equally many draws.
        uint32_t threshold = static_cast<uint32_t>((0x100000000ull - span) % span);
        while (low < threshold) {
            m = static_cast<uint64_t>(NextUInt()) * span;
            low = static_cast<uint32_t>(m);
        }
    }
    return static_cast<int>(a + static_cast<int64_t>(m >> 32));
}

float RandomStream::value() {
    // The top 24 bits fit a float exactly, and the largest, 16777215, gives exactly 1.
    return static_cast<float>(NextUInt() >> 8) / 16777215.0f;
}

float RandomStream::Range(float a, float b) {
    return a + (b - a) * value();
}

}  // namespace engine

// The game's shared stream behind the static calls.
#include "engine/core/random.h"

#include <cmath>

#include "engine/core/random_stream.h"

namespace engine {
namespace {

// Holds the one stream all the static calls draw from, so each draw, the vector helpers' included,
// shifts what later callers get.
RandomStream game;  // constant-initialised: usable from any start-up code

}  // namespace

void Random::InitState(uint64_t seed) {
    game = RandomStream(seed);
}

uint32_t Random::NextUInt() {
    return game.NextUInt();
}

int Random::Range(int a, int b) {
    return game.Range(a, b);
}

float Random::value() {
    return game.value();
}

float Random::Range(float a, float b) {
    return game.Range(a, b);
}

Vector3 Random::insideUnitSphere() {
    for (;;) {
        // Braces fix the order of the draws as x, y, z, which a seeded run relies on. Points in
        // the cube's corners are redrawn, so the number of draws varies.
        Vector3 v{Range(-1.0f, 1.0f), Range(-1.0f, 1.0f), Range(-1.0f, 1.0f)};
        if (glm::dot(v, v) <= 1.0f) return v;
    }
}

Vector2 Random::insideUnitCircle() {
    for (;;) {
        Vector2 v{Range(-1.0f, 1.0f), Range(-1.0f, 1.0f)};
        if (glm::dot(v, v) <= 1.0f) return v;
    }
}

Vector3 Random::onUnitSphere() {
    for (;;) {
        Vector3 v = insideUnitSphere();
        float len = glm::length(v);
        // Points almost at the centre are redrawn, as dividing by their length would be inexact or
        // by zero.
        if (len > 1e-3f) return v / len;
    }
}

}  // namespace engine

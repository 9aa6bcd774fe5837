// Degrees arithmetic of the gun sway.
#include "game/props/sway_angles.h"

#include <algorithm>
#include <cmath>

float SwayAngles::Difference(float a, float b) {
    float d = std::fmod(b - a, 360.0f);
    if (d < 0) d += 360.0f;
    if (d > 180.0f) d -= 360.0f;
    return d;
}

float SwayAngles::MoveTowards(float a, float b, float maxStep) {
    const float d = Difference(a, b);
    if (std::fabs(d) <= maxStep) return a + d;
    return a + (d > 0 ? maxStep : -maxStep);
}

float SwayAngles::SmoothDamp(float a, float b, float& velocity, float smoothTime, float dt) {
    // Work on the wrapped difference, so the lag never takes the long way round.
    const float target = a + Difference(a, b);
    const float time = std::max(0.0001f, smoothTime);
    const float omega = 2.0f / time;
    const float x = omega * dt;
    const float decay = 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x);
    const float change = a - target;
    const float tmp = (velocity + omega * change) * dt;
    velocity = (velocity - omega * tmp) * decay;
    float result = target + (change + tmp) * decay;
    // No overshoot: past the target the smoothing stops on it.
    if ((target - a > 0) == (result > target)) {
        result = target;
        velocity = 0;
    }
    return result;
}

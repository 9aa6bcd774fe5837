// Head-bob: a sine swing along the distance walked, its amplitude ramping with
// the pace so that stopping settles the view instead of snapping it.
#include "fps/horizontal_bob.h"

#include <algorithm>
#include <cmath>

#include "engine/core/math.h"

namespace fps {

void HorizontalBob::Step(float groundSpeed, bool grounded, bool sprinting, float dt) {
    if (dt <= 0) return;
    float target = 0;
    if (grounded && groundSpeed > 0.1f) {
        const float pace = walkSpeed > 0 ? std::min(1.0f, groundSpeed / walkSpeed) : 1.0f;
        target = (sprinting ? sprintBobAmount : walkBobAmount) * pace;
    }
    amplitude = engine::math::MoveTowards(amplitude, target, amountRamp * dt);
    if (grounded) phase += groundSpeed * bobCyclesPerMetre * 2.0f * 3.14159265f * dt;
    phase = std::fmod(phase, 2.0f * 3.14159265f);
    bobValue = std::sin(phase) * amplitude;
    // The eye dips twice per swing, at each footfall.
    const float ratio = walkBobAmount > 0 ? amplitude / walkBobAmount : 0.0f;
    eyeOffset = -std::fabs(std::sin(phase)) * eyeDip * ratio;
}

}  // namespace fps

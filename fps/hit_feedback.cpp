// The hit marker and damage flash timers.
#include "fps/hit_feedback.h"

#include <algorithm>

namespace fps {

void HitFeedback::AddDamageFlash(float damage) {
    if (damage <= 0) return;
    damageFlash_ = std::min(1.0f, damageFlash_ + damage * flashPerDamage);
}

void HitFeedback::Step(float dt) {
    if (dt <= 0) return;
    hitMarkerLeft_ = std::max(0.0f, hitMarkerLeft_ - dt);
    damageFlash_ = std::max(0.0f, damageFlash_ - flashFade * dt);
}

}  // namespace fps

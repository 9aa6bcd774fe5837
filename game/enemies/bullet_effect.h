// An enemy bullet (the helicopter's): it hurts the player it meets by 2 hit
// points, shows the hit arrow toward whoever fired it, and is gone after its
// first contact of any kind or at the end of its life time.
#pragma once

#include "engine/core/behaviour.h"
#include "engine/core/object.h"

namespace engine {
class Transform;
}

class BulletEffect : public engine::Behaviour {
  public:
    // Designer-set.
    float LifeTime = 0;  ///< seconds from each enabling to the bullet's removal

    // Runtime.
    /// Who fired it (set by the firing helicopter; may be null or gone): the hit arrow points there.
    engine::Ref<engine::Transform> shooter;

    static constexpr float kDamage = 2;  ///< hit points taken from the player per bullet

    /// Schedules the bullet's removal LifeTime seconds from now.
    void OnEnable() override;
    /// The player is hurt (once per bullet, and only when the contact is tagged "Player");
    /// the bullet goes at the end of the frame in every case.
    void OnCollisionEnter(engine::Collision& collision) override;

  private:
    bool spent_ = false;  // a bullet hurts once, even if it touches again before it goes
};

// The heads-up arrow that turns toward an enemy that has just hit the player
// and shows for half a second. Every hit of the player that names its attacker
// (a soldier's shot, a dog's bite) points it through the player package; the
// enemy bullets, which reach the player with no attacker, point it at their shooter.
#pragma once

#include "engine/core/behaviour.h"
#include "engine/core/object.h"
#include "fps/hook_connection.h"

namespace engine {
class Image;
class Transform;
}  // namespace engine

class HitDirection : public engine::Behaviour {
  public:
    // Designer-set.
    engine::Ref<engine::Transform> target;  ///< kept for the scene; no step uses it
    engine::Ref<engine::Image> direction;   ///< the arrow on the heads-up display

    /// The active arrow: set when first active, null once it is destroyed.
    static engine::Ref<HitDirection> instance;

    static constexpr float kShowSeconds = 0.5f;  ///< game seconds an arrow shows

    void Start() override;
    /// Listens to the player's damage: a hit with an attacker points the arrow at it.
    void OnEnable() override;
    void OnDisable() override;
    /// Shows the arrow turned toward `enemy` as the main camera sees it, and hides it
    /// half a second of game time later. A call within that half second shows it again;
    /// the earlier hide still comes at its own time.
    void directedArrow(engine::Transform* enemy);
    /// Hides the arrow.
    void off();

  private:
    fps::HookConnection playerDamaged_;  // held while enabled
};

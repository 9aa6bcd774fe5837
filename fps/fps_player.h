// The player as the rest of the game sees it: hit points, the damage entry
// that soldiers, dogs, animals, bullets and helicopters call, death with its
// fade and restart, the zoomed flag, the gun in hand, the aim ray that colours
// the crosshair, and the hit marker and damage flash the HUD draws.
//
// Lives on the player's body object ("FPS Player", tagged "Player") next to
// the input, movement, aiming and head-bob components.
#pragma once

#include <functional>

#include "engine/core/behaviour.h"
#include "engine/core/object.h"
#include "fps/hit_feedback.h"
#include "fps/hooks.h"

namespace engine {
class Transform;
}

namespace fps {

class CameraControl;
class FPSWalker;
class HorizontalBob;
class InputControl;
class Ironsights;
class PlayerWeapons;
class WeaponBehavior;

class FPSPlayer : public engine::Behaviour {
  public:
    // Designer-set.
    float maximumHitPoints = 100;
    float hitPoints = 100;
    bool invulnerable = false;    ///< takes no damage (a cut scene, testing)
    float meleeFlinch = 6;        ///< degrees a melee blow knocks the view
    float aimReach = 400;         ///< metres the aim ray looks ahead for the crosshair colour
    bool restartOnDeath = false;  ///< restart the map by itself some time after death
    float restartDelay = 5;       ///< seconds from death to that restart
    float startFadeLength = 2;    ///< seconds of the fade-in when the body is enabled
    float deathFadeLength = 4;    ///< seconds of the fade-out at death
    float restartFadeLength = 2;  ///< seconds of the fade-out before a restart reloads
    /// Scene wiring: runs once at death, after Hooks::playerDied (a mission's failed screen).
    std::function<void(FPSPlayer&)> onDeath;

    engine::Ref<InputControl> input;
    engine::Ref<FPSWalker> walker;
    engine::Ref<Ironsights> ironsights;
    engine::Ref<HorizontalBob> headBob;
    engine::Ref<PlayerWeapons> weapons;
    engine::Ref<CameraControl> cameraControl;  ///< on the main camera

    // Runtime.
    bool zoomed = false;  ///< aiming down the sights or through the scope
    bool dead = false;
    HitFeedback feedback;
    AimTarget aimTarget = AimTarget::Nothing;  ///< what the aim ray met this frame
    bool crosshairShown = true;                ///< the ordinary, unzoomed state in which the crosshair shows
    engine::Ref<engine::Transform> lastAttacker;

    /// The damage entry: takes `damage` hit points from `attacker` (null for none;
    /// `isMeleeAttack` for a bite or blow). Nothing once dead, for damage at or
    /// below 0, or while invulnerable. Hit points at or below 0 kill the player.
    void ApplyDamage(float damage, engine::Transform* attacker = nullptr, bool isMeleeAttack = false);
    /// Restores up to `amount` hit points (never past the maximum); false when
    /// dead or already at full health.
    bool HealPlayer(float amount);
    /// Fades out and reloads the active scene (at once when no fade hook is set).
    void RestartMap();
    /// The gun in hand, or null.
    WeaponBehavior* CurrentWeapon() const;
    /// Damage applications that reached the living player so far.
    int damageCount() const { return damageCount_; }

    void Awake() override;
    void OnEnable() override;
    void Update() override;

  private:
    void Die();
    void UpdateSight();
    engine::Sequence RestartLater();
    void RestartNow();

    int damageCount_ = 0;
    bool restartRequested_ = false;
};

}  // namespace fps

// The player's hit points, death, restart and sight.
#include "fps/fps_player.h"

#include <algorithm>
#include <cmath>

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/core/scene.h"
#include "engine/core/scene_manager.h"
#include "engine/core/time.h"
#include "engine/physics/collider.h"
#include "engine/physics/physics.h"
#include "fps/camera_control.h"
#include "fps/fps_layers.h"
#include "fps/fps_walker.h"
#include "fps/horizontal_bob.h"
#include "fps/input_control.h"
#include "fps/ironsights.h"
#include "fps/mouse_look.h"
#include "fps/player_weapons.h"
#include "fps/weapon_behavior.h"
#include "fps/weapon_sway_receiver.h"

namespace fps {

// Keeps the player's hit points, turns damage into feedback and death, and reports what the aim
// ray meets. Awake fills only the references left empty, so scene wiring wins. Each frame Update
// fades the feedback and, while the player lives, casts the aim ray and passes the result to the
// hooks. ApplyDamage leads to Die at zero hit points, which shuts down input and weapons, tells
// the listeners and may start a delayed RestartMap.
void FPSPlayer::Awake() {
    if (!input) input = GetComponent<InputControl>();
    if (!walker) walker = GetComponent<FPSWalker>();
    if (!ironsights) ironsights = GetComponent<Ironsights>();
    if (!headBob) headBob = GetComponent<HorizontalBob>();
    // The weapon holder and the camera sit beside the body under the player's root.
    engine::GameObject& root = transform().root().gameObject();
    if (!weapons) weapons = root.GetComponentInChildren<PlayerWeapons>(true);
    if (!cameraControl) cameraControl = root.GetComponentInChildren<CameraControl>(true);
    hitPoints = std::min(hitPoints, maximumHitPoints);
    // A rig placed turned (a spawn point's rotation on its root) faces that way with
    // its body; the root itself stays level, since the camera and the weapon
    // holder beside the body take world angles.
    engine::Transform& top = transform().root();
    // The yaw is read before the root is levelled, then set on the body in world space: a root
    // turned 90 degrees ends at 0 with the body at 90. Pitch and roll are dropped. A body that is
    // itself the root is left alone.
    if (&top != &transform() && engine::math::Angle(top.rotation(), engine::math::kIdentity) > 0.01f) {
        const float yaw = top.eulerAngles().y;
        top.SetRotation(engine::math::kIdentity);
        transform().SetRotation(engine::math::Euler(0, yaw, 0));
    }
}

void FPSPlayer::OnEnable() {
    if (Hooks::fade)
        Hooks::fade({FadeRequest::Kind::LevelStart, engine::Color::Black(), startFadeLength, true});
}

void FPSPlayer::Update() {
    // Runs before the death check so that the damage flash still fades once the player is dead.
    feedback.Step(engine::Time::deltaTime);
    if (dead) return;
    UpdateSight();
}

void FPSPlayer::UpdateSight() {
    PlayerWeapons* w = weapons.get();
    engine::Ray aim = w ? w->AimRay() : engine::Ray(transform().position(), transform().forward());
    engine::RaycastHit hit;
    aimTarget = AimTarget::Nothing;
    if (engine::Physics::Raycast(aim.origin, aim.direction, hit, aimReach, FpsLayers::kPlayerShotMask,
                                 engine::QueryTriggerInteraction::Ignore)) {
        const engine::GameObject& g = hit.collider->gameObject();
        aimTarget = g.CompareTag("Enemy") || g.CompareTag("Head") ? AimTarget::Enemy : AimTarget::Other;
    }
    if (Hooks::crosshairAim) Hooks::crosshairAim(*this, aimTarget);

    const bool ordinary = !zoomed;
    // True only on a frame where the zoom state flips. The shown flag starts true, so an unzoomed
    // start reports no change.
    const bool changed = ordinary != crosshairShown;
    crosshairShown = ordinary;
    if (Hooks::sight) Hooks::sight(*this, ordinary, changed);
}

void FPSPlayer::ApplyDamage(float damage, engine::Transform* attacker, bool isMeleeAttack) {
    // Written as a negated comparison so that NaN is turned away here as well; positive infinity
    // passes and is stopped by the finite check below.
    if (dead || invulnerable || !(damage > 0)) return;
    if (!std::isfinite(damage)) {
        engine::Log::Error("FPS: damage {} to the player is not a number; ignored", damage);
        return;
    }
    ++damageCount_;
    hitPoints -= damage;
    // Stored before the hooks and Die run, so listeners can already read who struck.
    lastAttacker = attacker;
    feedback.AddDamageFlash(damage);
    if (isMeleeAttack) {
        CameraControl* cam = cameraControl.get();
        if (MouseLook* look = cam ? cam->mouseLook.get() : nullptr)
            look->AddRecoil(meleeFlinch * 0.5f, engine::Random::Range(-meleeFlinch, meleeFlinch));
    }
    // Runs before the death test, so a listener sees the reduced hit points, possibly below 0. The
    // test then checks the dead flag again because a listener may deal damage itself, and that
    // nested call may already have run Die.
    if (Hooks::playerDamaged) Hooks::playerDamaged(*this, damage, attacker, isMeleeAttack);
    if (hitPoints <= 0 && !dead) Die();
}

bool FPSPlayer::HealPlayer(float amount) {
    // Healing stops at the maximum: 95 plus 10 gives 100 and returns true, while a call at 100
    // returns false.
    if (dead || !(amount > 0) || hitPoints >= maximumHitPoints) return false;
    hitPoints = std::min(maximumHitPoints, hitPoints + amount);
    return true;
}

void FPSPlayer::Die() {
    // Set first, so damage or healing attempted by the listeners below is refused and death runs
    // once.
    dead = true;
    hitPoints = 0;
    zoomed = false;
    if (InputControl* in = input.get()) in->SetEnabled(false);
    if (PlayerWeapons* w = weapons.get()) {
        if (auto* sway = w->GetComponent<WeaponSwayReceiver>()) sway->SetSwayActive(false);
        // The arms go down with the player.
        w->gameObject().SetActive(false);
    }
    if (Hooks::playerDied) Hooks::playerDied(*this);
    if (onDeath) onDeath(*this);
    if (Hooks::fade) Hooks::fade({FadeRequest::Kind::Death, engine::Color::Black(), deathFadeLength, false});
    if (restartOnDeath) StartSequence(RestartLater());
}

engine::Sequence FPSPlayer::RestartLater() {
    co_await engine::WaitForSeconds(restartDelay);
    RestartMap();
}

void FPSPlayer::RestartMap() {
    // The flag is not cleared again in this class, so a manual restart and the delayed one after
    // death lead to a single request.
    if (restartRequested_) return;
    restartRequested_ = true;
    // With a fade listener connected, this only sends the request and leaves the reload to the
    // fade's handler; the scene is loaded directly only when nobody listens.
    if (Hooks::fade)
        Hooks::fade({FadeRequest::Kind::Restart, engine::Color::Black(), restartFadeLength, false});
    else
        RestartNow();
}

void FPSPlayer::RestartNow() {
    engine::SceneManager::LoadScene(engine::SceneManager::GetActiveScene().name());
}

WeaponBehavior* FPSPlayer::CurrentWeapon() const {
    PlayerWeapons* w = weapons.get();
    return w ? w->CurrentWeapon() : nullptr;
}

}  // namespace fps

// Firing, reloading and the hit handling of one of the player's guns.
#include "fps/weapon_behavior.h"

#include <algorithm>

#include <fmt/format.h>

#include "engine/audio/audio_source.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/math.h"
#include "engine/core/random.h"
#include "engine/core/time.h"
#include "engine/physics/collider.h"
#include "engine/physics/physics.h"
#include "engine/physics/rigidbody.h"
#include "fps/animal_damageable.h"
#include "fps/character_damage.h"
#include "fps/damageable.h"
#include "fps/fps_layers.h"
#include "fps/hooks.h"
#include "fps/player_weapons.h"
#include "fps/shot_spread.h"
#include "fps/soldier_ai.h"

namespace fps {

using engine::Vector3;

// Turns trigger pulls into ray casts and hits into damage, with ammunition, a timed reload and a
// delayed melee swing around them. Fire casts one ray per pellet, LandMeleeBlow sweeps a ball, and
// both pass what they strike to HandleHit. A reload and a swing shut out each other and firing,
// and a holder that is switching guns blocks all three. Update must keep running for a swing to
// land and for shooting to fall back to false. Without a holder the aim comes from the gun's own
// transform.
void WeaponBehavior::Awake() {
    InitAmmo();
}

void WeaponBehavior::InitAmmo() {
    // Awake and the holder both call this; without the flag the later call would refill a gun
    // whose counts had already changed.
    if (ammoReady_) return;
    ammoReady_ = true;
    bulletsLeft = std::max(0, def.bulletsPerClip);
    ammo = std::max(0, def.ammo);
}

void WeaponBehavior::OnDisable() {
    // Putting the gun away drops a reload or swing in progress (its sequence ends with the object).
    reloading = false;
    shooting = false;
    // A swing dropped here never lands. nextFireTime_ is left alone, so putting the gun away and
    // drawing it again does not shorten the wait between shots.
    meleeSwingDelay = 0;
}

void WeaponBehavior::Update() {
    if (shooting && engine::Time::time >= shootingUntil_) shooting = false;
    if (meleeSwingDelay > 0) {
        // The blow lands in the frame that takes the timer to 0 or below: a 0.3 s swing at 0.125 s
        // a frame goes 0.175, 0.05, -0.075 and lands on the third.
        meleeSwingDelay -= engine::Time::deltaTime;
        if (meleeSwingDelay <= 0) {
            meleeSwingDelay = 0;
            LandMeleeBlow();
        }
    }
    if (Hooks::weaponUpdate) Hooks::weaponUpdate(*this);
}

bool WeaponBehavior::Fire() {
    if (!isActiveAndEnabled() || reloading || meleeSwingDelay > 0) return false;
    PlayerWeapons* h = holder.get();
    if (h && h->switching) return false;
    if (engine::Time::time < nextFireTime_) return false;
    // A reference, so the decrement below reaches the right counter: the magazine for a clip of
    // 30, the reserve itself for a clip of 0.
    int& rounds = def.bulletsPerClip > 0 ? bulletsLeft : ammo;
    if (rounds <= 0) {
        // A gun without a magazine cannot reload, so it ends up here with the empty sound, as does
        // one with no reserve left.
        if (!Reload()) Sound(emptySound);
        return false;
    }
    --rounds;
    ++shotsFired;
    // Counted from this shot, not from when it was due: at 0.1 s between shots and 0.04 s frames,
    // shots fall at 0, 0.12 and 0.24.
    nextFireTime_ = engine::Time::time + def.fireRate;
    shooting = true;
    shootingUntil_ = nextFireTime_;
    randZkick = engine::Random::Range(-def.rollKick, def.rollKick);
    Sound(fireSound);

    const engine::Ray aim = h ? h->AimRay() : engine::Ray(transform().position(), transform().forward());
    const float spread = h ? h->SpreadFor(*this) : def.spreadUnzoomed;
    // Every pellet scatters on its own and does full damage, yet the shot costs one round: 8
    // pellets at 20 can take 160. A count of 0 still casts one ray.
    for (int p = 0; p < std::max(1, def.pellets); ++p) {
        const Vector3 dir = ScatterDirection(aim.direction, spread);
        engine::RaycastHit hit;
        if (engine::Physics::Raycast(aim.origin, dir, hit, def.range, FpsLayers::kPlayerShotMask,
                                     engine::QueryTriggerInteraction::Ignore))
            HandleHit(hit, def.damage, dir);
    }
    // Kicked after the rays are cast, so the recoil cannot bend the shot that caused it.
    if (h) h->Kick(def.recoil, engine::Random::Range(-def.recoilSide, def.recoilSide));
    SoldierAI::HearShot(aim.origin);
    AmmoChanged();
    return true;
}

bool WeaponBehavior::Reload() {
    if (!isActiveAndEnabled() || reloading || meleeSwingDelay > 0) return false;
    if (def.bulletsPerClip <= 0 || bulletsLeft >= def.bulletsPerClip || ammo <= 0) return false;
    if (PlayerWeapons* h = holder.get(); h && h->switching) return false;
    StartSequence(ReloadSequence());
    return true;
}

engine::Sequence WeaponBehavior::ReloadSequence() {
    reloading = true;
    Sound(reloadSound);
    if (Hooks::reloadStarted) Hooks::reloadStarted(*this);
    co_await engine::WaitForSeconds(def.reloadTime);
    // Worked out after the wait, since GiveAmmo may raise the reserve meanwhile, and a reload cut
    // short moves no rounds. With a clip of 30, 12 left and 10 in reserve, take is min(18, 10) =
    // 10, giving 22 and 0.
    const int take = std::min(def.bulletsPerClip - bulletsLeft, ammo);
    bulletsLeft += std::max(0, take);
    ammo -= std::max(0, take);
    // Cleared before the hook, so a hook that calls Fire or Melee is not refused as still
    // reloading.
    reloading = false;
    if (Hooks::reloadFinished) Hooks::reloadFinished(*this);
    AmmoChanged();
}

bool WeaponBehavior::Melee() {
    if (!isActiveAndEnabled() || def.meleeSwingTime <= 0 || reloading || meleeSwingDelay > 0) return false;
    if (PlayerWeapons* h = holder.get(); h && h->switching) return false;
    meleeSwingDelay = def.meleeSwingTime;
    return true;
}

void WeaponBehavior::LandMeleeBlow() {
    PlayerWeapons* h = holder.get();
    // The aim is read as the blow lands, not when the swing began, so turning during the swing
    // moves the blow.
    const engine::Ray aim = h ? h->AimRay() : engine::Ray(transform().position(), transform().forward());
    engine::RaycastHit hit;
    // A blow has some width: a ball swept along the aim finds a soldier the thin ray would miss.
    if (engine::Physics::SphereCast(aim.origin, 0.25f, aim.direction, hit, def.meleeRange,
                                    FpsLayers::kPlayerShotMask, engine::QueryTriggerInteraction::Ignore))
        HandleHit(hit, def.meleeDamage, aim.direction);
}

int WeaponBehavior::GiveAmmo(int rounds) {
    if (rounds <= 0) return 0;
    // A reserve already above maxAmmo gives 0 room, not a negative count. With 280 of 300, a gift
    // of 50 adds 20.
    const int room = std::max(0, def.maxAmmo - ammo);
    const int added = std::min(rounds, room);
    if (added > 0) {
        ammo += added;
        AmmoChanged();
    }
    return added;
}

std::string WeaponBehavior::AmmoText() const {
    if (def.ammoDisplay == AmmoDisplay::Magazines && def.bulletsPerClip > 0)
        return fmt::format("{} / {}", bulletsLeft, ammo);
    return fmt::format("{}", (def.bulletsPerClip > 0 ? bulletsLeft : 0) + ammo);
}

engine::GameObject* WeaponBehavior::Mesh() const {
    engine::Transform* t = transform().Find("Mesh");
    return t ? &t->gameObject() : nullptr;
}

engine::Transform* WeaponBehavior::Attacker() const {
    PlayerWeapons* h = holder.get();
    return h ? h->Shooter() : nullptr;
}

void WeaponBehavior::HandleHit(const engine::RaycastHit& hit, float damage, const Vector3& direction) {
    if (!hit.collider) return;
    engine::GameObject& struck = hit.collider->gameObject();
    bool hurt = false;

    CharacterDamage* enemy = struck.GetComponentInParent<CharacterDamage>();
    if (enemy && struck.CompareTag("Head")) {
        // Read before any damage: the head-shot step may kill, and that hit must still count for
        // the marker.
        const bool alive = enemy->hitPoints > 0;
        HeadShot shot{*this, *enemy, damage};
        if (Hooks::headShot) {
            Hooks::headShot(shot);
        } else {
            // With damage 20 and multiplier 2 a head hit takes 40 here and 20 below, 60 in all. A
            // hook replaces only this first part.
            enemy->ApplyDamage(damage * def.headShotMultiplier, Attacker());
            enemy->headShot = true;
        }
        hurt = alive;
    }
    // The ordinary hit of the same bullet; on a character already at 0 it does nothing.
    if (enemy) {
        hurt = hurt || enemy->hitPoints > 0;
        enemy->ApplyDamage(damage, Attacker());
    } else if (IDamageable* target = struck.GetComponentInParent<IDamageable>()) {
        target->ApplyDamage(damage);
        hurt = true;
    } else if (IAnimalDamageable* animal = struck.GetComponentInParent<IAnimalDamageable>()) {
        // A head hit as for soldiers: the extra damage first, then the ordinary hit.
        if (struck.CompareTag("Head")) {
            if (Hooks::animalHeadShot)
                Hooks::animalHeadShot(AnimalHeadShot{*this, *animal, damage});
            else
                animal->AnimalDamaged(damage * def.headShotMultiplier);
        }
        animal->AnimalDamaged(damage);
        hurt = true;
    }
    if (hurt) {
        if (PlayerWeapons* h = holder.get()) h->ReportHit();
    }
    // The push does not depend on damage, so loose props move too.
    if (hit.rigidbody && !hit.rigidbody->isKinematic() && def.hitForce > 0)
        hit.rigidbody->AddForceAtPosition(direction * def.hitForce, hit.point, engine::ForceMode::Impulse);
}

void WeaponBehavior::Sound(const engine::AudioClipHandle& clip) {
    if (!clip) return;
    if (auto* source = GetComponent<engine::AudioSource>()) source->PlayOneShot(clip);
}

void WeaponBehavior::AmmoChanged() {
    // Only the gun in hand publishes; rounds given to another gun change its count silently.
    if (PlayerWeapons* h = holder.get(); h && h->CurrentWeapon() == this) h->PublishAmmo();
}

}  // namespace fps

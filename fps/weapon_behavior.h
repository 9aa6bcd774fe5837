// One of the player's guns: hit-scan fire from the camera with damage, fire
// rate, spread, recoil and roll kick; a magazine and a reserve with a timed
// reload; a melee swing; the ammunition text; and the hit handling where the
// head-shot rule runs and the hit object's damage entry is called.
//
// The weapon object is tagged "gun", carries this component (and an audio
// source for its sounds) and has a child named "Mesh" (its model). Only the weapon in hand is active; the
// holder (PlayerWeapons) drives it from the player's input.
#pragma once

#include <string>

#include "engine/audio/audio_clip.h"
#include "engine/core/behaviour.h"
#include "engine/core/object.h"
#include "engine/physics/raycast_hit.h"
#include "fps/weapon_def.h"

namespace engine {
class GameObject;
class Transform;
}  // namespace engine

namespace fps {

class PlayerWeapons;

class WeaponBehavior : public engine::Behaviour {
  public:
    // Designer-set: the gun's definition (the HUD's zoom slider writes def.zoomFOV,
    // the level may change def.damage).
    WeaponDef def;
    engine::AudioClipHandle fireSound;    ///< played on the weapon's audio source at each shot (none: silent)
    engine::AudioClipHandle emptySound;   ///< the trigger pulled on an empty gun
    engine::AudioClipHandle reloadSound;  ///< at the start of a reload

    // Runtime.
    bool haveWeapon = false;  ///< owned: the holder only draws owned weapons
    int bulletsLeft = 0;      ///< rounds in the magazine
    int ammo = 0;             ///< reserve rounds
    bool reloading = false;
    bool shooting = false;      ///< a shot was fired within the last fire interval
    float randZkick = 0;        ///< roll kick of the last shot in degrees (the sway eases towards it)
    float meleeSwingDelay = 0;  ///< seconds left before a melee swing in progress lands; 0: none
    int shotsFired = 0;
    engine::Ref<PlayerWeapons> holder;  ///< set by the holder

    /// Fills the magazine and the reserve from the definition (once; the holder
    /// calls it for every weapon, drawn or not, before the level's start-up hook).
    void InitAmmo();
    /// Fires one shot if the gun may: drawn, not reloading or swinging, the fire
    /// interval passed and a round in the magazine. An empty magazine starts a
    /// reload instead. True when a shot was fired.
    bool Fire();
    /// Starts the timed reload; false when it cannot (full, no reserve, busy).
    bool Reload();
    /// Starts a melee swing; false for a gun without one or while busy.
    bool Melee();
    /// Adds up to `rounds` to the reserve (never past def.maxAmmo); returns how many went in.
    int GiveAmmo(int rounds);
    /// "bulletsLeft / ammo" for a magazine gun, else one count.
    std::string AmmoText() const;
    /// The model child named "Mesh", or null.
    engine::GameObject* Mesh() const;

    /// The hit handling of one bullet or blow: the head-shot step for a collider
    /// tagged "Head" under an enemy, then the hit object's damage entry
    /// (CharacterDamage, IDamageable, IAnimalDamageable), the hit marker and a
    /// push for a loose body. `direction` is the shot's unit direction.
    void HandleHit(const engine::RaycastHit& hit, float damage, const engine::Vector3& direction);

    void Awake() override;
    void OnDisable() override;
    void Update() override;

  private:
    engine::Sequence ReloadSequence();
    void LandMeleeBlow();
    void AmmoChanged();
    void Sound(const engine::AudioClipHandle& clip);
    engine::Transform* Attacker() const;

    bool ammoReady_ = false;
    double nextFireTime_ = 0;
    double shootingUntil_ = 0;
};

}  // namespace fps

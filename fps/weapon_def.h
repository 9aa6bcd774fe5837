// What one of the player's guns is: its category and number in the gun shop,
// damage, fire rate, magazine, reserve, reload time, recoil, spread, scope and
// sway. A definition with defaults, so a table of guns names only what differs;
// the weapon component copies it when the rig is built.
#pragma once

#include <cstdint>
#include <string>

namespace fps {

/// The gun shop's categories, with the same values as the game's GunType
/// (Pistol 0, Sniper 1, Rifle 2), so the level can cast one to the other.
enum class WeaponCategory : std::int32_t {
    Pistol = 0,
    Sniper = 1,
    Rifle = 2,
};

/// How the ammunition text shows a weapon's rounds.
enum class AmmoDisplay : std::uint8_t {
    Magazines,  ///< "rounds in the magazine / reserve rounds"
    Rounds,     ///< one count: every round the weapon holds
};

struct WeaponDef {
    std::string name = "Weapon";  ///< object name of the weapon (the level's head-shot rule reads it)
    WeaponCategory category = WeaponCategory::Rifle;
    int number = 0;  ///< gun number within its category, as the gun shop counts

    // Firing.
    float damage = 20;           ///< hit points taken per bullet that hits
    float fireRate = 0.1f;       ///< seconds between two shots
    bool automatic = true;       ///< keeps firing while the trigger is held; else one shot per press
    int pellets = 1;             ///< rays per shot (a shotgun fires several)
    float range = 500;           ///< metres a bullet reaches
    float hitForce = 3;          ///< impulse (N s) given to a loose rigid body that is hit
    float spreadUnzoomed = 2;    ///< cone half-angle in degrees, from the hip
    float spreadZoomed = 0.25f;  ///< cone half-angle in degrees, zoomed or aiming down the sights
    float moveSpreadFactor = 2;  ///< spread multiplier while walking (sprinting counts double)
    float recoil = 1.2f;         ///< degrees of camera pitch kicked up per shot
    float recoilSide = 0.4f;     ///< at most this many degrees of random yaw kick per shot
    float rollKick = 4;  ///< at most this many degrees of random roll kick per shot (the sway reads it)
    float headShotMultiplier =
        2;  ///< extra damage of a head hit, in units of `damage`, when no head-shot rule is set

    // Ammunition.
    int bulletsPerClip = 30;  ///< magazine size; 0 for a weapon that fires straight from its reserve
    int ammo = 90;            ///< reserve rounds at the start (not counting the loaded magazine)
    int maxAmmo = 300;        ///< the reserve never grows past this
    float reloadTime = 2;     ///< seconds from the start of a reload until the magazine is full
    AmmoDisplay ammoDisplay = AmmoDisplay::Magazines;

    // Aiming.
    bool showAimingCrosshair = true;  ///< true: aimed with a crosshair (iron sights); false: a scoped gun
    float zoomFOV = 30;               ///< vertical field of view in degrees while a scoped gun is zoomed

    // Feel.
    float swayAmountUnzoomed = 1;  ///< scale of the gun sway from the hip
    float swayAmountZoomed = 1;    ///< scale of the gun sway while zoomed
    float meleeSwingTime = 0;      ///< seconds of a melee swing before its blow lands; 0: no melee
    float meleeDamage = 50;        ///< hit points of a melee blow
    float meleeRange = 2.2f;       ///< metres a melee blow reaches

    bool operator==(const WeaponDef&) const = default;  ///< every field alike
};

}  // namespace fps

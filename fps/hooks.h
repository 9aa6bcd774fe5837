// The points where the game extends the player package with its own rules:
// the level's kill rule runs in every enemy's damage handling, the head-shot
// rule in the weapon hit handling, and the HUD, fades and gun choices hang on
// the player's weapons and sight. The package runs without any of them set.
//
// Each hook takes several listeners. A game component connects its listeners
// when it is enabled and keeps the HookConnection it gets back as a member: the
// listener then lives exactly as long as the component's hold on it (dropped in
// OnDisable, or with the component), and no component unplugs another's.
#pragma once

#include <string>

#include "engine/core/math.h"
#include "fps/hook.h"

namespace engine {
class GameObject;
class Transform;
}  // namespace engine

namespace fps {

class CharacterDamage;
class FPSPlayer;
class IAnimalDamageable;
class PlayerWeapons;
class WeaponBehavior;

/// A shot of the player's weapon that hit a collider tagged "Head" with an enemy above it.
struct HeadShot {
    WeaponBehavior& weapon;   ///< the firing weapon (its object name, its definition)
    CharacterDamage& target;  ///< the enemy whose head was hit
    float damage;             ///< the damage of this one bullet
};

/// A shot of the player's weapon that hit a collider tagged "Head" with an animal above it.
struct AnimalHeadShot {
    WeaponBehavior& weapon;     ///< the firing weapon
    IAnimalDamageable& target;  ///< the animal whose head was hit
    float damage;               ///< the damage of this one bullet
};

/// What the player's aim ray meets this frame (the crosshair colour).
enum class AimTarget {
    Nothing,  ///< the ray hit nothing within reach
    Enemy,    ///< a collider tagged "Enemy" or "Head"
    Other,    ///< anything else
};

/// A full-screen fade the player's body asks for.
struct FadeRequest {
    enum class Kind {
        LevelStart,  ///< the body was enabled: fade in from `color`
        Death,       ///< the player died: fade out, no reload
        Restart,     ///< restart the map: fade out, then reload the active scene
    };
    Kind kind = Kind::LevelStart;
    engine::Color color = engine::Color::Black();
    float length = 2;    ///< seconds of game time
    bool fadeIn = true;  ///< true: opaque to clear
};

struct Hooks {
    // Enemy damage handling (the kill rule).
    /// Each damage application to a living character, before the damage is subtracted.
    static inline Hook<void(CharacterDamage&, float damage)> characterDamaged;
    /// Once, when a character's hit points reach 0, before the package's death handling.
    static inline Hook<void(CharacterDamage&)> characterKilled;
    /// Once, when any enemy dies (a soldier after characterKilled, the attack dog, a wild
    /// animal): the object that died, which may lie there a while before it goes. For what
    /// follows every kind of enemy (the markers over it).
    static inline Hook<void(engine::GameObject& body)> enemyKilled;

    // Weapon hit handling (the head-shot rule).
    /// With a listener, replaces the package's own head-shot step (extra damage, then
    /// the target's headShot flag). The ordinary hit of the same bullet follows either way.
    static inline Hook<void(const HeadShot&)> headShot;
    /// The same for an animal's head: with a listener, replaces the package's own extra
    /// damage (the weapon's head-shot multiplier). The ordinary hit follows either way.
    static inline Hook<void(const AnimalHeadShot&)> animalHeadShot;

    // The player's weapons.
    /// When the weapons start, before the first weapon is drawn: the level may pick
    /// the starting weapon (firstWeapon), mark guns owned and change their values.
    static inline Hook<void(PlayerWeapons&)> weaponsStarting;
    /// Each frame of the weapon in hand.
    static inline Hook<void(WeaponBehavior&)> weaponUpdate;
    static inline Hook<void(WeaponBehavior&)> reloadStarted;
    static inline Hook<void(WeaponBehavior&)> reloadFinished;
    /// The ammunition text, each time the rounds of the weapon in hand change.
    static inline Hook<void(const std::string&)> ammoText;

    // Sight.
    /// Each frame: what the aim ray from the camera meets.
    static inline Hook<void(FPSPlayer&, AimTarget)> crosshairAim;
    /// Each frame: whether the player is in the ordinary, unzoomed state in which the
    /// crosshair shows; `changed` is true on the frames where that state flips.
    static inline Hook<void(FPSPlayer&, bool ordinary, bool changed)> sight;

    // The player's body.
    /// After each damage that reached the player (the attacker may be null).
    static inline Hook<void(FPSPlayer&, float damage, engine::Transform* attacker, bool melee)> playerDamaged;
    /// Once, when the player dies.
    static inline Hook<void(FPSPlayer&)> playerDied;
    /// The fades of level start, death and restart. No listener: no fade, and a restart
    /// reloads the active scene at once.
    static inline Hook<void(const FadeRequest&)> fade;

    // The on-screen controls.
    /// Whether an on-screen control holds this pointer (engine::kMousePointerId for the
    /// mouse's left button, else a finger id). The input's own touch look and move and its
    /// mouse trigger leave such a pointer to the control, so a thumb on the fire button
    /// does not also turn the view and a click on the jump button does not also fire.
    /// True when any listener says so; no listener: every pointer is the input's.
    static inline Hook<bool(int pointerId)> pointerOnInterface;

    /// Unplugs every listener of every hook (a fresh run inside one process, tests).
    static void Reset();
};

}  // namespace fps

// The head-shot rule, run in the player's weapon hit handling: a bullet that
// hits an enemy's head deals seven times the weapon's damage and marks the
// enemy as hit in the head, which turns off its per-hit cash and turns its
// death into a head-shot kill. The plain pistol "M1911 Scifi" has no head shots.
#pragma once

#include <functional>
#include <string_view>

/// Plain functions; the weapon's ordinary hit of the same bullet follows as usual.
class HeadShotRule {
  public:
    static constexpr float kDamageMultiplier = 7.0f;
    static constexpr std::string_view kHeadTag = "Head";
    /// The weapon (by its object's name) whose head hits count as body hits.
    static constexpr std::string_view kPlainWeapon = "M1911 Scifi";

    /// A bullet of the weapon whose object is named `weaponObjectName` that hit a collider
    /// tagged `colliderTag` (with an enemy on it or above it) is a head shot.
    static bool IsHeadShot(std::string_view colliderTag, std::string_view weaponObjectName);

    /// For a bullet that hit an enemy: when it is a head shot, gives the enemy 7 ×
    /// `weaponDamage` through `applyDamage` (the enemy's own damage application, where the
    /// kill rule runs with the flag still clear) and then sets `enemyHeadShot`. Nothing
    /// otherwise. True when it was a head shot. `applyDamage` must not be empty.
    static bool Apply(std::string_view colliderTag, std::string_view weaponObjectName, float weaponDamage,
                      const std::function<void(float)>& applyDamage, bool& enemyHeadShot);
};

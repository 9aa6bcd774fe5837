// The head-shot rule: which hits are head shots, and the order of the extra
// damage and the enemy's head-shot flag.
#include "game/level/head_shot_rule.h"

#include <cassert>

bool HeadShotRule::IsHeadShot(std::string_view colliderTag, std::string_view weaponObjectName) {
    return colliderTag == kHeadTag && weaponObjectName != kPlainWeapon;
}

bool HeadShotRule::Apply(std::string_view colliderTag, std::string_view weaponObjectName, float weaponDamage,
                         const std::function<void(float)>& applyDamage, bool& enemyHeadShot) {
    assert(applyDamage && "HeadShotRule::Apply needs the enemy's damage application");
    if (!IsHeadShot(colliderTag, weaponObjectName)) return false;
    // The flag goes up only after this damage: the first head shot itself is
    // handled as a plain hit (cash shown; a kill with it is no head-shot kill).
    applyDamage(kDamageMultiplier * weaponDamage);
    enemyHeadShot = true;
    return true;
}

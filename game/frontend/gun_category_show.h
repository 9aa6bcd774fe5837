// Shows the one of its objects that belongs to the gun category the shop has
// on display (_Constants::constSelectedGunType) and hides the others: the
// highlight under the shop's category tabs, and the card of the current
// category within each gun number's card slot.
#pragma once

#include <array>

#include "engine/core/behaviour.h"
#include "engine/core/game_object.h"
#include "engine/core/object.h"

/// Put on an object that stays active (the parent of the objects it switches).
class GunCategoryShow : public engine::Behaviour {
  public:
    /// Designer-set, by GunType value (Pistol, Sniper, Rifle); any may be unset.
    std::array<engine::Ref<engine::GameObject>, 3> shownFor;

    /// Shows the object of the current category now and hides the others.
    void Refresh();

    void OnEnable() override { Refresh(); }
    void LateUpdate() override { Refresh(); }
};

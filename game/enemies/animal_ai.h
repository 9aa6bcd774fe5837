// The older wild-animal sense, which goes by the distance to the player
// instead of trigger volumes: within `noticeDistance` (20 metres) it notices
// the player, within `minDistanceToPlayer` it bites. It needs no volumes and
// raises no alert; what it does then is AnimalBehaviour's, and AnimalDamage
// hurts and kills it as any other animal. The distance is measured each
// physics step.
#pragma once

#include "game/enemies/animal_behaviour.h"

class AnimalAi : public AnimalBehaviour {
  public:
    float distanceToPlayer = 0;     ///< metres, measured each physics step
    float minDistanceToPlayer = 2;  ///< biting range, metres
    float noticeDistance = 20;      ///< metres: the player this close is noticed

    AnimalAi();
    void FixedUpdate() override;
};

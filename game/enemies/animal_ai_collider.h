// A wild animal that senses the player through the trigger volumes round it
// (each with a PlayerDetection): the player inside one makes it notice them
// (`follow`), inside the biting volume tagged "AttackingCollider" it bites
// (`attack`). What it then does is AnimalBehaviour's.
//
// Lives on the animal's root, with its NavMeshAgent, AnimalClips and AnimalDamage.
#pragma once

#include "game/enemies/animal_behaviour.h"

class AnimalAiCollider : public AnimalBehaviour {
  public:
    bool follow = false;  ///< set by PlayerDetection: the player is in one of its volumes
    bool attack = false;  ///< set by PlayerDetection: the player is in its biting volume

    void FixedUpdate() override;
};

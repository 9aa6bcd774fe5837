// One trigger volume of a wild animal: the player inside it makes the animal
// notice them (`follow`), and inside the volume tagged "AttackingCollider" —
// the biting range — bite (`attack`). The first time the player is inside a
// volume, it raises the level's animal alert; each volume does so once.
#pragma once

#include "engine/core/behaviour.h"

class AnimalAiCollider;

class PlayerDetection : public engine::Behaviour {
  public:
    bool once = false;  ///< this volume's alert has been raised

    static constexpr const char* kPlayerTag = "Player";
    static constexpr const char* kBitingTag = "AttackingCollider";

    void OnTriggerStay(engine::Collider& other) override;
    void OnTriggerExit(engine::Collider& other) override;

  private:
    AnimalAiCollider* Animal();
};

// The volumes' flags, handed to the animal's behaviour each physics step.
#include "game/enemies/animal_ai_collider.h"

void AnimalAiCollider::FixedUpdate() {
    Behave(follow, attack);
}

// The dog's procedural movements, read from its animator's flags each frame:
// a gallop whose legs swing with the pace the agent runs at, a bite (the head
// lunges and the body rocks) while "isAttack" is set, and a death in which the
// dog rolls onto its side once and lies still.
#pragma once

#include <array>

#include "engine/core/behaviour.h"
#include "engine/core/math.h"
#include "engine/core/object.h"

namespace engine {
class Animator;
class NavMeshAgent;
class Transform;
}  // namespace engine

class DogMotion : public engine::Behaviour {
  public:
    enum class Movement { Run, Bite, Death };

    // Designer-set: the model's moving parts (any may be unset).
    engine::Ref<engine::Animator> animator;
    engine::Ref<engine::NavMeshAgent> agent;
    engine::Ref<engine::Transform> body;  ///< rocks with the bite, rolls at death
    engine::Ref<engine::Transform> head;
    std::array<engine::Ref<engine::Transform>, 4> legs;  ///< front left, front right, hind left, hind right
    float strideDegrees = 35;                            ///< leg swing at full pace
    float deathSeconds = 0.6f;                           ///< the roll onto the side

    // Runtime.
    Movement movement = Movement::Run;
    int deathsPlayed = 0;  ///< the death step runs once however long the flag stays set
    float phase = 0;       ///< gallop and bite cycle, radians

    void Update() override;

  private:
    void Run(float dt);
    void BiteStep(float dt);
    void DeathStep(float dt);
    float deathTime_ = 0;
};

// The rule object of one mission level of the second front end: it puts the
// player at the level's spawn, holds the mission's objective text, counts the
// enemies still to kill and, five seconds of game time after the last kill or
// the player's death, opens the mission screens' complete or failed screen.
// A mission ends once: the first outcome stands.
#pragma once

#include <string>

#include "engine/core/behaviour.h"
#include "engine/core/object.h"

namespace engine {
class GameObject;
class Transform;
}  // namespace engine

class MissionOutcomeScreen;

/// One per mission level, on the level's root object.
class LevelHandler : public engine::Behaviour {
  public:
    // Designer-set.
    engine::Ref<engine::Transform> PlayerSpawnPosition;  ///< where the player starts, and facing which way
    engine::Ref<engine::GameObject> Player;              ///< the player's body
    int totalEnemies = 3;                                ///< enemies still to be killed; counts down
    std::string objectiveText;                           ///< shown by the mission screens' objective dialog

    /// The level's handler; set when it first becomes active.
    static engine::Ref<LevelHandler> _instance;
    /// The screen the mission's end is shown on, asked when a five-second wait ends (the
    /// mission screens put theirs here); none: nothing is shown.
    static MissionOutcomeScreen* (*outcomeScreen)();

    static constexpr float kOutcomeDelay = 5.0f;  ///< game seconds from the outcome to its screen
    static constexpr const char* kPlayerDeadLogLine = "Wafaat pa gaya Player :P";

    /// Moves the player to the spawn and notes the enemies to kill.
    void Awake() override;
    /// Becomes `_instance`.
    void OnEnable() override;

    /// One enemy of the level died (the scene wires every enemy's death here, once each).
    void enemy_killed();
    /// The player died.
    void player_Dead();

    /// The enemies the mission began with (the designer's count when the handler woke).
    int enemiesAtStart() const { return enemiesAtStart_; }
    /// Whether the mission has ended (its outcome is decided, its screen may still be waiting).
    bool ended() const { return outcome_ != Outcome::None; }

  private:
    enum class Outcome { None, Complete, Failed };
    Outcome outcome_ = Outcome::None;
    bool instanceTaken_ = false;
    int enemiesAtStart_ = 0;

    void Decide(Outcome outcome);
    engine::Sequence ShowOutcomeLater(Outcome outcome);
};

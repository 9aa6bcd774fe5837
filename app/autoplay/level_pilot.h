// The bot in a level: it clears the level's dialogs, walks the navigation mesh
// toward the nearest enemy (or a pickup when hurt), turns toward an enemy it
// can see at a person's speed after a person's reaction time, fires while on
// target, reloads an empty magazine, and reports how the level ended.
// Everything goes in through the input queue: W held to walk, mouse motion to
// turn, the fire button (or the left mouse button) held to fire, R to reload.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "engine/core/math.h"
#include "engine/core/object.h"

namespace engine {
class GameObject;
class Transform;
}  // namespace engine

namespace ridgefire {

class BotHands;
struct PlayContext;

/// How a level ended, once it has.
enum class LevelOutcome { None, Complete, Failed };

class LevelPilot {
  public:
    /// How the bot aims; the defaults play like a steady player.
    struct Aim {
        float turnDegreesPerSecond = 180;  ///< the fastest it turns
        float reactionSeconds = 0.25f;     ///< from an enemy coming into view to the first turn
        float fireConeDegrees = 4;         ///< fires while the enemy is this close to the view centre
        float hurtHealth = 50;             ///< below this health it looks for a pickup
    };

    /// Both must outlive the pilot.
    LevelPilot(BotHands& hands, PlayContext& context) : hands_(hands), context_(context) {}

    /// A level scene began (time `gameTime`, seconds of game clock).
    void SceneStarted(double gameTime);
    /// One frame of play, before the frame runs; `seconds` is its real length.
    /// Returns the outcome first seen this frame (once per level), else None.
    LevelOutcome Step(float seconds);
    /// Lets go of every key and button (the level is left).
    void LetGo();

    Aim aim;

  private:
    void Dialogs(bool outcomeShown);
    void Fight(float seconds);
    void ReportNow(const engine::Vector3& feet, const engine::GameObject* enemy);
    engine::GameObject* NearestVisibleEnemy(const engine::Vector3& eye, engine::Vector3& aimPoint);
    void TurnToward(const engine::Vector3& eye, const engine::Vector3& point, float seconds);
    void Walk(const engine::Vector3& feet, const engine::Vector3& eye, const engine::Vector3& to, float seconds);
    void StopWalking();
    void SetKey(int key, bool down);
    void SetZoom(bool down);
    void PulseFire(bool onTarget);
    void SetFire(bool down);

    BotHands& hands_;
    PlayContext& context_;
    double startTime_ = 0;
    bool reported_ = false;
    double nextReport_ = 0;  // game seconds into the level of the next debug status line
    engine::ObjectId seenId_{};  // the enemy in view, to time the reaction
    float seenFor_ = 0;          // seconds it has been in view
    bool keys_[4] = {false, false, false, false};  // W, A, S, D held
    bool firing_ = false;
    bool fireOnWidget_ = false;
    int fireFrames_ = 0;         // frames the trigger has been held (or let go, negative)
    bool zoomed_ = false;
    bool zoomOnWidget_ = false;
    float zoomedFor_ = 0;        // seconds the scope has been up
    bool reloadDown_ = false;
    // Getting unstuck: where the walk was a while ago, and a side step under way.
    engine::Vector3 walkCheckAt_{0, 0, 0};
    float walkCheckTime_ = 0;
    float sideStep_ = 0;
    int sideKey_ = 1;
    // Degrees of turn per pixel of mouse motion (signed), learnt from how the view moved.
    float yawPerPixel_ = 0.1f;
    float pitchPerPixel_ = 0.1f;
    std::optional<engine::Vector2> lastSent_;
    engine::Vector2 lastAngles_{0, 0};
};

}  // namespace ridgefire

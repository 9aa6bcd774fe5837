// The bot in a level: it clears the level's dialogs, walks the navigation mesh
// to a spot that sees the nearest enemy from a safe distance (or to a pickup
// when hurt), turns toward an enemy it can see at a person's speed after a
// person's reaction time, fires while on target, reloads, takes cover from fire
// it cannot answer, shoots the helicopter and the vehicle with rounds to spare, gives a
// level up through the pause dialog when no kill comes for a long while (or its
// rifle is dry), and reports how the level ended. Everything goes in through the
// input queue: W held to walk, mouse motion to turn, the fire button (or the
// left mouse button) held to fire, R to reload.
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
/// GaveUp: no kill for a long while; the bot restarts the level from the pause dialog.
enum class LevelOutcome { None, Complete, Failed, GaveUp };

class LevelPilot {
  public:
    /// How the bot aims; the defaults play like a steady player.
    struct Aim {
        float turnDegreesPerSecond = 180;  ///< the fastest it turns
        float reactionSeconds = 0.25f;     ///< from an enemy coming into view to the first turn
        float fireConeDegrees = 4;         ///< fires while the enemy is this close to the view centre
        float hurtHealth = 50;             ///< below this health it looks for a pickup
        float retreatHealth = 50;          ///< below this health it takes cover from any shooter that sees it
        float coverSeconds = 4;            ///< the least time it stays in cover once there
        float giveUpSeconds = 180;         ///< game seconds without a kill before it restarts the level
        bool watchCutScene = false;        ///< lets the survival scene's opening run to the landing
        bool resupplyWhenDry = false;  ///< dry: to an ammunition crate, else the next gun, before giving up
        /// With nothing in view and fewer rounds than this in the magazine, it reloads (0: only when empty).
        int reloadInLullBelow = 0;
        /// With no enemy up at all (between waves), it fetches a health crate when hurt at all
        /// and an ammunition crate while the reserve is below this (0: only when short).
        int stockUpReserveBelow = 0;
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
    /// The line the bot prints when a level (or a mission of the second front end) ends.
    std::string OutcomeLine(bool complete) const;
    void Fight(float seconds);
    void GiveUp();
    void ReportNow(const engine::Vector3& feet, const engine::GameObject* enemy, int shooters);
    engine::GameObject* NearestVisibleEnemy(const engine::Vector3& eye, engine::Vector3& aimPoint);
    engine::GameObject* VisibleMachine(const engine::Vector3& eye, engine::Vector3& aimPoint);
    /// Aims at `target` and fires once on it; `halfWidth` is the metres either side of the aim point it may
    /// hit.
    void Engage(engine::GameObject& target, const engine::Vector3& eye, const engine::Vector3& point,
                float halfWidth, float seconds);
    /// Walks to cover, or waits there; false when there is none to go to.
    bool TakeCover(const engine::Vector3& feet, const engine::Vector3& eye, bool exposed, bool reloading,
                   float seconds);
    void TurnToward(const engine::Vector3& eye, const engine::Vector3& point, float seconds);
    void Walk(const engine::Vector3& feet, const engine::Vector3& eye, const engine::Vector3& to,
              float seconds);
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
    // Progress: the kill count on the HUD and when it last went up; health as last read.
    long long kills_ = -1;
    double lastKillAt_ = 0;
    bool givingUp_ = false;
    bool goHome_ = false;  // giving up for the shop rather than for another try
    float dryFor_ = 0;     // seconds with no round left in the rifle or in reserve
    long long health_ = -1;
    double hurtAt_ = -1e9;  // game seconds into the level of the last drop in health
    // Cover: the spot it runs to (or waits at) and since when; no search before nextCoverSearch_.
    enum class Cover { None, Going, Holding };
    Cover cover_ = Cover::None;
    engine::Vector3 coverSpot_{0, 0, 0};
    double coverSince_ = 0;
    double nextCoverSearch_ = 0;
    // Where it goes to see the enemy it hunts from a safe distance, worked out now and then.
    std::optional<engine::Vector3> vantage_;
    engine::ObjectId vantageOf_{};
    double nextVantageSearch_ = 0;
    engine::ObjectId seenId_{};                    // the enemy in view, to time the reaction
    float seenFor_ = 0;                            // seconds it has been in view
    bool keys_[4] = {false, false, false, false};  // W, A, S, D held
    bool firing_ = false;
    bool fireOnWidget_ = false;
    int fireFrames_ = 0;  // frames the trigger has been held (or let go, negative)
    bool zoomed_ = false;
    bool zoomOnWidget_ = false;
    float zoomedFor_ = 0;  // seconds the scope has been up
    bool reloadDown_ = false;
    bool gunChangeDown_ = false;
    int dryGunsTried_ = 0;  // gun changes since the last round in hand
    // Getting unstuck: where the walk was a while ago, and a side step under way.
    engine::Vector3 walkCheckAt_{0, 0, 0};
    float walkCheckTime_ = 0;
    float sideStep_ = 0;
    int sideKey_ = 1;
    // Degrees of turn per pixel of mouse motion (signed), learnt from how the view moved.
    float yawPerPixel_ = 0.1f;
    float pitchPerPixel_ = 0.1f;
    int yawAgainst_ = 0;  // frames in a row the view turned against the motion
    int pitchAgainst_ = 0;
    double recoilUntil_ = -1e9;  // game clock until which a shot's recoil may move the pitch
    std::optional<engine::Vector2> lastSent_;
    engine::Vector2 lastAngles_{0, 0};
};

}  // namespace ridgefire

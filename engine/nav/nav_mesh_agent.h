// A walker on the navigation mesh: the component that makes an enemy soldier,
// an attack dog or a wild animal run at the player around buildings, crates
// and each other. Game code sets a destination (often every frame, chasing
// the player) and stops or resumes it; the navigation system steers every
// agent once a frame and writes the result to the object's transform.
#pragma once

#include <cstdint>

#include "engine/core/behaviour.h"
#include "engine/core/math.h"

namespace engine {

class NavSystem;

/// Joins the navigation system when enabled (placed on the nearest mesh point
/// within a few metres of its object) and leaves it when disabled or
/// destroyed; enabling it again places it afresh where its object now stands,
/// with no path. Moving the object's transform from game code moves the agent
/// there too (kept on the mesh). It moves in game time: a paused game
/// (time scale 0) freezes every agent.
class NavMeshAgent : public Behaviour {
  public:
    // Steering values, read every frame: changing one takes effect at once.
    float speed = 3.5f;             ///< top speed along the path, metres per second
    float angularSpeed = 120.0f;    ///< turning speed when updateRotation is on, degrees per second
    float acceleration = 8.0f;      ///< speeding up and braking, metres per second squared
    float stoppingDistance = 0.0f;  ///< the agent halts this far (metres) from the end of its path
    float radius = 0.4f;            ///< metres; other agents keep clear of this circle
    float height = 1.8f;            ///< metres
    bool autoBraking = true;        ///< brake so as to halt at the stopping distance, not beyond it
    bool updateRotation = true;     ///< turn the object to face the way it walks
    /// While true the agent stands still where it is and keeps its path;
    /// setting it back to false walks on along the same path.
    bool isStopped = false;

    /// Asks for a path to `target`. A target off the mesh goes to the nearest
    /// walkable point found in a generous search box; a target beyond the
    /// reachable area gives a path to the nearest reachable point. False (and
    /// a warning) when the agent is disabled or off the mesh, no mesh is
    /// active, or nothing walkable is near the target. The path is worked out
    /// in the next navigation step, so pathPending() reads true until then.
    bool SetDestination(const Vector3& target);
    /// The point on the mesh the agent is heading for; its own position when it has none.
    Vector3 destination() const;
    /// Metres left along the path to its end (straight-line distance while the path is pending); 0 with no
    /// path.
    float remainingDistance() const;
    /// A destination is set and a path (complete or partial) leads towards it.
    bool hasPath() const;
    /// A destination was set and its path is still being worked out.
    bool pathPending() const;
    /// World velocity of the last navigation step, metres per second.
    Vector3 velocity() const { return velocity_; }
    /// The agent stands on the active mesh and takes part in steering.
    bool isOnNavMesh() const { return crowdIndex_ >= 0; }
    /// Moves the agent at once to the nearest mesh point within a few metres of
    /// `position` and clears its path. False, with nothing changed and a
    /// warning, when no mesh point is near. A disabled agent, or one with no
    /// active mesh, only has its transform moved (false).
    bool Warp(const Vector3& position);
    /// Drops the destination; the agent brakes to a halt.
    void ResetPath();

    void OnEnable() override;
    void OnDisable() override;

  private:
    friend class NavSystem;

    NavSystem* system_ = nullptr;  // set while enabled; systems outlive components
    int slot_ = -1;                // position in the system's agent list
    int crowdIndex_ = -1;          // -1 while not steered (disabled, off the mesh, no mesh)
    bool wantsPath_ = false;       // a destination is set
    bool targetDirty_ = false;     // the steering has not taken the destination yet
    bool warnedOffMesh_ = false;   // warnings said once until the situation changes
    bool warnedNoTarget_ = false;
    bool warnedNoPath_ = false;
    Vector3 requested_{0, 0, 0};    // the point game code asked for
    Vector3 destination_{0, 0, 0};  // that point moved onto the mesh
    std::uint64_t destinationPoly_ = 0;
    Vector3 velocity_{0, 0, 0};
    Vector3 lastWritten_{0, 0, 0};    // where the system last put the transform
    Vector3 lastPlacement_{0, 0, 0};  // where placing it last failed
};

}  // namespace engine

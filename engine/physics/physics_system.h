// The physics world of the running engine: one Bullet world that steps in each
// fixed step, writes the bodies' poses to their transforms and then delivers the
// trigger and collision callbacks; also the ray and shape queries and the static
// geometry for the navigation bake. Reached through Physics or GetOrAddSystem.
#pragma once

#include <memory>
#include <vector>

#include "engine/core/bounds.h"
#include "engine/core/engine_system.h"
#include "engine/core/math.h"
#include "engine/physics/raycast_hit.h"

namespace engine {

class CharacterController;
class Collider;
class Rigidbody;
enum class ForceMode;

class PhysicsSystem final : public EngineSystem {
  public:
    PhysicsSystem();
    ~PhysicsSystem() override;
    PhysicsSystem(const PhysicsSystem&) = delete;
    PhysicsSystem& operator=(const PhysicsSystem&) = delete;

    /// Syncs moved transforms, steps the world by `dt` seconds, writes the bodies'
    /// poses back, then delivers the step's callbacks (from a copied list, so
    /// handlers may destroy, disable or move anything).
    void FixedStep(float dt) override;
    /// Callbacks are not delivered while a scene's objects are being torn down.
    void SceneUnloading(Scene& scene) override;
    void SceneLoaded(Scene& scene) override;

    /// m/s²; (0, −9.81, 0) unless set. Wakes sleeping bodies when it changes.
    const Vector3& gravity() const;
    void SetGravity(const Vector3& g);

    /// Stops (or restores) contacts and trigger callbacks between two layers (0..31).
    void IgnoreLayerCollision(int layerA, int layerB, bool ignore = true);
    bool GetIgnoreLayerCollision(int layerA, int layerB) const;

    /// Whether queries with QueryTriggerInteraction::UseGlobal see triggers (false unless set).
    bool queriesHitTriggers = false;
    /// Queries first pick up transforms that code moved since the last step. Turning
    /// it off makes queries cheaper; they then see the world as of the last step or SyncTransforms().
    bool autoSyncTransforms = true;
    /// Takes every moved transform, changed layer and changed shape into the world now.
    void SyncTransforms();

    /// The nearest hit along the ray within `maxDistance` metres (direction need not be
    /// unit length; an infinite distance stops at 100 km).
    bool Raycast(const Vector3& origin, const Vector3& direction, RaycastHit& hit,
                 float maxDistance = kInfiniteDistance, int layerMask = kDefaultRaycastLayers,
                 QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
    /// Every collider along the ray (its nearest hit each), nearest first.
    std::vector<RaycastHit> RaycastAll(const Vector3& origin, const Vector3& direction,
                                       float maxDistance = kInfiniteDistance,
                                       int layerMask = kDefaultRaycastLayers,
                                       QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
    /// Sweeps a ball of `radius` along the ray; the nearest collider it would touch.
    /// Colliders the ball already overlaps at the origin may be missed.
    bool SphereCast(const Vector3& origin, float radius, const Vector3& direction, RaycastHit& hit,
                    float maxDistance = kInfiniteDistance, int layerMask = kDefaultRaycastLayers,
                    QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
    /// Every collider touching or inside the ball, in the order they joined the world.
    std::vector<Collider*> OverlapSphere(
        const Vector3& center, float radius, int layerMask = kAllLayers,
        QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);

    /// Appends world-space triangles of every collider in the world that is not a
    /// trigger, not a character controller, not on a non-kinematic body and on a
    /// layer of `layerMask`: boxes exactly, spheres and capsules as low-polygon
    /// hulls, meshes as they are. `verts` gets x, y, z per vertex; `tris` three
    /// vertex indices per triangle (counted from the start of `verts`), wound so
    /// that cross(b − a, c − a) points out of the solid (up for a floor).
    /// Main thread only (it reads transforms).
    void CollectStaticGeometry(std::vector<float>& verts, std::vector<int>& tris, int layerMask = kAllLayers);

    /// Colliders and bodies in the world (tests and diagnostics).
    int colliderCount() const;
    int bodyCount() const;
    /// Fixed steps run since the system was made.
    long long stepCount() const;

  private:
    friend class Collider;
    friend class Rigidbody;
    friend class CharacterController;
    struct Impl;

    // Collider and Rigidbody join and leave here (from OnEnable/OnDisable).
    void AddCollider(Collider& c);
    void RemoveCollider(Collider& c);
    void ColliderChanged(Collider& c);
    Bounds ColliderBounds(const Collider& c);
    Rigidbody* AttachedBody(const Collider& c) const;

    void AddBody(Rigidbody& rb);
    void RemoveBody(Rigidbody& rb);
    void BodySettingsChanged(Rigidbody& rb);
    Vector3 BodyVelocity(const Rigidbody& rb) const;
    void SetBodyVelocity(Rigidbody& rb, const Vector3& v);
    Vector3 BodyAngularVelocity(const Rigidbody& rb) const;
    void SetBodyAngularVelocity(Rigidbody& rb, const Vector3& w);
    void BodyPose(const Rigidbody& rb, Vector3& position, Quaternion& rotation) const;
    Vector3 BodyCenterOfMass(const Rigidbody& rb) const;
    void ApplyForce(Rigidbody& rb, const Vector3& force, ForceMode mode);
    void ApplyTorque(Rigidbody& rb, const Vector3& torque, ForceMode mode);
    void ApplyForceAtPosition(Rigidbody& rb, const Vector3& force, const Vector3& point, ForceMode mode);
    void MoveBody(Rigidbody& rb, const Vector3* position, const Quaternion* rotation);
    bool BodySleeping(const Rigidbody& rb) const;
    void SetBodySleeping(Rigidbody& rb, bool sleeping);

    /// What a query does first: the automatic sync, when it is on.
    void SyncForQuery();

    // The character controller's sweeps. Positions are the capsule's centre in the world.
    struct SweepHit {
        float fraction = 1;
        Vector3 point{0, 0, 0};
        Vector3 normal{0, 0, 0};
        Collider* collider = nullptr;
    };
    bool SweepController(const CharacterController& cc, const Vector3& from, const Vector3& to,
                         SweepHit& hit);
    /// A ray for the controller's ground probes (its own capsule and triggers skipped).
    bool ControllerRay(const CharacterController& cc, const Vector3& origin, const Vector3& direction,
                       float distance, SweepHit& hit);
    /// The shortest push (m) that takes the capsule at `center` out of what it overlaps, roughly.
    Vector3 ControllerDepenetration(const CharacterController& cc, const Vector3& center);
    /// Takes the controller's transform into the world at once (after a Move).
    void PlaceController(CharacterController& cc);

    std::unique_ptr<Impl> impl_;
};

}  // namespace engine

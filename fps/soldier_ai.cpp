// The soldier's round of patrol, notice, chase, fire and cover.
#include "fps/soldier_ai.h"

#include <algorithm>
#include <cmath>

#include "engine/audio/audio_source.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/core/time.h"
#include "engine/nav/nav_mesh.h"
#include "engine/nav/nav_mesh_agent.h"
#include "engine/physics/collider.h"
#include "engine/physics/physics.h"
#include "fps/character_damage.h"
#include "fps/fps_layers.h"
#include "fps/fps_player.h"
#include "fps/shot_spread.h"

namespace fps {

using engine::Time;
using engine::Vector3;

namespace {

// Soldiers that are enabled, for hearing the player's shots. Each leaves in its
// OnDisable, so the list never holds a soldier that is gone.
std::vector<SoldierAI*>& Registry() {
    // One list shared by all soldiers, created on first use. Its order means nothing, since
    // removal moves entries about.
    static std::vector<SoldierAI*> soldiers;
    return soldiers;
}

Vector3 Flat(const Vector3& v) {
    return {v.x, 0, v.z};
}

}  // namespace

void SoldierAI::Awake() {
    agent_ = GetComponent<engine::NavMeshAgent>();
    body_ = GetComponent<CharacterDamage>();
    home_ = transform().position();
    roundsLeft = magazine;
    // MoveTo returns early without an agent, so such a soldier still looks, turns and fires from
    // where it stands.
    if (!agent_) engine::Log::Warning("FPS: soldier '{}' has no navigation agent; it will not move", name());
}

void SoldierAI::OnEnable() {
    auto& all = Registry();
    registry_ = static_cast<int>(all.size());
    all.push_back(this);
}

void SoldierAI::OnDisable() {
    auto& all = Registry();
    // Removes in constant time by moving the last entry into the gap: when B leaves A, B, C, D,
    // the list becomes A, D, C and D's registry_ becomes 1. The moved soldier's index must be
    // updated, or its own removal would fail the test here.
    if (registry_ >= 0 && registry_ < static_cast<int>(all.size()) && all[registry_] == this) {
        all[registry_] = all.back();
        all[registry_]->registry_ = registry_;
        all.pop_back();
    }
    registry_ = -1;
}

void SoldierAI::Start() {
    FindTarget();
    // Stays 0 without a body, which OnDamaged reads as no cover on low health.
    startHitPoints_ = body_ ? body_->hitPoints : 0;
    // Spread the looks of a squad over the interval so they do not all cast in one frame.
    nextLook_ = Time::time + engine::Random::Range(0.0f, sightInterval);
}

void SoldierAI::FindTarget() {
    // A target that is already set is kept; only its player component is looked up again. The
    // search goes up through the parents, so the target may be a child of the player's body.
    if (!target)
        if (engine::GameObject* p = engine::GameObject::FindWithTag("Player")) target = &p->transform();
    if (engine::Transform* t = target.get())
        targetPlayer_ = t->gameObject().GetComponentInParent<FPSPlayer>();
}

Vector3 SoldierAI::EyePosition() const {
    return transform().position() + engine::math::kUp * eyeHeight;
}

Vector3 SoldierAI::TargetPoint() const {
    engine::Transform* t = target.get();
    return t ? t->position() + engine::math::kUp * targetHeight : transform().position();
}

// The cheap distance and angle tests come first, so the ray is cast only for a player who could be
// seen.
bool SoldierAI::LooksAtTarget() {
    engine::Transform* t = target.get();
    if (!t) return false;
    const Vector3 eye = EyePosition();
    const Vector3 to = TargetPoint() - eye;
    const float dist = engine::math::Magnitude(to);
    if (dist > viewDistance) return false;
    // Height is left out of the angle, so a player high above still counts if the heading fits.
    // viewAngle is the full width: 140 allows 70 degrees to either side.
    if (dist > nearSense && engine::math::Angle(Flat(transform().forward()), Flat(to)) > viewAngle * 0.5f)
        return false;
    if (dist < 1e-3f) return true;
    engine::RaycastHit hit;
    // A ray that hits nothing counts as a clear view. If it does hit, the first thing struck must
    // be the target or one of its children.
    if (!engine::Physics::Raycast(eye, to / dist, hit, dist + 0.5f, FpsLayers::kEnemySightMask,
                                  engine::QueryTriggerInteraction::Ignore))
        return true;
    return hit.transform && (hit.transform == t || hit.transform->IsChildOf(*t));
}

// Runs in two steps: a timed look refreshes canSeeTarget and the last known position, then the
// state machine acts on them. Between looks the last answer stands, so sight can be up to
// sightInterval old.
void SoldierAI::Update() {
    if (state == SoldierState::Dead) return;
    const float dt = Time::deltaTime;
    if (dt <= 0) return;
    if ((!target || !targetPlayer_) && Time::time >= nextTargetSearch_) {
        nextTargetSearch_ = Time::time + 1;
        FindTarget();
    }
    engine::Transform* t = target.get();
    FPSPlayer* player = targetPlayer_.get();
    if (!t || (player && player->dead)) {
        // The old destination is dropped only on the change to Patrol. Clearing it each frame
        // would make Patrol choose a new point every time.
        if (state != SoldierState::Patrol) {
            state = SoldierState::Patrol;
            hasMoveTarget_ = false;
        }
        canSeeTarget = false;
        Patrol(dt);
        return;
    }

    if (Time::time >= nextLook_) {
        nextLook_ = Time::time + sightInterval;
        canSeeTarget = LooksAtTarget();
        if (canSeeTarget) {
            lastKnownPosition = t->position();
            lastSeen_ = Time::time;
            // Only a patrolling soldier starts the reaction delay here; one that regains sight
            // during a chase keeps its earlier noticedAt_.
            if (state == SoldierState::Patrol) {
                state = SoldierState::Chase;
                noticedAt_ = Time::time;
                waiting_ = false;
            }
        }
    }
    if (reloading && Time::time >= reloadDone_) {
        reloading = false;
        roundsLeft = magazine;
    }

    const float dist = engine::math::Distance(transform().position(), t->position());
    switch (state) {
        case SoldierState::Patrol:
            Patrol(dt);
            break;
        case SoldierState::Chase:
            if (canSeeTarget && dist <= attackRange) {
                state = SoldierState::Attack;
                Attack(dt);
            } else if (Time::time - lastSeen_ > memoryTime) {
                state = SoldierState::Patrol;
                hasMoveTarget_ = false;
            } else {
                Chase();
            }
            break;
        case SoldierState::Attack:
            // The extra tenth stops flicker at the edge of the range: with attackRange 30 the
            // soldier attacks from 30 metres and goes back to chasing only beyond 33.
            if (!canSeeTarget || dist > attackRange * 1.1f) {
                state = SoldierState::Chase;
                Chase();
            } else {
                Attack(dt);
            }
            break;
        case SoldierState::Cover: {
            // The remaining distance is trusted only once the path is no longer pending. Without
            // an agent the soldier counts as arrived.
            const bool arrived = !agent_ || (!agent_->pathPending() && agent_->remainingDistance() <= 0.5f);
            if (arrived && Time::time >= coverUntil_ && !reloading) {
                state = canSeeTarget ? SoldierState::Attack : SoldierState::Chase;
                hasMoveTarget_ = false;
            }
            break;
        }
        case SoldierState::Dead:
            break;
    }
}

// Each call does one of three things: waits, walks on towards the current point, or picks the next
// one. wayPointIndex moves on at arrival, so a leg broken off by a chase is taken up again for the
// same way point.
void SoldierAI::Patrol(float) {
    engine::NavMeshAgent* agent = agent_.get();
    if (agent) agent->updateRotation = true;
    if (waiting_) {
        if (Time::time < waitUntil_) return;
        waiting_ = false;
    }
    if (hasMoveTarget_) {
        if (!agent || agent->pathPending() || agent->remainingDistance() > 0.6f) return;
        hasMoveTarget_ = false;
        waiting_ = true;
        waitUntil_ = Time::time + waitAtWayPoint;
        if (!wayPoints.empty()) wayPointIndex = (wayPointIndex + 1) % static_cast<int>(wayPoints.size());
        return;
    }
    Vector3 next = home_;
    bool found = false;
    if (!wayPoints.empty()) {
        wayPointIndex %= static_cast<int>(wayPoints.size());
        if (engine::Transform* wp = wayPoints[wayPointIndex].get()) {
            next = wp->position();
            found = true;
        } else {
            // Skips a missing way point. `found` stays false, so the soldier waits below before
            // trying the next one.
            wayPointIndex = (wayPointIndex + 1) % static_cast<int>(wayPoints.size());
        }
    } else if (wanderRadius > 0) {
        const engine::Vector2 r = engine::Random::insideUnitCircle() * wanderRadius;
        engine::NavMeshHit hit;
        if (engine::NavMesh::SamplePosition(home_ + Vector3{r.x, 0, r.y}, 3, &hit)) {
            next = hit.position;
            found = true;
        }
    }
    if (found) MoveTo(next, patrolSpeed);
    // Still false when no point was found or the agent refused the destination; the wait keeps
    // that from being retried every frame.
    if (!hasMoveTarget_) {
        // Nowhere to go (no route, a missing way point): stand a while and try again.
        waiting_ = true;
        waitUntil_ = Time::time + waitAtWayPoint;
    }
}

void SoldierAI::Chase() {
    if (engine::NavMeshAgent* agent = agent_.get()) agent->updateRotation = true;
    // Heads for the last known position, not the player's real one, so a player out of sight can
    // slip away.
    MoveTo(lastKnownPosition, chaseSpeed);
}

// Needs a target: Update returns before the state switch when there is none, so `t` is not tested
// here.
void SoldierAI::Attack(float dt) {
    engine::Transform* t = target.get();
    engine::NavMeshAgent* agent = agent_.get();
    const float dist = engine::math::Distance(transform().position(), t->position());
    // The agent would turn the body along its path; FaceTarget has to do the turning so that the
    // soldier can back away while facing the player.
    if (agent) agent->updateRotation = false;
    if (dist < keepDistance) {
        // Too close for a rifle: back off while still facing the player.
        Vector3 away = engine::math::Normalized(Flat(transform().position() - t->position()));
        // Standing exactly above or below the player leaves no flat direction, so it backs away
        // from its own heading.
        if (away == engine::math::kZero) away = -transform().forward();
        MoveTo(transform().position() + away * 3.0f, chaseSpeed * 0.6f);
    } else if (agent && agent->isActiveAndEnabled()) {
        agent->isStopped = true;
        // Forgetting the destination makes the next MoveTo ask for a path even if the point is the
        // same.
        hasMoveTarget_ = false;
    }
    FaceTarget(dt);
    if (reloading || Time::time - noticedAt_ < reactionTime || Time::time < nextShot_) return;
    ShootAtTarget();
    --roundsLeft;
    // With bursts of 4, a fireRate of 0.15 and a pause of 1, shots come at 0, 0.15, 0.30 and 0.45
    // seconds and the next burst at 1.45 at the earliest.
    if (++burstShots_ >= burstLength) {
        burstShots_ = 0;
        nextShot_ = Time::time + burstPause;
    } else {
        nextShot_ = Time::time + fireRate;
    }
    if (roundsLeft <= 0) {
        // The reload must be set up before TakeCover, which reads it to decide how long to stay.
        // If no cover is found, the soldier reloads where it is.
        reloading = true;
        reloadDone_ = Time::time + reloadTime;
        TakeCover();
    }
}

void SoldierAI::ShootAtTarget() {
    const Vector3 muzzle = EyePosition() + transform().forward() * 0.4f;
    const Vector3 to = TargetPoint() - muzzle;
    const float dist = engine::math::Magnitude(to);
    if (dist < 1e-3f) return;
    // Spread grows with range: at 20 metres the defaults give 1.5 + 0.15 * 20 = 4.5 degrees.
    const Vector3 dir = ScatterDirection(to / dist, spreadBase + spreadPerMetre * dist);
    ++shotsFired;
    if (fireSound)
        if (auto* source = GetComponent<engine::AudioSource>()) source->PlayOneShot(fireSound, 0.8f);
    engine::RaycastHit hit;
    // The ray reaches well past attackRange, 50 metres for a range of 30, so scattered shots carry
    // on beyond the player.
    if (!engine::Physics::Raycast(muzzle, dir, hit, attackRange * 1.5f + 5.0f, FpsLayers::kEnemySightMask,
                                  engine::QueryTriggerInteraction::Ignore))
        return;
    if (FPSPlayer* p = hit.collider->gameObject().GetComponentInParent<FPSPlayer>())
        p->ApplyDamage(damage, &transform(), false);
}

void SoldierAI::FaceTarget(float dt) {
    // Flattened so that the body turns about the vertical only and does not tilt towards a higher
    // or lower player.
    const Vector3 to = Flat(TargetPoint() - transform().position());
    if (engine::math::Magnitude(to) < 1e-3f) return;
    const engine::Quaternion want = engine::math::LookRotation(to);
    transform().SetRotation(engine::math::RotateTowards(transform().rotation(), want, turnSpeed * dt));
}

void SoldierAI::MoveTo(const Vector3& point, float speed) {
    engine::NavMeshAgent* agent = agent_.get();
    if (!agent || !agent->isActiveAndEnabled()) return;
    // Set before the early return below, so a new speed or a restart takes effect even when the
    // old path is kept.
    agent->speed = speed;
    agent->isStopped = false;
    // Working a path out again each frame would cost a query per soldier per
    // frame; only a target that has moved is worth it.
    if (hasMoveTarget_ && engine::math::Distance(point, moveTarget_) <= repathDistance) return;
    // A refused destination leaves this false, so the next call tries again whatever the distance.
    hasMoveTarget_ = agent->SetDestination(point);
    moveTarget_ = point;
}

void SoldierAI::TakeCover() {
    Vector3 cover;
    // Without a spot the state is left as it was and the soldier carries on.
    if (!FindCover(cover)) return;
    state = SoldierState::Cover;
    hasMoveTarget_ = false;
    if (engine::NavMeshAgent* agent = agent_.get()) agent->updateRotation = true;
    MoveTo(cover, chaseSpeed);
    // Cover lasts at least until the reload ends: starting at 10 with coverTime 4 and a reload
    // ending at 12.5 gives 14, while one ending at 16 gives 16.
    coverUntil_ = std::max(Time::time + coverTime, reloading ? reloadDone_ : 0.0);
}

// Samples eight directions 45 degrees apart, from a random start, at half and full radius, and
// keeps the nearest hidden spot. `cover` is written only when one is found.
bool SoldierAI::FindCover(Vector3& cover) {
    const Vector3 threat = TargetPoint();
    const Vector3 here = transform().position();
    float best = 1e30f;
    const float start = engine::Random::Range(0.0f, 45.0f);
    for (int k = 0; k < 8; ++k) {
        const float a = (start + 45.0f * static_cast<float>(k)) * engine::math::kDeg2Rad;
        for (float r : {coverSearchRadius * 0.5f, coverSearchRadius}) {
            engine::NavMeshHit spot;
            if (!engine::NavMesh::SamplePosition(here + Vector3{std::cos(a), 0, std::sin(a)} * r, 2, &spot))
                continue;
            const float d = engine::math::Distance(here, spot.position);
            // Farther spots are dropped before the ray cast, which saves queries.
            if (d >= best) continue;
            // Crouching height: a low wall is cover enough.
            const Vector3 eye = spot.position + engine::math::kUp * (eyeHeight * 0.6f);
            const Vector3 to = threat - eye;
            const float len = engine::math::Magnitude(to);
            engine::RaycastHit hit;
            // The reverse of LooksAtTarget: here a ray that hits nothing means the spot is open to
            // the player and is rejected.
            if (len < 1e-3f || !engine::Physics::Raycast(eye, to / len, hit, len, FpsLayers::kEnemySightMask,
                                                         engine::QueryTriggerInteraction::Ignore))
                continue;
            engine::Transform* t = target.get();
            if (t && hit.transform && (hit.transform == t || hit.transform->IsChildOf(*t))) continue;
            best = d;
            cover = spot.position;
        }
    }
    return best < 1e30f;
}

void SoldierAI::OnDamaged(engine::Transform* attacker) {
    if (state == SoldierState::Dead) return;
    const Vector3 from = attacker ? attacker->position() : transform().position();
    if (state == SoldierState::Patrol)
        Alert(from);
    else if (!canSeeTarget)
        lastKnownPosition = from;
    // Happens once per soldier: from 100 starting hit points and a fraction of 0.4, the first hurt
    // that finds it below 40. The flag is set even if no cover turns up.
    if (!tookCover_ && body_ && startHitPoints_ > 0 &&
        body_->hitPoints < coverHealthFraction * startHitPoints_) {
        tookCover_ = true;
        TakeCover();
    }
}

void SoldierAI::Alert(const Vector3& where) {
    if (state == SoldierState::Dead) return;
    lastKnownPosition = where;
    // Restarts the memory time although nothing was seen. Otherwise the next Chase update could
    // find the memory expired and send the soldier straight back to patrol.
    lastSeen_ = Time::time;
    if (state == SoldierState::Patrol) {
        state = SoldierState::Chase;
        noticedAt_ = Time::time;
        waiting_ = false;
        hasMoveTarget_ = false;
    }
}

void SoldierAI::HearShot(const Vector3& where) {
    for (SoldierAI* s : Registry()) {
        // Soldiers already chasing, attacking or in cover ignore the sound and keep their own last
        // known position.
        if (s->state != SoldierState::Patrol) continue;
        if (engine::math::Distance(s->transform().position(), where) <= s->hearingRadius) s->Alert(where);
    }
}

void SoldierAI::OnDeath() {
    // Set before the component is disabled, because OnDamaged and Alert test the state and can
    // still be called afterwards.
    state = SoldierState::Dead;
    canSeeTarget = false;
    if (engine::NavMeshAgent* agent = agent_.get()) agent->SetEnabled(false);
    SetEnabled(false);
}

}  // namespace fps

// Contacts and triggers: after each step, the pairs that began touching and the
// trigger pairs that entered, stayed or exited, delivered in join order to the
// components of both sides (from copied lists, so handlers may change anything).
#include <algorithm>
#include <iterator>
#include <map>

#include "engine/core/game_object.h"
#include "engine/physics/collision.h"
#include "engine/physics/internal/physics_system_impl.h"
#include "engine/physics/rigidbody.h"

namespace engine {

// Turns the state Bullet leaves after a step into handler calls. DeliverContactsAndTriggers
// collects collision starts from the contact manifolds and trigger pairs from overlap tests, then
// compares them with `touching` and `triggers`, the sorted lists kept from the call before. The
// differences become PendingEvents, which Deliver plays first to the lower side of the pair and
// then to the higher. Pairs travel as ids plus seq numbers and are looked up again between handler
// calls, because a handler may remove either side. Exits caused by a collider leaving during
// delivery wait in `leftExits`, and `entering` records which sides already heard their enter.
PhysicsColliderRecord* PhysicsSystem::Impl::ColliderOf(const btCollisionObject* o, int childIndex) const {
    WorldEntry* e = EntryOf(o);
    if (!e) return nullptr;
    if (e->kind == WorldEntry::Kind::Collider) return static_cast<PhysicsColliderRecord*>(e);
    auto* b = static_cast<PhysicsBodyRecord*>(e);
    if (b->parts.empty()) return nullptr;
    // A body with one part ignores the index, which for some shapes counts something other than
    // parts, such as a mesh's triangles. With three parts, index 2 gives the third, while -1 or 3
    // falls back to the first.
    if (b->parts.size() == 1 || childIndex < 0 || childIndex >= static_cast<int>(b->parts.size()))
        return b->parts[0];
    return b->parts[static_cast<size_t>(childIndex)];
}

// The id alone is not enough: a collider whose record was dropped or replaced since the event was
// noted has no record or another seq, and counts as gone.
Collider* PhysicsSystem::Impl::Live(ObjectId id, uint64_t seq) {
    auto* c = dynamic_cast<Collider*>(Object::Resolve(id));
    if (!c || !c->record_ || c->record_->seq != seq) return nullptr;
    return c;
}

bool PhysicsSystem::Impl::TriggerPairAllowed(const PhysicsColliderRecord& trigger,
                                             const PhysicsColliderRecord& other) const {
    if (&trigger == &other) return false;
    if (!HasBodyOrController(trigger) && !HasBodyOrController(other)) return false;
    // The null test comes first so that two colliders without a body, both with a null `attached`,
    // are not taken for parts of the same body.
    if (trigger.attached && trigger.attached == other.attached) return false;
    return LayersCollide(trigger.layer, other.layer);
}

// Collects ids instead of pointers, so a component destroyed by an earlier handler simply fails to
// resolve. The collider's own object comes before its body's object, and when the two are the same
// it is listed once, so that no component hears an event twice.
void PhysicsSystem::Impl::Receivers(const Collider& c, std::vector<ObjectId>& out) {
    out.clear();
    GameObject& own = c.gameObject();
    for (const auto& comp : own.components()) out.push_back(comp->id());
    if (c.record_ && c.record_->attached) {
        GameObject& bodyObject = c.record_->attached->rb->gameObject();
        if (&bodyObject != &own)
            for (const auto& comp : bodyObject.components()) out.push_back(comp->id());
    }
}

// Pass `receivers` when the list had to be copied earlier, as for a collider that is leaving; with
// null the list is built here from the current state of `to`.
void PhysicsSystem::Impl::SendTrigger(PendingEvent::Kind kind, Collider& to, Collider& other,
                                      const std::vector<ObjectId>* receivers) {
    std::vector<ObjectId> ids;
    if (receivers)
        ids = *receivers;
    else
        Receivers(to, ids);
    // Taken before the first handler runs, since the reference `other` may dangle after it.
    const ObjectId otherId = other.id();
    for (const ObjectId& id : ids) {
        auto* comp = static_cast<Component*>(Object::Resolve(id));
        // The other collider may go away in an earlier handler (Destroy waits, but
        // a component removed in OnDisable could not be told).
        auto* o = static_cast<Collider*>(Object::Resolve(otherId));
        if (!comp || !o) continue;
        switch (kind) {
            case PendingEvent::Kind::TriggerEnter:
                Guarded(*comp, "OnTriggerEnter", [&] { comp->OnTriggerEnter(*o); });
                break;
            case PendingEvent::Kind::TriggerStay:
                Guarded(*comp, "OnTriggerStay", [&] { comp->OnTriggerStay(*o); });
                break;
            default:
                Guarded(*comp, "OnTriggerExit", [&] { comp->OnTriggerExit(*o); });
                break;
        }
    }
}

// Builds the event as `self` sees it. Stored contact normals point towards the lower side, so they
// are negated for the higher one, and each receiver gets normals and an impulse directed at
// itself. Relative velocity is the other's minus its own: if the lower side falls at (0, -5, 0)
// onto a resting one, it is told (0, 5, 0) and the other (0, -5, 0).
Collision PhysicsSystem::Impl::MakeCollision(Collider& self, Collider& other, const PendingEvent& e,
                                             bool selfIsLo) {
    Collision col;
    col.collider = &other;
    col.gameObject = &other.gameObject();
    Rigidbody* otherBody = other.record_ && other.record_->attached ? other.record_->attached->rb : nullptr;
    col.rigidbody = otherBody;
    col.transform = otherBody ? &otherBody->transform() : &other.transform();
    const float sign = selfIsLo ? 1.0f : -1.0f;
    Vector3 impulse{0, 0, 0};
    for (const RawContact& rc : e.contacts) {
        ContactPoint cp;
        cp.point = rc.point;
        cp.normal = rc.normal * sign;
        cp.separation = rc.separation;
        cp.thisCollider = &self;
        cp.otherCollider = &other;
        col.contacts.push_back(cp);
        impulse += cp.normal * rc.impulse;
    }
    col.impulse = impulse;
    col.relativeVelocity = selfIsLo ? e.velocityHi - e.velocityLo : e.velocityLo - e.velocityHi;
    return col;
}

void PhysicsSystem::Impl::SendCollision(Collider& to, Collider& other, const PendingEvent& e, bool toIsLo) {
    std::vector<ObjectId> ids;
    Receivers(to, ids);
    Collision col = MakeCollision(to, other, e, toIsLo);
    for (const ObjectId& id : ids) {
        auto* comp = static_cast<Component*>(Object::Resolve(id));
        // `col` is built once and holds raw pointers to both colliders, so both must still be live
        // before every call, not just the receiving component.
        if (!comp || !Live(e.key.idLo, e.key.lo) || !Live(e.key.idHi, e.key.hi)) continue;
        Guarded(*comp, "OnCollisionEnter", [&] { comp->OnCollisionEnter(col); });
    }
}

void PhysicsSystem::Impl::Deliver(const PendingEvent& e) {
    Collider* lo = Live(e.key.idLo, e.key.lo);
    Collider* hi = Live(e.key.idHi, e.key.hi);
    if (!lo || !hi) return;
    if (e.kind == PendingEvent::Kind::CollisionEnter) {
        SendCollision(*lo, *hi, e, true);
        // The first side's handlers may have removed either collider, which would leave the old
        // pointers dangling.
        lo = Live(e.key.idLo, e.key.lo);
        hi = Live(e.key.idHi, e.key.hi);
        if (lo && hi) SendCollision(*hi, *lo, e, false);
        return;
    }
    EnterProgress* progress = e.kind == PendingEvent::Kind::TriggerEnter ? FindEntering(e.key) : nullptr;
    // Set before the handlers run: if one of them removes a collider of this pair,
    // ExitTriggersOnLeave must already see that this side was told, or it would get an enter
    // without an exit.
    if (progress) progress->loTold = true;
    SendTrigger(e.kind, *lo, *hi);
    lo = Live(e.key.idLo, e.key.lo);
    hi = Live(e.key.idHi, e.key.hi);
    // If the pair ended in the first side's handlers, the second side hears no enter, and its flag
    // stays false so that it hears no exit either.
    if (!lo || !hi) return;
    if ((progress = e.kind == PendingEvent::Kind::TriggerEnter ? FindEntering(e.key) : nullptr))
        progress->hiTold = true;
    SendTrigger(e.kind, *hi, *lo);
}

// The leaving collider is found by id alone, because its record may already be gone or replaced by
// the time a queued exit is sent. The other side must still have the record it had when the exit
// was noted.
void PhysicsSystem::Impl::SendLeftExit(const LeftExit& x) {
    auto* self = dynamic_cast<Collider*>(Object::Resolve(x.self));
    Collider* other = Live(x.other, x.otherSeq);
    if (!self || !other) return;
    // Uses the copied list, as Receivers needs the record to reach the body's object and that link
    // may no longer exist.
    if (x.tellSelf) SendTrigger(PendingEvent::Kind::TriggerExit, *self, *other, &x.receivers);
    self = dynamic_cast<Collider*>(Object::Resolve(x.self));
    if (x.tellOther && self && (other = Live(x.other, x.otherSeq)))
        SendTrigger(PendingEvent::Kind::TriggerExit, *other, *self);
}

void PhysicsSystem::Impl::FlushExits() {
    // Exits may cause more exits; each round takes what is queued so far.
    while (!leftExits.empty()) {
        std::vector<LeftExit> batch = std::move(leftExits);
        // A moved-from vector has no guaranteed content; it must be empty before handlers queue
        // the next round into it.
        leftExits.clear();
        for (const LeftExit& x : batch) SendLeftExit(x);
    }
}

// Null means that the pair did not begin in the delivery under way, so both sides are treated as
// told. The pointer is good only while `entering` is unchanged.
PhysicsSystem::Impl::EnterProgress* PhysicsSystem::Impl::FindEntering(const PairKey& k) {
    for (EnterProgress& p : entering)
        if (p.key == k) return &p;
    return nullptr;
}

void PhysicsSystem::Impl::FindTriggerPairs(std::vector<PairKey>& out) {
    struct Overlaps : btCollisionWorld::ContactResultCallback {
        Impl* impl;
        PhysicsColliderRecord* trigger;
        std::vector<PhysicsColliderRecord*> found;
        // Judges a body only as a whole, since its parts may lie on different layers;
        // addSingleResult decides for the part actually hit.
        bool needsCollision(btBroadphaseProxy* proxy) const override {
            const WorldEntry* e = EntryOf(static_cast<btCollisionObject*>(proxy->m_clientObject));
            if (!e || e == trigger) return false;
            if (e->kind == WorldEntry::Kind::Body) {
                auto* b = static_cast<const PhysicsBodyRecord*>(e);
                return !b->parts.empty() && b != trigger->attached;
            }
            auto* r = static_cast<const PhysicsColliderRecord*>(e);
            return impl->TriggerPairAllowed(*trigger, *r);
        }
        btScalar addSingleResult(btManifoldPoint& cp, const btCollisionObjectWrapper* w0, int, int index0,
                                 const btCollisionObjectWrapper* w1, int, int index1) override {
            if (cp.getDistance() > 0) return 0;  // near is not inside
            // Bullet may report the trigger as either object, so the other side and its child
            // index must be picked together.
            const bool firstIsTrigger = w0->getCollisionObject() == trigger->object.get();
            const btCollisionObjectWrapper* other = firstIsTrigger ? w1 : w0;
            PhysicsColliderRecord* r =
                impl->ColliderOf(other->getCollisionObject(), firstIsTrigger ? index1 : index0);
            // One pair can produce several contact points, hence the search before adding.
            if (r && impl->TriggerPairAllowed(*trigger, *r) &&
                std::find(found.begin(), found.end(), r) == found.end())
                found.push_back(r);
            return 0;
        }
    };
    out.clear();
    // A trigger with neither a body nor a controller of its own reports only colliders
    // that have one, and those are few (the player, loose bodies): it is tested against
    // each of them, which costs far less than a broadphase query per trigger when there
    // are many large triggers standing about (the animals' volumes, the fences' strips).
    std::vector<btCollisionObject*> movers;
    for (const auto& b : bodies)
        if (b->inWorld && !b->parts.empty()) movers.push_back(b->body.get());
    for (const auto& c : colliders)
        if (c->controller && c->inWorld && c->object) movers.push_back(c->object.get());
    for (size_t i = 0; i < colliders.size(); ++i) {
        PhysicsColliderRecord& t = *colliders[i];
        if (!t.trigger || !t.inWorld) continue;
        Overlaps cb;
        cb.impl = this;
        cb.trigger = &t;
        if (HasBodyOrController(t) || !t.object) {
            world.contactTest(t.object.get(), cb);
        } else {
            btVector3 tMin, tMax;
            t.object->getCollisionShape()->getAabb(t.object->getWorldTransform(), tMin, tMax);
            for (btCollisionObject* m : movers) {
                // contactPairTest does not ask the callback's filter, so it is applied by hand
                // here. An object without a broadphase handle has no proxy to pass to it.
                if (!m->getBroadphaseHandle() || !cb.needsCollision(m->getBroadphaseHandle())) continue;
                btVector3 mMin, mMax;
                m->getCollisionShape()->getAabb(m->getWorldTransform(), mMin, mMax);
                // A cheap box test that spares the exact shape test for movers nowhere near the
                // trigger.
                if (!TestAabbAgainstAabb2(tMin, tMax, mMin, mMax)) continue;
                world.contactPairTest(t.object.get(), m, cb);
            }
        }
        for (PhysicsColliderRecord* r : cb.found) out.push_back(MakeKey(t, *r));
    }
    // Two triggers that overlap each find the other and yield the same key twice. The set
    // operations in DeliverContactsAndTriggers need the list sorted and free of such repeats.
    std::sort(out.begin(), out.end());
    out.erase(std::unique(out.begin(), out.end()), out.end());
}

// For a dynamic body this is the speed from before the step, because the solver has already
// changed the current one: a ball that hit the floor at 5 would otherwise report its speed after
// the impact. Colliders that are neither part of a body, kinematic nor a controller count as
// still.
Vector3 PhysicsSystem::Impl::VelocityOf(const PhysicsColliderRecord& r) const {
    if (r.part && r.attached) {
        const PhysicsBodyRecord& b = *r.attached;
        return FromBt(b.dynamic ? b.preStepVelocity : b.body->getLinearVelocity());
    }
    if (r.object && (r.kinematic || r.controller)) return FromBt(r.object->getLinearVelocity());
    return Vector3{0, 0, 0};
}

void PhysicsSystem::Impl::FindCollisionEnters(std::vector<PendingEvent>& events) {
    // Gathers the contacts of a pair from all manifolds into one event. Being ordered by key, it
    // also yields `keys` already sorted, which the binary search in the next call relies on.
    std::map<PairKey, PendingEvent> now;
    const int manifolds = dispatcher.getNumManifolds();
    for (int m = 0; m < manifolds; ++m) {
        btPersistentManifold* man = dispatcher.getManifoldByIndexInternal(m);
        for (int j = 0; j < man->getNumContacts(); ++j) {
            const btManifoldPoint& pt = man->getContactPoint(j);
            // A contact the solver pushed on counts from that step, even while it is
            // still a hair apart: that is the step the two met, at their meeting speed.
            if (pt.getDistance() > kTouchDistance && pt.m_appliedImpulse <= 0) continue;
            PhysicsColliderRecord* a = ColliderOf(man->getBody0(), pt.m_index0);
            PhysicsColliderRecord* b = ColliderOf(man->getBody1(), pt.m_index1);
            if (!a || !b || a == b) continue;
            const PairKey key = MakeKey(*a, *b);
            auto [it, added] = now.try_emplace(key);
            PendingEvent& e = it->second;
            // Velocities are the same for every contact of the pair, so the first one sets them
            // and later ones only add points.
            if (added) {
                e.kind = PendingEvent::Kind::CollisionEnter;
                e.key = key;
                const bool aIsLo = a->seq == key.lo;
                e.velocityLo = VelocityOf(aIsLo ? *a : *b);
                e.velocityHi = VelocityOf(aIsLo ? *b : *a);
            }
            // Bullet's normal points from body 1 towards body 0.
            const Vector3 normal = FromBt(pt.m_normalWorldOnB) * (a->seq == key.lo ? 1.0f : -1.0f);
            const Vector3 point = FromBt((pt.m_positionWorldOnA + pt.m_positionWorldOnB) * 0.5f);
            e.contacts.push_back({point, normal, pt.getDistance(), pt.m_appliedImpulse});
        }
    }
    std::vector<PairKey> keys;
    keys.reserve(now.size());
    for (auto& [key, e] : now) {
        keys.push_back(key);
        if (!std::binary_search(touching.begin(), touching.end(), key)) events.push_back(std::move(e));
    }
    // Replaced only after the loop, which still searches the previous list. A pair that separated
    // drops out here, so its next touch counts as a new collision.
    touching = std::move(keys);
}

// Forgets every pair of the collider with this seq, and returns just the trigger pairs, as
// collisions have no exit event to send. remove_if keeps the order of what remains, so both lists
// stay sorted.
std::vector<PairKey> PhysicsSystem::Impl::DropPairs(uint64_t seq) {
    std::vector<PairKey> left;
    auto it = std::remove_if(triggers.begin(), triggers.end(), [&](const PairKey& k) {
        if (!k.Has(seq)) return false;
        left.push_back(k);
        return true;
    });
    triggers.erase(it, triggers.end());
    touching.erase(
        std::remove_if(touching.begin(), touching.end(), [&](const PairKey& k) { return k.Has(seq); }),
        touching.end());
    return left;
}

void PhysicsSystem::Impl::DeliverContactsAndTriggers() {
    std::vector<PendingEvent> events;
    FindCollisionEnters(events);
    std::vector<PairKey> now;
    FindTriggerPairs(now);
    std::vector<PairKey> exits, enters, stays;
    // With A and B in the old list and B and C in the new one, A exits, C enters and B stays. All
    // three results must be taken before `triggers` is overwritten.
    std::set_difference(triggers.begin(), triggers.end(), now.begin(), now.end(), std::back_inserter(exits));
    std::set_difference(now.begin(), now.end(), triggers.begin(), triggers.end(), std::back_inserter(enters));
    std::set_intersection(now.begin(), now.end(), triggers.begin(), triggers.end(),
                          std::back_inserter(stays));
    triggers = std::move(now);
    for (const PairKey& k : exits) events.push_back({PendingEvent::Kind::TriggerExit, k, {}, {}, {}});
    for (const PairKey& k : enters) events.push_back({PendingEvent::Kind::TriggerEnter, k, {}, {}, {}});
    for (const PairKey& k : stays) events.push_back({PendingEvent::Kind::TriggerStay, k, {}, {}, {}});

    // Handlers may change the world; the list is ours alone. Exits caused by a
    // handler wait until the event it handles has reached all its receivers.
    entering.clear();
    // Filled for all new pairs before any handler runs, so a pair whose enter has not been reached
    // yet is known as untold on both sides.
    for (const PairKey& k : enters) entering.push_back({k});
    delivering = true;
    for (const PendingEvent& e : events) {
        // Checked before each event, so a handler that sets it stops the rest of the list.
        if (suppressCallbacks) break;
        Deliver(e);
        FlushExits();
    }
    delivering = false;
    FlushExits();
    // From here on a leaving collider finds no entry, and both sides of its pairs hear the exit.
    entering.clear();
}

void PhysicsSystem::Impl::ExitTriggersOnLeave(const Collider& c, uint64_t seq,
                                              const std::vector<PairKey>& left,
                                              const std::vector<ObjectId>& receivers) {
    // The collider leaves every trigger it was in (or every collider leaves it, if
    // it is the trigger): both sides hear the exit now, while the collider exists.
    for (const PairKey& k : left) {
        const bool selfLo = k.lo == seq;
        // `other` is the opposite end of the key: for a pair of seqs 3 and 8 with 3 leaving, it is
        // 8. Both sides are told unless the pair is still entering.
        LeftExit x{c.id(), receivers, selfLo ? k.idHi : k.idLo, selfLo ? k.hi : k.lo, true, true};
        if (const EnterProgress* p = FindEntering(k)) {
            // A side whose enter was not yet sent must not get an exit. If the lower collider is
            // removed in its own enter handler, it hears the exit and the higher one hears
            // nothing.
            x.tellSelf = selfLo ? p->loTold : p->hiTold;
            x.tellOther = selfLo ? p->hiTold : p->loTold;
        }
        // During delivery the exit is queued, so that the current event first reaches its
        // remaining receivers; otherwise it is sent at once.
        if (delivering)
            leftExits.push_back(std::move(x));
        else
            SendLeftExit(x);
    }
}

}  // namespace engine

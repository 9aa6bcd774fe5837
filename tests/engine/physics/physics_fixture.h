// Shared set-up for the physics tests: an engine with its physics system, one
// fixed step per frame, helpers that build boxes, balls and bodies, and a
// component that writes every contact callback it hears into a journal.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/core/time.h"
#include "engine/physics/box_collider.h"
#include "engine/physics/collider.h"
#include "engine/physics/collision.h"
#include "engine/physics/physics_system.h"
#include "engine/physics/rigidbody.h"
#include "engine/physics/sphere_collider.h"

namespace engine::testing {

struct ContactJournal {
    std::vector<std::string> entries;
    std::vector<Collision> collisions;  // copies, for looking at contacts after the step
    void Clear() {
        entries.clear();
        collisions.clear();
    }
};

/// Writes "who.Hook(other)" for every contact callback of its object.
class ContactRecorder : public Behaviour {
  public:
    ContactJournal* journal = nullptr;

    void OnTriggerEnter(Collider& other) override { Note("TriggerEnter", other); }
    void OnTriggerStay(Collider& other) override { Note("TriggerStay", other); }
    void OnTriggerExit(Collider& other) override { Note("TriggerExit", other); }
    void OnCollisionEnter(Collision& c) override {
        Note("CollisionEnter", *c.collider);
        if (journal) journal->collisions.push_back(c);
    }

  private:
    void Note(const char* hook, Collider& other) {
        if (journal) journal->entries.push_back(name() + "." + hook + "(" + other.name() + ")");
    }
};

class PhysicsTest : public ::testing::Test {
  protected:
    ContactJournal journal;  // declared first: the engine's teardown may still write to it
    Engine engine;
    PhysicsSystem& physics = engine.GetOrAddSystem<PhysicsSystem>();

    /// One frame of exactly one fixed step.
    void Step(int steps = 1) {
        for (int i = 0; i < steps; ++i) engine.Frame(Time::fixedDeltaTime);
    }

    GameObject* Box(const std::string& name, const Vector3& position, const Vector3& size,
                    Transform* parent = nullptr) {
        GameObject* g = GameObject::Create(name, parent);
        g->transform().SetPosition(position);
        g->AddComponent<BoxCollider>()->SetSize(size);
        return g;
    }

    GameObject* Trigger(const std::string& name, const Vector3& position, const Vector3& size) {
        GameObject* g = Box(name, position, size);
        g->GetComponent<Collider>()->SetIsTrigger(true);
        return g;
    }

    /// A dynamic ball; gravity as asked.
    Rigidbody* Ball(const std::string& name, const Vector3& position, float radius, bool gravity = true) {
        GameObject* g = GameObject::Create(name);
        g->transform().SetPosition(position);
        g->AddComponent<SphereCollider>()->SetRadius(radius);
        auto* rb = g->AddComponent<Rigidbody>();
        rb->SetUseGravity(gravity);
        return rb;
    }

    /// A 40 m × 1 m × 40 m floor whose top is at y = 0.
    GameObject* Floor() { return Box("floor", {0, -0.5f, 0}, {40, 1, 40}); }

    ContactRecorder* Record(GameObject* g) {
        auto* r = g->AddComponent<ContactRecorder>();
        r->journal = &journal;
        return r;
    }
};

}  // namespace engine::testing

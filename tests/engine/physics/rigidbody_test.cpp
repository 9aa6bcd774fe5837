// Bodies under gravity, forces in each mode, explosions, compound bodies,
// kinematic moves, constraints, drag, sleeping, and reproducible runs.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/scene_registry.h"
#include "engine/physics/capsule_collider.h"
#include "tests/engine/physics/physics_fixture.h"

using namespace engine;
using engine::testing::PhysicsTest;

namespace {

using RigidbodyTest = PhysicsTest;

// restHeight is half the scaled size, as the colliders are left at their default size of 1: at
// scale 2 the box is 2 m high and its centre rests at 1.0.
struct RestCase {
    const char* shape;
    float scale;
    float restHeight;  // centre above the floor at rest
};

TEST_F(RigidbodyTest, BodiesFallUnderGravityThenRestOnTheFloor) {
    Floor();
    const RestCase cases[] = {{"box", 1, 0.5f}, {"sphere", 1, 0.5f}, {"scaled box", 2, 1.0f}};
    std::vector<Rigidbody*> bodies;
    // The bodies stand at x = -10, 0 and 10, well inside the floor's ±20. The last check below
    // works out the same positions from the index, so the start and the spacing must change
    // together.
    float x = -10;
    for (const RestCase& c : cases) {
        GameObject* g = GameObject::Create(c.shape);
        g->transform().SetPosition({x, 4, 0});
        g->transform().SetLocalScale(Vector3(c.scale));
        // c.shape is a plain char pointer, so it is wrapped in a string to compare the text and
        // not the address.
        if (std::string(c.shape) == "sphere")
            g->AddComponent<SphereCollider>();
        else
            g->AddComponent<BoxCollider>();
        bodies.push_back(g->AddComponent<Rigidbody>());
        x += 10;
    }
    // Free fall for 0.3 s: each step lower and faster than the last, all three bodies alike,
    // and about as far and as fast as gravity says (½·g·t² and g·t, within a step's worth).
    const int n = 15;
    // These start from the drop height and from rest, so the strict comparisons already demand
    // movement in the very first step.
    std::vector<float> lastHeight(bodies.size(), 4.0f), lastSpeed(bodies.size(), 0.0f);
    for (int step = 0; step < n; ++step) {
        Step();
        for (size_t i = 0; i < bodies.size(); ++i) {
            const float y = bodies[i]->transform().position().y, speed = -bodies[i]->velocity().y;
            ASSERT_LT(y, lastHeight[i]) << bodies[i]->name() << " at step " << step;
            ASSERT_GT(speed, lastSpeed[i]) << bodies[i]->name() << " at step " << step;
            lastHeight[i] = y;
            lastSpeed[i] = speed;
        }
    }
    const float t = n * Time::fixedDeltaTime;
    // With t = 0.3 s this is about 0.44 m, far less than the 3 m the scaled box has below it, so
    // nothing has landed yet. Stepping that moves each body with its already updated speed falls
    // 1/n too far, about 6.7 % for 15 steps, which the 10 % tolerance lets through.
    const float physicalFall = 0.5f * 9.81f * t * t;
    for (Rigidbody* rb : bodies) {
        EXPECT_NEAR(4 - rb->transform().position().y, physicalFall, 0.1f * physicalFall) << rb->name();
        EXPECT_NEAR(-rb->velocity().y, 9.81f * t, 0.05f * 9.81f * t) << rb->name();
        EXPECT_NEAR(rb->transform().position().y, bodies[0]->transform().position().y, 1e-4f)
            << "shape and size do not change a fall";
    }
    // Three more seconds: the remaining drop takes under one, and the rest is time for bounces and
    // contact corrections to die down.
    Step(150);
    for (size_t i = 0; i < bodies.size(); ++i) {
        SCOPED_TRACE(cases[i].shape);
        EXPECT_NEAR(bodies[i]->transform().position().y, cases[i].restHeight, 0.03f);
        EXPECT_LT(glm::length(bodies[i]->velocity()), 0.05f);
        EXPECT_NEAR(bodies[i]->transform().position().x, -10 + 10.0f * i, 0.01f)
            << "a straight drop stays put";
    }
}

TEST_F(RigidbodyTest, EachForceModeChangesVelocityByItsRule) {
    // A mass other than 1 is what separates the modes that divide by mass from those that ignore
    // it.
    const float mass = 2, dt = Time::fixedDeltaTime;
    const Vector3 f{10, 0, 0};
    struct Case {
        ForceMode mode;
        const char* name;
        float expected;  // Δv along x after one step
    };
    // With a 0.02 s step the expected gains are 0.1, 0.2, 5 and 10 m/s, so no two modes can be
    // mistaken for each other.
    const Case cases[] = {
        {ForceMode::Force, "Force", f.x / mass * dt},
        {ForceMode::Acceleration, "Acceleration", f.x * dt},
        {ForceMode::Impulse, "Impulse", f.x / mass},
        {ForceMode::VelocityChange, "VelocityChange", f.x},
    };
    std::vector<Rigidbody*> bodies;
    float z = 0;
    for (const Case& c : cases) {
        Rigidbody* rb = Ball(c.name, {0, 10, z}, 0.25f, false);
        rb->SetMass(mass);
        // Starting at 1 m/s shows that a push adds to the velocity and does not replace it; the
        // check after the step takes this 1 off again.
        rb->SetVelocity({1, 0, 0});
        rb->AddForce(f, c.mode);
        bodies.push_back(rb);
        z += 5;
    }
    Step();
    for (size_t i = 0; i < bodies.size(); ++i)
        EXPECT_NEAR(bodies[i]->velocity().x - 1, cases[i].expected, 1e-4f) << cases[i].name;
    // Forces last one step; nothing pushes afterwards.
    std::vector<float> after;
    for (Rigidbody* rb : bodies) after.push_back(rb->velocity().x);
    // A Force that stayed applied would add another 0.1 m/s in each of these steps, far outside
    // the tolerance.
    Step(3);
    for (size_t i = 0; i < bodies.size(); ++i)
        EXPECT_NEAR(bodies[i]->velocity().x, after[i], 1e-5f) << cases[i].name;
}

TEST_F(RigidbodyTest, ExplosionPushFallsOffLinearlyToNothingAtTheRadius) {
    const float force = 100, radius = 10;
    // Kept in rising order, because the loop below expects each body to be slower than the one
    // before. 9.9 and 10 sit on either side of the edge: just inside there is still 100 · (1 −
    // 0.99) = 1 m/s, at the radius nothing.
    const float distances[] = {0.5f, 2.5f, 5, 7.5f, 9.9f, 10, 12};
    const Vector3 away = math::Normalized(Vector3{1, 0, 3});
    std::vector<Rigidbody*> bodies;
    for (size_t i = 0; i < std::size(distances); ++i) {
        // Each body with a blast of its own, `distance` from it, far from the others.
        Rigidbody* rb = Ball("b", {0, 0, 30.0f * i}, 0.1f, false);
        // Stepping back from the body against `away` puts the blast exactly `distances[i]` from
        // it, so the push must point along `away`.
        rb->AddExplosionForce(force, rb->transform().position() - away * distances[i], radius, 0,
                              ForceMode::Impulse);
        bodies.push_back(rb);
    }
    // Infinity lets the nearest body, which has nothing to be compared with, pass the comparison.
    float previous = INFINITY;
    for (size_t i = 0; i < bodies.size(); ++i) {
        const float d = distances[i];
        // Read without stepping the engine: an impulse has to show in the velocity at once.
        const Vector3 v = bodies[i]->velocity();
        SCOPED_TRACE(d);
        // At 12 m the plain formula would give −20, a pull towards the blast, so this also checks
        // that the push stops at zero. A body at rest has no direction, hence the skip of the
        // checks below.
        if (d >= radius) {
            EXPECT_LT(glm::length(v), 1e-3f);
            continue;
        }
        // The mass is left out because these balls keep a mass of 1, so impulse and speed are the
        // same number: at 2.5 m, 100 · 0.75 = 75 m/s.
        EXPECT_NEAR(glm::length(v), force * (1 - d / radius), 1e-3f);
        EXPECT_LT(glm::length(v), previous) << "nearer bodies get more";
        previous = glm::length(v);
        EXPECT_NEAR(glm::dot(math::Normalized(v), away), 1, 1e-4f) << "pushed straight away from the blast";
    }
}

TEST_F(RigidbodyTest, UpwardsModifierLiftsAndZeroRadiusReachesEverywhere) {
    Rigidbody* lifted = Ball("lifted", {4, 0, 0}, 0.1f, false);
    Rigidbody* far = Ball("far", {0, 0, 500}, 0.1f, false);
    // The upwards modifier of 1 lowers only the point the direction is taken from. The fall-off
    // still uses the true distance of 4 m and not √17, which gives 10 · 0.6 = 6 m/s, split into
    // about 5.8 along x and 1.5 upwards.
    lifted->AddExplosionForce(10, {0, 0, 0}, 10, 1, ForceMode::VelocityChange);
    // Radius 0 has to bypass the fall-off, where it would be a divisor.
    far->AddExplosionForce(10, {0, 0, 0}, 0, 0, ForceMode::VelocityChange);
    const Vector3 v = lifted->velocity();
    // From the apparent centre (0, −1, 0) to the body: direction (4, 1, 0) / √17, scaled by 1 − 4/10.
    EXPECT_NEAR(v.x, 6 * 4 / std::sqrt(17.0f), 1e-3f);
    EXPECT_NEAR(v.y, 6 * 1 / std::sqrt(17.0f), 1e-3f);
    EXPECT_NEAR(glm::length(far->velocity()), 10, 1e-3f) << "radius 0 means no fall-off";
}

TEST_F(RigidbodyTest, CollidersOfChildrenFormOneBodyWithItsCentreOfMass) {
    Floor();
    GameObject* root = GameObject::Create("wreck");
    root->transform().SetPosition({0, 3, 0});
    // Box sets world positions even under a parent, so y = 3 puts both children level with the
    // root, 1 m to either side of it.
    Box("big", {1, 3, 0}, {2, 1, 1}, &root->transform());     // volume 2 at x = +1
    Box("small", {-1, 3, 0}, {1, 1, 1}, &root->transform());  // volume 1 at x = −1
    // Added after the children, so the new body has to take in colliders that already exist below
    // it.
    auto* rb = root->AddComponent<Rigidbody>();
    EXPECT_EQ(physics.bodyCount(), 1);
    EXPECT_EQ(root->transform().GetChild(0)->gameObject().GetComponent<Collider>()->attachedRigidbody(), rb);
    // The boxes weigh in by volume: (2 − 1) / 3 puts the centre of mass a third of a metre towards
    // the big one.
    EXPECT_NEAR(rb->centerOfMass().x, (2 * 1.0f + 1 * -1.0f) / 3, 1e-4f);
    Step(200);
    // Both boxes land: the parent rests 0.5 up where it was dropped, level, children still carried.
    EXPECT_NEAR(root->transform().position().y, 0.5f, 0.03f);
    EXPECT_NEAR(root->transform().position().x, 0, 0.01f) << "the body's origin is not its centre of mass";
    // World and local x agree only because the root is still at x = 0 and unturned after landing.
    EXPECT_NEAR(rb->worldCenterOfMass().x, rb->centerOfMass().x, 0.01f);
    EXPECT_LT(math::Angle(root->transform().rotation(), math::kIdentity), 2.0f);
    EXPECT_NEAR(root->transform().GetChild(0)->position().y, 0.5f, 0.03f);
    // Removing the rigid body leaves both colliders behind as scenery.
    Destroy(rb);
    Step();
    EXPECT_EQ(physics.bodyCount(), 0);
    // The floor and the two boxes.
    EXPECT_EQ(physics.colliderCount(), 3);
    EXPECT_EQ(root->transform().GetChild(1)->gameObject().GetComponent<Collider>()->attachedRigidbody(),
              nullptr);
}

TEST_F(RigidbodyTest, KinematicBodyFollowsMovePositionAndPushesDynamicOnes) {
    GameObject* pusher = Box("pusher", {0, 0, 0}, {1, 1, 1});
    auto* kin = pusher->AddComponent<Rigidbody>();
    kin->SetIsKinematic(true);
    // The ball's near side is at x = 0.7 and the pusher's face at 0.5, so the first two moves only
    // close the gap. The face ends at 1.5, which should leave the ball's centre near 2.0.
    Rigidbody* ball = Ball("ball", {1.2f, 0, 0}, 0.5f, false);
    kin->AddForce({0, 1000, 0}, ForceMode::Impulse);  // kinematic bodies ignore forces
    for (int i = 1; i <= 10; ++i) {
        // Counting from 1 makes the first call a real move. Each target is 0.1 m further on and
        // must be reached within the one step that follows, a speed of 5 m/s.
        kin->MovePosition({0.1f * i, 0, 0});
        Step();
        EXPECT_NEAR(pusher->transform().position().x, 0.1f * i, 1e-5f);
    }
    EXPECT_NEAR(pusher->transform().position().y, 0, 1e-6f) << "no gravity or force on a kinematic body";
    EXPECT_GT(ball->transform().position().x, 1.2f + 0.3f) << "the ball was pushed along";
    EXPECT_GT(ball->velocity().x, 0.5f);
}

TEST_F(RigidbodyTest, FrozenRotationStopsAnOffCentrePushFromTurningTheBody) {
    struct Case {
        RigidbodyConstraints constraints;
        bool turns;
    };
    // The last case joins two flags, to show that freezing a position and freezing the rotation
    // work together.
    const Case cases[] = {
        {RigidbodyConstraints::None, true},
        {RigidbodyConstraints::FreezeRotation, false},
        {RigidbodyConstraints::FreezePositionX | RigidbodyConstraints::FreezeRotation, false}};
    std::vector<Rigidbody*> bodies;
    float z = 0;
    for (const Case& c : cases) {
        GameObject* g = Box("crate", {0, 10, z}, {1, 1, 1});
        auto* rb = g->AddComponent<Rigidbody>();
        rb->SetUseGravity(false);
        rb->SetConstraints(c.constraints);
        // The push acts 0.5 m above the centre, so besides driving the crate along x it gives a
        // turning impulse of 5 · 0.5 = 2.5 about the z axis.
        rb->AddForceAtPosition({5, 0, 0}, {0, 10.5f, z}, ForceMode::Impulse);
        bodies.push_back(rb);
        z += 5;
    }
    Step(10);
    for (size_t i = 0; i < bodies.size(); ++i) {
        SCOPED_TRACE(i);
        const float angle = math::Angle(bodies[i]->transform().rotation(), math::kIdentity);
        if (cases[i].turns)
            EXPECT_GT(angle, 5.0f);
        else
            EXPECT_LT(angle, 1e-3f);
    }
    EXPECT_GT(bodies[1]->transform().position().x, 0.5f) << "free to move along x";
    EXPECT_NEAR(bodies[2]->transform().position().x, 0, 1e-5f) << "x frozen";
}

// What drag does to a body pushed at 10 m/s with no gravity: none keeps the speed; more
// drag slows it sooner; it never turns the body round; a heavy drag brings it to rest.
TEST_F(RigidbodyTest, DragSlowsABodyToRestAndMoreDragSlowsItSooner) {
    // Rising order matters, as each body is later compared with its neighbour. With 0.02 s steps a
    // drag of 50 is the point where a plain v · (1 − drag · dt) loses all its speed in one step;
    // beyond it the sign would flip.
    const float drags[] = {0, 0.5f, 2, 10, 50};
    std::vector<Rigidbody*> bodies;
    float z = 0;
    for (float drag : drags) {
        Rigidbody* rb = Ball("drag " + std::to_string(drag), {0, 0, z}, 0.5f, false);
        rb->SetDrag(drag);
        rb->SetVelocity({10, 0, 0});
        bodies.push_back(rb);
        z += 5;
    }
    std::vector<float> last(bodies.size(), 10.0f);
    for (int step = 0; step < 50; ++step) {  // one second
        Step();
        for (size_t i = 0; i < bodies.size(); ++i) {
            const float v = bodies[i]->velocity().x;
            ASSERT_GE(v, 0) << bodies[i]->name() << " turned round";
            // A body that has already stopped cannot get slower, so the strict comparison applies
            // only while there was speed left.
            if (drags[i] > 0 && last[i] > 0) {
                ASSERT_LT(v, last[i]) << bodies[i]->name() << " did not slow at step " << step;
            }
            last[i] = v;
        }
    }
    EXPECT_NEAR(last[0], 10, 1e-4f) << "no drag, no slowing";
    // The last pair is left out here because both heavy drags may have reached zero by now; the
    // check after the loop allows them to be equal.
    for (size_t i = 1; i + 1 < bodies.size(); ++i)
        EXPECT_LT(last[i], last[i - 1]) << bodies[i]->name() << " against " << bodies[i - 1]->name();
    EXPECT_LE(last.back(), last[last.size() - 2]);
    // About what the drag rate says over the second: a drag of 0.5 keeps well over half the speed.
    EXPECT_GT(last[1], 5);
    // Ideal decay would leave 10 · e^−0.5, about 6.1 m/s, comfortably between the two bounds.
    EXPECT_LT(last[1], 9.9f);
    EXPECT_LT(last[4], 0.05f) << "a heavy drag brings the body to rest";
}

TEST_F(RigidbodyTest, TeleportingTheTransformMovesTheBodyAndKeepsItsVelocity) {
    Rigidbody* rb = Ball("ball", {0, 0, 0}, 0.5f, false);
    rb->SetVelocity({1, 0, 0});
    Step();
    // The body has already been stepped once, so it holds a position of its own that the new
    // transform must override. Otherwise x would come out near 0.04 and not 50.02.
    rb->transform().SetPosition({50, 5, 0});
    Step();
    EXPECT_NEAR(rb->transform().position().x, 50 + Time::fixedDeltaTime, 1e-4f);
    // This asks the rigid body and not the transform, so the two must agree.
    EXPECT_NEAR(rb->position().y, 5, 1e-5f);
    EXPECT_NEAR(rb->velocity().x, 1, 1e-5f);
}

TEST_F(RigidbodyTest, SleepingBodyWakesWhenTheFloorUnderItGoes) {
    GameObject* floor = Floor();
    Rigidbody* rb = Ball("ball", {0, 0.5f, 0}, 0.5f);
    Step(200);
    // Without real sleep the rest would prove nothing, so the test stops here if the ball is still
    // awake.
    ASSERT_TRUE(rb->IsSleeping()) << "a ball at rest falls asleep";
    // A sleeping body is not being moved, so losing its support has to wake it; otherwise it would
    // hang in the air.
    Destroy(floor);
    Step(30);
    EXPECT_FALSE(rb->IsSleeping());
    EXPECT_LT(rb->transform().position().y, 0);
}

TEST_F(RigidbodyTest, LayerMatrixLetsIgnoredLayersPassThroughEachOther) {
    // The pair is set as (8, 9) and read back as (9, 8), since the order of the layers must not
    // matter. Layer 8 against itself stays untouched.
    physics.IgnoreLayerCollision(8, 9);
    EXPECT_TRUE(physics.GetIgnoreLayerCollision(9, 8));
    EXPECT_FALSE(physics.GetIgnoreLayerCollision(8, 8));
    GameObject* floor = Floor();
    floor->SetLayer(8);
    Rigidbody* ghost = Ball("ghost", {0, 1, 0}, 0.5f);
    // The layer changes after the collider and body exist, so collision filtering has to follow
    // later changes too.
    ghost->gameObject().SetLayer(9);
    // The control: it keeps its default layer and must still land on the floor that the ghost
    // falls through.
    Rigidbody* solid = Ball("solid", {5, 1, 0}, 0.5f);
    Step(50);
    EXPECT_LT(ghost->transform().position().y, -1);
    EXPECT_NEAR(solid->transform().position().y, 0.5f, 0.03f);
    // Restoring the pair brings contacts back for what is still overlapping.
    physics.IgnoreLayerCollision(8, 9, false);
    ghost->transform().SetPosition({0, 1, 0});
    // Teleporting keeps the velocity, and a second of falling has built up nearly 10 m/s. Clearing
    // it makes this a gentle half-metre drop.
    ghost->SetVelocity({0, 0, 0});
    Step(50);
    EXPECT_NEAR(ghost->transform().position().y, 0.5f, 0.03f);
}

// A small pile run twice from scratch must end in exactly the same place.
std::vector<Vector3> RunPile() {
    // Each run gets an engine of its own, so nothing can carry over from the first run to the
    // second.
    Engine engine;
    GameObject::Create("floor")->AddComponent<BoxCollider>()->SetSize({20, 1, 20});
    std::vector<Transform*> ts;
    for (int i = 0; i < 12; ++i) {
        GameObject* g = GameObject::Create("crate");
        // Uneven offsets and tilts make the crates topple and knock into each other, so a change
        // in the order contacts are solved would show in the end positions.
        g->transform().SetPosition({0.3f * (i % 3), 1 + 1.1f * i, 0.2f * (i % 2)});
        g->transform().SetEulerAngles({10.0f * i, 5.0f * i, 0});
        g->AddComponent<BoxCollider>();
        g->AddComponent<Rigidbody>();
        ts.push_back(&g->transform());
    }
    engine.RunFrames(120, Time::fixedDeltaTime);
    // Positions are copied out, because the transforms go away with the engine on return.
    std::vector<Vector3> out;
    for (Transform* t : ts) out.push_back(t->position());
    return out;
}

TEST(PhysicsDeterminism, SameSceneSameStepsSameResult) {
    const std::vector<Vector3> a = RunPile();
    const std::vector<Vector3> b = RunPile();
    ASSERT_EQ(a.size(), b.size());
    // Compared exactly, with no tolerance: reproducible means the same bits, and small differences
    // in a pile soon grow.
    for (size_t i = 0; i < a.size(); ++i) EXPECT_EQ(a[i], b[i]) << i;
}

TEST(PhysicsScenes, UnloadingASceneEmptiesTheWorldWithoutCallbacks) {
    // Declared before the engine so that it is destroyed after it; the recorders keep a pointer to
    // it.
    engine::testing::ContactJournal journal;
    Engine engine;
    SceneRegistry::Register(
        "physics-test", "Level",
        SceneDefinition{nullptr, [&](const std::shared_ptr<void>&) {
                            // Both objects are left at the origin, so the crate starts inside the
                            // trigger, and without gravity it stays there until the scene goes.
                            GameObject* t = GameObject::Create("lava");
                            t->AddComponent<BoxCollider>()->SetIsTrigger(true);
                            t->AddComponent<engine::testing::ContactRecorder>()->journal = &journal;
                            GameObject* b = GameObject::Create("crate");
                            b->AddComponent<BoxCollider>();
                            b->AddComponent<Rigidbody>()->SetUseGravity(false);
                            b->AddComponent<engine::testing::ContactRecorder>()->journal = &journal;
                        }});
    SceneRegistry::Register("physics-test", "Empty", SceneDefinition{nullptr, nullptr});
    // The active list is shared by all tests in the process, so it is remembered here and put back
    // at the end.
    const std::string previousList = SceneRegistry::ActiveList();
    SceneRegistry::SetActiveList("physics-test");
    ASSERT_TRUE(engine.LoadSceneNow("Level"));
    auto& physics = engine.GetOrAddSystem<PhysicsSystem>();
    engine.RunFrames(2, Time::fixedDeltaTime);
    EXPECT_THAT(journal.entries, ::testing::Contains("lava.TriggerEnter(crate)"));
    // Drops the enter events, so whatever turns up from here on comes from the unloading.
    journal.Clear();
    ASSERT_TRUE(engine.LoadSceneNow("Empty"));
    EXPECT_EQ(physics.colliderCount(), 0);
    EXPECT_EQ(physics.bodyCount(), 0);
    EXPECT_TRUE(journal.entries.empty()) << "a scene going away is not an exit";
    // Two more frames would bring out exit callbacks that were only queued during the unload.
    engine.RunFrames(2, Time::fixedDeltaTime);
    EXPECT_TRUE(journal.entries.empty());
    SceneRegistry::SetActiveList(previousList);
}

}  // namespace

// The world keeps small pools of contact records; a crowd of bodies in contact
// at once, more than such a pool holds, must still collide and rest, each one.
TEST_F(RigidbodyTest, MoreBodiesInContactThanThePoolsHoldAllRestOnTheFloor) {
    Floor();
    const int side = 30;  // 900 balls, each in its own contact with the floor
    std::vector<Rigidbody*> balls;
    for (int i = 0; i < side; ++i)
        for (int j = 0; j < side; ++j) {
            // The number is the ball's index, which makes each name unique, so the journal shows
            // which ball touched the floor.
            const std::string name = "ball" + std::to_string(balls.size());
            // Centres 1.2 m apart with 0.8 m balls leave 0.4 m between neighbours, so each ball
            // touches only the floor. The grid runs from −18 to 16.8, inside the floor's ±20, and
            // each ball drops 0.2 m.
            Rigidbody* rb = Ball(name, {-18 + 1.2f * i, 0.6f, -18 + 1.2f * j}, 0.4f);
            Record(&rb->gameObject());
            balls.push_back(rb);
        }
    Step(90);
    for (Rigidbody* rb : balls) {
        SCOPED_TRACE(rb->name());
        // Resting alone would not prove that the callback was sent, so both are checked. Contains
        // matches whole entries, so "ball1" is not satisfied by "ball10".
        EXPECT_THAT(journal.entries, ::testing::Contains(rb->name() + ".CollisionEnter(floor)"));
        ASSERT_NEAR(rb->transform().position().y, 0.4f, 0.03f);
        ASSERT_LT(glm::length(rb->velocity()), 0.05f);
    }
}

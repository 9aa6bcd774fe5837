// Trigger enter/stay/exit and collision enter: their order, who hears them,
// leaving a trigger by being switched off or destroyed, handlers that change
// the world, layers that ignore each other, and fast bullets.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>

#include "tests/engine/physics/physics_fixture.h"

using namespace engine;
using engine::testing::ContactRecorder;
using engine::testing::PhysicsTest;
using ::testing::Contains;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

namespace {

using CallbackTest = PhysicsTest;

/// Entries of the journal that start with `prefix`, in order.
std::vector<std::string> Of(const engine::testing::ContactJournal& j, const std::string& prefix) {
    // Calling rfind with position 0 can match only at the very start, so a prefix further along an
    // entry does not count.
    std::vector<std::string> out;
    for (const std::string& e : j.entries)
        if (e.rfind(prefix, 0) == 0) out.push_back(e);
    return out;
}

TEST_F(CallbackTest, MovingBodyEntersStaysInAndExitsATriggerAtTheRightSteps) {
    // The zone reaches 1 m from the origin and the ball's radius is 0.5 m, which puts the limit of
    // overlap at |x| = 1.5.
    GameObject* zone = Trigger("zone", {0, 0, 0}, {2, 2, 2});
    Record(zone);
    // Positions −3.05 + 0.1·k: never exactly touching, so each step is clearly in or out.
    Rigidbody* ball = Ball("ball", {-3.05f, 0, 0}, 0.5f, false);
    Record(&ball->gameObject());
    ball->SetVelocity({5, 0, 0});  // 0.1 m per step
    // NaN fails any EXPECT_NEAR, so an enter or exit that never comes can't pass unnoticed.
    float enteredAt = NAN, exitedAt = NAN;
    // Sixty steps carry the ball from -3.05 to 2.95. It enters at step 16 and leaves at step 46,
    // which leaves 14 steps in which a stray event would show up.
    for (int i = 0; i < 60; ++i) {
        // Only entries added by this step are looked at, so the position read below is the one the
        // ball had when the event came.
        const size_t before = journal.entries.size();
        Step();
        for (size_t k = before; k < journal.entries.size(); ++k) {
            if (journal.entries[k] == "zone.TriggerEnter(ball)") enteredAt = ball->transform().position().x;
            if (journal.entries[k] == "zone.TriggerExit(ball)") exitedAt = ball->transform().position().x;
        }
    }
    // The ball overlaps the zone while |x| < 1.5: first inside at −1.45, first outside again at 1.55.
    EXPECT_NEAR(enteredAt, -1.45f, 1e-3f);
    EXPECT_NEAR(exitedAt, 1.55f, 1e-3f);
    for (const char* side : {"zone.", "ball."}) {
        SCOPED_TRACE(side);
        const std::vector<std::string> seen = Of(journal, side);
        // front, back and the loop over the middle need at least an enter, a stay and an exit;
        // stopping here avoids reading an empty list.
        ASSERT_GE(seen.size(), 3u);
        const std::string other = std::string(side) == "zone." ? "(ball)" : "(zone)";
        EXPECT_EQ(seen.front(), side + std::string("TriggerEnter") + other);
        EXPECT_EQ(seen.back(), side + std::string("TriggerExit") + other);
        for (size_t k = 1; k + 1 < seen.size(); ++k)
            EXPECT_EQ(seen[k], side + std::string("TriggerStay") + other);
        // Inside at −1.45 … 1.45: 30 steps, the first of them the enter.
        EXPECT_EQ(static_cast<int>(seen.size()) - 2, 29);
    }
}

// The first three act on the ball, the last on the zone, so the exit is tested with either side as
// the one that goes away.
enum class Leave { DisableCollider, DestroyObject, DeactivateObject, DisableTrigger };

class LeavingTrigger : public PhysicsTest, public ::testing::WithParamInterface<Leave> {};

TEST_P(LeavingTrigger, BothSidesHearTheExitOnceAndNothingAfter) {
    GameObject* zone = Trigger("zone", {0, 0, 0}, {4, 4, 4});
    Record(zone);
    Rigidbody* ball = Ball("ball", {0, 0, 0}, 0.5f, false);
    Record(&ball->gameObject());
    // The first step brings the enter and the later ones the stays. Clearing the journal
    // afterwards leaves just what the leaving itself causes.
    Step(3);
    ASSERT_THAT(journal.entries, Contains("zone.TriggerStay(ball)"));
    journal.Clear();
    switch (GetParam()) {
        case Leave::DisableCollider:
            ball->GetComponent<SphereCollider>()->SetEnabled(false);
            break;
        case Leave::DestroyObject:
            Destroy(&ball->gameObject());
            break;
        case Leave::DeactivateObject:
            ball->gameObject().SetActive(false);
            break;
        case Leave::DisableTrigger:
            zone->GetComponent<BoxCollider>()->SetEnabled(false);
            break;
    }
    // Destroying is put off to the end of the frame, so it needs a step before its exits can be
    // seen. The other three ways are checked with no step in between: their exits must arrive
    // during the call itself.
    if (GetParam() == Leave::DestroyObject) {
        Step();  // the destroy happens at the end of this frame, after its step's stay
        EXPECT_THAT(journal.entries, ElementsAre("zone.TriggerStay(ball)", "ball.TriggerStay(zone)",
                                                 "ball.TriggerExit(zone)", "zone.TriggerExit(ball)"));
    } else {
        // Either side may hear first, so both places accept both entries. That alone would let one
        // entry appear twice; the count below, exactly one of the two, rules this out.
        EXPECT_THAT(journal.entries,
                    ElementsAre(::testing::AnyOf("ball.TriggerExit(zone)", "zone.TriggerExit(ball)"),
                                ::testing::AnyOf("ball.TriggerExit(zone)", "zone.TriggerExit(ball)")));
        EXPECT_EQ(std::count(journal.entries.begin(), journal.entries.end(), "ball.TriggerExit(zone)"), 1);
    }
    journal.Clear();
    // Further steps must not bring a late stay or a second exit for a pair that has already ended.
    Step(3);
    EXPECT_THAT(journal.entries, IsEmpty());
}

INSTANTIATE_TEST_SUITE_P(Physics, LeavingTrigger,
                         ::testing::Values(Leave::DisableCollider, Leave::DestroyObject,
                                           Leave::DeactivateObject, Leave::DisableTrigger));

// The collider goes off and on again with no step in between. The pair must not carry on as if
// nothing had happened: the next step reports an enter, not a stay.
TEST_F(CallbackTest, ReEnabledColliderInsideATriggerEntersAgain) {
    Record(Trigger("zone", {0, 0, 0}, {4, 4, 4}));
    Rigidbody* ball = Ball("ball", {0, 0, 0}, 0.5f, false);
    Step(2);
    auto* sphere = ball->GetComponent<SphereCollider>();
    sphere->SetEnabled(false);
    sphere->SetEnabled(true);
    // Switching the sphere off has already told the zone of an exit, and this drops that entry.
    journal.Clear();
    Step();
    EXPECT_THAT(journal.entries, ElementsAre("zone.TriggerEnter(ball)"));
}

// Each box sits in the middle of its own zone from the start, so whether an enter comes depends
// only on the body. The 10 m spacing keeps a box out of its neighbours' 2 m zones.
TEST_F(CallbackTest, TriggersNeedABodyOrControllerOnOneSide) {
    struct Case {
        const char* name;
        bool body, kinematic;
        bool reports;
    };
    const Case cases[] = {
        {"scenery", false, false, false}, {"kinematic", true, true, true}, {"dynamic", true, false, true}};
    float x = 0;
    for (const Case& c : cases) {
        Record(Trigger(std::string("zone-") + c.name, {x, 0, 0}, {2, 2, 2}));
        GameObject* g = Box(c.name, {x, 0, 0}, {1, 1, 1});
        if (c.body) {
            auto* rb = g->AddComponent<Rigidbody>();
            // Without gravity the dynamic box stays in its zone just as the kinematic one does.
            rb->SetUseGravity(false);
            rb->SetIsKinematic(c.kinematic);
        }
        x += 10;
    }
    Step(2);
    for (const Case& c : cases) {
        const std::string entry = std::string("zone-") + c.name + ".TriggerEnter(" + c.name + ")";
        EXPECT_EQ(std::count(journal.entries.begin(), journal.entries.end(), entry), c.reports ? 1 : 0)
            << c.name;
    }
}

TEST_F(CallbackTest, BallLandingTellsBothObjectsOnceWithContactsSeenFromEach) {
    GameObject* floor = Floor();
    Record(floor);
    Rigidbody* ball = Ball("ball", {0, 2, 0}, 0.5f);
    Record(&ball->gameObject());
    // The fall of 1.5 m takes about 0.55 s, or 28 steps of 0.02 s. The rest of the steps let the
    // ball settle, and resting on the floor must not count as another enter.
    Step(100);
    EXPECT_EQ(std::count(journal.entries.begin(), journal.entries.end(), "ball.CollisionEnter(floor)"), 1);
    EXPECT_EQ(std::count(journal.entries.begin(), journal.entries.end(), "floor.CollisionEnter(ball)"), 1);
    ASSERT_EQ(journal.collisions.size(), 2u);
    for (const Collision& c : journal.collisions) {
        ASSERT_GT(c.contactCount(), 0);
        // A Collision names the other object, so the record that holds the floor is the one the
        // ball received.
        const bool ballSide = c.gameObject == floor;
        SCOPED_TRACE(ballSide ? "ball's view" : "floor's view");
        const ContactPoint& p = c.contacts[0];
        EXPECT_NEAR(p.point.y, 0, 0.02f);
        EXPECT_NEAR(p.normal.y, ballSide ? 1 : -1, 1e-3f) << "normals point away from the other collider";
        // Fell 1.5 m: about 5.4 m/s at impact; the other minus this one.
        EXPECT_NEAR(c.relativeVelocity.y, ballSide ? 5.4f : -5.4f, 0.4f);
        // The floor has no body, so the ball is given null here and code that handles a collision
        // has to expect that.
        EXPECT_EQ(c.rigidbody, ballSide ? nullptr : ball);
        EXPECT_GT(glm::dot(c.impulse, p.normal), 0) << "the solver pushed the objects apart";
    }
}

/// Removes itself and the other object on the first contact, like an enemy bullet.
class SelfDestroying : public Behaviour {
  public:
    int hits = 0;
    void OnCollisionEnter(Collision& c) override {
        ++hits;
        // The object lives on until the end of the frame, so the handler may go on using itself
        // and the collision after this call.
        Destroy(&gameObject());
        c.gameObject->SetActive(false);
    }
    // Switching the collider off inside the enter handler ends the pair while its enter is still
    // being told.
    void OnTriggerEnter(Collider& other) override { other.SetEnabled(false); }
};

TEST_F(CallbackTest, HandlersMayDestroyAndDeactivateWhatTheyTouch) {
    std::vector<GameObject*> targets;
    for (int i = 0; i < 3; ++i) {
        targets.push_back(Box("target", {2, 0, 5.0f * i}, {1, 1, 1}));
        Rigidbody* b = Ball("bullet", {0, 0, 5.0f * i}, 0.1f, false);
        // At 0.2 m a step the bullet's front needs 7 steps to cover the 1.4 m to the target's
        // face, well within the 20 that run.
        b->SetVelocity({10, 0, 0});
        b->gameObject().AddComponent<SelfDestroying>();
    }
    Rigidbody* crate = Ball("crate", {20, 0, 0}, 0.5f, false);
    GameObject* zone = Trigger("zone", {20, 0, 0}, {3, 3, 3});
    Record(zone);
    zone->AddComponent<SelfDestroying>();
    Step(20);
    EXPECT_EQ(GameObject::Find("bullet"), nullptr) << "each bullet removed itself on its first contact";
    for (GameObject* t : targets) EXPECT_FALSE(t->activeSelf());
    EXPECT_FALSE(crate->GetComponent<SphereCollider>()->enabled()) << "the trigger's handler switched it off";
    // The enter is told in full before the exit that its handler caused, and the steps that follow
    // add nothing, as the crate's collider stays off.
    EXPECT_THAT(journal.entries, ElementsAre("zone.TriggerEnter(crate)", "zone.TriggerExit(crate)"));
}

/// Deactivates whatever enters, so the other zone must hear nothing of it.
class Deactivator : public Behaviour {
  public:
    void OnTriggerEnter(Collider& other) override { other.gameObject().SetActive(false); }
};

TEST_F(CallbackTest, NoExitReachesASideThatNeverHeardTheEnter) {
    GameObject* first = Trigger("first", {0, 0, 0}, {4, 4, 4});
    // It is added ahead of the recorder, yet the journal must still show this zone's enter before
    // its exit.
    first->AddComponent<Deactivator>();
    Record(first);
    GameObject* second = Trigger("second", {0, 0, 0}, {4, 4, 4});
    Record(second);
    Rigidbody* ball = Ball("ball", {0, 0, 0}, 0.5f, false);
    Record(&ball->gameObject());
    Step();
    // The ball and the second zone are recorded too, and overlap from the start. Both stay silent:
    // the ball was switched off before their enter was told, so an exit would have no enter to
    // match.
    EXPECT_THAT(journal.entries, ElementsAre("first.TriggerEnter(ball)", "first.TriggerExit(ball)"));
}

TEST_F(CallbackTest, IgnoredLayersNeitherTouchNorTrigger) {
    physics.IgnoreLayerCollision(10, 11);
    GameObject* zone = Trigger("zone", {0, 0, 0}, {2, 2, 2});
    zone->SetLayer(10);
    Record(zone);
    Rigidbody* ball = Ball("ball", {0, 0, 0}, 0.5f, false);
    ball->gameObject().SetLayer(11);
    // The ball starts inside the zone, so the empty journal is due to the ignored pair of layers
    // and not to distance. Only 10 with 11 is ignored, which is why layer 12 below triggers at
    // once.
    Step(2);
    EXPECT_THAT(journal.entries, IsEmpty());
    // A layer change is seen at the next step.
    ball->gameObject().SetLayer(12);
    Step();
    EXPECT_THAT(journal.entries, ElementsAre("zone.TriggerEnter(ball)"));
}

// One step covers 5 m, 25 times the wall's thickness, so looking only at the positions between
// steps could miss the wall.
TEST_F(CallbackTest, ContinuousBulletStopsAtAThinWallInsteadOfPassingThrough) {
    GameObject* wall = Box("wall", {20, 0, 0}, {0.2f, 4, 4});
    Record(wall);
    Rigidbody* bullet = Ball("bullet", {0, 0, 0}, 0.05f, false);
    bullet->SetCollisionDetectionMode(CollisionDetectionMode::Continuous);
    bullet->AddForce({250, 0, 0}, ForceMode::VelocityChange);  // 5 m a step
    // The wall's near face is at x = 19.9, reached in the fourth step. Unstopped, the bullet would
    // be at 50 after ten, so an x below 20 shows that it was held on the near side.
    Step(10);
    EXPECT_THAT(journal.entries, Contains("wall.CollisionEnter(bullet)"));
    EXPECT_LT(bullet->transform().position().x, 20);
}

}  // namespace

// The character controller: standing and falling, sliding along walls,
// stepping up low edges but not high ones, slopes, and meeting triggers and bullets.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/core/log.h"
#include "engine/physics/character_controller.h"
#include "tests/engine/physics/physics_fixture.h"

using namespace engine;
using engine::testing::PhysicsTest;
using ::testing::Contains;

namespace {

class ControllerTest : public PhysicsTest {
  protected:
    CharacterController* cc = nullptr;

    void SetUp() override {
        Floor();
        GameObject* player = GameObject::Create("player");
        player->tag = "Player";
        // Capsule 2 m tall, centre 1 m above its feet; the feet start on the floor.
        player->transform().SetPosition({0, 1.02f, 0});
        cc = player->AddComponent<CharacterController>();
    }

    Vector3 Pos() const { return cc->transform().position(); }
    float Feet() const { return Pos().y - 1.0f; }

    /// Walks at `speed` (m/s) for `frames` fixed-step frames.
    void Walk(const Vector3& speed, int frames) {
        for (int i = 0; i < frames; ++i) {
            cc->SimpleMove(speed);
            Step();
        }
    }
};

TEST_F(ControllerTest, StandsGroundedOnTheFloorAndFallsWhenInTheAir) {
    // Before any step, far from the floor's centre: the floor's size set after it
    // joined the world must already count.
    cc->transform().SetPosition({15, 1.05f, -15});
    cc->Move({0, -0.1f, 0});
    EXPECT_TRUE(cc->isGrounded());
    EXPECT_NEAR(Feet(), 0.02f, 1e-3f);
    cc->transform().SetPosition({0, 1.02f, 0});
    Walk({0, 0, 0}, 5);
    EXPECT_TRUE(cc->isGrounded());
    EXPECT_TRUE(HasFlag(cc->collisionFlags(), CollisionFlags::Below));
    EXPECT_NEAR(Feet(), 0, 0.04f);
    cc->transform().SetPosition({0, 6, 0});
    cc->SimpleMove({0, 0, 0});
    EXPECT_FALSE(cc->isGrounded());
    Walk({0, 0, 0}, 5);
    EXPECT_LT(Pos().y, 6 - 0.05f);
    EXPECT_LT(cc->velocity().y, -1) << "falling";
    Walk({0, 0, 0}, 100);
    EXPECT_TRUE(cc->isGrounded());
    EXPECT_NEAR(Feet(), 0, 0.04f);
}

TEST_F(ControllerTest, WalkingIntoAWallSlidesAlongIt) {
    Box("wall", {0, 1, 3}, {40, 2, 1});  // near face at z = 2.5
    Walk({2, 0, 2}, 100);                // 4 m along x and z each, at 45° into the wall
    EXPECT_LE(Pos().z, 2.5f - 0.5f + 0.01f) << "kept out of the wall";
    EXPECT_GT(Pos().z, 2.5f - 0.5f - 0.1f) << "pressed up against it";
    EXPECT_GT(Pos().x, 3.5f) << "slid along instead of stopping";
    EXPECT_TRUE(HasFlag(cc->collisionFlags(), CollisionFlags::Sides));
    EXPECT_TRUE(cc->isGrounded());
}

TEST_F(ControllerTest, StepsUpEdgesUpToStepOffsetOnly) {
    struct Case {
        float height;
        bool climbs;
    };
    // 0.45 m: low enough that the capsule's round foot, lifted by the step, could ride over it.
    const Case cases[] = {{0.1f, true}, {0.3f, true}, {0.45f, false}, {1.0f, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.height);
        GameObject* step = Box("step", {3, c.height / 2, 0}, {2, c.height, 4});  // near face at x = 2
        cc->transform().SetPosition({0, 1.02f, 0});
        Walk({0, 0, 0}, 2);
        Walk({2, 0, 0}, 60);  // 2.4 m: far enough to be on top of the step
        if (c.climbs) {
            EXPECT_NEAR(Feet(), c.height, 0.05f);
            EXPECT_GT(Pos().x, 2.0f);
            EXPECT_TRUE(cc->isGrounded());
        } else {
            EXPECT_NEAR(Feet(), 0, 0.05f);
            EXPECT_LE(Pos().x, 2.0f - 0.5f + 0.01f);
        }
        Destroy(step);
        Step();
    }
}

TEST_F(ControllerTest, WalksUpGentleSlopesButNotSteepOnes) {
    struct Case {
        float degrees;
        bool climbs;
    };
    const Case cases[] = {{25, true}, {40, true}, {55, false}, {70, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.degrees);
        GameObject* ramp = GameObject::Create("ramp");
        ramp->transform().SetRotation(math::AngleAxis(c.degrees, {0, 0, 1}));
        if (ramp->transform().right().y < 0)
            ramp->transform().SetRotation(math::AngleAxis(-c.degrees, {0, 0, 1}));
        // The ramp's top face starts at the floor at x = 2 and rises towards +x.
        const Vector3 foot{2, 0, 0};
        ramp->transform().SetPosition(foot + ramp->transform().right() * 5.0f -
                                      ramp->transform().up() * 0.5f);
        ramp->AddComponent<BoxCollider>()->SetSize({10, 1, 6});
        cc->transform().SetPosition({0, 1.02f, 0});
        Walk({0, 0, 0}, 2);
        Walk({2, 0, 0}, 100);  // 4 m
        if (c.climbs)
            EXPECT_GT(Feet(), 0.8f);
        else
            EXPECT_LT(Feet(), 0.35f);
        Destroy(ramp);
        Step();
    }
}

TEST_F(ControllerTest, WalkingThroughLavaTellsTheLavaAndThePlayer) {
    Record(Trigger("lava", {3, 0.5f, 0}, {2, 1, 4}));
    Record(&cc->gameObject());
    Walk({2, 0, 0}, 150);  // through x = 2..4 and out again
    const std::vector<std::string> expected = {"lava.TriggerEnter(player)", "player.TriggerEnter(lava)",
                                               "lava.TriggerExit(player)", "player.TriggerExit(lava)"};
    for (const std::string& e : expected)
        EXPECT_EQ(std::count(journal.entries.begin(), journal.entries.end(), e), 1) << e;
    EXPECT_THAT(journal.entries, Contains("lava.TriggerStay(player)"));
}

TEST_F(ControllerTest, AFastBulletHitsThePlayerAndBothHearIt) {
    Record(&cc->gameObject());
    Rigidbody* bullet = Ball("bullet", {-30, 1, 0}, 0.05f, false);
    Record(&bullet->gameObject());
    bullet->SetCollisionDetectionMode(CollisionDetectionMode::Continuous);
    bullet->AddForce({250, 0, 0}, ForceMode::VelocityChange);
    Step(10);
    EXPECT_THAT(journal.entries, Contains("bullet.CollisionEnter(player)"));
    EXPECT_THAT(journal.entries, Contains("player.CollisionEnter(bullet)"));
    ASSERT_FALSE(journal.collisions.empty());
    EXPECT_TRUE(journal.collisions.front().gameObject->CompareTag("Player") ||
                journal.collisions.back().gameObject->CompareTag("Player"));
}

TEST_F(ControllerTest, MoveOnADisabledControllerIsLoggedAndDoesNothing) {
    LogCapture log;
    cc->SetEnabled(false);
    const Vector3 before = Pos();
    EXPECT_EQ(cc->Move({1, 0, 0}), CollisionFlags::None);
    EXPECT_EQ(Pos(), before);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "PHYSICS: Move"));
}

}  // namespace

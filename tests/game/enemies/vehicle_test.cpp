// The enemy vehicle: driving its loop of way points, the death step that runs
// once however many hits land in its frame, the wreck raised 2 metres and
// thrown apart, and the final blast that each enabling schedules 3 s later.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <vector>

#include "engine/physics/rigidbody.h"
#include "game/enemies/enemy_car_movement_controller.h"
#include "game/enemies/final_explosion_effect.h"
#include "game/enemies/vehicle_template.h"
#include "tests/game/enemies/enemies_fixture.h"

namespace enemies_test {
namespace {

// Drives an enemy vehicle built from its template through simulated frames and checks its
// steering, its death and its wreck. Most tests spawn the vehicle over the ground laid in SetUp,
// advance time by single frames or with Run, and then read the movement controller's public state.
// Damage goes straight to the controller, so the death step can be examined before another frame
// passes. The last two tests need no vehicle: they attach the final effect to a bare object and
// follow its delay.
class VehicleTest : public EnemiesFixture {
  protected:
    void SetUp() override {
        EnemiesFixture::SetUp();
        Ground();
    }
    EnemyCarMovementController* Spawn(const Vector3& at, float yaw, VehicleDef def = {}) {
        GameObject* car = engine::Instantiate(VehicleTemplate(def), at, engine::math::Euler(0, yaw, 0));
        return car->GetComponent<EnemyCarMovementController>();
    }
};

TEST_F(VehicleTest, ItDrivesItsWayPointsInChildOrderAndStartsOverAtTheFirst) {
    VehicleDef def;
    def.moveSpeed = 6;
    def.wayPoints = Points("Road", {{0, 0, 40}, {40, 0, 40}, {40, 0, 0}, {0, 0, 0}});
    EnemyCarMovementController* car = Spawn({0, 0, 0}, 0, def);
    std::vector<int> passed;
    // Six legs of 40 units at speed 6 take about 40 seconds. The bound of 7680 frames only ends a
    // run that gets stuck, which then fails on the short list.
    for (int frame = 0; frame < 64 * 120 && passed.size() < 6; ++frame) {
        const int before = car->pointer;
        engine.Frame(kFrame);
        if (car->pointer != before) {
            passed.push_back(car->pointer);
            // Read after the pointer has moved on, WPdistance must still hold the distance to the
            // point just reached, not to the next one 40 units away.
            EXPECT_LE(car->WPdistance, EnemyCarMovementController::kWayPointReach);
        }
    }
    // The pointer names the point being driven to, so the 0 appears on reaching the fourth point
    // and the second 1 and 2 belong to the next lap.
    EXPECT_THAT(passed, testing::ElementsAre(1, 2, 3, 0, 1, 2));
    EXPECT_NEAR(car->transform().position().y, 0, 1e-3f) << "level way points keep it on the ground";
}

TEST_F(VehicleTest, WithOneWayPointItKeepsSteeringAroundThatPoint) {
    VehicleDef def;
    def.moveSpeed = 6;
    def.wayPoints = Points("Post", {{20, 0, 20}});
    EnemyCarMovementController* car = Spawn({0, 0, 0}, 0, def);
    // The post is about 28 units away, so ten seconds at speed 6 bring the vehicle there before
    // its distance is judged.
    Run(10);
    for (int second = 0; second < 20; ++second) {
        Run(1);
        EXPECT_EQ(car->pointer, 0);
        EXPECT_LT(engine::math::Distance(car->transform().position(), {20, 0, 20}), 15.0f)
            << "second " << second;
    }
}

TEST_F(VehicleTest, WithoutWayPointsItDrivesOnTowardItsLastTarget) {
    VehicleDef def;
    def.moveSpeed = 5;
    EnemyCarMovementController* car = Spawn({0, 0, 0}, 0, def);
    // Set by hand after spawning, since the def holds no way points. The vehicle starts facing +Z
    // and must turn a quarter circle to face this target.
    car->TargetPoint = {10, 0, 0};  // as left by way points that have since gone
    Run(4);
    const Vector3 p = car->transform().position();
    EXPECT_GT(p.x, 5.0f);
    // A dot product within 0.05 of 1 allows a heading about 18 degrees off +X.
    EXPECT_NEAR(glm::dot(car->transform().forward(), engine::math::kRight), 1, 0.05f);
}

struct DeathCase {
    const char* label;
    float hp;
    std::vector<float> hits;  // all in one frame
    int killingHit;           // 1-based
};

TEST_F(VehicleTest, ItDiesOnceAtTheHitThatUsesUpItsHitPoints) {
    const DeathCase cases[] = {
        {"no hit points set: the first hit destroys it", 0, {1, 1}, 1},
        {"fifty hit points, shots of thirty", 50, {30, 30, 30, 30}, 2},
        {"exactly used up", 60, {30, 30, 30}, 2},
    };
    // With 50 hit points and shots of 30, 20 remain after the first and the second kills. The
    // third and fourth land on a dead vehicle and must raise no second wreck. With 60, the second
    // shot leaves exactly 0, which counts as dead.
    for (const DeathCase& c : cases) {
        SCOPED_TRACE(c.label);
        VehicleDef def;
        def.hitPoints = c.hp;
        EnemyCarMovementController* car = Spawn({3, 0, 7}, 90, def);
        engine.Frame(kFrame);
        const Vector3 at = car->transform().position();
        // A Ref tests false once its object is destroyed, so it can be checked after the frame
        // that removes the vehicle.
        const engine::Ref<GameObject> body = &car->gameObject();
        for (size_t i = 0; i < c.hits.size(); ++i) {
            car->ApplyDamage(c.hits[i]);
            EXPECT_EQ(car->isDead, static_cast<int>(i) + 1 >= c.killingHit) << "hit " << i + 1;
            EXPECT_EQ(CountNamed("VehicleWreck"), static_cast<int>(i) + 1 >= c.killingHit ? 1 : 0);
        }
        GameObject* wreck = FindNamed("VehicleWreck");
        ASSERT_NE(wreck, nullptr);
        EXPECT_LT(engine::math::Distance(wreck->transform().position(), at + Vector3{0, 2, 0}), 1e-4f);
        EXPECT_LT(engine::math::Angle(wreck->transform().rotation(), car->transform().rotation()), 0.01f);

        engine.Frame(kFrame);
        EXPECT_FALSE(body);
        // Together with the frame above this stops just short of 5 seconds; the next 0.2 passes it
        // and clears the wreck before the next case counts.
        Run(4.9f);
        EXPECT_EQ(CountNamed("VehicleWreck"), 1);
        Run(0.2f);
        EXPECT_EQ(CountNamed("VehicleWreck"), 0) << "the wreck goes 5 seconds after the death";
    }
}

TEST_F(VehicleTest, TheWreckPartsAreBlownUpAndAwayFromWhereTheVehicleStood) {
    EnemyCarMovementController* car = Spawn({-4, 0, 12}, 30);
    engine.Frame(kFrame);
    const Vector3 centre = car->transform().position();
    car->ApplyDamage(1000);
    GameObject* wreck = FindNamed("VehicleWreck");
    ASSERT_NE(wreck, nullptr);
    const std::vector<engine::Rigidbody*> parts = wreck->GetComponentsInChildren<engine::Rigidbody>();
    ASSERT_EQ(parts.size(), 6u);
    for (engine::Rigidbody* part : parts) {
        SCOPED_TRACE(part->gameObject().name);
        const Vector3 com = part->worldCenterOfMass();
        // The direction is measured from a point below the centre, which tilts the push upward,
        // while the strength uses the distance from the centre itself.
        const Vector3 from = centre - Vector3{0, EnemyCarMovementController::kExplosionLift, 0};
        const float d = engine::math::Distance(com, centre);
        // The force falls off linearly, so a part at half the radius gets half of it. No frame has
        // run since the hit, so gravity has not yet changed the velocity.
        const float speed = EnemyCarMovementController::kExplosionForce *
                            (1 - d / EnemyCarMovementController::kExplosionRadius) / part->mass();
        EXPECT_NEAR(
            glm::dot(engine::math::Normalized(part->velocity()), engine::math::Normalized(com - from)), 1,
            1e-3f);
        EXPECT_NEAR(engine::math::Magnitude(part->velocity()), speed, speed * 0.01f);
        EXPECT_GT(part->velocity().y, 0) << "the blast lifts every part";
    }
}

// Records the engine time of each enabling, so a test can tell when and how often its object was
// shown.
class Shows : public engine::Behaviour {
  public:
    std::vector<double> shownAt;
    void OnEnable() override { shownAt.push_back(engine::Time::time); }
};

TEST_F(VehicleTest, TheFinalEffectComesThreeSecondsAfterEachEnabling) {
    GameObject* wreck = GameObject::Create("Wreck");
    GameObject* blast = GameObject::Create("Blast");
    // Hidden before the recorder is added, so that attaching it does not count as a showing.
    blast->SetActive(false);
    auto* seen = blast->AddComponent<Shows>();
    auto* effect = wreck->AddComponent<FinalExplosionEffect>();  // enabled now, at time 0
    effect->FinalEffect = blast;

    Run(2.5f);
    EXPECT_TRUE(seen->shownAt.empty());
    Run(0.5f);
    ASSERT_THAT(seen->shownAt, testing::ElementsAre(3.0));

    // Hidden again so that a second showing triggers OnEnable and adds a second time.
    blast->SetActive(false);
    wreck->SetActive(false);  // at 3 s
    Run(1);
    // The delay starts afresh from here: 2.9 seconds later, at 6.9, nothing shows, and at 7.1 it
    // does.
    wreck->SetActive(true);  // at 4 s: another effect at 7 s
    Run(2.9f);
    EXPECT_FALSE(blast->activeSelf());
    Run(0.2f);
    EXPECT_TRUE(blast->activeSelf());
    ASSERT_EQ(seen->shownAt.size(), 2u);
    EXPECT_NEAR(seen->shownAt[1], 7.0, kFrame);
}

TEST_F(VehicleTest, AFinalEffectWithNothingToShowIsLogged) {
    GameObject::Create("Wreck")->AddComponent<FinalExplosionEffect>();
    Run(3.1f);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "no final effect"));
    log.Clear();
}

}  // namespace
}  // namespace enemies_test

// The enemy helicopter: the attack cycle's timing and its bursts at the player,
// chasing from afar above height 30, the patrol round, the death step that runs
// once however many hits land in its frame, the wreck thrown apart by the
// blast, the rotors and the muzzle effects.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <vector>

#include "engine/physics/rigidbody.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "game/enemies/enemy_heli_movement_controller.h"
#include "game/enemies/fire_manager.h"
#include "game/enemies/heli_fan_rotation.h"
#include "game/enemies/helicopter_template.h"
#include "game/enemies/hit_direction.h"
#include "game/level/heli_way_points_receiver.h"
#include "tests/game/enemies/enemies_fixture.h"

namespace enemies_test {
namespace {

using engine::math::Euler;

// Runs helicopters made from their template through simulated frames and compares shots, movement
// and death with expected frames and places. The fixture first lays the ground, puts in the player
// and listens for destroyed helicopters; Spawn() then returns the controller, whose public fields
// the tests read, or set to force a phase such as the patrol. Timing tests count 64 frames to a
// second and collect new bullets after each frame, so a shot is tied to the frame that fired it.
// The rotor and muzzle tests at the end build their own small objects instead.
class HelicopterTest : public EnemiesFixture {
  protected:
    fps::PlayerRig rig;
    // Goes up once for each call of the destroyed hook, so it shows whether one death was reported
    // more than once.
    int replacements = 0;
    // The connected function captures the fixture, so the connection is kept beside the count it
    // changes.
    fps::HookConnection replacement;

    void SetUp() override {
        EnemiesFixture::SetUp();
        Ground();
        rig = SpawnPlayer();
        replacement =
            EnemyHooks::heliDestroyed.Connect([this](EnemyHeliMovementController&) { ++replacements; });
    }

    /// A helicopter at `at` facing the player's chest.
    EnemyHeliMovementController* Spawn(const Vector3& at, HelicopterDef def = {}) {
        // The direction is the chest less the start position, so a start at the chest itself would
        // give a zero vector with no rotation to derive.
        const Vector3 chest{0, 0.9f, 0};
        GameObject* heli =
            engine::Instantiate(HelicopterTemplate(def), at, engine::math::LookRotation(chest - at));
        return heli->GetComponent<EnemyHeliMovementController>();
    }
};

// Both values go straight into the helicopter's definition. The count is a float there, so rows
// hold whole numbers and the test casts to int for the expected shots.
struct BurstCase {
    float fireDelay;
    float fireCount;
};

TEST_F(HelicopterTest, ABurstStartsAfterTheFireDelayAndFiresOneShotAFrame) {
    for (const BurstCase& c : {BurstCase{1, 5}, BurstCase{0.5f, 3}, BurstCase{2, 1}}) {
        SCOPED_TRACE(testing::Message() << "delay " << c.fireDelay << ", burst " << c.fireCount);
        HelicopterDef def;
        def.fireDelay = c.fireDelay;
        def.fireCount = c.fireCount;
        EnemyHeliMovementController* heli = Spawn({0, 30, 25}, def);
        std::vector<int> shotFrames;
        // Three seconds leave room for the longest row, whose delay of 2 seconds ends at frame
        // 128.
        for (int frame = 1; frame <= 64 * 3; ++frame) {
            engine.Frame(kFrame);
            // Each bullet adds an entry, so two in one frame would repeat the frame number and
            // break the comparison.
            for (int n = NewBullets(); n > 0; --n) shotFrames.push_back(frame);
        }
        // Turns seconds into a frame number, rounding so that float error cannot drop a frame. A
        // delay of 0.5 gives 32, and a burst of 3 is expected at 32, 33 and 34.
        const int first = static_cast<int>(std::lround(c.fireDelay / kFrame));
        std::vector<int> expected;
        for (int i = 0; i < static_cast<int>(c.fireCount); ++i) expected.push_back(first + i);
        // More bursts may follow within the three seconds of attack (each end clears FireWait).
        ASSERT_GE(shotFrames.size(), expected.size());
        EXPECT_EQ(
            std::vector<int>(shotFrames.begin(), shotFrames.begin() + static_cast<long>(expected.size())),
            expected);
        engine::Destroy(&heli->gameObject());
        engine.Frame(kFrame);
    }
}

TEST_F(HelicopterTest, TheAttackCycleIsThreeSecondsOfAttackAndTwelveOfPatrolAfterEachBurst) {
    HelicopterDef def;
    def.fireDelay = 4;  // longer than the three seconds of attack after a burst: one burst per cycle
    def.fireCount = 5;
    EnemyHeliMovementController* heli = Spawn({0, 30, 25}, def);
    // The patrol needs points to fly to; without them it would hover and log an error.
    heli->WayPoints = Points("Round", {{0, 30, 25}, {40, 30, 25}});

    std::vector<int> shotFrames;
    std::vector<bool> attacking;  // after each frame
    // 22 seconds are 1408 frames. The second burst ends at frame 1288, and the three seconds of
    // attack after it would run to 1480, so the loop holds two bursts and no third.
    for (int frame = 1; frame <= 64 * 22; ++frame) {
        engine.Frame(kFrame);
        for (int n = NewBullets(); n > 0; --n) shotFrames.push_back(frame);
        // Entry f - 1 is the state after frame f, which is why the lookup below subtracts one.
        attacking.push_back(heli->AttackNow);
    }
    // First burst: frames 256..260 (4 s of gathering, then one shot a frame).
    ASSERT_GE(shotFrames.size(), 5u);
    EXPECT_EQ(std::vector<int>(shotFrames.begin(), shotFrames.begin() + 5),
              (std::vector<int>{256, 257, 258, 259, 260}));
    const int burstEnd = 260;
    // Looks one frame to each side of a change and leaves the change itself open. The attack ends
    // around 260 + 192 = 452, so 451 and 453 are checked; the patrol ends around 260 + 960 = 1220,
    // so 1219 and 1221 are.
    const struct {
        int frame;
        bool attacking;
    } timeline[] = {
        {burstEnd + 3 * 64 - 1, true},
        {burstEnd + 3 * 64 + 1, false},
        {burstEnd + 15 * 64 - 1, false},
        {burstEnd + 15 * 64 + 1, true},
    };
    for (const auto& t : timeline)
        EXPECT_EQ(attacking[static_cast<size_t>(t.frame - 1)], t.attacking) << "frame " << t.frame;
    // Three seconds gathered before the patrol, one more after it: the next burst.
    ASSERT_EQ(shotFrames.size(), 10u);
    // Gathered time is kept through the patrol: 3 seconds before it and 1 after it fill the delay
    // of 4. That is 3 + 12 + 1 = 16 seconds after the burst, frame 260 + 1024 = 1284.
    EXPECT_EQ(shotFrames[5], burstEnd + 16 * 64);
}

TEST_F(HelicopterTest, ItsBulletsHurtThePlayerAndPointTheHitArrowAtIt) {
    GameObject* hud = GameObject::CreateWith<engine::RectTransform>("HitArrow");
    auto* arrowImage = hud->AddComponent<engine::Image>();
    // Starts hidden, so an enabled image can come only from a hit.
    arrowImage->SetEnabled(false);
    hud->AddComponent<HitDirection>()->direction = arrowImage;

    HelicopterDef def;
    def.fireDelay = 0.5f;
    def.fireCount = 5;
    Spawn({0, 30, 25}, def);
    int made = 0;
    bool arrowShown = false;
    // The burst takes frames 32 to 36, which leaves 18 frames of flight before the loop stops, ten
    // short of the next burst at 64.
    for (int frame = 0; frame < 54;
         ++frame) {  // one burst at 0.5 s and the bullets' flight; the next is at 1 s
        engine.Frame(kFrame);
        made += NewBullets();
        // Remembered over all frames because the arrow hides itself again after half a second.
        arrowShown = arrowShown || arrowImage->enabled();
    }
    EXPECT_EQ(made, 5);
    EXPECT_EQ(rig.player->damageCount(), 5);
    EXPECT_FLOAT_EQ(rig.player->hitPoints, 100 - 5 * BulletEffect::kDamage);
    EXPECT_TRUE(GameObject::FindObjectsOfType<BulletEffect>().empty()) << "each bullet went at its hit";
    EXPECT_TRUE(arrowShown);
}

TEST_F(HelicopterTest, FromAfarItClosesInAboveHeightThirtyWithoutFiring) {
    HelicopterDef def;
    def.chaseDistanceLimit = 60;
    def.chaseSpeed = 14;
    def.fireDelay = 0.1f;
    // Starts below the least chase height and far outside the limit of 60, so it has to climb as
    // well as close in.
    EnemyHeliMovementController* heli = Spawn({0, 10, 200}, def);
    float lastDistance = 1e9f;
    for (int second = 0; second < 4; ++second) {
        Run(1);
        EXPECT_GE(heli->transform().position().y, EnemyHeliMovementController::kMinChaseHeight);
        EXPECT_LT(heli->playerDistance, lastDistance) << "it closes in";
        lastDistance = heli->playerDistance;
    }
    // The run must end while the helicopter is still out of range, or the two checks below would
    // also cover time spent attacking.
    EXPECT_GT(lastDistance, def.chaseDistanceLimit);
    // Bullets were not collected during the run, so this covers all four seconds. With a delay of
    // 0.1 second, gathering time would have led to shots long before.
    EXPECT_EQ(NewBullets(), 0);
    EXPECT_EQ(heli->FireWait, 0) << "no attack time gathers out of range";
}

TEST_F(HelicopterTest, APatrolVisitsTheWayPointsInChildOrderAndStartsOverAtTheFirst) {
    HelicopterDef def;
    def.moveSpeed = 8;
    EnemyHeliMovementController* heli = Spawn({0, 40, 0}, def);
    heli->WayPoints = Points("Patrol", {{0, 40, 60}, {60, 40, 60}, {60, 40, 0}});
    engine.Frame(kFrame);  // Start: attacking
    // Start sets the attack state in the first frame, so clearing the flag any earlier would be
    // undone.
    heli->AttackNow = false;

    std::vector<int> visited;
    // The cap of 120 seconds turns a helicopter that never arrives into a failed comparison
    // instead of an endless loop.
    for (int frame = 0; frame < 64 * 120 && visited.size() < 5; ++frame) {
        const int before = heli->pointer;
        engine.Frame(kFrame);
        if (heli->pointer != before) {
            visited.push_back(heli->pointer);
            // In the frame that moves the pointer on, the stored distance is still the one to the
            // point just reached.
            EXPECT_LE(heli->WPdistance, EnemyHeliMovementController::kWayPointReach);
        }
    }
    // The pointer names the next target and starts at 0, so the first change to 1 means point 0
    // was reached. After 2 it wraps to 0.
    EXPECT_THAT(visited, testing::ElementsAre(1, 2, 0, 1, 2));
}

TEST_F(HelicopterTest, AHelicopterWithoutWayPointsHoversAndSaysSoOnce) {
    EnemyHeliMovementController* heli = Spawn({0, 40, 100});
    engine.Frame(kFrame);
    heli->AttackNow = false;
    const Vector3 before = heli->transform().position();
    // Many patrol frames pass here, so a single logged error shows that the message is not
    // repeated each frame.
    Run(1);
    EXPECT_EQ(heli->transform().position(), before);
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 1u);
    EXPECT_TRUE(log.Contains("no way points"));
    log.Clear();
}

TEST_F(HelicopterTest, ItDiesOnceAtTheHitThatUsesUpItsHitPointsEvenWhenHitAgainThatFrame) {
    EnemyHeliMovementController* heli = Spawn({0, 40, 100});
    engine.Frame(kFrame);
    // A reference that turns false when the object is gone. The raw controller pointer gives no
    // such sign and must not be used after the next frame.
    const engine::Ref<GameObject> body = &heli->gameObject();
    // Three hits take 100 to 70, 40 and 10, so the helicopter is still alive after each.
    for (int hit = 1; hit <= 3; ++hit) {
        heli->ApplyDamage(30);
        EXPECT_FALSE(heli->isDead) << "hit " << hit;
    }
    heli->ApplyDamage(30);  // 100 − 120: the fourth hit kills
    heli->ApplyDamage(30);  // the same frame, before the helicopter goes
    heli->ApplyDamage(30);
    EXPECT_TRUE(heli->isDead);
    EXPECT_EQ(CountNamed("HelicopterWreck"), 1);
    EXPECT_EQ(replacements, 1);

    engine.Frame(kFrame);
    EXPECT_FALSE(body) << "the helicopter goes at the end of its death frame";
    // With the frame just run, this reaches about 4.92 seconds after the death; the 0.2 below
    // passes 5.
    Run(4.9f);
    EXPECT_EQ(CountNamed("HelicopterWreck"), 1);
    Run(0.2f);
    EXPECT_EQ(CountNamed("HelicopterWreck"), 0) << "the wreck goes 5 seconds after the death";
    EXPECT_EQ(replacements, 1);
}

TEST_F(HelicopterTest, TheLevelSetUpFindsWhereToHandANewHelicopterItsWayPoints) {
    GameObject* heli = engine::Instantiate(HelicopterTemplate());
    EXPECT_EQ(heli->transform().position(), HelicopterDef{}.position) << "it appears where its template says";
    auto* receiver = heli->GetComponentInChildren<HeliWayPointsReceiver>(true);
    ASSERT_NE(receiver, nullptr);
    engine::Transform* round = Points("LevelHeliWP", {{0, 40, 0}, {50, 40, 0}});
    // The receiver must pass the round on to the controller, which is then expected to hold this
    // very transform.
    receiver->SetWayPoints(round);
    EXPECT_EQ(heli->GetComponent<EnemyHeliMovementController>()->WayPoints.get(), round);
}

TEST_F(HelicopterTest, WithoutTheLevelHookADeathStillLeavesItsWreck) {
    // Drops the listener that set-up connected, so the death below calls a hook that nobody
    // answers.
    EnemyHooks::Reset();
    EnemyHeliMovementController* heli = Spawn({0, 40, 100});
    heli->ApplyDamage(500);
    EXPECT_EQ(CountNamed("HelicopterWreck"), 1);
}

TEST_F(HelicopterTest, TheWreckPartsFlyApartFromTheBlast) {
    const Vector3 at{5, 40, 100};
    EnemyHeliMovementController* heli = Spawn(at);
    engine.Frame(kFrame);
    // Taken after the frame, in which the helicopter may have moved, and before the hit, so it is
    // the point where the blast happens.
    const Vector3 centre = heli->transform().position();
    heli->ApplyDamage(500);
    // The wreck is made within the damage call. No frame runs before the checks, so the velocities
    // are still those the blast gave, without gravity.
    GameObject* wreck = FindNamed("HelicopterWreck");
    ASSERT_NE(wreck, nullptr);
    const std::vector<engine::Rigidbody*> parts = wreck->GetComponentsInChildren<engine::Rigidbody>();
    ASSERT_EQ(parts.size(), 6u);
    for (engine::Rigidbody* part : parts) {
        SCOPED_TRACE(part->gameObject().name);
        // The push is aimed from a point below the centre, which tilts it upward, while the
        // fall-off uses the distance to the centre itself.
        const Vector3 from = centre - Vector3{0, EnemyHeliMovementController::kExplosionLift, 0};
        const Vector3 away = engine::math::Normalized(part->worldCenterOfMass() - from);
        const float d = engine::math::Distance(part->worldCenterOfMass(), centre);
        // The force falls off in a straight line and acts as an impulse divided by mass. At half
        // the radius a part of mass 2 gets half the force over 2, a quarter of it as speed.
        const float speed = EnemyHeliMovementController::kExplosionForce *
                            (1 - d / EnemyHeliMovementController::kExplosionRadius) / part->mass();
        // For two unit vectors a dot product of 1 means the same direction.
        EXPECT_NEAR(glm::dot(engine::math::Normalized(part->velocity()), away), 1, 1e-3f);
        EXPECT_NEAR(engine::math::Magnitude(part->velocity()), speed, speed * 0.01f);
    }
    Run(0.5f);
    for (engine::Rigidbody* part : parts)
        EXPECT_GT(engine::math::Distance(part->worldCenterOfMass(), centre), 1.0f) << part->gameObject().name;
}

TEST_F(HelicopterTest, ItsMarkerGoesWithIt) {
    // Needed before the helicopter appears, because the marker is made under this object as its
    // owner is enabled.
    GameObject::CreateWith<engine::RectTransform>("Canvas");
    HelicopterDef def;
    def.pointerPrefab =
        engine::Template("Marker", [] { return GameObject::CreateWith<engine::RectTransform>("Marker"); });
    EnemyHeliMovementController* heli = Spawn({0, 40, 100}, def);
    engine.Frame(kFrame);
    EXPECT_EQ(CountNamed("Marker"), 1);
    heli->ApplyDamage(500);
    // Destruction takes effect at the end of a frame, so the marker is counted after one.
    engine.Frame(kFrame);
    EXPECT_EQ(CountNamed("Marker"), 0);
}

// One rotor run: its start state, its duration and the speed expected afterwards. A tolerance of 0
// demands that the speed has not changed at all.
struct RotorCase {
    const char* label;
    Axis axis;
    float speed;
    bool slowing;
    float seconds;
    float speedAfter;  // expected Speed
    float tolerance;
};

TEST_F(HelicopterTest, RotorsTurnAboutTheirAxisAndOnlyTheXAxisWindsUpOrDown) {
    // The X rotor changes by 5000 a second, 78.125 a frame. From 10000, 128 frames reach exactly
    // 0, one more step is still taken, and the speed rests at -78.125; winding up ends at
    // 10078.125 in the same way.
    const RotorCase cases[] = {
        {"X slowing from full speed, one second", Axis::X, 10000, true, 1, 5000, 0.01f},
        {"X slowing ends a little below 0 and stays", Axis::X, 10000, true, 3, -5000 * kFrame, 0.01f},
        {"X winding up ends a little above 10000", Axis::X, 0, false, 3, 10000 + 5000 * kFrame, 0.01f},
        {"Y keeps its speed", Axis::Y, 90, false, 1, 90, 0},
        {"Z keeps its speed", Axis::Z, 45, true, 1, 45, 0},
    };
    for (const RotorCase& c : cases) {
        SCOPED_TRACE(c.label);
        GameObject* g = GameObject::Create("Rotor");
        auto* rotor = g->AddComponent<HeliFanRotation>();
        rotor->HeliAxisToRotate = c.axis;
        rotor->Speed = c.speed;
        rotor->IsSlowing = c.slowing;
        Run(c.seconds);
        EXPECT_NEAR(rotor->Speed, c.speedAfter, c.tolerance);
        if (c.axis != Axis::X) {
            Vector3 euler{0, 0, 0};
            // The axis value serves as the vector index, so the enumerators must stay in the order
            // X, Y, Z from 0. A speed of 90 for one second gives 90 degrees about Y.
            euler[static_cast<int>(c.axis)] = c.speed * c.seconds;
            EXPECT_LT(engine::math::Angle(g->transform().localRotation(), Euler(euler)), 0.01f);
        } else {
            // Turning about X only: the rotor's X axis stays where it was.
            EXPECT_NEAR(glm::dot(g->transform().right(), engine::math::kRight), 1, 1e-4f);
        }
        engine::Destroy(g);
        engine.Frame(kFrame);
    }
}

// Counts how often its object is switched on. An object that is already active gets no further
// call, so a higher count proves the effect was switched off and on again.
class Restarts : public engine::Behaviour {
  public:
    int enables = 0;
    void OnEnable() override { ++enables; }
};

TEST_F(HelicopterTest, EachShotRestartsTheMuzzleFlashAndTheShellEffect) {
    GameObject* gun = GameObject::Create("Gun");
    auto* muzzle = gun->AddComponent<FireManager>();
    GameObject* flash = GameObject::Create("Flash", &gun->transform());
    GameObject* shells = GameObject::Create("Shells", &gun->transform());
    auto* flashSeen = flash->AddComponent<Restarts>();
    auto* shellsSeen = shells->AddComponent<Restarts>();
    muzzle->muzzleFlash = flash;
    muzzle->bulletShellEffect = shells;
    muzzle->FireMuzzleShow();
    muzzle->FireMuzzleShow();
    // One enabling comes from adding the component to an active object, and one from each of the
    // two shots.
    EXPECT_EQ(flashSeen->enables, 3);
    EXPECT_EQ(shellsSeen->enables, 3);
    EXPECT_TRUE(flash->activeSelf());
    EXPECT_TRUE(shells->activeSelf());

    muzzle->bulletShellEffect = nullptr;  // an unset effect is skipped
    muzzle->FireMuzzleShow();
    EXPECT_EQ(flashSeen->enables, 4);
}

}  // namespace
}  // namespace enemies_test

// The enemy vehicle's hunt and its gun: a player within its hunting distance
// draws it the shorter way round its loop to the way point nearest the player,
// where it waits; its turret fires bursts at a player it sees within range,
// and each bullet that lands hurts the player through the damage entry and
// shows the hit arrow.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <vector>

#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "game/enemies/bullet_effect.h"
#include "game/enemies/enemy_car_movement_controller.h"
#include "game/enemies/enemy_car_turret.h"
#include "game/enemies/hit_direction.h"
#include "game/enemies/vehicle_template.h"
#include "tests/game/enemies/enemies_fixture.h"

namespace enemies_test {
namespace {

class VehicleAttackTest : public EnemiesFixture {
  protected:
    fps::PlayerRig rig;

    void SetUp() override {
        EnemiesFixture::SetUp();
        Ground();
    }
    GameObject* Spawn(const Vector3& at, float yaw, const VehicleDef& def) {
        return engine::Instantiate(VehicleTemplate(def), at, engine::math::Euler(0, yaw, 0));
    }
};

struct HuntCase {
    const char* label;
    Vector3 player;
    float huntDistance;
    std::vector<int> passed;  // the way points it heads for in turn
    int holdsAt;              // the way point it waits at; -1: it drives on
};

TEST_F(VehicleAttackTest, AHuntedPlayerDrawsItTheShorterWayToTheNearestWayPointWhereItWaits) {
    // A six-point loop; the vehicle starts on point 0 heading for point 1.
    const std::vector<Vector3> loop = {{0, 0, 0},   {40, 0, 0},  {80, 0, 0},
                                       {80, 0, 40}, {40, 0, 40}, {0, 0, 40}};
    const HuntCase cases[] = {
        {"near point 4: back round through 5", {44, 0, 60}, 200, {5, 4}, 4},
        {"near point 2: on through 1", {95, 0, -5}, 200, {1, 2}, 2},
        {"beyond the hunting distance: the loop", {44, 0, 60}, 10, {1, 2, 3, 4, 5, 0}, -1},
        {"a vehicle that never hunts: the loop", {44, 0, 60}, 0, {1, 2, 3, 4, 5, 0}, -1},
    };
    for (const HuntCase& c : cases) {
        SCOPED_TRACE(c.label);
        rig = SpawnPlayer(c.player);
        VehicleDef def;
        def.moveSpeed = 8;
        def.huntDistance = c.huntDistance;
        def.fireDistance = 0;  // this test is about the driving
        def.wayPoints = Points("Road", loop);
        GameObject* car = Spawn({0, 0, 0}, 90, def);
        auto* drive = car->GetComponent<EnemyCarMovementController>();
        std::vector<int> passed;
        for (int frame = 0; frame < 60 * 90 && passed.size() < c.passed.size(); ++frame) {
            const int before = drive->pointer;
            engine.Frame(kFrame);
            if (drive->pointer != before) passed.push_back(drive->pointer);
        }
        EXPECT_EQ(passed, c.passed);
        if (c.holdsAt >= 0) {
            Run(8);
            const Vector3 stop = car->transform().position();
            Run(5);
            EXPECT_EQ(drive->pointer, c.holdsAt);
            EXPECT_TRUE(drive->hunting);
            EXPECT_LT(engine::math::Distance(stop, loop[static_cast<size_t>(c.holdsAt)]), 8.0f);
            EXPECT_LT(engine::math::Distance(car->transform().position(), stop), 0.01f) << "it waits there";
        }
        engine::Destroy(car);
        engine::Destroy(rig.root);
        engine::Destroy(GameObject::Find("Road"));
        engine.Frame(kFrame);
    }
}

struct FireCase {
    const char* label;
    float distance;  // metres from the player to the vehicle
    bool wall;       // a wall stands between them
    bool hurt;
};

TEST_F(VehicleAttackTest, ItsTurretFiresBurstsAtAPlayerInSightThatHurtAndShowTheArrow) {
    GameObject* hud = GameObject::CreateWith<engine::RectTransform>("HitArrow");
    auto* arrowImage = hud->AddComponent<engine::Image>();
    arrowImage->SetEnabled(false);
    hud->AddComponent<HitDirection>()->direction = arrowImage;
    const FireCase cases[] = {
        {"in the open within range", 30, false, true},
        {"behind a wall", 30, true, false},
        {"beyond its range", 90, false, false},
    };
    for (const FireCase& c : cases) {
        SCOPED_TRACE(c.label);
        rig = SpawnPlayer({0, 0, 0});
        GameObject* wall = c.wall ? Block("Wall", {0, 3, c.distance / 2}, {12, 6, 1}) : nullptr;
        VehicleDef def;
        def.moveSpeed = 0;
        def.huntDistance = 0;
        def.fireDistance = 70;
        def.fireDelay = 1;
        def.fireCount = 4;
        def.burstPause = 4;
        def.spreadDegrees = 0;
        // Side on to the player: the turret has to turn to it.
        GameObject* car = Spawn({0, 0, c.distance}, 90, def);
        auto* gun = car->GetComponent<EnemyCarTurret>();
        int made = 0;
        bool arrowShown = false;
        for (int frame = 0; frame < 60 * 3; ++frame) {  // one burst at 1 s, the next not before 5 s
            engine.Frame(kFrame);
            made += NewBullets();
            arrowShown = arrowShown || arrowImage->enabled();
        }
        EXPECT_EQ(gun->playerInSight, c.hurt);
        EXPECT_EQ(made, c.hurt ? 4 : 0);
        EXPECT_EQ(rig.player->damageCount(), c.hurt ? 4 : 0);
        EXPECT_FLOAT_EQ(rig.player->hitPoints, 100 - (c.hurt ? 4 : 0) * BulletEffect::kDamage);
        EXPECT_EQ(arrowShown, c.hurt);
        if (c.hurt) {
            const Vector3 facing = gun->Turret->forward();
            EXPECT_LT(facing.z, -0.95f) << "the turret turned to the player";
        }
        engine::Destroy(car);
        engine::Destroy(rig.root);
        if (wall) engine::Destroy(wall);
        Run(1);  // the bullets and the arrow go
    }
}

}  // namespace
}  // namespace enemies_test

// The player's shots against the helicopter and the vehicle as their templates
// build them: every collider of either reaches its damage entry, and the aim
// ray sees them as enemies.
#include <gtest/gtest.h>

#include <cmath>

#include "fps/mouse_look.h"
#include "fps/player_weapons.h"
#include "fps/weapon_behavior.h"
#include "fps/weapon_def.h"
#include "game/enemies/enemy_car_movement_controller.h"
#include "game/enemies/enemy_heli_movement_controller.h"
#include "game/enemies/helicopter_template.h"
#include "game/enemies/vehicle_template.h"
#include "tests/game/enemies/enemies_fixture.h"

namespace enemies_test {
namespace {

class PlayerShotsTest : public EnemiesFixture {
  protected:
    fps::PlayerRig rig;
    fps::WeaponBehavior* gun = nullptr;

    void SetUp() override {
        EnemiesFixture::SetUp();
        Ground();
        rig = SpawnArmedPlayer(SteadyGun(20));
        engine.Frame(kFrame);
        gun = rig.weapons->CurrentWeapon();
    }

    /// Turns the view so that the aim ray passes through `point`, then fires once.
    bool ShootAt(const Vector3& point) {
        engine.Frame(kFrame);
        const Vector3 d = point - rig.look->transform().position();
        rig.look->SetFacing(std::atan2(d.x, d.z) * engine::math::kRad2Deg,
                            std::atan2(d.y, std::hypot(d.x, d.z)) * engine::math::kRad2Deg);
        engine.Frame(kFrame);  // the camera takes the new facing in its late update
        Run(0.1f);             // and the gun is ready again
        return gun->Fire();
    }
};

TEST_F(PlayerShotsTest, EveryColliderOfTheHelicopterAndTheVehicleTakesThePlayersShots) {
    HelicopterDef heliDef;
    heliDef.hitPoints = 1000;
    GameObject* heli =
        engine::Instantiate(HelicopterTemplate(heliDef), {-12, 6, 30}, engine::math::kIdentity);
    auto* flight = heli->GetComponent<EnemyHeliMovementController>();
    flight->SetEnabled(false);  // held still for the test
    VehicleDef carDef;
    carDef.hitPoints = 1000;
    carDef.moveSpeed = 0;
    GameObject* car = engine::Instantiate(VehicleTemplate(carDef), {10, 0, 25}, engine::math::kIdentity);
    auto* drive = car->GetComponent<EnemyCarMovementController>();

    const struct {
        const char* label;
        Vector3 aim;
        float heliHp, carHp;
    } shots[] = {
        {"helicopter cabin", {-12, 6, 30}, 980, 1000},
        {"helicopter tail", {-12, 6.4f, 25.5f}, 960, 1000},
        {"vehicle hull", {10, 1.2f, 25}, 960, 980},
        {"vehicle turret", {10, 2.65f, 24.6f}, 960, 960},
    };
    for (const auto& s : shots) {
        SCOPED_TRACE(s.label);
        ASSERT_TRUE(ShootAt(s.aim));
        EXPECT_FLOAT_EQ(flight->HP, s.heliHp);
        EXPECT_FLOAT_EQ(drive->HP, s.carHp);
        EXPECT_EQ(rig.player->aimTarget, fps::AimTarget::Enemy) << "tagged \"Enemy\"";
    }
    EXPECT_EQ(rig.player->feedback.hitMarkers(), 4);
}

}  // namespace
}  // namespace enemies_test

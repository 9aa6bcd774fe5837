// The gun sway on the package's player rig: the gains while zoomed, the bob's
// ramps between walking and sprinting, the side offset of a turning view and
// its limit, the stillness of a paused level, and the offsets' reset when the
// holder switches the sway on again.
#include <gtest/gtest.h>

#include "engine/core/transform.h"
#include "engine/physics/box_collider.h"
#include "engine/render/camera.h"
#include "fps/fps_player.h"
#include "fps/fps_walker.h"
#include "fps/input_control.h"
#include "fps/ironsights.h"
#include "fps/mouse_look.h"
#include "fps/player_weapons.h"
#include "fps/weapon_behavior.h"
#include "game/props/gun_sway.h"
#include "game/props/sway_angles.h"
#include "props_fixture.h"

namespace props_test {
namespace {

constexpr float k60 = 1.0f / 60.0f;

class GunSwayTest : public PropsFixture {
  protected:
    void SetUp() override {
        PropsFixture::SetUp();
        GameObject* ground = GameObject::Create("Ground");
        ground->transform().SetPosition({0, -0.5f, 0});
        ground->AddComponent<engine::BoxCollider>()->SetSize({400, 1, 400});
        rig = SpawnPlayer();
        sway = rig.weapons->gameObject().AddComponent<GunSway>();
        sway->cameraObj = &rig.camera->gameObject();
        Frames(120, k60);  // the first gun drawn
        weapon = rig.player->CurrentWeapon();
        ASSERT_NE(weapon, nullptr);
        weapon->def.swayAmountZoomed = 1;
        weapon->def.swayAmountUnzoomed = 1;
        sights = rig.player->ironsights.get();
        ASSERT_NE(sights, nullptr);
    }
    /// Turns the view `degreesPerFrame` to the right on each of `n` frames.
    void Turn(float degreesPerFrame, int n) {
        for (int i = 0; i < n; ++i) {
            rig.look->SetFacing(rig.look->yaw + degreesPerFrame, 0);
            Frames(1, k60);
        }
    }

    fps::PlayerRig rig;
    GunSway* sway = nullptr;
    fps::WeaponBehavior* weapon = nullptr;
    fps::Ironsights* sights = nullptr;
};

TEST_F(GunSwayTest, ZoomedGainsAreHalvedAndBoundTheOffsets) {
    rig.input->zoomHold = true;
    Frames(3, k60);
    ASSERT_TRUE(rig.player->zoomed);
    EXPECT_FLOAT_EQ(sway->swayVal, 0.5f);
    EXPECT_NEAR(sway->swingAmt, 0.0125f, 1e-7f);
    EXPECT_NEAR(sway->swingSpeed, 0.00005f, 1e-9f);
    // However hard the view turns, the offsets stay inside the zoomed limit.
    for (float rate : {3.0f, -8.0f, 20.0f}) {
        Turn(rate, 10);
        EXPECT_LE(std::fabs(sights->side), 0.0125f + 1e-6f) << rate;
        EXPECT_LE(std::fabs(sights->raise), 0.0125f + 1e-6f) << rate;
    }
}

TEST_F(GunSwayTest, UnzoomedGainsFollowTheWeaponsAmount) {
    weapon->def.swayAmountUnzoomed = 2;
    Frames(1, k60);
    EXPECT_NEAR(sway->swingAmt, 0.07f, 1e-6f);
    EXPECT_NEAR(sway->swingSpeed, 0.0003f, 1e-8f);
}

TEST_F(GunSwayTest, BobYawRampsDownWalkingAndUpSprinting) {
    sway->gunBobYaw = 16;
    Frames(30, k60);  // half a second, not sprinting
    EXPECT_NEAR(sway->gunBobYaw, -14, 1e-3f);
    // Sprinting: 1 degree per frame up to the first value at or above 12.
    rig.input->sprintHold = true;
    rig.input->moveStick = {0, 1};
    Frames(1, k60);
    ASSERT_TRUE(rig.walker->sprintActive);
    const float first = sway->gunBobYaw;
    Frames(60, k60);
    EXPECT_GE(sway->gunBobYaw, 12.0f);
    EXPECT_LT(sway->gunBobYaw, 13.0f);
    EXPECT_NEAR(std::fmod(sway->gunBobYaw - first, 1.0f), 0.0f, 1e-3f);
}

TEST_F(GunSwayTest, TurningViewSwingsTheGunSidewaysWithinItsLimit) {
    Frames(20, k60);  // past the wait after the last look input
    Turn(1.5f, 20);   // 90 degrees per second
    EXPECT_NEAR(sway->localSide, -0.0135f, 0.0008f);
    EXPECT_NEAR(sights->side, sway->localSide, 1e-6f);
    Turn(5.0f, 20);  // 300 degrees per second: over the limit
    EXPECT_NEAR(sway->localSide, -0.045f, 0.002f);
    EXPECT_FLOAT_EQ(sights->side, -0.035f);
    // The other way round, the other side.
    Turn(-1.5f, 20);
    EXPECT_NEAR(sights->side, 0.0135f, 0.0008f);
}

TEST_F(GunSwayTest, HolderFollowsTheViewAndRollsWithTheLean) {
    rig.look->SetFacing(30, 10);
    Frames(3, k60);
    const engine::Vector3 cam = rig.camera->transform().eulerAngles();
    const engine::Vector3 held = rig.weapons->transform().eulerAngles();
    EXPECT_NEAR(SwayAngles::Difference(held.y, cam.y), 0, 0.5f);
    EXPECT_NEAR(SwayAngles::Difference(held.x, cam.x), 0, 0.5f);
    rig.walker->leanPos = 1;
    sway->Update();
    EXPECT_NEAR(SwayAngles::Difference(sway->targetRotation.z + sway->zDamp, sway->tempEulerAngles.z), -10,
                1e-3f);
}

TEST_F(GunSwayTest, PausedLevelLeavesTheGunAsItWas) {
    Frames(20, k60);
    Turn(3, 10);
    const engine::Quaternion before = rig.weapons->transform().rotation();
    const float side = sights->side, raise = sights->raise, bob = sway->gunBobYaw;
    engine::Time::timeScale = 0;
    for (int i = 0; i < 10; ++i) {
        rig.look->SetFacing(rig.look->yaw + 3, 0);
        sway->Update();
    }
    EXPECT_EQ(rig.weapons->transform().rotation(), before);
    EXPECT_EQ(sights->side, side);
    EXPECT_EQ(sights->raise, raise);
    EXPECT_EQ(sway->gunBobYaw, bob);
}

TEST_F(GunSwayTest, SwitchedOnAgainStartsFromNoOffset) {
    Frames(20, k60);
    Turn(4, 10);
    ASSERT_NE(sway->localSide, 0.0f);
    sway->SetSwayActive(false);
    EXPECT_FALSE(sway->enabled());
    sway->SetSwayActive(true);
    EXPECT_TRUE(sway->enabled());
    EXPECT_EQ(sway->localSide, 0.0f);
    EXPECT_EQ(sway->localRaise, 0.0f);
}

TEST_F(GunSwayTest, HolderHandsItsAmountAndAimingMode) {
    sway->SetSwayAmount(0.4f, true);
    EXPECT_FLOAT_EQ(sway->swayAmount, 0.4f);
    EXPECT_TRUE(sway->dzAiming);
    Frames(1, k60);
    EXPECT_FLOAT_EQ(sway->swayVal, 0.4f);
}

}  // namespace
}  // namespace props_test

namespace props_test {
namespace {

using GunSwayWaiting = PropsFixture;

TEST_F(GunSwayWaiting, WaitsForThePlayerWithoutHoldingTheFrameAndSaysSoOnce) {
    // The holder comes first, as a scene may build it; no player exists yet.
    auto* sway = GameObject::Create("Weapons")->AddComponent<GunSway>();
    Frames(30);
    EXPECT_EQ(log.Count(engine::LogLevel::Warning), 1u);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "no object tagged Player"));
    EXPECT_FALSE(sway->FPSPlayerComponent);
    log.Clear();
    const fps::PlayerRig rig = SpawnPlayer();
    Frames(2);
    EXPECT_EQ(sway->FPSPlayerComponent.get(), rig.player);
    EXPECT_EQ(sway->IronsightsComponent.get(), rig.player->ironsights.get());
}

}  // namespace
}  // namespace props_test

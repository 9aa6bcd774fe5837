// The health watch and read-outs: the health bar follows the player's hit
// points from a maximum set at start, health at or below 3 raises GameFailed
// once (not every frame, not when the level has already failed), and the
// health and ammunition labels show what the player and the weapons report.
#include <gtest/gtest.h>

#include <ostream>

#include "tests/game/level/hud_test_scene.h"

using namespace hud_test;

namespace {

class HudHealth : public HudTest {
  protected:
    void SetUp() override {
        Build();
        Frames(2);
    }
};

}  // namespace

TEST_F(HudHealth, TheHealthBarAndLabelFollowTheHitPoints) {
    EXPECT_FLOAT_EQ(hud.widgets.healthSlider->maxValue(), hud.rig.player->maximumHitPoints) << "set at start";
    EXPECT_FLOAT_EQ(hud.widgets.healthSlider->value(), 100);
    EXPECT_EQ(hud.health->txt->text, "100");
    struct Step {
        float damage;
        float hitPoints;
        const char* label;
    };
    const Step steps[] = {{10, 90, "90"}, {32.1f, 57.9f, "57"}, {57.4f, 0.5f, "0"}};
    for (const Step& s : steps) {
        SCOPED_TRACE(s.damage);
        hud.rig.player->ApplyDamage(s.damage);
        Frames(1);
        EXPECT_NEAR(hud.rig.player->hitPoints, s.hitPoints, 1e-4f);
        EXPECT_FLOAT_EQ(hud.widgets.healthSlider->value(), hud.rig.player->hitPoints);
        EXPECT_EQ(hud.health->txt->text, s.label) << "whole hit points, cut, not rounded";
    }
}

TEST_F(HudHealth, LowHealthRaisesGameFailedOnce) {
    struct Case {
        const char* name;
        float hitPoints;
        bool failedAlready;
        int raised;
    };
    const Case cases[] = {
        {"healthy", 50, false, 0},
        {"just above the line", 3.01f, false, 0},
        {"on the line", 3.0f, false, 1},
        {"dying", 0.5f, false, 1},
        {"dying, the level already failed", 0.5f, true, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        _Constants::GameFailed = c.failedAlready;
        hud.manager->SetEnabled(false);  // a fresh watch for each case
        hud.manager->SetEnabled(true);
        hud.rig.player->hitPoints = c.hitPoints;
        ActionCounter failed(_EventManager::GameFailed);
        RunFor(1.0f);
        EXPECT_EQ(failed.count, c.raised) << "once, not once a frame";
        hud.rig.player->hitPoints = 100;
        Frames(1);
    }
}

TEST_F(HudHealth, TheDeathOfThePlayerFailsTheLevelOnce) {
    ActionCounter failed(_EventManager::GameFailed);
    hud.rig.player->ApplyDamage(40);
    RunFor(0.5f);
    EXPECT_EQ(failed.count, 0);
    hud.rig.player->ApplyDamage(200);
    RunFor(0.5f);
    EXPECT_EQ(failed.count, 1);
    EXPECT_FLOAT_EQ(hud.widgets.healthSlider->value(), 0);
    _Constants::GameFailed = true;  // the failed dialog is up
    RunFor(0.5f);
    EXPECT_EQ(failed.count, 1);
}

// ---- the ammunition read-out ----

namespace {

struct AmmoCase {
    const char* name;
    bool readoutFirst;  // made before the player rig, so it starts before the weapons publish
    fps::AmmoDisplay display;
    const char* atStart;
    const char* afterAShot;
};

void PrintTo(const AmmoCase& c, std::ostream* os) {
    *os << c.name;
}

class HudAmmo : public HudTest, public testing::WithParamInterface<AmmoCase> {};

}  // namespace

TEST_P(HudAmmo, ShowsWhatTheWeaponsPublishWhicheverStartsFirst) {
    const AmmoCase& c = GetParam();
    AmmoBullets::BulletCounter = "7 / 3";  // what the previous level left
    def.ammoReadoutFirst = c.readoutFirst;
    def.guns[kPistol].ammoDisplay = c.display;
    Build();
    Frames(1);
    EXPECT_EQ(hud.ammo->txt->text, c.atStart);
    FingerDown(0, CenterOf(hud.widgets.fire));
    Frames(1);
    FingerUp(0, CenterOf(hud.widgets.fire));
    Frames(1);
    EXPECT_EQ(hud.ammo->txt->text, c.afterAShot);
}

INSTANTIATE_TEST_SUITE_P(
    Readout, HudAmmo,
    testing::Values(AmmoCase{"ReadoutFirst", true, fps::AmmoDisplay::Magazines, "30 / 90", "29 / 90"},
                    AmmoCase{"WeaponsFirst", false, fps::AmmoDisplay::Magazines, "30 / 90", "29 / 90"},
                    AmmoCase{"OneCount", false, fps::AmmoDisplay::Rounds, "120", "119"}),
    [](const testing::TestParamInfo<AmmoCase>& info) { return std::string(info.param.name); });

TEST_F(HudTest, BeforeTheWeaponsPublishTheAmmunitionReadsTwentyFive) {
    AmmoBullets::BulletCounter = "7 / 3";
    engine.BeginBuild();
    MakeAmmoReadout();
    engine.EndBuild();
    Frames(3);
    EXPECT_EQ(hud.ammo->txt->text, "25");
    fps::Hooks::ammoText("12 / 40");  // the weapons' first text
    Frames(1);
    EXPECT_EQ(hud.ammo->txt->text, "12 / 40");
    hud.ammo->gameObject().SetActive(false);
    EXPECT_FALSE(fps::Hooks::ammoText) << "unplugged with the last read-out";
}

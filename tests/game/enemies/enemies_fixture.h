// Shared set-up for the enemies' tests: an engine with physics and navigation,
// flat ground, the player rig from the player package standing still, a clean
// slate of hooks and session statics, and helpers to step time and to watch
// the bullets in flight.
#pragma once

#include <gtest/gtest.h>

#include <set>
#include <utility>

#include "engine/nav/nav_system.h"
#include "fps/weapon_def.h"
#include "game/enemies/bullet_effect.h"
#include "game/enemies/enemy_hooks.h"
#include "tests/game/game_fixture.h"

namespace enemies_test {

using engine::GameObject;
using engine::Vector3;
using game_test::kFrame;

class EnemiesFixture : public game_test::GameFixture {
  protected:
    void SetUp() override {
        GameFixture::SetUp();
        EnemyHooks::Reset();
    }
    void TearDown() override {
        GameFixture::TearDown();
        EnemyHooks::Reset();
    }

    engine::NavSystem& nav = engine.GetOrAddSystem<engine::NavSystem>();

    /// A gun named "TestRifle" of `damage` per hit that fires almost at once, hits exactly where
    /// it aims and neither kicks nor pushes (tests aim it by hand).
    static fps::WeaponDef SteadyGun(float damage) {
        fps::WeaponDef steady;
        steady.name = "TestRifle";
        steady.damage = damage;
        steady.fireRate = 0.01f;
        steady.spreadUnzoomed = steady.spreadZoomed = 0;
        steady.recoil = steady.recoilSide = 0;
        steady.hitForce = 0;
        return steady;
    }
    /// The player rig at the origin (HUD-only input, no models, no sounds), facing +Z, with
    /// `gun` as its only, owned weapon.
    fps::PlayerRig SpawnArmedPlayer(const fps::WeaponDef& gun) {
        fps::PlayerRigDef def;
        def.readDevices = false;
        def.models = false;
        def.sounds = false;
        def.weapons = {gun};
        def.ownAllWeapons = true;
        return fps::PlayerRig::Of(
            engine::Instantiate(fps::PlayerRigTemplate(def), {0, 0, 0}, engine::math::kIdentity));
    }

    /// Bullets seen so far, to tell which ones a frame made.
    std::set<std::pair<uint32_t, uint32_t>> seenBullets;
    /// Bullets that are in flight now and were not seen before.
    int NewBullets() {
        int fresh = 0;
        for (BulletEffect* b : GameObject::FindObjectsOfType<BulletEffect>())
            if (seenBullets.insert({b->id().index, b->id().generation}).second) ++fresh;
        return fresh;
    }
};

}  // namespace enemies_test

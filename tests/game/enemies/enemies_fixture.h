// Shared set-up for the enemies' tests: an engine with physics and navigation,
// flat ground, the player rig from the player package standing still, a clean
// slate of hooks and session statics, and helpers to step time and to watch
// the bullets in flight.
#pragma once

#include <gtest/gtest.h>

#include <set>
#include <utility>

#include "engine/nav/nav_system.h"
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

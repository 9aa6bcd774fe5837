// A wave's soldier hunts: one that has not seen the player (behind a wall, far
// off) is told where the player is and comes for it, where a soldier without
// the tip stays on its patrol about its spawn point.
#include <gtest/gtest.h>

#include "engine/nav/nav_mesh_builder.h"
#include "engine/nav/nav_mesh_source.h"
#include "fps/soldier_ai.h"
#include "fps/soldier_template.h"
#include "game/survival/wave_hunter.h"
#include "tests/game/survival/survival_fixture.h"

namespace survival_test {
namespace {

class WaveHunterTest : public SurvivalFixture {
  protected:
    void SetUp() override {
        SurvivalFixture::SetUp();
        // A long wall between the player and the soldiers: no line of sight.
        GameObject* wall = GameObject::Create("Wall");
        wall->transform().SetPosition({0, 2, 20});
        wall->AddComponent<engine::BoxCollider>()->SetSize({60, 4, 1});
        auto data = engine::NavMeshBuilder::Bake(engine::NavMeshSource::FromScene());
        ASSERT_TRUE(data);
        nav.SetActive(data);
    }
    fps::SoldierAI* Soldier(float x, bool hunter) {
        fps::SoldierDef def;
        def.models = false;
        def.sounds = false;
        def.wanderRadius = 3;
        GameObject* g = engine::Instantiate(fps::SoldierTemplate(def), {x, 0, 45}, engine::math::kIdentity);
        if (hunter) g->AddComponent<WaveHunter>();
        return g->GetComponent<fps::SoldierAI>();
    }
};

TEST_F(WaveHunterTest, ASoldierOfAWaveComesForAPlayerItHasNotSeen) {
    fps::SoldierAI* hunter = Soldier(-8, true);
    fps::SoldierAI* idle = Soldier(8, false);
    engine.Frame(kFrame);
    const Vector3 hunterStart = hunter->transform().position(), idleStart = idle->transform().position();
    Run(12);
    EXPECT_NE(hunter->state, fps::SoldierState::Patrol) << "the tip sets it hunting";
    EXPECT_EQ(idle->state, fps::SoldierState::Patrol) << "no sight of the player, no tip: it patrols";
    EXPECT_LT(engine::math::Distance(hunter->transform().position(), rig.body->transform().position()),
              engine::math::Distance(hunterStart, rig.body->transform().position()) - 15);
    EXPECT_LT(engine::math::Distance(idle->transform().position(), idleStart), 4.0f);
}

}  // namespace
}  // namespace survival_test

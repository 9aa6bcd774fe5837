// Enemy soldiers: the kill rule's hooks in their damage handling, the death
// that plays out, noticing the player by sight (and not through walls or
// behind their backs), hearing shots, and chasing and hurting the player.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <vector>

#include "engine/nav/nav_mesh_agent.h"
#include "engine/physics/collider.h"
#include "engine/physics/rigidbody.h"
#include "fps/character_damage.h"
#include "fps/fps_player.h"
#include "fps/soldier_ai.h"
#include "tests/fps/fps_fixture.h"

namespace fps {
namespace {

using engine::GameObject;
using engine::Vector3;
using testing::FpsFixture;

// Puts soldiers into a small simulated world, steps it frame by frame, and reads back their state,
// hit points and position. Blocks are placed before BakeNav() and soldiers spawned after it, so
// walls are present when the walkable area is computed. Perception and movement play out over
// simulated time, which is why most checks follow a Run() or a capped frame loop, while the
// effects of ApplyDamage() are checked straight after the call. Soldiers are tuned through
// SoldierDef before spawning, or on their components afterwards.
class SoldierTest : public FpsFixture {
  protected:
    void SetUp() override {
        FpsFixture::SetUp();
        Ground();
    }
};

TEST_F(SoldierTest, TheKillRuleRunsBeforeEachHitAndOnceAtDeath) {
    SoldierDef def;
    def.hitPoints = 100;
    def.removeBodyDelay = 3;
    BakeNav();
    engine::GameObject* s = SpawnSoldier({0, 0, 10}, 0, def);
    auto* damage = s->GetComponent<CharacterDamage>();
    // The body and the gun are destroyed during this test. A Ref turns false when its object goes,
    // so it can still be asked at the end, whereas the raw pointer s must not be used by then.
    engine::Ref<engine::GameObject> body = s;
    engine::Ref<engine::GameObject> gun = damage->weaponObject;

    std::vector<float> seenBefore;
    std::vector<std::string> order;
    // Declared after the vectors its handler captures by reference, so it is destroyed before
    // them.
    const HookConnection damaged = Hooks::characterDamaged.Connect([&](CharacterDamage& c, float amount) {
        seenBefore.push_back(c.hitPoints);
        EXPECT_FLOAT_EQ(amount, 30);
        order.push_back("damaged");
    });
    const HookConnection killed = Hooks::characterKilled.Connect([&](CharacterDamage& c) {
        EXPECT_EQ(c.hitPoints, 0) << "exactly 0 at death";
        order.push_back("killed");
    });
    damage->onDeath = [&](CharacterDamage&) { order.push_back("onDeath"); };

    // Six hits of 30 against 100 hit points: 100, 70, 40 and 10 are seen before the first four.
    // The fourth would leave -20 but is held at 0, and the last two find a dead soldier and run no
    // hook.
    for (int i = 0; i < 6; ++i) damage->ApplyDamage(30, nullptr);
    EXPECT_THAT(seenBefore, ::testing::ElementsAre(100, 70, 40, 10)) << "before the damage is subtracted";
    EXPECT_THAT(order,
                ::testing::ElementsAre("damaged", "damaged", "damaged", "damaged", "killed", "onDeath"));
    EXPECT_EQ(damage->damageCount(), 4) << "a dead soldier counts once";
    EXPECT_TRUE(damage->dead);
    EXPECT_EQ(s->GetComponent<SoldierAI>()->state, SoldierState::Dead);
    EXPECT_FALSE(s->GetComponent<engine::NavMeshAgent>()->enabled());

    Run(1.0f);
    ASSERT_TRUE(body);
    // An upright body has up.y = 1. A value under 0.05 means it has tipped to within about 3
    // degrees of lying flat.
    EXPECT_LT(std::fabs(body->transform().up().y), 0.05f) << "the body lies on the ground";
    ASSERT_TRUE(gun);
    EXPECT_EQ(gun->transform().parent(), nullptr) << "the gun is dropped";
    EXPECT_NE(gun->GetComponent<engine::Rigidbody>(), nullptr);
    for (auto* c : body->GetComponentsInChildren<engine::Collider>()) EXPECT_FALSE(c->enabled());
    // Brings the time since death to 3.5 s, past the 3 s delay. The gun no longer hangs under the
    // body, so it has to be removed in its own right.
    Run(2.5f);
    EXPECT_FALSE(body) << "removed after its delay";
    EXPECT_FALSE(gun);
}

TEST_F(SoldierTest, PatrolsItsWayPointsInOrder) {
    BakeNav();
    const std::vector<Vector3> points = {{-8, 0, 8}, {8, 0, 8}, {8, 0, -8}};
    SoldierDef def;
    for (size_t i = 0; i < points.size(); ++i) {
        GameObject* wp = GameObject::Create("WayPoint");
        wp->transform().SetPosition(points[i]);
        def.wayPoints.push_back(&wp->transform());
    }
    engine::GameObject* s = SpawnSoldier({-8, 0, 0}, 0, def);
    auto* ai = s->GetComponent<SoldierAI>();
    ai->waitAtWayPoint = 0.5f;
    std::vector<int> visited;
    // Walking 8 + 16 + 16 m and then the 22.6 m diagonal back to the first point must fit into
    // 2400 frames, or 40 s, waits included.
    for (int f = 0; f < 60 * 40 && visited.size() < 4; ++f) {
        engine.Frame(1.0f / 60.0f);
        for (int i = 0; i < static_cast<int>(points.size()); ++i) {
            const bool near = engine::math::Distance(s->transform().position(), points[i]) < 0.8f;
            // A point is noted on arrival only. Without the back() test, a half-second wait at 60
            // frames a second would add the same index some thirty times.
            if (near && (visited.empty() || visited.back() != i)) visited.push_back(i);
        }
    }
    EXPECT_THAT(visited, ::testing::ElementsAre(0, 1, 2, 0));
    EXPECT_EQ(ai->state, SoldierState::Patrol) << "with no player about it only patrols";
}

struct SightCase {
    const char* label;
    bool wall;
    float soldierYaw;  // 180 faces the player at the origin
    bool expectNoticed;
};

TEST_F(SoldierTest, NoticesThePlayerOnlyInItsViewConeWithAClearLineOfSight) {
    // The wall stays up for all the cases and crosses the line x = 0 between soldier and player.
    // The open cases move both of them to x = 14, clear of its end, at the same distance of 12 m.
    Block("Wall", {0, 2, 6}, {12, 4, 0.5f});
    BakeNav();
    const std::vector<SightCase> cases = {
        {"in the open, facing the player", false, 180, true},
        {"a wall between them", true, 180, false},
        {"its back to the player", false, 0, false},
    };
    for (const SightCase& c : cases) {
        SCOPED_TRACE(c.label);
        // Beside the wall, or behind it.
        const Vector3 at = c.wall ? Vector3{0, 0, 12} : Vector3{14, 0, 12};
        PlayerRig rig = SpawnPlayer({c.wall ? 0.0f : 14.0f, 0, 0}, 0);
        SoldierDef def;
        def.wanderRadius = 0;  // a sentry: it stays at its post until it notices something
        engine::GameObject* s = SpawnSoldier(at, c.soldierYaw, def);
        auto* ai = s->GetComponent<SoldierAI>();
        Run(2.0f);
        EXPECT_EQ(ai->state != SoldierState::Patrol, c.expectNoticed);
        EXPECT_EQ(ai->LooksAtTarget(), c.expectNoticed);
        engine::Destroy(s);
        engine::Destroy(rig.root);
        // A frame passes between the Destroy calls and the next spawn, so that one case's player
        // is not there for the next case's soldier to notice.
        engine.Frame(1.0f / 60.0f);
    }
}

TEST_F(SoldierTest, HearsTheShotsOfThePlayerWithinItsHearingRadius) {
    BakeNav();
    PlayerRig rig = SpawnPlayer({0, 0, 0}, 0);
    SoldierDef def;
    def.wanderRadius = 0;
    // Both behind the player and looking away from it: only their ears can tell.
    auto* nearBy = SpawnSoldier({-10, 0, -20}, 180, def)->GetComponent<SoldierAI>();  // 22 m off
    auto* farOff = SpawnSoldier({0, 0, -38}, 180, def)->GetComponent<SoldierAI>();    // 38 m: out of earshot
    Run(0.5f);
    // Half a second without a reaction shows that neither soldier sees the player, so a later
    // change of state can be put down to the shot.
    ASSERT_EQ(nearBy->state, SoldierState::Patrol);
    rig.input->fireHold = true;
    engine.Frame(1.0f / 60.0f);
    rig.input->fireHold = false;
    Run(0.1f);
    EXPECT_NE(nearBy->state, SoldierState::Patrol);
    EXPECT_EQ(farOff->state, SoldierState::Patrol);
}

TEST_F(SoldierTest, ChasesThePlayerAlongTheNavMeshAndHurtsIt) {
    // A low wall the soldier sees and shoots over but must run round.
    Block("Wall", {-4, 0.5f, 10}, {14, 1, 0.5f});
    // The wall spans x = -11 to 3 at z = 10 and is 1 m high. The straight way from z = 32 to the
    // player at x = 0 runs into it, and the near end to go round is at x = 3.
    BakeNav();
    PlayerRig rig = SpawnPlayer({0, 0, 0}, 0);
    SoldierDef def;
    def.attackRange = 14;
    def.keepDistance = 5;
    engine::GameObject* s = SpawnSoldier({0, 0, 32}, 180, def);
    auto* ai = s->GetComponent<SoldierAI>();

    float closest = 1e9f;
    bool sawAttack = false;
    // Stops at the first hit on the player, or after 15 s if none lands.
    for (int f = 0; f < 60 * 15 && rig.player->hitPoints >= 100; ++f) {
        engine.Frame(1.0f / 60.0f);
        const Vector3 p = s->transform().position();
        closest = std::min(closest, engine::math::Distance(p, rig.body->transform().position()));
        // Looks only at frames in which the soldier is level with the wall's 0.5 m thickness.
        // There it must be past the end at x = 3.
        if (std::fabs(p.z - 10) < 0.25f) {
            EXPECT_GT(p.x, 3.0f) << "it went round the wall, not through";
        }
        sawAttack = sawAttack || ai->state == SoldierState::Attack;
    }
    EXPECT_LT(rig.player->hitPoints, 100) << "the soldier's bullets reach the player";
    EXPECT_EQ(rig.player->lastAttacker.get(), &s->transform());
    EXPECT_TRUE(sawAttack);
    EXPECT_LE(closest, def.attackRange + 0.5f) << "it closed to its firing range";
    EXPECT_GT(closest, def.keepDistance - 1.0f) << "and kept its distance";
    EXPECT_GT(ai->shotsFired, 0);
}

TEST_F(SoldierTest, AWoundedSoldierTurnsOnItsAttackerAndTakesCover) {
    Block("Crate", {4, 1, 15}, {8, 2, 1});
    BakeNav();
    PlayerRig rig = SpawnPlayer({0, 0, 0}, 0);
    rig.player->invulnerable = true;
    SoldierDef def;
    def.wanderRadius = 0;
    engine::GameObject* s = SpawnSoldier({4, 0, 12}, 0, def);  // looking away
    auto* ai = s->GetComponent<SoldierAI>();
    auto* damage = s->GetComponent<CharacterDamage>();
    Run(0.5f);
    ASSERT_EQ(ai->state, SoldierState::Patrol);
    damage->ApplyDamage(70, &rig.body->transform());
    // No frame has run since the hit, so the change to Cover has to happen inside ApplyDamage().
    EXPECT_EQ(ai->state, SoldierState::Cover) << "below 40 % of its hit points it runs for cover";
    Run(3.0f);
    // Lowers the start of the ray by 40 % of the eye height, to where a crouching soldier's eyes
    // would be. With an eyeHeight of 1.5 that is 0.6 m down.
    const Vector3 eye = ai->EyePosition() - Vector3{0, ai->eyeHeight * 0.4f, 0};
    engine::RaycastHit hit;
    const Vector3 to = rig.body->transform().position() + Vector3{0, 1.2f, 0} - eye;
    // The ray is exactly as long as the gap to the player, so nothing beyond the player can count
    // as cover. The assertion must hold before hit.collider is read.
    ASSERT_TRUE(physics.Raycast(eye, to, hit, glm::length(to), FpsLayers::kEnemySightMask));
    EXPECT_EQ(hit.collider->gameObject().name, "Crate") << "crouched behind the crate";
}

}  // namespace
}  // namespace fps

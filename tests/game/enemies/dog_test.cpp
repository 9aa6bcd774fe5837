// The attack dog: its chase along the navigation mesh, the bite at once and
// then every 3 seconds of in-range time, the one death with its report, the
// animator's flags and the movements they drive, and its removal.
#include <gtest/gtest.h>

#include "engine/core/animator.h"
#include "engine/nav/nav_mesh_agent.h"
#include "engine/nav/nav_mesh_builder.h"
#include "engine/nav/nav_mesh_source.h"
#include "engine/physics/collider.h"
#include "game/enemies/dog_motion.h"
#include "game/enemies/dog_template.h"
#include "game/enemies/enemy_dog_ai.h"
#include "tests/game/enemies/enemies_fixture.h"

namespace enemies_test {
namespace {

// Runs one dog against an unarmed player on flat ground, stepping simulated time and reading
// distances, hit points, animator flags and the movement being played. Set-up bakes and activates
// the navigation mesh and puts the player at the origin; a test then spawns its dog through the
// helper, which wires the death callback to a counter in the fixture. The tests move the player or
// call the damage entry directly, then let time run and check what followed.
class DogTest : public EnemiesFixture {
  protected:
    void SetUp() override {
        EnemiesFixture::SetUp();
        Ground(120);
        // The bake reads the scene as it stands, so the ground has to exist first, and the player
        // is spawned only afterwards.
        auto data = engine::NavMeshBuilder::Bake(engine::NavMeshSource::FromScene());
        ASSERT_TRUE(data);
        nav.SetActive(data);
        rig = SpawnPlayer({0, 0, 0});
        player = rig.root;
    }
    // Call it after set-up, once the mesh is active. A second call would point dogObject at the
    // new dog while deathReports kept adding up over both.
    EnemyDogAI* Dog(const Vector3& at, float health = 50) {
        DogDef def;
        def.health = health;
        def.attackDistance = 2;
        GameObject* g = engine::Instantiate(DogTemplate(def), at, engine::math::kIdentity);
        dogObject = g;
        auto* dog = g->GetComponent<EnemyDogAI>();
        dog->onDeath = [this] { ++deathReports; };
        return dog;
    }
    float PlayerHealth() { return rig.player->hitPoints; }
    fps::PlayerRig rig;
    engine::Ref<GameObject> player;
    // A Ref rather than a raw pointer, because the removal test asks it after the dog has been
    // destroyed and expects null.
    engine::Ref<GameObject> dogObject;
    int deathReports = 0;
};

TEST_F(DogTest, RunsAtThePlayerAndHaltsInBitingRange) {
    EnemyDogAI* dog = Dog({0, 0, 30});
    auto* motion = dogObject->GetComponent<DogMotion>();
    Run(1);
    EXPECT_LT(dog->distance, 28.0f) << "it ran toward the player";
    EXPECT_FALSE(dogObject->GetComponent<engine::Animator>()->GetBool(EnemyDogAI::kAttackFlag));
    EXPECT_EQ(motion->movement, DogMotion::Movement::Run);
    Run(8);
    EXPECT_LE(dog->distance, dog->AttackDistance + 0.05f);
    EXPECT_TRUE(dogObject->GetComponent<engine::Animator>()->GetBool(EnemyDogAI::kAttackFlag));
    EXPECT_EQ(motion->movement, DogMotion::Movement::Bite);
    EXPECT_LT(PlayerHealth(), 100.0f) << "and bit";
}

TEST_F(DogTest, BitesAtOnceThenEveryThreeSecondsOfInRangeTime) {
    rig.player->hitPoints = 1000;
    rig.player->maximumHitPoints = 1000;
    EnemyDogAI* dog = Dog({0, 0, 2});  // exactly at its attack distance: in range
    // With no speed the dog stays 2 m away, so only moving the player changes whether it is in
    // range.
    dogObject->GetComponent<engine::NavMeshAgent>()->speed = 0;
    engine.Frame(kFrame);
    engine.Frame(kFrame);
    EXPECT_FLOAT_EQ(PlayerHealth(), 990) << "the first bite lands in the first frame in range";
    // 2.9 s and then 0.2 s more bracket the 3 s threshold: no bite by 2.9 s, one by 3.1 s.
    Run(2.9f);
    EXPECT_FLOAT_EQ(PlayerHealth(), 990);
    Run(0.2f);
    EXPECT_FLOAT_EQ(PlayerHealth(), 980) << "a bite once more than 3 s of range time have gathered";
    // Out of range for a while, then back: the gathered time is kept, not restarted.
    Run(1.0f);  // 1 s gathered since the second bite
    player->transform().SetPosition({0, 0, -40});
    Run(2.0f);
    EXPECT_FLOAT_EQ(PlayerHealth(), 980);
    // One metre from the dog, well inside its 2 m. The 2.1 s that follow are too short for a bite
    // by themselves, so the bite at 970 proves the earlier second was kept.
    player->transform().SetPosition(dogObject->transform().position() + Vector3{0, 0, -1});
    Run(2.1f);
    EXPECT_FLOAT_EQ(PlayerHealth(), 970) << "1 s before leaving and 2.1 s after make the next bite";
    (void)dog;
}

TEST_F(DogTest, DiesOnceReportsOnceAndIsGoneFiveSecondsLater) {
    EnemyDogAI* dog = Dog({0, 0, 30}, 50);
    engine.Frame(kFrame);
    // 50 less two hits of 20 leaves 10, still alive; the third hit takes it to -10 and kills it.
    for (float hit : {20.0f, 20.0f}) {
        dog->ApplyDamage(hit);
        EXPECT_FALSE(dog->isDead);
    }
    dog->ApplyDamage(20);
    EXPECT_TRUE(dog->isDead);
    EXPECT_EQ(deathReports, 1);
    dog->ApplyDamage(20);  // a shot at the body
    EXPECT_EQ(deathReports, 1) << "a dead dog reports nothing more";
    EXPECT_FLOAT_EQ(dog->Health, -30) << "50 less four hits of 20";
    auto* animator = dogObject->GetComponent<engine::Animator>();
    EXPECT_TRUE(animator->GetBool(EnemyDogAI::kDeadFlag));
    EXPECT_FALSE(dogObject->GetComponent<engine::NavMeshAgent>()->enabled());
    const Vector3 where = dogObject->transform().position();
    Run(2);
    auto* motion = dogObject->GetComponent<DogMotion>();
    EXPECT_EQ(motion->movement, DogMotion::Movement::Death);
    EXPECT_EQ(motion->deathsPlayed, 1) << "the death step runs once";
    EXPECT_LT(engine::math::Distance(where, dogObject->transform().position()), 0.01f) << "it lies still";
    EXPECT_FLOAT_EQ(PlayerHealth(), 100) << "no bite from a dead dog";
    // 2 s plus 2.9 s is 4.9 s after the death, just before removal; the next 0.2 s passes 5 s.
    // From then on only the Ref may be used, as the raw dog, animator and motion pointers dangle.
    Run(2.9f);
    EXPECT_TRUE(dogObject.get());
    Run(0.2f);
    EXPECT_FALSE(dogObject.get()) << "gone 5 s after its death";
}

TEST_F(DogTest, ThePlayersShotsReachIt) {
    // The weapon hit handling finds the damage entry above the struck collider.
    EnemyDogAI* dog = Dog({0, 0, 10});
    engine.Frame(kFrame);
    auto* collider = dogObject->GetComponent<engine::Collider>();
    ASSERT_NE(collider, nullptr);
    EXPECT_EQ(dogObject->tag, "Enemy");
    fps::IDamageable* entry = collider->gameObject().GetComponentInParent<fps::IDamageable>();
    // The cast gives the dog's address as an IDamageable, so both sides compare as the same
    // interface type.
    ASSERT_EQ(entry, static_cast<fps::IDamageable*>(dog));
    // 100 exceeds the default 50 health, so a single hit through the interface must produce the
    // death report.
    entry->ApplyDamage(100);
    EXPECT_EQ(deathReports, 1);
}

}  // namespace
}  // namespace enemies_test

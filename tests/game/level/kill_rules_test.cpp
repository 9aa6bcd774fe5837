// The rules the player package's hooks run: the kill rule (cash per hit, the
// kill count, completion or the next enemy), the head-shot rule (seven times
// the damage, the flag after the shot, the plain pistol), and the lava volume.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/physics/box_collider.h"
#include "engine/physics/character_controller.h"
#include "fps/animal_damageable.h"
#include "fps/character_damage.h"
#include "fps/hooks.h"
#include "fps/weapon_behavior.h"
#include "game/level/game_over.h"
#include "game/level/head_shot_rule.h"
#include "game/level/kill_rule.h"
#include "game/level/level_rule_hooks.h"
#include "level_test_scene.h"

namespace {

using level_test::ActionProbe;
using level_test::LevelSceneTest;

/// An enemy as the package's damage component keeps it: hit points and the head-shot flag.
struct TestEnemy {
    float hitPoints = 100;
    bool headShot = false;

    void Damage(float damage) { KillRule::ApplyDamage(hitPoints, headShot, damage); }
    /// One bullet on the collider tagged `tag`: the head-shot step, then the ordinary hit.
    void Shoot(const std::string& tag, const std::string& weapon, float damage) {
        HeadShotRule::Apply(
            tag, weapon, damage, [this](float d) { Damage(d); }, headShot);
        Damage(damage);
    }
};

class KillRuleTest : public LevelSceneTest {
  protected:
    int CashEffects() const { return static_cast<int>(level.setup->TotalDamage / KillRule::kCashPerHit); }
    int HeadShotEffects() {
        Frames(1);  // the effect comes a frame later
        return CountObjects("HeadShotEffect");
    }
};

// A level loading over another holds the rules twice for a moment: the old level's
// rules going away must leave the new level's kill rule in place.
TEST_F(KillRuleTest, RulesGoingAwayTakeOnlyTheirOwnHoldOnTheEnemies) {
    PlayLevel();
    // The level built its own rules (on "GameController"); another level's go away.
    auto* oldRules = engine::GameObject::Create("OldLevelRules")->AddComponent<LevelRuleHooks>();
    oldRules->gameObject().SetActive(false);
    engine::Destroy(&oldRules->gameObject());
    Frames(1);
    ASSERT_TRUE(fps::Hooks::characterKilled) << "the old rules took the new ones' listener with them";
    auto* enemy = engine::GameObject::Create("Enemy")->AddComponent<fps::CharacterDamage>();
    fps::Hooks::characterKilled(*enemy);
    EXPECT_EQ(_Constants::killCounter, 1) << "one rules object left: one kill";
}

TEST_F(KillRuleTest, TheDeathThatReachesTheTargetCompletesTheLevelOnce) {
    PlayLevel();  // level 1: four kills
    ASSERT_EQ(_Constants::totalEnemies, 4);
    ActionProbe completed(_EventManager::GameCompleted);
    for (int i = 1; i <= 4; ++i) {
        TestEnemy enemy;
        enemy.Damage(60);
        EXPECT_EQ(_Constants::regenerateEnemy, false) << "a wounded enemy asks for nobody";
        enemy.Damage(60);
        EXPECT_EQ(enemy.hitPoints, 0.0f) << "hit points end at exactly 0";
        EXPECT_EQ(_Constants::killCounter, i);
        EXPECT_EQ(_Constants::regenerateEnemy, i < 4) << "kill " << i;
        EXPECT_EQ(completed.count, i < 4 ? 0 : 1) << "kill " << i;
        _Constants::regenerateEnemy = false;  // as the spawner does when it brings the next one
    }
    Frames(1);
    EXPECT_EQ(level.widgets.killText->text, "4/4");
    RunFor(0.3f);
    EXPECT_TRUE(level.widgets.completed->activeSelf());
}

TEST_F(KillRuleTest, ShootingADeadEnemyChangesNothing) {
    PlayLevel();
    TestEnemy enemy;
    enemy.Damage(150);
    const int kills = _Constants::killCounter;
    const int cash = CashEffects();
    EXPECT_FALSE(KillRule::ApplyDamage(enemy.hitPoints, enemy.headShot, 30));
    enemy.Shoot("Head", "AK47", 30);
    EXPECT_EQ(enemy.hitPoints, 0.0f);
    EXPECT_EQ(_Constants::killCounter, kills);
    EXPECT_EQ(CashEffects(), cash);
    EXPECT_EQ(HeadShotEffects(), 0);
}

struct Shot {
    const char* tag;
    const char* weapon;
    float damage;
};

struct HeadShotCase {
    const char* name;
    float hitPoints;
    std::vector<Shot> shots;
    float hitPointsAfter;
    bool flagAfter;
    int cashEffects;
    int headShotEffects;
};

class HeadShotRuleTest : public KillRuleTest, public testing::WithParamInterface<HeadShotCase> {};

TEST_P(HeadShotRuleTest, CashAndHeadShotEffectFollowTheFlag) {
    const HeadShotCase& c = GetParam();
    PlayLevel();
    TestEnemy enemy;
    enemy.hitPoints = c.hitPoints;
    for (const Shot& s : c.shots) enemy.Shoot(s.tag, s.weapon, s.damage);
    EXPECT_EQ(enemy.hitPoints, c.hitPointsAfter);
    EXPECT_EQ(enemy.headShot, c.flagAfter);
    EXPECT_EQ(CashEffects(), c.cashEffects);
    EXPECT_EQ(HeadShotEffects(), c.headShotEffects);
    EXPECT_EQ(_Constants::killCounter, c.hitPointsAfter == 0 ? 1 : 0);
}

INSTANTIATE_TEST_SUITE_P(
    Shots, HeadShotRuleTest,
    testing::Values(
        // 7 × 20 = 140 kills: handled with the flag still clear.
        HeadShotCase{"FirstHeadShotKills", 100, {{"Head", "AK47", 20}}, 0, true, 1, 0},
        // The head shot (140) shows cash, its ordinary hit (20) does not; the body shot kills.
        HeadShotCase{
            "BodyShotAfterAHeadShotKills", 300, {{"Head", "AK47", 20}, {"Body", "AK47", 140}}, 0, true, 1, 1},
        HeadShotCase{"WoundedInTheHead", 300, {{"Head", "AK47", 20}}, 140, true, 1, 0},
        HeadShotCase{"PlainPistolHasNoHeadShots", 100, {{"Head", "M1911 Scifi", 20}}, 80, false, 1, 0},
        HeadShotCase{"BodyShotsOnly", 100, {{"Body", "AK47", 50}, {"Enemy", "AK47", 50}}, 0, false, 2, 0}),
    [](const testing::TestParamInfo<HeadShotCase>& info) { return std::string(info.param.name); });

TEST_F(KillRuleTest, HeadShotRuleAppliesSevenTimesTheDamageThenRaisesTheFlag) {
    bool flag = false;
    std::vector<std::pair<float, bool>> applied;  // damage, and the flag as the application saw it
    const auto apply = [&](float d) { applied.emplace_back(d, flag); };
    EXPECT_TRUE(HeadShotRule::Apply("Head", "Sniper", 12, apply, flag));
    EXPECT_FALSE(HeadShotRule::Apply("Body", "Sniper", 12, apply, flag));
    EXPECT_FALSE(HeadShotRule::Apply("Head", "M1911 Scifi", 12, apply, flag));
    EXPECT_EQ(applied, (std::vector<std::pair<float, bool>>{{84.0f, false}}));
    EXPECT_TRUE(flag);
}

// An animal's head counts as a soldier's: the level's rules give it seven times the
// bullet's damage, but for the plain pistol (the ordinary hit follows in the weapon).
TEST_F(KillRuleTest, AnAnimalsHeadTakesSevenTimesTheDamageButFromThePlainPistol) {
    struct Animal : fps::IAnimalDamageable {
        std::vector<float> hits;
        void AnimalDamaged(float damageAmount) override { hits.push_back(damageAmount); }
    };
    auto* rules = engine::GameObject::Create("Rules")->AddComponent<LevelRuleHooks>();
    ASSERT_TRUE(fps::Hooks::animalHeadShot);
    for (const char* weapon : {"Sniper", "M1911 Scifi"}) {
        SCOPED_TRACE(weapon);
        auto* gun = engine::GameObject::Create(weapon)->AddComponent<fps::WeaponBehavior>();
        Animal deer;
        fps::Hooks::animalHeadShot(fps::AnimalHeadShot{*gun, deer, 12});
        EXPECT_EQ(deer.hits,
                  std::string_view(weapon) == "Sniper" ? std::vector<float>{84.0f} : std::vector<float>{});
    }
    engine::Destroy(&rules->gameObject());
}

TEST_F(KillRuleTest, RulesCountWithoutTheLevelsComponents) {
    // A scene with neither the level set-up nor the dialogs: no cash, no effect, still counted.
    _Constants::totalEnemies = 2;
    ActionProbe completed(_EventManager::GameCompleted);
    for (int i = 0; i < 2; ++i) {
        TestEnemy enemy;
        enemy.headShot = i == 1;
        enemy.Damage(500);
    }
    EXPECT_EQ(_Constants::killCounter, 2);
    EXPECT_EQ(completed.count, 1);
}

struct LavaCase {
    const char* volumeTag;
    const char* walkerTag;
    bool fails;
};

class LavaTest : public LevelSceneTest, public testing::WithParamInterface<LavaCase> {
  protected:
    /// A lava-like volume at the origin and a walker beside it; the walker then steps in.
    void WalkIn(const char* volumeTag, const char* walkerTag) {
        engine::GameObject* volume = engine::GameObject::Create("Pool");
        volume->tag = volumeTag;
        auto* box = volume->AddComponent<engine::BoxCollider>();
        box->SetSize({4, 4, 4});
        box->SetIsTrigger(true);
        volume->AddComponent<GameOver>();

        engine::GameObject* walker = engine::GameObject::Create("Walker");
        walker->tag = walkerTag;
        walker->transform().SetPosition({8, 0, 0});
        auto* body = walker->AddComponent<engine::CharacterController>();
        Frames(3);
        body->Move({-8, 0, 0});
        Frames(3);
    }
};

TEST_P(LavaTest, OnlyThePlayerInLavaFailsTheLevel) {
    PlayLevel();
    WalkIn(GetParam().volumeTag, GetParam().walkerTag);
    RunFor(1.1f);
    EXPECT_EQ(level.widgets.failed->activeSelf(), GetParam().fails);
    EXPECT_EQ(_Constants::GameFailed, GetParam().fails);
}

INSTANTIATE_TEST_SUITE_P(Volumes, LavaTest,
                         testing::Values(LavaCase{"lava", "Player", true}, LavaCase{"lava", "Enemy", false},
                                         LavaCase{"Untagged", "Player", false},
                                         LavaCase{"water", "Player", false}));

TEST_F(LavaTest, LavaWithoutTheDialogsIsLogged) {
    PlayLevel();
    level.dialogs->gameObject().SetActive(false);
    WalkIn("lava", "Player");
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "found no _GameUIManager on 'UIManagers'"));
}

}  // namespace

// The respawning soldier spawner of the numbered levels: two soldiers at start,
// one more per request up to the kill target, the templates, places and extra
// hit points by level, and lists that do not hold what the level asks for.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "fps/character_damage.h"
#include "game/enemies/enemy_spawning.h"
#include "tests/game/enemies/enemies_fixture.h"

namespace enemies_test {
namespace {

// Drives a spawner through single frames and compares what it made with tables of levels, kill
// targets and requests. Spawner() builds the level hierarchy, Soldier() supplies templates that
// note each creation in a shared list, and Frame() raises the request flag before it steps the
// engine. The spawner takes its level and kill target from static constants, so a test sets these
// before the first frame. Rounds of one test share an engine, so each ends by destroying its
// spawner and soldiers, clearing the lists and running a frame.
constexpr float kBaseHitPoints = 100;

class SpawningTest : public EnemiesFixture {
  protected:
    // Entry l - 1 is level l. The objects are children of the spawner and go with it, so each
    // round clears the list; otherwise the index would reach entries of an earlier round.
    std::vector<GameObject*> levels;  // LevelBaseEnemies entries, one per level
    // Counts creations, not living soldiers, so it does not shrink when one dies.
    std::vector<std::string> made;    // template names in the order soldiers appeared

    /// Ten levels, each with `points` spawn points; `templates` soldier templates named A, B, C, …
    EnemySpawning* Spawner(int templates = 4, int points = 8, int levelCount = 10) {
        // The builder runs at Instantiate and fills both lists itself, so the component is
        // complete when Spawner() returns it and before the first frame makes soldiers.
        const engine::Template spawner("Spawner", [this, templates, points, levelCount] {
            GameObject* root = GameObject::Create("EnemySpawner");
            auto* s = root->AddComponent<EnemySpawning>();
            for (int l = 1; l <= levelCount; ++l) {
                GameObject* level = GameObject::Create("Level" + std::to_string(l), &root->transform());
                for (int i = 0; i < points; ++i) {
                    GameObject* p = GameObject::Create("Spawn" + std::to_string(i), &level->transform());
                    // The level sets x and the point sets z, so a position tells both apart: point
                    // 2 of level 4 stands at (40, 0, 6).
                    p->transform().SetPosition({l * 10.0f, 0, i * 3.0f});
                    p->transform().SetRotation(engine::math::Euler(0, 90, 0));  // not used: soldiers face +Z
                }
                levels.push_back(level);
                s->LevelBaseEnemies.push_back(level);
            }
            for (int t = 0; t < templates; ++t)
                s->enemyPrefab.push_back(Soldier(std::string(1, char('A' + t))));
            return root;
        });
        return engine::Instantiate(spawner)->GetComponent<EnemySpawning>();
    }
    engine::Template Soldier(const std::string& name) {
        // The name is captured by value because the template outlives this call. The push sits in
        // the builder, so making a template records nothing and each instantiation records one
        // name.
        return engine::Template(name, [this, name] {
            made.push_back(name);
            GameObject* g = GameObject::Create("Soldier" + name);
            // A known base lets a test read the spawner's bonus as hit points less 100.
            g->AddComponent<fps::CharacterDamage>()->hitPoints = kBaseHitPoints;
            return g;
        });
    }
    // Searches the whole scene, so it also returns dead soldiers that are still there; callers
    // that want the living must check dead.
    static std::vector<fps::CharacterDamage*> Soldiers() {
        return GameObject::FindObjectsOfType<fps::CharacterDamage>();
    }
    /// One frame with `requests` deaths asking for the next soldier before it.
    void Frame(int requests = 0) {
        // The flag is raised here but not lowered, so a request made elsewhere, such as by a kill
        // hook, survives a call with 0.
        if (requests > 0) _Constants::regenerateEnemy = true;  // a flag: several requests are one
        engine.Frame(kFrame);
    }
};

TEST_F(SpawningTest, RequestsBringOneSoldierEachUntilTheKillTargetHasBeenMade) {
    // requests and counts are read by the same index and must be equally long. In the second row
    // two soldiers stand at first, the double request makes 3, the empty frame leaves 3, the next
    // request makes 4, and the target of 4 refuses the rest.
    const struct {
        const char* label;
        int totalEnemies;
        std::vector<int> requests;  // per frame, after the first
        std::vector<int> counts;    // soldiers made after each of those frames
        // Rows that leave it out get 0. With a target of 4 and 1 animal, soldiers stop at 3.
        int targetAnimals = 0;      // kills of the target that are animals
    } cases[] = {
        {"two at start even for a target of one", 1, {1, 1}, {2, 2}},
        {"two requests before a frame bring one", 4, {2, 0, 1, 1, 1}, {3, 3, 4, 4, 4}},
        {"nothing without a request", 5, {0, 0, 0}, {2, 2, 2}},
        {"a target animal takes a soldier's place", 4, {1, 1, 1}, {3, 3, 3}, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        made.clear();
        _Constants::totalEnemies = c.totalEnemies;
        EnemySpawning* spawner = Spawner();
        spawner->targetAnimals = c.targetAnimals;
        Frame();
        EXPECT_EQ(made.size(), 2u);
        for (size_t i = 0; i < c.requests.size(); ++i) {
            Frame(c.requests[i]);
            // Frame 1 made the starting pair, so index 0 is reported as frame 2.
            EXPECT_EQ(static_cast<int>(made.size()), c.counts[i]) << "frame " << i + 2;
            EXPECT_FALSE(_Constants::regenerateEnemy) << "the spawner takes every request";
        }
        // A refused request must not move the counter, so it ends level with the soldiers made.
        EXPECT_EQ(spawner->counter, c.counts.back());
        engine::Destroy(&spawner->gameObject());
        for (fps::CharacterDamage* s : Soldiers()) engine::Destroy(&s->gameObject());
        levels.clear();
        // Destroyed objects go when a frame runs; without it the next case's search could still
        // find them.
        engine.Frame(kFrame);
    }
}

TEST_F(SpawningTest, LevelsBelowSixUseTheFirstTwoTemplatesAndLaterLevelsAllOfThem) {
    // Five names are the two at start and one for each of three requests. At level 5 the third
    // template is passed over and the order returns to A; at level 6 the same three templates run
    // A, B, C before A comes again.
    const struct {
        int level;
        int templates;
        std::vector<std::string> order;
    } cases[] = {
        {3, 4, {"A", "B", "A", "B", "A"}},
        {5, 3, {"A", "B", "A", "B", "A"}},
        {6, 3, {"A", "B", "C", "A", "B"}},
        {7, 4, {"A", "B", "C", "D", "A"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "level " << c.level);
        made.clear();
        _Constants::level = c.level;
        // Well above the five soldiers made, so the kill target does not cut the order short.
        _Constants::totalEnemies = 20;
        EnemySpawning* spawner = Spawner(c.templates);
        Frame();
        for (int i = 0; i < 3; ++i) Frame(1);
        EXPECT_EQ(made, c.order);
        engine::Destroy(&spawner->gameObject());
        for (fps::CharacterDamage* s : Soldiers()) engine::Destroy(&s->gameObject());
        levels.clear();
        engine.Frame(kFrame);
    }
}

TEST_F(SpawningTest, SoldiersStandOnTheLevelsSpawnPointsInChildOrderAndGainHitPointsByLevel) {
    for (int level : {1, 4, 10}) {
        SCOPED_TRACE(testing::Message() << "level " << level);
        _Constants::level = level;
        // Two at start and four requests make exactly six, which stays within the eight spawn
        // points.
        _Constants::totalEnemies = 6;
        EnemySpawning* spawner = Spawner();
        Frame();
        for (int i = 0; i < 4; ++i) Frame(1);
        std::vector<fps::CharacterDamage*> soldiers = Soldiers();
        ASSERT_EQ(soldiers.size(), 6u);
        std::vector<float> bonuses;
        for (size_t c = 0; c < soldiers.size(); ++c) {
            // Objects are found in the order they were made.
            engine::Transform& t = soldiers[c]->transform();
            engine::Transform* point =
                levels[static_cast<size_t>(level - 1)]->transform().GetChild(static_cast<int>(c));
            EXPECT_EQ(t.position(), point->position()) << "soldier " << c;
            EXPECT_LT(engine::math::Angle(t.rotation(), engine::math::kIdentity), 0.01f);
            const float bonus = soldiers[c]->hitPoints - kBaseHitPoints;
            // Both bounds grow with the level, so at level 4 a bonus lies between four times the
            // minimum and four times the maximum.
            EXPECT_GE(bonus, level * EnemySpawning::kMinBonusPerLevel);
            EXPECT_LE(bonus, level * EnemySpawning::kMaxBonusPerLevel);
            bonuses.push_back(bonus);
        }
        EXPECT_NE(bonuses.front(), bonuses.back()) << "each soldier draws its own bonus";
        engine::Destroy(&spawner->gameObject());
        for (fps::CharacterDamage* s : soldiers) engine::Destroy(&s->gameObject());
        levels.clear();
        engine.Frame(kFrame);
    }
}

TEST_F(SpawningTest, ALevelTheListsDoNotHoldIsLoggedAndItsSoldierIsNotMade) {
    // Soldier n needs spawn point n. One point at level 3 therefore serves soldier 0 and fails at
    // index 1, and one template at level 2 fails at index 1 too, so both rows make one soldier.
    const struct {
        const char* label;
        int level;
        int templates, points, levelCount;
        bool clearEntry;  // the level's entry of LevelBaseEnemies is unset
        int made;         // of the two at start
        const char* logged;
    } cases[] = {
        {"level 0", 0, 4, 8, 10, false, 0, "no spawn points for level 0"},
        {"a level past the list", 11, 4, 8, 10, false, 0, "no spawn points for level 11"},
        {"an unset entry", 2, 4, 8, 10, true, 0, "are not set"},
        {"one spawn point", 3, 4, 1, 10, false, 1, "no spawn point 1"},
        {"one template", 2, 1, 8, 10, false, 1, "no soldier template 1"},
        {"no templates in a late level", 8, 0, 8, 10, false, 0, "no soldier template 0"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        made.clear();
        _Constants::level = c.level;
        _Constants::totalEnemies = 10;
        EnemySpawning* spawner = Spawner(c.templates, c.points, c.levelCount);
        // Done before the first frame, since that is when the spawner reads the entry. Level 2 is
        // entry 1.
        if (c.clearEntry) spawner->LevelBaseEnemies[static_cast<size_t>(c.level - 1)] = nullptr;
        Frame();
        EXPECT_EQ(static_cast<int>(made.size()), c.made);
        // A failed attempt is not counted, so the next request tries the same soldier again.
        EXPECT_EQ(spawner->counter, c.made);
        EXPECT_TRUE(log.Contains(engine::LogLevel::Error, c.logged));
        // Emptied so that the second check can be met only by a message from the retry.
        log.Clear();
        Frame(1);  // a request tries again, and is logged again
        EXPECT_EQ(static_cast<int>(made.size()), c.made);
        EXPECT_TRUE(log.Contains(engine::LogLevel::Error, c.logged));
        log.Clear();
        engine::Destroy(&spawner->gameObject());
        for (fps::CharacterDamage* s : Soldiers()) engine::Destroy(&s->gameObject());
        levels.clear();
        engine.Frame(kFrame);
    }
}

TEST_F(SpawningTest, ALevelIsFoughtTwoSoldiersAtATimeUntilItsTargetHasBeenMade) {
    _Constants::level = 2;
    _Constants::totalEnemies = 7;
    // The level's kill rule, as the spawner sees it: a death short of the target asks for more.
    const fps::HookConnection killRule = fps::Hooks::characterKilled.Connect([](fps::CharacterDamage&) {
        // The kill is counted before the comparison, so the seventh kill finds 7 and asks for
        // nothing. Kills 1 to 6 ask, but two at start and five more already make 7, so the sixth
        // request brings no soldier.
        _Constants::killCounter += 1;
        if (_Constants::killCounter != _Constants::totalEnemies) _Constants::regenerateEnemy = true;
    });
    Spawner();
    Frame();
    int mostAlive = 0;
    for (int kill = 0; kill < 7; ++kill) {
        std::vector<fps::CharacterDamage*> alive;
        for (fps::CharacterDamage* s : Soldiers())
            if (!s->dead) alive.push_back(s);
        // Sampled before each kill, after the previous frame has brought the replacement.
        mostAlive = std::max(mostAlive, static_cast<int>(alive.size()));
        ASSERT_FALSE(alive.empty()) << "kill " << kill;
        // Far above the base of 100, because the loop allows one hit for each kill.
        alive.front()->ApplyDamage(10000);
        Frame();
    }
    EXPECT_EQ(mostAlive, 2);
    EXPECT_EQ(made.size(), 7u);
    EXPECT_EQ(_Constants::killCounter, 7);
    for (fps::CharacterDamage* s : Soldiers()) EXPECT_TRUE(s->dead);
}

}  // namespace
}  // namespace enemies_test

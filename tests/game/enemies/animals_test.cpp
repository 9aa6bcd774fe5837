// The wild animals as their template builds them, on flat ground with a baked
// navigation mesh and the player rig: their one death and its reward, bites at
// most once per attack rate, the volumes' alerts, a grazer running off and
// turning at a "NoHitMark" strip, and the player's shots reaching them.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/time.h"
#include "engine/nav/nav_mesh_agent.h"
#include "engine/nav/nav_mesh_builder.h"
#include "engine/nav/nav_mesh_source.h"
#include "engine/physics/box_collider.h"
#include "engine/physics/physics.h"
#include "engine/prefs/prefs.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "fps/mouse_look.h"
#include "fps/player_weapons.h"
#include "fps/weapon_behavior.h"
#include "fps/weapon_def.h"
#include "game/enemies/animal_ai.h"
#include "game/enemies/animal_ai_collider.h"
#include "game/enemies/animal_clips.h"
#include "game/enemies/animal_damage.h"
#include "game/enemies/animal_layers.h"
#include "game/enemies/animal_template.h"
#include "game/enemies/hit_direction.h"
#include "game/enemies/player_detection.h"
#include "game/state/event_manager.h"
#include "tests/game/enemies/enemies_fixture.h"

namespace enemies_test {
namespace {

/// Counts the invocations of one bus action.
class Probe {
  public:
    explicit Probe(GameAction& action) : action_(action) { action_.Subscribe(this, &Probe::Fire); }
    ~Probe() { action_.Unsubscribe(this, &Probe::Fire); }
    Probe(const Probe&) = delete;
    Probe& operator=(const Probe&) = delete;
    void Fire() { ++count; }
    int count = 0;

  private:
    GameAction& action_;
};

AnimalDef Wolf() {
    AnimalDef d;
    d.name = "Wolf";
    d.kind = AnimalKind::Wolf;
    d.attacking = true;
    d.life = 60;
    d.killReward = 40;
    d.bitePower = 5;
    d.chaseSpeed = 4;
    d.detectRadius = 15;
    d.biteRadius = 2;
    d.models = false;
    return d;
}

AnimalDef Deer() {
    AnimalDef d;
    d.name = "Deer";
    d.kind = AnimalKind::Deer;
    d.life = 50;
    d.killReward = 50;
    d.detectRadius = 12;
    d.fleeSpeed = 4;
    d.lookAhead = 9;
    d.models = false;
    return d;
}

class AnimalsTest : public EnemiesFixture {
  protected:
    fps::PlayerRig rig;

    void SetUp() override {
        EnemiesFixture::SetUp();
        engine::Prefs::SetStore(nullptr);
        _EventManager::ClearAll();
        Ground(200);
        engine::NavMeshSource src = engine::NavMeshSource::FromScene();
        auto data = engine::NavMeshBuilder::Bake(src);
        ASSERT_TRUE(data);
        nav.SetActive(data);
    }
    void TearDown() override {
        _EventManager::ClearAll();
        EnemiesFixture::TearDown();
    }

    GameObject* Spawn(const AnimalDef& def, const Vector3& at, float yaw = 0) {
        return engine::Instantiate(AnimalTemplate(def), at, engine::math::Euler(0, yaw, 0));
    }
    void PlacePlayer(const Vector3& feet) {
        rig.body->transform().SetPosition(feet);
        engine::Physics::SyncTransforms();
    }
    static int Coins() { return engine::Prefs::GetInt(_Constants::totalCoins, 0); }
    // The HUD's hit arrow on a canvas of its own, hidden until a hit points it.
    static engine::Image* MakeHitArrow() {
        GameObject* canvas = GameObject::CreateWith<engine::RectTransform>("Canvas");
        GameObject* arrowObject =
            GameObject::CreateWith<engine::RectTransform>("HitArrow", &canvas->transform());
        auto* image = arrowObject->AddComponent<engine::Image>();
        image->SetEnabled(false);
        arrowObject->AddComponent<HitDirection>()->direction = image;
        return image;
    }
};

// Whichever way it senses the player, volumes or distance, the damage entry
// hurts and kills the same animal once.
TEST_F(AnimalsTest, AnAnimalDiesOncePayingItsRewardAndCountingItsKillOnce) {
    rig = SpawnPlayer({0, 0, -60});
    for (const bool byDistance : {false, true}) {
        const char* sense = byDistance ? "by distance" : "by volumes";
        AnimalDef def = Deer();
        def.targetKilling = true;
        def.byDistance = byDistance;
        GameObject* deer = Spawn(def, {0, 0, 0});
        Run(0.1f);
        _Constants::totalEnemies = 3;
        _Constants::killCounter = 0;
        engine::Prefs::SetInt(_Constants::totalCoins, 100);
        auto* damage = deer->GetComponent<AnimalDamage>();
        auto* ai = deer->GetComponent<AnimalBehaviour>();
        ASSERT_NE(ai, nullptr) << sense;
        damage->AnimalDamaged(10);
        EXPECT_TRUE(ai->hitted) << sense << ": a hit did not hurt it";
        EXPECT_FALSE(ai->animalDie) << sense;
        damage->AnimalDamaged(70);  // past its 50 life points
        EXPECT_EQ(Coins(), 150) << sense;
        EXPECT_EQ(_Constants::killCounter, 1) << sense;
        EXPECT_TRUE(ai->animalDie) << sense << ": the death did not stop it";
        EXPECT_EQ(deer->GetComponent<AnimalClips>()->current(), damage->dieAnim) << sense;
        // More shots of the body in the 3 seconds it lies there pay and count nothing.
        for (int i = 0; i < 3; ++i) damage->AnimalDamaged(30);
        EXPECT_EQ(Coins(), 150) << sense << ": a dead animal paid its reward again";
        EXPECT_EQ(_Constants::killCounter, 1) << sense << ": a dead animal counted its kill again";
        Run(AnimalDamage::kRemoveSeconds - 0.2f);
        EXPECT_EQ(CountNamed("Deer"), 1) << sense;
        Run(0.3f);
        EXPECT_EQ(CountNamed("Deer"), 0) << sense << ": the body goes 3 seconds after the death";
    }
}

TEST_F(AnimalsTest, TheKillRewardGoesIntoThePurseItNamesAndAFullPurseStaysFull) {
    rig = SpawnPlayer({0, 0, -60});
    constexpr int kFull = std::numeric_limits<int>::max();
    struct Case {
        const char* purse;  // "" : the first front end's coins
        int defaultValue;
        std::optional<int> stored;
        int expected;
    };
    const Case cases[] = {
        {"", 0, std::nullopt, 50},
        {"", 0, 100, 150},
        {"", 0, kFull - 10, kFull},
        {"TotalCash", 200, std::nullopt, 250},
        {"TotalCash", 200, kFull - 1, kFull},
    };
    float x = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "purse '" << c.purse << "', stored "
                                        << (c.stored ? std::to_string(*c.stored) : "nothing"));
        engine::Prefs::SetStore(nullptr);
        const std::string key = *c.purse ? c.purse : _Constants::totalCoins;
        if (c.stored) engine::Prefs::SetInt(key, *c.stored);
        AnimalDef def = Deer();
        def.killReward = 50;
        GameObject* deer = Spawn(def, {x += 5, 0, 0});
        auto* damage = deer->GetComponent<AnimalDamage>();
        damage->rewardKey = c.purse;
        damage->rewardKeyDefault = c.defaultValue;
        damage->AnimalDamaged(80);
        EXPECT_EQ(engine::Prefs::GetInt(key, -1), c.expected);
    }
}

TEST_F(AnimalsTest, OnlyATargetAnimalCountsAndTheLastNeededKillCompletesTheLevel) {
    rig = SpawnPlayer({0, 0, -60});
    struct Case {
        bool target;
        int killsBefore;
        int killsAfter;
        int completions;
    };
    const Case cases[] = {
        {false, 2, 2, 0},  // pays its reward, counts nothing
        {true, 1, 2, 0},   // counts, short of the target
        {true, 2, 3, 1},   // the last kill needed
    };
    for (const Case& c : cases) {
        Probe completed(_EventManager::GameCompleted);
        _Constants::totalEnemies = 3;
        _Constants::killCounter = c.killsBefore;
        engine::Prefs::SetInt(_Constants::totalCoins, 0);
        AnimalDef def = Deer();
        def.targetKilling = c.target;
        GameObject* deer = Spawn(def, {0, 0, 0});
        Run(0.05f);
        deer->GetComponent<AnimalDamage>()->AnimalDamaged(50);  // exactly its life
        EXPECT_EQ(Coins(), 50) << "target " << c.target;
        EXPECT_EQ(_Constants::killCounter, c.killsAfter) << "target " << c.target;
        EXPECT_EQ(completed.count, c.completions) << "target " << c.target;
        engine::Destroy(deer);
        Run(0.05f);
    }
}

TEST_F(AnimalsTest, BitesLandOncePerAttackRateAlsoAfterThePlayerWasAwayForLong) {
    rig = SpawnPlayer({0, 0, 1.2f});  // inside the wolf's biting range from the start
    GameObject* wolf = Spawn(Wolf(), {0, 0, 0});
    auto* ai = wolf->GetComponent<AnimalAiCollider>();
    const float health = rig.player->hitPoints;
    Run(8);
    // The clock passes the first bite's time, then one bite every 3 seconds.
    const int early = ai->biteCount();
    EXPECT_GE(early, 2);
    EXPECT_LE(early, 3);
    EXPECT_FLOAT_EQ(rig.player->hitPoints, health - 5.0f * static_cast<float>(early));

    // Far away (out of every volume) for 30 seconds, then back in reach.
    PlacePlayer({0, 0, -80});
    Run(30);
    EXPECT_FALSE(ai->attack);
    const int beforeReturn = ai->biteCount();
    PlacePlayer(wolf->transform().position() + wolf->transform().forward() * 1.2f);
    Run(1);
    EXPECT_EQ(ai->biteCount() - beforeReturn, 1) << "bites burst after the long absence";
    Run(2.5f);
    EXPECT_LE(ai->biteCount() - beforeReturn, 2);
}

TEST_F(AnimalsTest, AnAttackerChasesThePlayerItNoticesAndABiteShowsTheHitArrow) {
    engine::Image* image = MakeHitArrow();
    rig = SpawnPlayer({0, 0, 12});
    GameObject* wolf = Spawn(Wolf(), {0, 0, 0});
    Probe alerts(_EventManager::AlertMessageShow);
    Run(0.5f);
    auto* ai = wolf->GetComponent<AnimalAiCollider>();
    EXPECT_TRUE(ai->follow);
    EXPECT_FALSE(ai->attack);
    EXPECT_EQ(alerts.count, 1) << "the detection volume's alert";
    Run(3);
    const float gap = glm::length(wolf->transform().position() - rig.body->transform().position());
    EXPECT_LT(gap, 2.5f) << "the wolf ran to the player";
    EXPECT_TRUE(ai->attack);
    EXPECT_EQ(alerts.count, 2) << "the biting volume's alert";
    Run(3.5f);
    EXPECT_GE(ai->biteCount(), 1);
    EXPECT_LT(rig.player->hitPoints, 100.0f);
    // A bite is a hit with feedback: the arrow shows for half a second after each.
    bool shown = false;
    const int bites = ai->biteCount();
    for (int i = 0; i < 4 * 64 && !shown; ++i) {
        engine.Frame(kFrame);
        shown = ai->biteCount() > bites && image->enabled();
    }
    EXPECT_TRUE(shown) << "a bite did not point the hit arrow";
    // Out and in again: each volume raised its alert once in its life.
    PlacePlayer({0, 0, -80});
    Run(1);
    EXPECT_FALSE(ai->follow);
    PlacePlayer(wolf->transform().position() + Vector3{0, 0, 1});
    Run(1);
    EXPECT_EQ(alerts.count, 2);
}

// The arrow points at what hurt the player: a bite that does nothing (the player cannot be
// hurt just then) points no arrow, and one that hurts names the animal as the attacker.
TEST_F(AnimalsTest, OnlyABiteThatHurtsPointsTheHitArrowAtTheAnimal) {
    engine::Image* image = MakeHitArrow();
    rig = SpawnPlayer({0, 0, 1.5f});
    rig.player->invulnerable = true;
    GameObject* wolf = Spawn(Wolf(), {0, 0, 0});
    auto* ai = wolf->GetComponent<AnimalAiCollider>();
    bool arrowShown = false;
    for (int i = 0; i < 12 * 64 && ai->biteCount() < 1; ++i) {
        engine.Frame(kFrame);
        arrowShown = arrowShown || image->enabled();
    }
    ASSERT_GE(ai->biteCount(), 1) << "the wolf bit";
    for (int i = 0; i < 64; ++i) {
        engine.Frame(kFrame);
        arrowShown = arrowShown || image->enabled();
    }
    EXPECT_EQ(rig.player->hitPoints, 100.0f);
    EXPECT_FALSE(arrowShown) << "a bite that did nothing pointed the arrow";

    rig.player->invulnerable = false;
    const int bites = ai->biteCount();
    for (int i = 0; i < 12 * 64 && ai->biteCount() == bites; ++i) engine.Frame(kFrame);
    ASSERT_GT(ai->biteCount(), bites);
    EXPECT_LT(rig.player->hitPoints, 100.0f);
    EXPECT_TRUE(image->enabled()) << "the bite that hurt pointed no arrow";
    EXPECT_EQ(rig.player->lastAttacker, &wolf->transform());
}

TEST_F(AnimalsTest, AGrazerRunsOffFromThePlayerAndTurnsAtAMarkedFence) {
    // A marked strip 8 m north of the deer, across its way.
    GameObject* strip = GameObject::Create("NoHitMark");
    strip->tag = AnimalAiCollider::kObstacleTag;
    strip->SetLayer(AnimalLayers::kObstacle);
    strip->transform().SetPosition({0, 1.25f, 10});
    auto* box = strip->AddComponent<engine::BoxCollider>();
    box->SetIsTrigger(true);
    box->SetSize({60, 2.5f, 2});
    GameObject* deer = Spawn(Deer(), {0, 0, 0});
    rig = SpawnPlayer({0, 0, -30});
    Run(1);
    auto* ai = deer->GetComponent<AnimalAiCollider>();
    EXPECT_EQ(deer->GetComponent<AnimalClips>()->current(), ai->idleAnim) << "grazing while nobody is near";
    EXPECT_LT(glm::length(deer->transform().position()), 0.3f);
    // The player walks up from the south: the deer runs north, away from them.
    PlacePlayer({0, 0, -8});
    Run(0.5f);
    EXPECT_TRUE(ai->follow);
    EXPECT_EQ(deer->GetComponent<AnimalClips>()->current(), ai->runAnim);
    EXPECT_GT(deer->transform().position().z, 0.5f);
    Run(4);
    EXPECT_GT(ai->turnCount(), 10) << "it did not turn at the strip";
    EXPECT_LT(deer->transform().position().z, 9.0f) << "it ran through the marked fence";
    int runs = 0;
    for (const engine::LogLine& line : log.Lines()) runs += line.text.find("runs off") != std::string::npos;
    EXPECT_EQ(runs, 1) << "it kept stopping and starting again";
    const engine::Vector3 facing = deer->transform().forward();
    EXPECT_LT(facing.z, 0.9f) << "it still faces the fence";
}

TEST_F(AnimalsTest, ThePlayersShotsReachTheAnimalAndAHeadShotHitsHarder) {
    fps::WeaponDef steady = SteadyGun(10);
    steady.headShotMultiplier = 2;
    rig = SpawnArmedPlayer(steady);
    AnimalDef boarDef;
    boarDef.name = "Boar";
    boarDef.kind = AnimalKind::Boar;
    boarDef.life = 500;
    boarDef.detectRadius = 1;
    boarDef.attacking = true;
    boarDef.chaseSpeed = 0;  // hurt, it would come for the player: here it stands
    boarDef.models = false;
    GameObject* boar = Spawn(boarDef, {0, 0, 30}, 90);  // side on to the player
    engine.Frame(kFrame);
    fps::WeaponBehavior* gun = rig.weapons->CurrentWeapon();
    auto* damage = boar->GetComponent<AnimalDamage>();
    auto shootAt = [&](const Vector3& point) {
        engine.Frame(kFrame);
        const Vector3 d = point - rig.look->transform().position();
        rig.look->SetFacing(std::atan2(d.x, d.z) * engine::math::kRad2Deg,
                            std::atan2(d.y, std::hypot(d.x, d.z)) * engine::math::kRad2Deg);
        engine.Frame(kFrame);
        Run(0.1f);
        return gun->Fire();
    };
    const AnimalBody body = AnimalModels::BodyOf(AnimalKind::Boar);
    ASSERT_TRUE(shootAt(boar->transform().position() + Vector3{0, body.bodyHeight, 0}));
    EXPECT_FLOAT_EQ(damage->animalLife, 490) << "a body shot deals the weapon's damage";
    EXPECT_TRUE(boar->GetComponent<AnimalAiCollider>()->hitted);
    engine::Transform* head = boar->transform().Find(kAnimalHeadName);
    ASSERT_EQ(head, nullptr) << "the head's collider rides on the neck, not on the root";
    GameObject* headObject = FindNamed(kAnimalHeadName);
    ASSERT_NE(headObject, nullptr);
    ASSERT_TRUE(shootAt(headObject->transform().position()));
    // The package's own head shot (no rule plugged in): the multiplier's extra, then the ordinary hit.
    EXPECT_FLOAT_EQ(damage->animalLife, 490 - 10 * 2 - 10);
}

// An attacker built to go by its distance to the player: no volumes, it comes
// for the player within its notice, bites within reach, and the player's shots
// hurt and kill it once, paying its reward once.
TEST_F(AnimalsTest, AnAttackerThatGoesByDistanceComesBitesAndFallsToTheShots) {
    rig = SpawnArmedPlayer(SteadyGun(20));
    engine::Prefs::SetInt(_Constants::totalCoins, 0);
    AnimalDef def = Wolf();
    def.name = "Jackal";
    def.byDistance = true;
    def.life = 50;
    def.killReward = 25;
    def.bitePower = 3;
    def.chaseSpeed = 3;
    def.detectRadius = 20;
    def.biteRadius = 2.2f;
    GameObject* jackal = Spawn(def, {0, 0, 16}, 180);
    EXPECT_EQ(jackal->GetComponentInChildren<PlayerDetection>(), nullptr) << "it needs no volumes";
    auto* ai = jackal->GetComponent<AnimalAi>();
    ASSERT_NE(ai, nullptr);
    Run(6);
    EXPECT_LT(ai->distanceToPlayer, def.biteRadius) << "it did not come for the player";
    EXPECT_GE(ai->biteCount(), 1);
    EXPECT_FLOAT_EQ(rig.player->hitPoints, 100 - 3.0f * static_cast<float>(ai->biteCount()));

    fps::WeaponBehavior* gun = rig.weapons->CurrentWeapon();
    auto* damage = jackal->GetComponent<AnimalDamage>();
    const AnimalBody body = AnimalModels::BodyOf(AnimalKind::Wolf);
    auto shootIt = [&] {
        const Vector3 d = jackal->transform().position() + Vector3{0, body.bodyHeight, 0} -
                          rig.look->transform().position();
        rig.look->SetFacing(std::atan2(d.x, d.z) * engine::math::kRad2Deg,
                            std::atan2(d.y, std::hypot(d.x, d.z)) * engine::math::kRad2Deg);
        engine.Frame(kFrame);
        Run(0.1f);
        return gun->Fire();
    };
    ASSERT_TRUE(shootIt());
    EXPECT_LT(damage->animalLife, def.life) << "the shot did not reach it";
    EXPECT_TRUE(ai->hitted);
    for (int shot = 0; shot < 4 && !damage->dead(); ++shot) ASSERT_TRUE(shootIt());
    EXPECT_TRUE(ai->animalDie);
    EXPECT_TRUE(damage->dead());
    EXPECT_EQ(Coins(), 25);
    const int bites = ai->biteCount();
    Run(2);
    EXPECT_EQ(ai->biteCount(), bites) << "a dead jackal bit";
    EXPECT_EQ(Coins(), 25) << "the reward was paid again";
}

// The older behaviour, by distance: an attacker within its biting range bites once
// per attack rate (also after a long absence), a grazer within 20 m runs.
TEST_F(AnimalsTest, TheOlderBehaviourBitesOncePerRateAndAGrazerRunsWithinTwentyMetres) {
    rig = SpawnPlayer({0, 0, 1.5f});
    auto make = [](const char* name, const Vector3& at, bool attacking) {
        GameObject* g = GameObject::Create(name);
        g->transform().SetPosition(at);
        g->AddComponent<engine::NavMeshAgent>();
        auto* ai = g->AddComponent<AnimalAi>();
        g->AddComponent<AnimalClips>()->clips = {{ai->idleAnim, AnimalMotion::Idle, 2, true},
                                                 {ai->runAnim, AnimalMotion::Run, 0.5f, true},
                                                 {ai->attack2Anim, AnimalMotion::Bite, 0.6f, false}};
        ai->AttackAbleAnimal = attacking;
        return ai;
    };
    AnimalAi* wolf = make("OldWolf", {0, 0, 0}, true);
    AnimalAi* deer = make("OldDeer", {12, 0, 0}, false);
    Run(7);
    EXPECT_GE(wolf->biteCount(), 2);
    EXPECT_LE(wolf->biteCount(), 3);
    EXPECT_FLOAT_EQ(rig.player->hitPoints, 100 - wolf->damagePower * static_cast<float>(wolf->biteCount()));
    EXPECT_GT(glm::length(deer->transform().position() - Vector3{12, 0, 0}), 5.0f)
        << "the grazer stood still";

    PlacePlayer({0, 0, -60});
    Run(30);
    const int before = wolf->biteCount();
    PlacePlayer(wolf->transform().position() + Vector3{0, 0, 1.5f});
    Run(1);
    EXPECT_EQ(wolf->biteCount() - before, 1) << "bites burst after the long absence";
}

// A plank pen like the pasture's: a fence of thin static boards (which the
// navigation mesh keeps clear of) with its "NoHitMark" strip round each side.
// A frightened deer running about in it turns away from each fence it meets
// once, keeping to one side for a while, and never stands pressed against a
// board: no fence turns starting many times a second, wherever it starts from.
TEST_F(AnimalsTest, AFrightenedDeerInAPenTurnsOncePerFenceInsteadOfJittering) {
    constexpr float kHalfX = 10, kHalfZ = 7, kBoard = 0.15f;
    struct Side {
        Vector3 centre;
        Vector3 size;
    };
    const Side sides[] = {{{kHalfX, 0.6f, 0}, {kBoard, 1.2f, 2 * kHalfZ}},
                          {{-kHalfX, 0.6f, 0}, {kBoard, 1.2f, 2 * kHalfZ}},
                          {{0, 0.6f, kHalfZ}, {2 * kHalfX, 1.2f, kBoard}},
                          {{0, 0.6f, -kHalfZ}, {2 * kHalfX, 1.2f, kBoard}}};
    for (const Side& s : sides) Block("Plank", s.centre, s.size);
    nav.SetActive(engine::NavMeshBuilder::Bake(engine::NavMeshSource::FromScene()));
    for (const Side& s : sides) {
        GameObject* strip = GameObject::Create("NoHitMark");
        strip->tag = AnimalAiCollider::kObstacleTag;
        strip->SetLayer(AnimalLayers::kObstacle);
        strip->transform().SetPosition({s.centre.x, 1.25f, s.centre.z});
        auto* box = strip->AddComponent<engine::BoxCollider>();
        box->SetIsTrigger(true);
        box->SetSize({s.size.x + 2, 2.5f, s.size.z + 2});
    }
    rig = SpawnPlayer({0, 0, -60});  // far off: the deer is kept running by being hurt

    struct Case {
        const char* what;
        Vector3 at;
        float yaw;
    };
    const Case cases[] = {
        {"from the middle, slanting at the east fence", {0, 0, 0}, 60},
        {"against the east fence, facing it", {kHalfX - 0.6f, 0, 1}, 90},
        {"into the north-east corner", {kHalfX - 2, 0, kHalfZ - 1.5f}, 40},
    };
    for (const Case& c : cases) {
        GameObject* deer = Spawn(Deer(), c.at, c.yaw);
        Run(0.05f);
        auto* ai = deer->GetComponent<AnimalAiCollider>();
        ai->hitted = true;
        std::vector<double> turnStarts;
        size_t seen = log.Lines().size();
        Vector3 lastAt = deer->transform().position();
        double lastMoved = engine::Time::time;
        double longestStill = 0;
        const double until = engine::Time::time + 12;
        while (engine::Time::time < until) {
            engine.Frame(kFrame);
            const std::vector<engine::LogLine>& lines = log.Lines();
            for (; seen < lines.size(); ++seen)
                if (lines[seen].text.find("turns at a fence or wall") != std::string::npos)
                    turnStarts.push_back(engine::Time::time);
            const Vector3 at = deer->transform().position();
            if (glm::length(at - lastAt) > 1.0f) {
                lastAt = at;
                lastMoved = engine::Time::time;
            }
            longestStill = std::max(longestStill, engine::Time::time - lastMoved);
            ASSERT_LT(std::abs(at.x), kHalfX) << c.what << ": it got out of the pen";
            ASSERT_LT(std::abs(at.z), kHalfZ) << c.what << ": it got out of the pen";
        }
        EXPECT_GE(turnStarts.size(), 2u) << c.what << ": it never turned at a fence";
        double shortestGap = 1e9, gapAt = 0;
        for (size_t i = 1; i < turnStarts.size(); ++i)
            if (turnStarts[i] - turnStarts[i - 1] < shortestGap) {
                shortestGap = turnStarts[i] - turnStarts[i - 1];
                gapAt = turnStarts[i];
            }
        EXPECT_GE(shortestGap, 0.35) << c.what << ": a fence turn began at " << gapAt << " s, " << shortestGap
                                     << " s after the one before";
        EXPECT_LT(longestStill, 1.0) << c.what << ": it stood pressed against the fence";
        engine::Destroy(deer);
        Run(0.05f);
    }
}

}  // namespace
}  // namespace enemies_test

// The second front end's mission scene built as the game builds it, headless:
// every mission puts the player on the walking area at its start with only
// its own root on and as many soldiers as its handler counts, every soldier
// can reach the player; deaths reach the level handler once each and end the
// mission on the mission screens; the equipped gun starts a battle mission
// with its material, rounds and damage; the world is baked off the main thread.
#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/core/scene_manager.h"
#include "engine/core/scene_registry.h"
#include "engine/core/time.h"
#include "engine/nav/nav_mesh.h"
#include "engine/prefs/prefs.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/render_settings.h"
#include "engine/services/services.h"
#include "engine/ui/text.h"
#include "fps/character_damage.h"
#include "fps/fps_player.h"
#include "fps/hooks.h"
#include "fps/player_rig_template.h"
#include "fps/player_weapons.h"
#include "fps/weapon_behavior.h"
#include "game/ads/ads_manager.h"
#include "game/ads/fake_ad_networks.h"
#include "game/enemies/animal_damage.h"
#include "game/enemies/enemy_car_movement_controller.h"
#include "game/enemies/enemy_heli_movement_controller.h"
#include "game/enemies/enemy_hooks.h"
#include "game/level/gun_material_changer.h"
#include "game/level/level_handler.h"
#include "game/state/constants.h"
#include "game/state/event_manager.h"
#include "game/survival/ui_custom.h"
#include "scenes/level_maps.h"
#include "scenes/level_world.h"
#include "scenes/mission_levels.h"
#include "scenes/scene_lists.h"
#include "scenes/snow_look.h"
#include "tests/scenes/game_scenes_setup.h"

namespace {

using engine::GameObject;
using engine::Prefs;
using engine::Vector3;

constexpr float kFrame = 1.0f / 60.0f;
// Name of the scene list that the load test registers for itself. The fixture's destructor removes
// it, whichever test ran.
constexpr const char* kProbeList = "mission-probe";

// Not a testing::Test itself, so that each suite can combine it with either a plain Test or a
// TestWithParam of its own parameter type.
class MissionSceneFixture : protected GameScenesSetup {
  protected:
    // Time scale and active scene list are static, so both are set afresh. The list decides which
    // scene the name "GamePlay" stands for; here it is the second front end's.
    MissionSceneFixture() : GameScenesSetup(5, "GamePlay") {
        engine::Time::timeScale = 1;
        engine::SceneRegistry::SetActiveList(scenes::kSecondFrontEnd);
    }
    ~MissionSceneFixture() { engine::SceneRegistry::RemoveList(kProbeList); }

    /// Loads mission `mission` of `mode` and runs until its enemies and supplies are in.
    void StartMission(int mission, const char* mode = "Level") {
        // Mission and mode are handed to the scene through the preferences, so they must be
        // written before the load.
        Prefs::SetInt("Selected_Level", mission);
        Prefs::SetString("Mode", mode);
        // A fatal assertion needs a function that returns void, which is why this one returns
        // nothing.
        ASSERT_TRUE(engine.LoadSceneNow("GamePlay"));
        // Thirty frames of 1/60 s are half a second of game time.
        engine.RunFrames(30, kFrame);
    }
    // Filters on activeInHierarchy, so an animal under a root that is switched off does not count.
    static std::vector<AnimalDamage*> ActiveAnimals() {
        std::vector<AnimalDamage*> out;
        for (AnimalDamage* a : GameObject::FindObjectsOfType<AnimalDamage>())
            if (a->gameObject().activeInHierarchy()) out.push_back(a);
        return out;
    }
    static std::vector<fps::CharacterDamage*> Soldiers() {
        return GameObject::FindObjectsOfType<fps::CharacterDamage>();
    }
    // Rounds up to whole frames, so the time run does not fall short: 5.1 s comes to about 306
    // frames.
    void RunFor(float seconds) { engine.RunFrames(static_cast<int>(std::ceil(seconds / kFrame)), kFrame); }
};

// ---- every mission ------------------------------------------------------------------

class EveryMissionTest : public MissionSceneFixture, public testing::TestWithParam<int> {};

// Loads the mission and holds the scene against its sheet: the player's place, the one active
// root, the handler's count, animals, soldiers and vehicles. It ends by requiring a log without
// errors.
TEST_P(EveryMissionTest, StartsOnTheWalkingAreaWithOnlyItsRootAndSoldiersWhoCanReachThePlayer) {
    const int mission = GetParam();
    StartMission(mission);
    // Missions count from 1 and the list from 0. The assertion after it makes sure that the sheet
    // found is the mission loaded.
    const scenes::LevelSheet& sheet = scenes::MissionLevels()[static_cast<size_t>(mission - 1)];
    ASSERT_EQ(sheet.level, mission);
    const scenes::MapSheet& map = scenes::RidgeOutpostMap();
    const Vector3 start = scenes::PostPosition(map, *scenes::FindPost(map, sheet.start));

    GameObject* body = Body();
    ASSERT_NE(body, nullptr);
    const Vector3 feet = body->transform().position();
    // Allows half a unit, since the player has been simulated for thirty frames and may have
    // settled a little.
    EXPECT_LT(engine::math::Distance(feet, start), 0.5f) << "the player is not at the mission's start";
    engine::NavMeshHit onMesh;
    // Looks for the walking area within 0.6 of the feet. This is fatal because the routes below
    // all end at this point.
    ASSERT_TRUE(engine::NavMesh::SamplePosition(feet, 0.6f, &onMesh)) << "the start is off the walking area";

    // Every mission's root must exist in the scene, and the chosen one alone may be active.
    for (int m = 1; m <= scenes::kMissionCount; ++m) {
        GameObject* root = Named("Level" + std::to_string(m));
        ASSERT_NE(root, nullptr) << m;
        EXPECT_EQ(root->activeInHierarchy(), m == mission) << "mission root " << m;
    }
    // The shared instance must be the handler on this mission's own root; one from another root
    // would count the wrong kills.
    LevelHandler* handler = LevelHandler::_instance.get();
    ASSERT_NE(handler, nullptr);
    EXPECT_EQ(&handler->gameObject(), Named("Level" + std::to_string(mission)));
    // The count to kill is one for each post plus the target animals. Mission 1 has three soldiers
    // and counts 3; missions 3, 6 and 9 each add one for their animal.
    EXPECT_EQ(handler->totalEnemies,
              static_cast<int>(sheet.posts.size()) + scenes::MissionTargetAnimals(mission))
        << "a target animal is one of the mission's kills";
    EXPECT_EQ(handler->objectiveText, sheet.objective);
    EXPECT_EQ(ActiveAnimals().size(), scenes::MissionAnimals(mission).size());
    for (AnimalDamage* a : ActiveAnimals()) {
        EXPECT_FALSE(a->targetKilling) << "the first front end's kill count stays out of a mission";
        EXPECT_EQ(a->rewardKey, "TotalCash");
    }
    for (const char* part :
         {"LocationManager", "PlayerSettings", "SettingsPanel", "OpenSettings", "ObjectiveLine", "Doors"})
        EXPECT_NE(Named(part), nullptr) << part;

    const std::vector<fps::CharacterDamage*> soldiers = Soldiers();
    // Checked ahead of the loop, which would pass without doing anything if there were no
    // soldiers.
    EXPECT_EQ(soldiers.size(), sheet.posts.size()) << "one soldier at each of the mission's posts";
    for (fps::CharacterDamage* s : soldiers) {
        engine::NavMeshPath path;
        const Vector3 from = s->transform().position();
        engine::NavMesh::CalculatePath(from, feet, &path);
        // Complete rules out a partial path, one that ends short of the player because the walking
        // area is broken in between.
        EXPECT_EQ(path.status, engine::NavMeshPathStatus::Complete)
            << "no route from (" << from.x << ", " << from.y << ", " << from.z << ")";
    }
    // A sheet with no vehicle or helicopter must yield none, so something left over from another
    // mission fails too.
    EXPECT_EQ(GameObject::FindObjectsOfType<EnemyCarMovementController>().size(), sheet.vehicle ? 1u : 0u);
    EXPECT_EQ(GameObject::FindObjectsOfType<EnemyHeliMovementController>().size(),
              sheet.helicopter ? 1u : 0u);
    // Comparing with an empty list, and not just its size, makes a failure print the errors
    // themselves.
    EXPECT_EQ(Errors(log), std::vector<std::string>{});
}

// Range leaves out its upper end, hence the + 1 to include the last mission.
INSTANTIATE_TEST_SUITE_P(Missions, EveryMissionTest, testing::Range(1, scenes::kMissionCount + 1),
                         [](const testing::TestParamInfo<int>& info) {
                             return "Mission" + std::to_string(info.param);
                         });

// Checks the mission sheets alone, without loading a scene, so a misspelt post name shows up here
// with its mission number.
TEST(MissionSheetTest, TwentyFiveMissionsInOrderOnPostsOfTheOutpost) {
    const std::vector<scenes::LevelSheet>& missions = scenes::MissionLevels();
    ASSERT_EQ(missions.size(), static_cast<size_t>(scenes::kMissionCount));
    const scenes::MapSheet& map = scenes::RidgeOutpostMap();
    for (size_t i = 0; i < missions.size(); ++i) {
        const scenes::LevelSheet& m = missions[i];
        // Entry 0 must be mission 1 and so on: the scene tests index the list with mission - 1.
        EXPECT_EQ(m.level, static_cast<int>(i) + 1);
        EXPECT_NE(scenes::FindPost(map, m.start), nullptr) << m.level << " " << m.start;
        EXPECT_FALSE(m.posts.empty()) << m.level;
        // Each name must be found on the map, because the post's position is read through the
        // pointer that FindPost returns.
        for (const char* post : m.posts)
            EXPECT_NE(scenes::FindPost(map, post), nullptr) << m.level << " " << post;
        EXPECT_NE(std::string(m.objective), "") << m.level;
    }
}

// ---- the looks --------------------------------------------------------------------

struct LookCase {
    // Written to the "Mode" preference, and also used as the test's name.
    const char* mode;
    bool snow;
};
class MissionLookTest : public MissionSceneFixture, public testing::TestWithParam<LookCase> {};

// Loads the same mission in both modes, so whatever differs comes from the mode. Snow objects and
// battle objects must be switched opposite ways.
TEST_P(MissionLookTest, ModeSwitchesTheWholeLook) {
    StartMission(2, GetParam().mode);
    EXPECT_EQ(Named("SnowModeLevel")->activeSelf(), GetParam().snow);
    EXPECT_EQ(Named("SnowParticle")->activeSelf(), GetParam().snow);
    EXPECT_EQ(Named("BattleModeLevel")->activeSelf(), !GetParam().snow);
    if (GetParam().snow) {
        // Fatal, since the next line reads the skybox's name through the handle.
        ASSERT_TRUE(engine::RenderSettings::skybox);
        EXPECT_EQ(engine::RenderSettings::skybox->name, "SnowModeSkybox");
        EXPECT_NE(Named("SnowCaps"), nullptr) << "no snow on the roofs";
        // A loose check on one channel: it tells pale fog from dark without fixing the exact
        // colour.
        EXPECT_GT(engine::RenderSettings::fogColor.r, 0.75f) << "the snow's pale fog";
    } else {
        EXPECT_FALSE(engine::RenderSettings::skybox) << "the battle look keeps the map's sky";
        const scenes::MapSheet& map = scenes::RidgeOutpostMap();
        // In the battle look the fog must be exactly the map's own colour, which also shows that
        // no snow setting has stayed behind.
        EXPECT_EQ(engine::RenderSettings::fogColor, map.sky.fog);
    }
    EXPECT_EQ(Errors(log), std::vector<std::string>{});
}

INSTANTIATE_TEST_SUITE_P(Modes, MissionLookTest,
                         testing::Values(LookCase{"Level", false}, LookCase{"Snow", true}),
                         [](const testing::TestParamInfo<LookCase>& info) {
                             return std::string(info.param.mode);
                         });

// ---- the rules --------------------------------------------------------------------

class MissionRulesTest : public MissionSceneFixture, public testing::Test {};

// Kills the three soldiers of mission 1 and follows the count, the kill text, the delay before the
// complete screen and the cash paid.
TEST_F(MissionRulesTest, EachSoldiersDeathCountsOnceAndTheLastEndsTheMission) {
    StartMission(1);
    std::vector<fps::CharacterDamage*> soldiers = Soldiers();
    ASSERT_EQ(soldiers.size(), 3u);
    LevelHandler* handler = LevelHandler::_instance.get();
    // Damage of a million is far more than a soldier can take, so one call is one death.
    soldiers[0]->ApplyDamage(1e6f, nullptr);
    soldiers[0]->ApplyDamage(1e6f, nullptr);  // a dead soldier shot again counts no more
    engine.Frame(kFrame);
    EXPECT_EQ(handler->totalEnemies, 2);
    // The text shows kills made out of the total: with 2 of 3 enemies left it reads "1/3".
    EXPECT_EQ(Named("cashText")->GetComponent<engine::Text>()->text, "1/3");
    soldiers[1]->ApplyDamage(1e6f, nullptr);
    soldiers[2]->ApplyDamage(1e6f, nullptr);
    // The last kill falls just before this. Running 4.9 s and then 0.2 s puts the screen's opening
    // between the two, at about 5 s.
    RunFor(4.9f);
    EXPECT_FALSE(Named("LevelComplete")->activeSelf());
    RunFor(0.2f);
    EXPECT_TRUE(Named("LevelComplete")->activeSelf());
    // GetInt falls back on 200 when nothing is stored, so 700 means the starting 200 and a reward
    // of 500.
    EXPECT_EQ(Prefs::GetInt("TotalCash", 200), 700);
}

// The missions whose objective names a target animal: with every soldier dead the
// mission waits for the animal; its death (shot again once dead) is one kill, pays
// its reward into the mission's cash and ends the mission 5 s later, without the
// first front end's kill count or coins.
class TargetAnimalMissionTest : public MissionSceneFixture, public testing::TestWithParam<int> {};

// Kills the soldiers first and waits, to show that the mission stays open, and then kills the
// animal and waits again.
TEST_P(TargetAnimalMissionTest, TheTargetAnimalsDeathIsTheLastKillOfTheMission) {
    const int mission = GetParam();
    // The steps below expect exactly one animal to be left, so a mission listed with another
    // number of targets stops here.
    ASSERT_EQ(scenes::MissionTargetAnimals(mission), 1);
    Prefs::SetInt("Rated", 1);  // the complete dialog, not the rate-us prompt
    StartMission(mission);
    LevelHandler* handler = LevelHandler::_instance.get();
    ASSERT_NE(handler, nullptr);
    for (fps::CharacterDamage* s : Soldiers()) s->ApplyDamage(1e6f, nullptr);
    engine.Frame(kFrame);
    EXPECT_EQ(handler->totalEnemies, 1);
    // Six seconds is longer than the 5 s delay, so a mission that took the soldiers' deaths for
    // its end would have shown the screen by now.
    RunFor(6);
    EXPECT_FALSE(Named("LevelComplete")->activeSelf()) << "complete with the target animal alive";

    AnimalDamage* target = nullptr;
    // A mission may also hold animals that are not its target, so the target is picked by its
    // object's name. A new target animal has to be added to this condition.
    for (AnimalDamage* a : ActiveAnimals())
        if (a->gameObject().name == "PackLeader" || a->gameObject().name == "OldTusker") target = a;
    ASSERT_NE(target, nullptr);
    // Read after the soldiers are dead and before the animal is, so the difference is the animal's
    // reward alone. A second payment for the second hit would show as 200 instead of 100.
    const int cashBefore = Prefs::GetInt("TotalCash", 200);
    target->AnimalDamaged(1e6f);
    target->AnimalDamaged(1e6f);  // a dead animal shot again counts no more
    engine.Frame(kFrame);
    EXPECT_EQ(handler->totalEnemies, 0);
    EXPECT_EQ(Prefs::GetInt("TotalCash", 200), cashBefore + 100) << "the animal's reward, once";
    // The 5 s delay counts from the animal's death; a tenth of a second more lets it run out.
    RunFor(5.1f);
    EXPECT_TRUE(Named("LevelComplete")->activeSelf());
    EXPECT_EQ(_Constants::killCounter, 0);
    EXPECT_FALSE(Prefs::HasKey("totalCoins")) << "the first front end's coins are not touched";
}

INSTANTIATE_TEST_SUITE_P(Missions, TargetAnimalMissionTest, testing::Values(3, 6, 9),
                         [](const testing::TestParamInfo<int>& info) {
                             return "Mission" + std::to_string(info.param);
                         });

// The complete screen must stay shut as well, so that a death cannot be taken for a mission won.
TEST_F(MissionRulesTest, PlayersDeathOpensTheFailedScreenFiveSecondsLater) {
    StartMission(1);
    fps::FPSPlayer* player = Body()->GetComponent<fps::FPSPlayer>();
    ASSERT_NE(player, nullptr);
    player->ApplyDamage(1e6f);
    RunFor(5.1f);
    EXPECT_TRUE(Named("LevelFailed")->activeSelf());
    EXPECT_FALSE(Named("LevelComplete")->activeSelf());
    EXPECT_TRUE(log.Contains("Wafaat pa gaya Player :P"));
}

/// The gun a mission starts with, by the look and the gun equipped on the gun panel.
struct GunCase {
    const char* mode;
    // Value of the "Equiped" preference, which may lie outside the showcase, as 6 and 1000 do.
    int equipped;
    // An index into gunStoreOrder, not a weapon number.
    int showcase;  // the showcase gun in hand
    bool boosted;  // 150 rounds in reserve, damage 200 and the showcase material
};
class EquippedGunTest : public MissionSceneFixture, public testing::TestWithParam<GunCase> {};

// Sets the equipped gun, starts mission 1 and looks at the gun in hand, its ammunition and damage,
// and which of the showcase guns carries its special material.
TEST_P(EquippedGunTest, StartsInHandWithItsMaterialRoundsAndDamage) {
    const GunCase& c = GetParam();
    // Has to come before the mission starts, because the gun is chosen while the scene loads.
    Prefs::SetInt("Equiped", c.equipped);
    StartMission(1, c.mode);
    fps::PlayerRig rig = fps::PlayerRig::Of(Named("Player"));
    ASSERT_NE(rig.weapons, nullptr);
    // gunStoreOrder turns a place in the showcase into the weapon's number in the player's rig.
    const int expected = rig.weapons->gunStoreOrder[static_cast<size_t>(c.showcase)];
    EXPECT_EQ(rig.weapons->currentWeapon, expected);
    fps::WeaponBehavior* gun = rig.weapons->WeaponAt(expected);
    ASSERT_NE(gun, nullptr);
    EXPECT_TRUE(gun->haveWeapon);
    // Rounds and damage are joined before the comparison: a boosted gun needs both 150 and 200,
    // while a plain one must not have the two together.
    EXPECT_EQ(gun->ammo == 150 && gun->def.damage == 200, c.boosted);
    // Indexed by showcase place. Places 0 and 1 have no special material, so their entries are
    // null and the loop starts at 2.
    static const char* kMaterials[] = {nullptr, nullptr, "AK47Mat", "SniperMat", "shotGunMat", "M4Mat"};
    for (int showcase = 2; showcase < 6; ++showcase) {
        fps::WeaponBehavior* g =
            rig.weapons->WeaponAt(rig.weapons->gunStoreOrder[static_cast<size_t>(showcase)]);
        ASSERT_NE(g, nullptr);
        bool wearsIt = false;
        // Passing true takes in inactive renderers, since guns that are not in hand may be
        // switched off.
        for (engine::MeshRenderer* r : g->Mesh()->GetComponentsInChildren<engine::MeshRenderer>(true))
            for (const engine::MaterialHandle& m : r->materials)
                wearsIt = wearsIt || (m && m->name == kMaterials[showcase]);
        // With gun 3 equipped in a battle mission, place 3 must wear its material and places 2, 4
        // and 5 must not. In a case without the boost none of them may.
        EXPECT_EQ(wearsIt, c.boosted && showcase == c.showcase) << "showcase gun " << showcase;
    }
    // The error must appear for 6 and 1000 and stay away for the others, so it is checked in both
    // directions.
    EXPECT_EQ(log.Contains(engine::LogLevel::Error, "is not among the showcase"), c.equipped >= 6);
}

// Covers the six showcase places in battle mode, then the fallbacks to place 0: snow mode despite
// gun 5 being equipped, and two values beyond the showcase.
INSTANTIATE_TEST_SUITE_P(Guns, EquippedGunTest,
                         testing::Values(GunCase{"Level", 0, 0, false}, GunCase{"Level", 1, 1, false},
                                         GunCase{"Level", 2, 2, true}, GunCase{"Level", 3, 3, true},
                                         GunCase{"Level", 4, 4, true}, GunCase{"Level", 5, 5, true},
                                         GunCase{"Snow", 5, 0, false}, GunCase{"Level", 6, 0, false},
                                         GunCase{"Level", 1000, 0, false}),
                         [](const testing::TestParamInfo<GunCase>& info) {
                             return std::string(info.param.mode) + std::to_string(info.param.equipped);
                         });

// ---- the load ---------------------------------------------------------------------

class MissionLoadTest : public MissionSceneFixture, public testing::Test {};

// Wraps the real scene's prepare step to note the thread it runs on, loads the scene
// asynchronously, and then prepares the same world again to see that its shape is reused.
TEST_F(MissionLoadTest, TheWorldIsBakedOnTheWorkerAndItsShapeKeptForTheNextMission) {
    scenes::ForgetKeptWorldShape();  // an earlier test may have baked it on this thread
    const engine::SceneDefinition* real = engine::SceneRegistry::Find(scenes::kSecondFrontEnd, "GamePlay");
    ASSERT_NE(real, nullptr);
    std::thread::id preparedOn;
    engine::SceneDefinition probe = *real;
    // The real prepare step is copied into the lambda, while preparedOn is held by reference and
    // written from the worker. It must therefore outlive the load, and is read after the load is
    // done.
    probe.prepare = [inner = real->prepare, &preparedOn](engine::LoadProgress& progress) {
        preparedOn = std::this_thread::get_id();
        return inner(progress);
    };
    engine::SceneRegistry::Register(kProbeList, "GamePlay", probe);
    // An empty scene with no prepare step, to stand in while the mission loads.
    engine::SceneRegistry::Register(kProbeList, "Start", {nullptr, [](const std::shared_ptr<void>&) {}});
    ASSERT_TRUE(engine::SceneRegistry::SetActiveList(kProbeList));
    ASSERT_TRUE(engine.LoadSceneNow("Start"));
    std::shared_ptr<engine::AsyncOperation> op = engine::SceneManager::LoadSceneAsync("GamePlay");
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(120);
    // Frames are run while waiting, as the main thread has its own part in an asynchronous load.
    // The short sleep leaves time to the worker, and the deadline keeps a stuck load from hanging
    // the test run.
    while (!op->isDone() && std::chrono::steady_clock::now() < deadline) {
        engine.Frame(kFrame);
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    ASSERT_TRUE(op->isDone());
    EXPECT_NE(preparedOn, std::this_thread::get_id()) << "the mission was prepared on the main thread";
    ASSERT_TRUE(engine::NavMesh::GetActive());
    // A restart (loaded at once, on this thread) finds the shape baked and bakes nothing.
    engine::LoadProgress progress;
    // Holding the active mesh here keeps it alive, so the comparison below cannot match a new mesh
    // at a reused address.
    const auto before = engine::NavMesh::GetActive();
    std::shared_ptr<scenes::PreparedWorld> again = scenes::PrepareWorld(scenes::RidgeOutpostMap(), progress);
    // Compares the pointers, not the contents: the same object means that nothing was baked a
    // second time.
    EXPECT_EQ(again->shape->navMesh, before);
    EXPECT_EQ(Errors(log), std::vector<std::string>{});
}

}  // namespace

// The level scenes built as the game builds them, headless, for every level of
// every mode: the player starts on the walking area at the level's start, only
// the level's enemy group is on, every spawn point has a walking route to the
// player, the long-range levels put their enemies far away, the lava of Mars
// is deadly to walk into, the player carries the gun chosen in the shop, the
// rules reach the enemies, and the navigation mesh is baked off the main thread.
#include <fmt/format.h>
#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <memory>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/core/scene_manager.h"
#include "engine/core/scene_registry.h"
#include "engine/core/screen.h"
#include "engine/core/time.h"
#include "engine/nav/nav_mesh.h"
#include "engine/physics/box_collider.h"
#include "engine/prefs/prefs.h"
#include "engine/prefs/settings.h"
#include "engine/render/camera.h"
#include "engine/render/image_store.h"
#include "engine/render/mesh_filter.h"
#include "engine/services/services.h"
#include "engine/ui/draw_list.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_system.h"
#include "fps/character_damage.h"
#include "fps/fps_player.h"
#include "fps/hooks.h"
#include "fps/player_rig_template.h"
#include "fps/player_weapons.h"
#include "fps/weapon_behavior.h"
#include "fps/weapon_catalog.h"
#include "game/ads/ads_manager.h"
#include "game/ads/fake_ad_networks.h"
#include "game/enemies/animal_damage.h"
#include "game/enemies/enemy_car_movement_controller.h"
#include "game/enemies/enemy_heli_movement_controller.h"
#include "game/enemies/enemy_hooks.h"
#include "game/enemies/enemy_spawning.h"
#include "game/frontend/screen_overlay.h"
#include "game/level/game_controller.h"
#include "game/level/game_over.h"
#include "game/level/game_ui_manager.h"
#include "game/state/constants.h"
#include "game/state/event_manager.h"
#include "scenes/level_animals.h"
#include "scenes/level_maps.h"
#include "scenes/level_table.h"
#include "scenes/level_world.h"
#include "scenes/scene_lists.h"
#include "tests/scenes/game_scenes_setup.h"

namespace {

using engine::GameObject;
using engine::Vector3;

// One step at 60 frames a second; the frame counts in the tests below are worked out from it.
constexpr float kFrame = 1.0f / 60.0f;
// The scene list under which the load tests register their instrumented scenes. The fixture's
// destructor removes it.
constexpr const char* kProbeList = "gameplay-probe";

// Holds functions rather than the sheets themselves, so the static table below does not depend on
// the sheets being built before it.
struct SceneCase {
    const char* scene;
    int mode;
    const scenes::MapSheet& (*map)();
    const std::vector<scenes::LevelSheet>& (*levels)();
};
// Modes 0 and 1 share a scene, a map and a set of levels, yet each is run in full because the mode
// is part of the state a level is built from.
const SceneCase kScenes[] = {
    {"GamePlay", 0, &scenes::RidgeOutpostMap, &scenes::RidgeLevels},
    {"GamePlay", 1, &scenes::RidgeOutpostMap, &scenes::RidgeLevels},
    {"GamePlayMars", 2, &scenes::MarsBaseMap, &scenes::MarsLevels},
};

class LevelSceneFixture : protected GameScenesSetup {
  protected:
    LevelSceneFixture() : GameScenesSetup(11, "GamePlay") {}
    ~LevelSceneFixture() { engine::SceneRegistry::RemoveList(kProbeList); }

    /// Confirms the objective dialog (and a gun warning): the level runs at time scale 1.
    void Play() {
        _EventManager::OK.Invoke();
        if (GameObject* warning = Named("GunWarningPanel"); warning && warning->activeSelf())
            warning->SetActive(false);
        engine::Time::timeScale = 1;
    }
};

// ---- every level of every mode ------------------------------------------------

struct LevelCase {
    int scene;  // index in kScenes
    int level;
};
std::string CaseName(const testing::TestParamInfo<LevelCase>& info) {
    const SceneCase& s = kScenes[info.param.scene];
    return std::string(s.scene) + "Mode" + std::to_string(s.mode) + "Level" +
           std::to_string(info.param.level);
}
std::vector<LevelCase> AllLevels() {
    std::vector<LevelCase> cases;
    for (int s = 0; s < 3; ++s)
        for (int level = 1; level <= 10; ++level) cases.push_back({s, level});
    return cases;
}

// One test body, run once per LevelCase with a new fixture, so each level is loaded into a fresh
// engine.
class LevelSceneTest : public LevelSceneFixture, public testing::TestWithParam<LevelCase> {};

TEST_P(LevelSceneTest, StartsOnTheWalkingAreaWithOnlyItsGroupAndEveryEnemyCanReachThePlayer) {
    const SceneCase& sc = kScenes[GetParam().scene];
    const int level = GetParam().level;
    _Constants::ModeSelected = sc.mode;
    _Constants::level = level;
    ASSERT_TRUE(engine.LoadSceneNow(sc.scene));
    engine.Frame(kFrame);  // every Start: the set-up places the player and switches the group on

    const scenes::MapSheet& map = sc.map();
    const scenes::LevelSheet& sheet = sc.levels()[static_cast<size_t>(level - 1)];
    ASSERT_EQ(sheet.level, level);
    const scenes::Post* startPost = scenes::FindPost(map, sheet.start);
    ASSERT_NE(startPost, nullptr) << sheet.start;
    const Vector3 start = scenes::PostPosition(map, *startPost);

    GameObject* body = Body();
    ASSERT_NE(body, nullptr);
    const Vector3 feet = body->transform().position();
    EXPECT_LT(engine::math::Distance(feet, start), 0.5f) << "the player is not at the level's start";
    engine::NavMeshHit onMesh;
    ASSERT_TRUE(engine::NavMesh::SamplePosition(feet, 0.6f, &onMesh)) << "the start is off the walking area";
    EXPECT_LT(std::fabs(onMesh.position.y - feet.y), 0.4f);
    EXPECT_EQ(_Constants::totalEnemies, scenes::SpawnPointCount(level));

    for (int l = 1; l <= 10; ++l) {
        GameObject* group = Named("Level" + std::to_string(l) + "Enemies");
        ASSERT_NE(group, nullptr) << l;
        EXPECT_EQ(group->activeInHierarchy(), l == level) << "group " << l;
    }

    // Every place an enemy of this level appears, and every enemy already out, walks to the player.
    GameObject* group = Named("Level" + std::to_string(level) + "Enemies");
    engine::Transform* points = group->transform().Find("SpawnPoints");
    ASSERT_NE(points, nullptr);
    ASSERT_EQ(points->childCount(), scenes::SpawnPointCount(level));
    std::vector<Vector3> from;
    for (int c = 0; c < points->childCount(); ++c) from.push_back(points->GetChild(c)->position());
    int soldiers = 0;
    for (fps::CharacterDamage* enemy : GameObject::FindObjectsOfType<fps::CharacterDamage>()) {
        from.push_back(enemy->transform().position());
        ++soldiers;
    }
    EXPECT_EQ(soldiers, 2) << "the spawner brings two soldiers at the start";
    float nearest = 1e9f;
    for (const Vector3& p : from) {
        engine::NavMeshPath path;
        engine::NavMesh::CalculatePath(p, feet, &path);
        EXPECT_EQ(path.status, engine::NavMeshPathStatus::Complete)
            << "no route from (" << p.x << ", " << p.y << ", " << p.z << ")";
        nearest = std::fmin(nearest, engine::math::Distance(p, feet));
    }
    if (level >= scenes::kFirstLongRangeLevel) {
        EXPECT_GE(nearest, 45.0f) << "a long-range level with an enemy close to the start";
    } else {
        EXPECT_LT(nearest, 60.0f) << "a close-quarter level whose enemies are all far";
    }

    // The level's wild animals stand on the walking area with a route to the player (a
    // target animal out of reach would leave the level unwinnable), and the spawner makes
    // one soldier fewer for each target animal.
    int targets = 0;
    for (AnimalDamage* animal : GameObject::FindObjectsOfType<AnimalDamage>()) {
        if (!animal->gameObject().activeInHierarchy()) continue;
        const Vector3 at = animal->transform().position();
        engine::NavMeshPath path;
        engine::NavMesh::CalculatePath(at, feet, &path);
        EXPECT_EQ(path.status, engine::NavMeshPathStatus::Complete)
            << "no route from " << animal->name() << " at (" << at.x << ", " << at.z << ")";
        targets += animal->targetKilling ? 1 : 0;
    }
    EXPECT_EQ(targets, sc.mode == 2 ? 0 : scenes::RidgeTargetAnimals(level));
    if (auto* spawner = group->GetComponent<EnemySpawning>()) {
        EXPECT_EQ(spawner->targetAnimals, targets);
    }

    // The vehicle drives where the sheet says; the start calls ask for the helicopter in the later levels.
    EXPECT_EQ(GameObject::FindObjectsOfType<EnemyCarMovementController>().size(), sheet.vehicle ? 1u : 0u);
    EXPECT_EQ(Named("HeliWP")->transform().childCount(), static_cast<int>(map.heliLoop.size()));
    EXPECT_EQ(Errors(log), std::vector<std::string>{});
}

// CaseName replaces gtest's plain numbering, so a failure names its scene, mode and level.
INSTANTIATE_TEST_SUITE_P(EveryLevel, LevelSceneTest, testing::ValuesIn(AllLevels()), CaseName);

// ---- the sheets ---------------------------------------------------------------

TEST(LevelSheetTest, EveryLevelNamesPostsOfItsMapAndEnoughOfThemToSpawnFrom) {
    for (const SceneCase& sc : kScenes) {
        const auto& levels = sc.levels();
        ASSERT_EQ(levels.size(), 10u) << sc.scene;
        for (const scenes::LevelSheet& l : levels) {
            EXPECT_NE(scenes::FindPost(sc.map(), l.start), nullptr)
                << sc.scene << " " << l.level << " " << l.start;
            EXPECT_FALSE(l.posts.empty()) << sc.scene << " " << l.level;
            for (const char* p : l.posts)
                EXPECT_NE(scenes::FindPost(sc.map(), p), nullptr) << sc.scene << " " << l.level << " " << p;
            EXPECT_EQ(l.squad == scenes::Squad::Marksmen, l.level >= scenes::kFirstLongRangeLevel) << l.level;
        }
        EXPECT_TRUE(levels[9].helicopter && levels[6].helicopter) << "the helicopter joins the later levels";
        EXPECT_FALSE(levels[0].helicopter || levels[0].vehicle) << "level 1 is soldiers only";
    }
}

TEST(LevelSheetTest, MapPiecesAreWholeAndInsideTheMap) {
    for (const scenes::MapSheet* map : {&scenes::RidgeOutpostMap(), &scenes::MarsBaseMap()}) {
        // Turns the sheet into the separate pieces the checks below walk over.
        const scenes::MapGeometry geo = scenes::ExpandMap(*map);
        // Guards against an empty expansion, which would let the loop below pass without checking
        // anything.
        ASSERT_GT(geo.pieces.size(), 100u) << map->name;
        // Half the map's width plus a margin of 4. A map 200 wide would allow centres up to 104
        // from the middle.
        const float half = map->size * 0.5f + 4;
        for (const scenes::Piece& p : geo.pieces) {
            // Zero is refused as well as negative: a flat piece would have no volume.
            EXPECT_TRUE(p.size.x > 0 && p.size.y > 0 && p.size.z > 0) << map->name;
            EXPECT_TRUE(std::isfinite(p.center.x) && std::isfinite(p.center.y) && std::isfinite(p.center.z));
            // Only the centre is bounded; a wide piece may reach past the limit.
            EXPECT_LE(std::fabs(p.center.x), half) << map->name;
            EXPECT_LE(std::fabs(p.center.z), half) << map->name;
        }
    }
}

// ---- Mars: the lava -------------------------------------------------------------

class MarsLavaTest : public LevelSceneFixture, public testing::Test {};

TEST_F(MarsLavaTest, LavaVolumesAreDeadlyTriggersThePlayerCanWalkInto) {
    _Constants::ModeSelected = 2;
    _Constants::level = 1;
    ASSERT_TRUE(engine.LoadSceneNow("GamePlayMars"));
    engine.Frame(kFrame);
    const std::vector<GameObject*> lava = GameObject::FindGameObjectsWithTag(GameOver::kVolumeTag);
    ASSERT_EQ(lava.size(), scenes::MarsBaseMap().lava.size());
    for (GameObject* volume : lava) {
        auto* box = volume->GetComponent<engine::BoxCollider>();
        ASSERT_NE(box, nullptr) << volume->name;
        EXPECT_TRUE(box->isTrigger()) << volume->name;
        EXPECT_NE(volume->GetComponent<GameOver>(), nullptr) << volume->name;
    }
    // Enemies do not walk through lava: its middle is off the walking area.
    const scenes::LavaSheet& pool = scenes::MarsBaseMap().lava.front();
    engine::NavMeshHit hit;
    EXPECT_FALSE(engine::NavMesh::SamplePosition({pool.centre.x, 0, pool.centre.y}, 1.0f, &hit));

    // The player walks off the bank into the pool: the level fails.
    Play();
    GameObject* body = Body();
    body->transform().SetPosition({pool.centre.x + pool.size.x * 0.5f + 1.5f, 0.2f, pool.centre.y});
    if (auto* player = body->GetComponent<fps::FPSPlayer>())
        player->hitPoints = player->maximumHitPoints = 1e6f;
    engine.RunFrames(10, kFrame);
    EXPECT_FALSE(_Constants::GameFailed);
    body->transform().SetPosition({pool.centre.x, 0.0f, pool.centre.y});
    engine.RunFrames(90, kFrame);  // the failed sequence waits a second of game time
    EXPECT_TRUE(_Constants::GameFailed);
    EXPECT_TRUE(Named("GameFailedDialogue")->activeSelf());
    EXPECT_FALSE(Named("timeUpDialogue")->activeSelf());
}

// ---- the player's gun, the rules, the helicopter ---------------------------------

class LevelWiringTest : public LevelSceneFixture, public testing::Test {
  protected:
    // Returns nothing because a failing ASSERT leaves the function it stands in; it ends Load, not
    // the test that called it. Mode 2 picks the Mars scene, any other mode the outpost.
    void Load(int level, int mode = 1) {
        _Constants::ModeSelected = mode;
        _Constants::level = level;
        ASSERT_TRUE(engine.LoadSceneNow(mode == 2 ? "GamePlayMars" : "GamePlay"));
        // One frame lets the Start methods run, so that callers find a level that is set up.
        engine.Frame(kFrame);
    }
};

TEST_F(LevelWiringTest, ThePlayerDrawsTheGunChosenInTheShopAndCarriesThePistol) {
    struct Case {
        GunType type;
        int number;
    };
    for (const Case c : {Case{GunType::Pistol, 0}, Case{GunType::Sniper, 5}, Case{GunType::Rifle, 2}}) {
        _Constants::constSelectedGunType = c.type;
        _Constants::constSelectedGunNumber = c.number;
        Load(1);
        engine.RunFrames(30, kFrame);  // the draw takes a moment
        fps::PlayerRig rig = fps::PlayerRig::Of(Named("Player"));
        ASSERT_NE(rig.weapons, nullptr);
        const int expected =
            fps::WeaponCatalog::OrderIndex(static_cast<fps::WeaponCategory>(c.type), c.number);
        EXPECT_EQ(rig.weapons->currentWeapon, expected) << static_cast<int>(c.type) << " " << c.number;
        EXPECT_TRUE(rig.weapons->WeaponAt(0)->haveWeapon) << "the pistol comes along";
    }
}

// How a mission level takes animals: placed with a death call of its own, which
// runs once however often the body is shot, after the reward.
TEST_F(LevelWiringTest, AnimalsPlacedWithADeathCallRunItOnceAfterTheReward) {
    Load(1);
    engine::Prefs::SetInt(_Constants::totalCoins, 0);
    int deaths = 0, coinsAtDeath = -1;
    scenes::AnimalSpot spot{scenes::AnimalKinds::Boar(), 40, -60, 0};
    const std::vector<GameObject*> made =
        scenes::PlaceAnimals(scenes::RidgeOutpostMap(), {spot}, nullptr, [&](AnimalDamage&) {
            ++deaths;
            coinsAtDeath = engine::Prefs::GetInt(_Constants::totalCoins, 0);
        });
    ASSERT_EQ(made.size(), 1u);
    engine.Frame(kFrame);
    auto* damage = made[0]->GetComponent<AnimalDamage>();
    ASSERT_NE(damage, nullptr);
    for (int i = 0; i < 3; ++i) damage->AnimalDamaged(spot.def.life);
    EXPECT_EQ(deaths, 1);
    EXPECT_EQ(coinsAtDeath, spot.def.killReward);
    EXPECT_EQ(engine::Prefs::GetInt(_Constants::totalCoins, 0), spot.def.killReward);
}

TEST_F(LevelWiringTest, KillsAndHeadShotsReachTheRulesAndLeaveWithTheLevel) {
    _Constants::constSelectedGunType = GunType::Sniper;  // the plain pistol makes no head shots
    _Constants::constSelectedGunNumber = 0;
    Load(1);
    Play();
    engine.Frame(kFrame);
    std::vector<fps::CharacterDamage*> enemies = GameObject::FindObjectsOfType<fps::CharacterDamage>();
    ASSERT_EQ(enemies.size(), 2u);

    // A head shot through the rule: seven times the gun's damage, then the enemy's flag.
    fps::PlayerRig rig = fps::PlayerRig::Of(Named("Player"));
    ASSERT_NE(rig.weapons->CurrentWeapon(), nullptr);
    ASSERT_TRUE(fps::Hooks::headShot);
    fps::CharacterDamage& target = *enemies[0];
    target.hitPoints = 1000;
    fps::Hooks::headShot(fps::HeadShot{*rig.weapons->CurrentWeapon(), target, 10});
    EXPECT_FLOAT_EQ(target.hitPoints, 930);
    EXPECT_TRUE(target.headShot);

    // A kill counts on the HUD.
    enemies[1]->ApplyDamage(1e6f, nullptr);
    engine.Frame(kFrame);
    EXPECT_EQ(_Constants::killCounter, 1);
    auto* kills = Named("cashText")->GetComponent<engine::Text>();
    EXPECT_EQ(kills->text, "1/4");

    // Leaving the level takes its rules away with it.
    ASSERT_TRUE(engine.LoadSceneNow("LevelSelection"));
    EXPECT_FALSE(fps::Hooks::characterKilled);
    EXPECT_FALSE(fps::Hooks::headShot);
    EXPECT_FALSE(fps::Hooks::fade);
    EXPECT_FALSE(EnemyHooks::heliDestroyed);
}

TEST_F(LevelWiringTest, TheLastKillsCashAndHeadShotLieUnderTheOutcomeDialogs) {
    const auto sourceOf = [](const engine::DrawCommand& c) -> GameObject* {
        auto* component = dynamic_cast<engine::Component*>(engine::Object::Resolve(c.source));
        return component ? &component->gameObject() : nullptr;
    };
    const auto overlap = [](const engine::Rect& a, const engine::Rect& b) {
        return std::min(a.xMax(), b.xMax()) > std::max(a.xMin(), b.xMin()) &&
               std::min(a.yMax(), b.yMax()) > std::max(a.yMin(), b.yMin());
    };
    Load(1, 0);
    Play();
    engine.RunFrames(5, kFrame);
    for (const char* name : {"GameCompletedDialogue", "GameFailedDialogue", "timeUpDialogue"}) {
        SCOPED_TRACE(name);
        // The last kill pays its cash and was a head shot, just as the dialog comes up.
        ASSERT_TRUE(GameController::instance);
        GameController::instance->ShowKillEffect(10);
        ASSERT_TRUE(_GameUIManager::instance);
        _GameUIManager::instance->HeadShot();
        engine.RunFrames(2, kFrame);
        ASSERT_TRUE(Named("CashRewardEffect") && Named("HeadShotEffect")) << "both effects are up";
        GameObject* dialog = Named(name);
        ASSERT_NE(dialog, nullptr);
        dialog->SetActive(true);
        engine.Frame(kFrame);
        const GameObject* panel = &dialog->transform().Find("Panel")->gameObject();
        const engine::DrawList& list = engine.GetOrAddSystem<engine::UISystem>().BuildDrawList();
        size_t at = list.size();
        for (size_t i = 0; i < list.size() && at == list.size(); ++i)
            if (list[i].type == engine::DrawCommandType::Quad && sourceOf(list[i]) == panel) at = i;
        ASSERT_LT(at, list.size()) << "the dialog's panel is drawn";
        for (size_t i = at + 1; i < list.size(); ++i) {
            const GameObject* by = sourceOf(list[i]);
            if (!overlap(list[i].rect, list[at].rect) || !by) continue;
            if (by->transform().IsChildOf(dialog->transform())) continue;
            if (&by->transform().root() != &dialog->transform().root()) continue;  // the ads' own overlay
            ADD_FAILURE() << by->name << " '" << list.TextOf(list[i]) << "' is drawn over " << name;
        }
        dialog->SetActive(false);
        engine.RunFrames(2, kFrame);
    }
}

// The enemies' screen markers (the jeep's pointer, the tracked places' markers and the
// minimap) are drawn before every dialog and the settings panel: a dialog opened while
// the jeep drives about hides them under its dimmer and panel.
TEST_F(LevelWiringTest, TheEnemyMarkersLieUnderEveryDialogAndTheSettingsPanel) {
    const auto sourceOf = [](const engine::DrawCommand& c) -> GameObject* {
        auto* component = dynamic_cast<engine::Component*>(engine::Object::Resolve(c.source));
        return component ? &component->gameObject() : nullptr;
    };
    const auto under = [](const GameObject* g, const char* root) {
        for (const engine::Transform* t = g ? &g->transform() : nullptr; t; t = t->parent())
            if (t->gameObject().name == root) return true;
        return false;
    };
    Load(3, 0);  // the jeep's level
    Play();
    engine.RunFrames(30, kFrame);
    ASSERT_NE(Named("EnemyMarker"), nullptr) << "the jeep has its pointer";
    for (const char* name : {"GamePausedDialogue", "GameCompletedDialogue", "GameFailedDialogue",
                             "timeUpDialogue", "SettingsPanel"}) {
        SCOPED_TRACE(name);
        GameObject* dialog = Named(name);
        ASSERT_NE(dialog, nullptr);
        dialog->SetActive(true);
        engine.Frame(kFrame);
        const engine::DrawList& list = engine.GetOrAddSystem<engine::UISystem>().BuildDrawList();
        size_t first = list.size();  // the dialog's first drawing: its dimmer or panel
        for (size_t i = 0; i < list.size() && first == list.size(); ++i)
            if (GameObject* by = sourceOf(list[i]);
                by && (by == dialog || by->transform().IsChildOf(dialog->transform())))
                first = i;
        ASSERT_LT(first, list.size()) << "the dialog is drawn";
        int markers = 0;
        for (size_t i = 0; i < list.size(); ++i) {
            const GameObject* by = sourceOf(list[i]);
            if (!under(by, "EnemyMarker") && !under(by, "LocationManager") && !under(by, "MinimapLayer"))
                continue;
            ++markers;
            EXPECT_LT(i, first) << by->name << " '" << list.TextOf(list[i]) << "' is drawn over " << name;
        }
        EXPECT_GT(markers, 0) << "markers are drawn behind the dialog";
        dialog->SetActive(false);
        engine.RunFrames(2, kFrame);
    }
}

// Whether the segment from a to b (screen pixels) passes through the rectangle.
bool SegmentMeetsRect(engine::Vector2 a, engine::Vector2 b, const engine::Rect& r) {
    float t0 = 0, t1 = 1;
    const engine::Vector2 d = b - a;
    const float p[4] = {-d.x, d.x, -d.y, d.y};
    const float q[4] = {a.x - r.xMin(), r.xMax() - a.x, a.y - r.yMin(), r.yMax() - a.y};
    for (int i = 0; i < 4; ++i) {
        if (p[i] == 0) {
            if (q[i] < 0) return false;
            continue;
        }
        const float t = q[i] / p[i];
        if (p[i] < 0)
            t0 = std::max(t0, t);
        else
            t1 = std::min(t1, t);
        if (t0 > t1) return false;
    }
    return true;
}

// Whether the point lies inside the triangle (screen pixels).
bool InTriangle(engine::Vector2 p, engine::Vector2 a, engine::Vector2 b, engine::Vector2 c) {
    const auto side = [](engine::Vector2 o, engine::Vector2 u, engine::Vector2 v) {
        return (u.x - o.x) * (v.y - o.y) - (u.y - o.y) * (v.x - o.x);
    };
    const float d1 = side(a, b, p), d2 = side(b, c, p), d3 = side(c, a, p);
    return !((d1 < 0 || d2 < 0 || d3 < 0) && (d1 > 0 || d2 > 0 || d3 > 0));
}

// Every gun of the gun sheet held at the hip keeps clear of the ammo read-out, at the
// narrowest field of view the settings give, on 16:9, 4:3 and wide screens and at the
// smallest, the usual and the largest HUD scale: no triangle of its model drawn in front of
// the camera meets the read-out's rectangle.
TEST_F(LevelWiringTest, EveryGunInHandKeepsClearOfTheAmmoReadout) {
    struct Size {
        int width, height;
    };
    for (const Size size : {Size{1920, 1080}, Size{1280, 720}, Size{1024, 768}, Size{2560, 1080}}) {
        for (const int hudScale : {75, 100, 150}) {
            SCOPED_TRACE(testing::Message()
                         << size.width << " x " << size.height << ", HUD " << hudScale << " %");
            engine::Screen::width = size.width;
            engine::Screen::height = size.height;
            engine::Settings::Set(engine::settings::kHudScale, hudScale);
            engine::Settings::Set(engine::settings::kFieldOfView, engine::settings::kFieldOfView.minValue);
            Load(1);
            Play();
            engine.RunFrames(40, kFrame);  // the gun drawn, the holder at the hip
            fps::PlayerRig rig = fps::PlayerRig::Of(Named("Player"));
            ASSERT_TRUE(rig.weapons && rig.camera);
            ASSERT_FLOAT_EQ(rig.camera->fieldOfView, 60);
            const engine::Rect ammo =
                static_cast<engine::RectTransform&>(Named("AmmoPanel")->transform()).GetScreenRect();
            for (const auto& ref : rig.weapons->weaponOrder) {
                fps::WeaponBehavior* weapon = ref.get();
                ASSERT_NE(weapon, nullptr);
                engine::Transform* model =
                    weapon->Mesh() ? weapon->Mesh()->transform().Find("ViewModel") : nullptr;
                ASSERT_NE(model, nullptr) << weapon->def.name;
                const auto* filter = model->gameObject().GetComponent<engine::MeshFilter>();
                ASSERT_TRUE(filter && filter->mesh) << weapon->def.name;
                const engine::Mesh& mesh = *filter->mesh;
                std::vector<Vector3> onScreen;
                for (const Vector3& p : mesh.positions)
                    onScreen.push_back(rig.camera->WorldToScreenPoint(model->TransformPoint(p)));
                bool meets = false;
                for (size_t t = 0; t + 2 < mesh.indices.size() && !meets; t += 3) {
                    const Vector3& a = onScreen[mesh.indices[t]];
                    const Vector3& b = onScreen[mesh.indices[t + 1]];
                    const Vector3& c = onScreen[mesh.indices[t + 2]];
                    if (a.z <= 0.05f || b.z <= 0.05f || c.z <= 0.05f)
                        continue;  // at or behind the near plane
                    const engine::Vector2 a2{a.x, a.y}, b2{b.x, b.y}, c2{c.x, c.y};
                    meets = SegmentMeetsRect(a2, b2, ammo) || SegmentMeetsRect(b2, c2, ammo) ||
                            SegmentMeetsRect(c2, a2, ammo) || InTriangle(ammo.center(), a2, b2, c2);
                }
                EXPECT_FALSE(meets) << weapon->def.name << " is drawn over the ammo read-out";
            }
        }
    }
    engine::Screen::Reset();
}

// Looks on both sides of the moment: no helicopter after about 39 s, one after about 41 s. The
// margin absorbs the rounding of seconds to frames.
TEST_F(LevelWiringTest, TheLaterLevelsCallTheHelicopterInFortySecondsAfterTheStart) {
    Load(7);
    // The count is in game time, so the dialogue has to be confirmed and the time scale set to 1
    // first.
    Play();
    GameObject* body = Body();
    auto* player = body->GetComponent<fps::FPSPlayer>();
    player->hitPoints = player->maximumHitPoints = 1e9f;  // the marksmen must not end the level first
    // 39 s at 60 frames a second is about 2340 frames.
    engine.RunFrames(static_cast<int>(39.0f / kFrame), kFrame);
    EXPECT_EQ(Named("EnemyHelicopter"), nullptr);
    // About 120 more frames, which brings the total to roughly 41 s.
    engine.RunFrames(static_cast<int>(2.0f / kFrame), kFrame);
    GameObject* heli = Named("EnemyHelicopter");
    ASSERT_NE(heli, nullptr) << "no helicopter 41 s into level 7";
    auto* flight = heli->GetComponent<EnemyHeliMovementController>();
    ASSERT_NE(flight, nullptr);
    // Compares addresses: the helicopter must fly the loop of this very scene.
    EXPECT_EQ(flight->WayPoints.get(), &Named("HeliWP")->transform());
}

// The player's body asks for its fades and every level scene answers them: from
// black over 2 s at the start, to black over 4 s at death, and out over 2 s then
// a reload when the map restarts.
TEST_F(LevelWiringTest, EveryLevelSceneFadesInAtTheStartToBlackAtDeathAndOutOnARestart) {
    auto overlay = [] {
        GameObject* fade = Named("LevelLoadFade");
        return fade ? fade->GetComponent<ScreenOverlay>() : nullptr;
    };
    auto run = [this](float seconds) { engine.RunFrames(static_cast<int>(seconds / kFrame), kFrame); };
    for (const SceneCase& sc : kScenes) {
        SCOPED_TRACE(fmt::format("{} mode {}", sc.scene, sc.mode));
        Load(1, sc.mode);
        ASSERT_NE(overlay(), nullptr) << "no fade from black at the start";
        EXPECT_GT(overlay()->color.a, 0.9f);
        EXPECT_EQ(overlay()->texture, engine::ImageStore::Find("fade/000000ff")) << "black";
        Play();
        run(1.0f);
        ASSERT_NE(overlay(), nullptr);
        EXPECT_NEAR(overlay()->color.a, 0.5f, 0.05f);
        run(1.1f);
        EXPECT_EQ(overlay(), nullptr) << "the start fade is over after 2 s";

        auto* player = Body()->GetComponent<fps::FPSPlayer>();
        player->ApplyDamage(1e9f, nullptr);
        engine.Frame(kFrame);
        ASSERT_NE(overlay(), nullptr) << "no fade to black at death";
        EXPECT_LT(overlay()->color.a, 0.05f);
        run(0.5f);
        EXPECT_NEAR(overlay()->color.a, 0.125f, 0.02f) << "4 s to black";

        Load(1, sc.mode);
        Play();
        run(2.1f);
        engine::Ref<GameObject> oldBody = Body();
        Body()->GetComponent<fps::FPSPlayer>()->RestartMap();
        run(1.0f);
        ASSERT_NE(overlay(), nullptr) << "no fade out on a restart";
        EXPECT_NEAR(overlay()->color.a, 0.5f, 0.05f);
        EXPECT_TRUE(oldBody) << "the restart waits for its fade";
        run(1.1f);
        EXPECT_FALSE(oldBody) << "the level did not reload after its fade";
        EXPECT_EQ(engine::SceneManager::GetActiveScene().name(), sc.scene);
        ASSERT_NE(overlay(), nullptr) << "the reloaded level fades in again";
        EXPECT_GT(overlay()->color.a, 0.9f);
    }
}

// ---- the load: baked on the worker, built on the main thread -----------------------

class LevelLoadTest : public LevelSceneFixture, public testing::Test {};

// Wraps the real prepare step to catch what it returns, loads the scene asynchronously, then
// checks which thread did the baking and that the build installed that same mesh.
TEST_F(LevelLoadTest, TheNavigationMeshIsBakedInPrepareOnTheWorkerAndInstalledByTheBuild) {
    for (const char* scene : {"GamePlay", "GamePlayMars"}) {
        scenes::ForgetKeptWorldShape();  // an earlier test may have baked it on this thread
        const engine::SceneDefinition* real = engine::SceneRegistry::Find("first", scene);
        ASSERT_NE(real, nullptr);
        // A holder shared between the test and the wrapped step. The step is copied into the
        // registry, so a plain local captured by value would never show the result here.
        auto prepared = std::make_shared<std::shared_ptr<scenes::PreparedWorld>>();
        engine::SceneDefinition probe = *real;
        // Keeps its own copy of the real step and hands the result on unchanged, so the build sees
        // what it would see without the probe.
        probe.prepare = [inner = real->prepare, prepared](engine::LoadProgress& progress) {
            // The step returns an untyped pointer; the cast below shares ownership with it and
            // relies on it being a PreparedWorld.
            std::shared_ptr<void> made = inner(progress);
            *prepared = std::static_pointer_cast<scenes::PreparedWorld>(made);
            return made;
        };
        engine::SceneRegistry::Register(kProbeList, scene, probe);
        // An empty scene to start from: no prepare step and a build that does nothing, so the
        // loading that follows belongs to the scene under test.
        engine::SceneRegistry::Register(kProbeList, "Start", {nullptr, [](const std::shared_ptr<void>&) {}});
        ASSERT_TRUE(engine::SceneRegistry::SetActiveList(kProbeList));
        ASSERT_TRUE(engine.LoadSceneNow("Start"));

        // Returns at once. The frames run below are what carry the load forward on this side.
        std::shared_ptr<engine::AsyncOperation> op = engine::SceneManager::LoadSceneAsync(scene);
        // The bake takes real time on the worker (much more under the sanitizers): wait for it
        // by the clock, not by a frame count.
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(120);
        while (!op->isDone() && std::chrono::steady_clock::now() < deadline) {
            engine.Frame(kFrame);
            // Leaves processor time to the worker instead of spinning through frames.
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        // Separates a load that ran out of time from one that finished with a wrong result.
        ASSERT_TRUE(op->isDone()) << scene;
        // Also catches a load that finished without ever calling the wrapped step.
        ASSERT_TRUE(*prepared) << scene;
        const scenes::WorldShape& shape = *(*prepared)->shape;
        // The shape remembers the thread that baked it, and this test runs on the main thread.
        EXPECT_NE(shape.bakedOn, std::this_thread::get_id()) << scene << " baked on the main thread";
        ASSERT_TRUE(shape.navMesh) << scene;
        // Compares the pointers, not the contents: a mesh baked again by the build would be a
        // different object even if it were equal.
        EXPECT_EQ(engine::NavMesh::GetActive(), shape.navMesh) << scene << " baked again in its build";
    }
    EXPECT_EQ(Errors(log), std::vector<std::string>{});
}

TEST_F(LevelLoadTest, TheNextLevelOfAMapReusesItsBakedShapeAndTheOtherMapBakesItsOwn) {
    // Restarts and "next" load the same scene synchronously: they must not bake again.
    scenes::ForgetKeptWorldShape();
    // Holds on to each result, so a shape stays alive and two different shapes cannot end up at
    // the same address.
    std::vector<std::shared_ptr<scenes::PreparedWorld>> loads;
    std::vector<std::string> painted;  // the surfaces painted by the loads, in order
    for (const char* scene : {"GamePlay", "GamePlayMars"}) {
        // Works on a copy, so the scene registered in the real list is left as it is.
        engine::SceneDefinition probe = *engine::SceneRegistry::Find("first", scene);
        // The real step is copied into the wrapper before probe.prepare is overwritten, so the
        // wrapper does not call itself.
        probe.prepare = [inner = probe.prepare, &loads, &painted](engine::LoadProgress& progress) {
            std::shared_ptr<void> made = inner(progress);
            loads.push_back(std::static_pointer_cast<scenes::PreparedWorld>(made));
            // Records what each load painted; a load that reuses its pictures adds no names.
            for (const scenes::PaintedPicture& p : loads.back()->pictures) painted.push_back(p.texture.name);
            return made;
        };
        engine::SceneRegistry::Register(kProbeList, scene, probe);
    }
    ASSERT_TRUE(engine::SceneRegistry::SetActiveList(kProbeList));
    // The same level again, the next level, the other map, then back to the first map.
    const struct {
        const char* scene;
        int level;
    } kRoad[] = {{"GamePlay", 1}, {"GamePlay", 1}, {"GamePlay", 2}, {"GamePlayMars", 1}, {"GamePlay", 3}};
    for (const auto& step : kRoad) {
        _Constants::ModeSelected = std::string(step.scene) == "GamePlayMars" ? 2 : 1;
        _Constants::level = step.level;
        ASSERT_TRUE(engine.LoadSceneNow(step.scene)) << step.scene;
        engine.Frame(kFrame);
        ASSERT_TRUE(loads.back() && loads.back()->shape) << step.scene;
        // After each load the active mesh must be the one of the latest shape, also when that
        // shape was reused.
        EXPECT_EQ(engine::NavMesh::GetActive(), loads.back()->shape->navMesh) << step.scene;
        EXPECT_NE(Named(fmt::format("Level{}Enemies", step.level)), nullptr) << step.scene;
    }
    // The prepare step runs on every load, including those that reuse a shape. The indexes below
    // rely on one entry per step.
    ASSERT_EQ(loads.size(), std::size(kRoad));
    // The same pointer means the kept shape was handed out again; an equal but newly baked one
    // would fail.
    EXPECT_EQ(loads[1]->shape, loads[0]->shape) << "a restart baked again";
    EXPECT_EQ(loads[2]->shape, loads[0]->shape) << "the next level baked again";
    EXPECT_NE(loads[3]->shape, loads[0]->shape) << "Mars walked the outpost's mesh";
    // Going back to the outpost must not keep the Mars shape. Whether the first outpost shape is
    // reused by then is left open.
    EXPECT_NE(loads[4]->shape, loads[3]->shape);
    // A set drops repeated names, so equal sizes mean no surface was painted twice over all five
    // loads, including the return to the first map.
    EXPECT_EQ(std::set<std::string>(painted.begin(), painted.end()).size(), painted.size())
        << "a surface was painted twice";
    EXPECT_EQ(Errors(log), std::vector<std::string>{});
}

// What a level keeps for the next one (its map's shape, its HUD's pictures) goes
// when a menu away from the levels opens, and the next level has it all again.
TEST_F(LevelLoadTest, MenusAwayFromTheLevelsLetTheLastLevelsShapeAndPicturesGo) {
    const struct {
        const char* menu;
        bool keeps;
    } kMenus[] = {
        {"LevelSelection", true}, {"GunSelection", false}, {"MainMenu", false}, {"ModeSelection", false}};
    std::shared_ptr<scenes::PreparedWorld> last;
    engine::SceneDefinition probe = *engine::SceneRegistry::Find("first", "GamePlay");
    probe.prepare = [inner = probe.prepare, &last](engine::LoadProgress& progress) {
        std::shared_ptr<void> made = inner(progress);
        last = std::static_pointer_cast<scenes::PreparedWorld>(made);
        return made;
    };
    engine::SceneRegistry::Register(kProbeList, "GamePlay", probe);
    for (const auto& c : kMenus)
        engine::SceneRegistry::Register(kProbeList, c.menu, *engine::SceneRegistry::Find("first", c.menu));
    ASSERT_TRUE(engine::SceneRegistry::SetActiveList(kProbeList));
    _Constants::level = 1;
    for (const auto& c : kMenus) {
        ASSERT_TRUE(engine.LoadSceneNow("GamePlay")) << c.menu;
        engine.Frame(kFrame);
        ASSERT_TRUE(last && last->shape) << c.menu;
        const std::shared_ptr<const scenes::WorldShape> shape = last->shape;
        const engine::TextureHandle lens = engine::ImageStore::Find("hud/scope-lens");
        ASSERT_TRUE(lens.valid()) << c.menu;

        ASSERT_TRUE(engine.LoadSceneNow(c.menu)) << c.menu;
        engine.Frame(kFrame);
        EXPECT_EQ(engine::ImageStore::Find("hud/scope-lens").valid(), c.keeps) << c.menu;

        last.reset();
        ASSERT_TRUE(engine.LoadSceneNow("GamePlay")) << c.menu;
        engine.Frame(kFrame);
        ASSERT_TRUE(last && last->shape) << c.menu;
        EXPECT_EQ(last->shape == shape, c.keeps) << c.menu << (c.keeps ? " baked again" : " kept the shape");
        EXPECT_EQ(engine::ImageStore::Find("hud/scope-lens"), lens)
            << c.menu << ": the lens did not come back";
        const engine::Texture2D* picture = engine::ImageStore::Get(lens);
        ASSERT_NE(picture, nullptr) << c.menu;
        EXPECT_TRUE(!picture->pixels.empty() || picture->pixelsReleased)
            << c.menu << ": the lens has no pixels";
    }
    EXPECT_EQ(Errors(log), std::vector<std::string>{});
}

// A level shows one gun warning at most, the rifle its own number asks for: that
// picture alone is painted and held, an earlier level's goes, and the warning
// that shows has its picture.
TEST_F(LevelLoadTest, ALevelHoldsTheGunWarningPictureOfItsOwnRifleOnly) {
    const struct {
        int level;
        int rifle;  // the warning's rifle; 0: the level warns of none
    } kRoad[] = {{1, 0}, {5, 2}, {6, 3}, {3, 0}, {10, 7}, {10, 7}, {2, 0}};
    for (const auto& step : kRoad) {
        SCOPED_TRACE("level " + std::to_string(step.level));
        _Constants::level = step.level;
        ASSERT_TRUE(engine.LoadSceneNow("GamePlay"));
        engine.Frame(kFrame);
        for (int rifle = 2; rifle <= 7; ++rifle) {
            const std::string name = "hud/warning-sniper" + std::to_string(rifle);
            EXPECT_EQ(engine::ImageStore::Find(name).valid(), rifle == step.rifle) << name;
        }
        GameObject* warning = Named("GunWarningPanel");
        GameObject* image = Named("GunWarningImage");
        ASSERT_TRUE(warning && image);
        EXPECT_EQ(warning->activeSelf(), step.rifle != 0) << "no sniper rifle is owned";
        if (step.rifle == 0) continue;
        const engine::Sprite& shown = image->GetComponent<engine::Image>()->sprite;
        EXPECT_EQ(shown.texture, engine::ImageStore::Find("hud/warning-sniper" + std::to_string(step.rifle)));
        ASSERT_NE(engine::ImageStore::Get(shown.texture), nullptr);
    }
    EXPECT_EQ(Errors(log), std::vector<std::string>{});
}

// Covers the fallback: a build that receives no prepared world must report it and still produce a
// playable level with a mesh.
TEST_F(LevelLoadTest, ABuildWithoutItsPreparedWorldSaysSoAndStillBuildsTheLevel) {
    const engine::SceneDefinition* real = engine::SceneRegistry::Find("first", "GamePlay");
    ASSERT_NE(real, nullptr);
    // Registers the real build with a null prepare step, so the build is handed nothing.
    engine::SceneRegistry::Register(kProbeList, "GamePlay", {nullptr, real->build});
    ASSERT_TRUE(engine::SceneRegistry::SetActiveList(kProbeList));
    _Constants::level = 2;
    ASSERT_TRUE(engine.LoadSceneNow("GamePlay"));
    // The error is expected here, so this test does not end with the check for an empty error
    // list.
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "without its prepared world"));
    // A mesh is active although none was prepared, so the build must have provided it.
    EXPECT_NE(engine::NavMesh::GetActive(), nullptr);
    EXPECT_NE(Named("Level2Enemies"), nullptr);
}

}  // namespace

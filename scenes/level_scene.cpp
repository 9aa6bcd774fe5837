// Assembling a level scene from its steps. The order matters where the game
// reads the scene at start: the world and its navigation mesh first (agents are
// placed on it as they wake), then the player, the start points and enemy
// groups, the layout, and the rules, dialogs and HUD (the game's own steps,
// game/level/level_steps.h) that point at all of them.
#include "scenes/level_scene.h"

#include "engine/audio/audio_source.h"
#include "engine/audio/synth.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/template.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/slider.h"
#include "engine/ui/text.h"
#include "fps/fps_player.h"
#include "fps/input_control.h"
#include "fps/pickup_template.h"
#include "fps/player_rig_template.h"
#include "fps/player_weapons.h"
#include "fps/soldier_template.h"
#include "fps/weapon_behavior.h"
#include "fps/weapon_catalog.h"
#include "game/enemies/enemy_spawning.h"
#include "game/enemies/helicopter_template.h"
#include "game/enemies/vehicle_template.h"
#include "game/level/game_controller.h"
#include "game/level/level_fades.h"
#include "game/level/level_start_calls.h"
#include "game/level/level_steps.h"
#include "game/markers/marker_steps.h"
#include "game/state/constants.h"
#include "game/state/object_names.h"
#include "scenes/front_end_art.h"
#include "scenes/level_animals.h"
#include "scenes/level_art.h"
#include "scenes/level_markers.h"
#include "scenes/level_props.h"
#include "scenes/level_world.h"
#include "scenes/picture_warmer.h"

namespace scenes {
namespace {

using engine::GameObject;
using engine::Ref;
using engine::Vector3;

// By _Constants::ModeSelected.
const char* ModeName(int mode) {
    switch (mode) {
        case 0:
            return "CLASSIC";
        case 1:
            return "CHALLENGE";
        case 2:
            return "SPACE";
        default:
            return "MISSION";
    }
}
// The completed dialog's reward, as the dialogs pay it.
const char* RewardLine(int mode) {
    return mode == 0 ? "+500 COINS" : "+800 COINS";
}

engine::Quaternion Facing(float yaw) {
    return engine::math::Euler(0, yaw, 0);
}

// A parent with one child per point, named `prefix` + 1, 2, ...
GameObject* PointChain(const std::string& name, const std::string& prefix, const std::vector<Vector3>& points,
                       engine::Transform* parent = nullptr) {
    // The children keep the order of `points`, and users rely on it: BuildEnemyGroups takes
    // children 0 and 1 as the start and heading of the vehicle. An empty list gives a root without
    // children.
    GameObject* root = GameObject::Create(name, parent);
    for (size_t i = 0; i < points.size(); ++i) {
        GameObject* p = GameObject::Create(prefix + std::to_string(i + 1), &root->transform());
        p->transform().SetPosition(points[i]);
        // Wraps round, so the last point faces the first and the chain reads as a closed loop: of
        // 4 points, index 3 looks at (3 + 1) % 4 = 0.
        const Vector3 next = points[(i + 1) % points.size()];
        // A lone point is its own successor, and repeated points coincide. The difference would
        // then be a zero vector, which has no direction to look along, so the point keeps its
        // default rotation.
        if (next != points[i]) p->transform().SetRotation(engine::math::LookRotation(next - points[i]));
    }
    return root;
}

// Turns a post's name from a level table into a world position. An unknown name is logged and
// gives the origin, so the scene still builds, with whatever stood on that post at the middle of
// the map.
Vector3 PostAt(const MapSheet& map, const char* name) {
    const Post* post = FindPost(map, name);
    if (!post) {
        engine::Log::Error("LEVEL: the map '{}' has no post '{}'", map.name, name);
        return {0, 0, 0};
    }
    return PostPosition(map, *post);
}

// The player's rig with the gun chosen in the gun shop drawn first; the pistol is
// always carried beside it.
fps::PlayerRig BuildPlayer(const Vector3& at, float yaw) {
    fps::PlayerRigDef def;
    const int chosen =
        fps::WeaponCatalog::OrderIndex(static_cast<fps::WeaponCategory>(_Constants::constSelectedGunType),
                                       _Constants::constSelectedGunNumber);
    def.firstWeapon = chosen >= 0 ? chosen : 0;
    GameObject* root = engine::Instantiate(fps::PlayerRigTemplate(def), at, Facing(yaw));
    fps::PlayerRig rig = fps::PlayerRig::Of(root);
    if (rig.weapons && !rig.weapons->weaponOrder.empty())
        if (fps::WeaponBehavior* pistol = rig.weapons->weaponOrder.front().get()) pistol->haveWeapon = true;
    return rig;
}

// The templates are made once and shared by all the level groups. The array is indexed by the
// value of Squad, so Riflemen and Marksmen must stay 0 and 1; a further squad needs a larger array
// and a place in the loop of MakeEnemyTemplates.
struct EnemyTemplates {
    std::vector<engine::Template> soldiers[2];  // by Squad
    engine::Template vehicle;
};

EnemyTemplates MakeEnemyTemplates(const LevelSceneSheet& sheet, engine::Transform* roadLoop) {
    EnemyTemplates t;
    for (Squad squad : {Squad::Riflemen, Squad::Marksmen})
        for (const fps::SoldierDef& def : SquadSoldiers(squad, sheet.mars))
            t.soldiers[static_cast<int>(squad)].push_back(fps::SoldierTemplate(def));
    VehicleDef vehicle;
    vehicle.name = sheet.mars ? object_names::RaiderRover : object_names::EnemyJeep;
    vehicle.paint = sheet.vehiclePaint;
    vehicle.moveSpeed = sheet.vehicleSpeed;
    vehicle.wayPoints = roadLoop;
    vehicle.pointerPrefab = EnemyMarkerTemplate();
    t.vehicle = VehicleTemplate(vehicle);
    return t;
}

// The level's pickups on the corners of its start post (inside a tower's 4 m
// platform), then on the middles of its sides: close enough to reach from the
// post, and far enough out that the player does not stand on them at start.
void LaySupplies(const Vector3& start, const LevelSupplies& supplies, GameObject* group) {
    constexpr float kOut = 1.2f;  // metres from the post
    const Vector3 slots[] = {{kOut, 0, kOut}, {-kOut, 0, -kOut}, {-kOut, 0, kOut}, {kOut, 0, -kOut},
                             {kOut, 0, 0},    {-kOut, 0, 0},     {0, 0, kOut},     {0, 0, -kOut}};
    constexpr size_t kSlots = sizeof(slots) / sizeof(slots[0]);
    size_t slot = 0;
    auto lay = [&](fps::PickupKind kind, int count, float amount) {
        fps::PickupDef def;
        def.kind = kind;
        def.amount = amount;
        const engine::Template pickup = fps::PickupTemplate(def);
        for (int i = 0; i < count && slot < kSlots; ++i, ++slot)
            engine::Instantiate(pickup, start + slots[slot], engine::math::kIdentity, &group->transform());
        if (slot == kSlots && count > 0)
            engine::Log::Error("LEVEL: more pickups than places round the start post; the rest are left out");
    };
    lay(fps::PickupKind::Ammo, supplies.ammoCrates, supplies.roundsPerCrate);
    lay(fps::PickupKind::Health, supplies.healthPacks, supplies.healthPerPack);
}

// The ten enemy groups: spawn points at the level's posts (as many as its kill
// target, the posts used again from the first when there are fewer), the
// spawner, the level's start calls and, where the level has one, the vehicle.
std::vector<GameObject*> BuildEnemyGroups(const LevelSceneSheet& sheet, const EnemyTemplates& templates,
                                          engine::Transform* roadLoop) {
    const MapSheet& map = sheet.map();
    const std::vector<LevelSheet>& levels = sheet.levels();
    GameObject* root = GameObject::Create("LevelEnemies");
    std::vector<GameObject*> groups, spawnPoints;
    for (const LevelSheet& level : levels) {
        GameObject* group =
            GameObject::Create("Level" + std::to_string(level.level) + "Enemies", &root->transform());
        GameObject* points = GameObject::Create("SpawnPoints", &group->transform());
        const int count = SpawnPointCount(level.level);
        for (int c = 0; c < count && !level.posts.empty(); ++c) {
            const char* post = level.posts[static_cast<size_t>(c) % level.posts.size()];
            GameObject* p = GameObject::Create("SpawnPoint" + std::to_string(c + 1), &points->transform());
            p->transform().SetPosition(PostAt(map, post));
        }
        LaySupplies(PostAt(map, level.start), SuppliesFor(level.level), group);
        // The ridge outpost's wild animals of this level (the Mars base has none).
        if (!sheet.mars) PlaceAnimals(map, RidgeAnimals(level.level), &group->transform());
        auto* calls = group->AddComponent<LevelStartCalls>();
        calls->enableHeliCopter = level.helicopter;
        if (level.helicopter)
            markers::MarkerSteps::AddArrivalBeacon(&group->transform(), sheet.helicopterEntry,
                                                   GameController::kHelicopterDelay,
                                                   LevelPlaceLooks().arrival);
        if (level.vehicle && roadLoop && roadLoop->childCount() > 1) {
            const Vector3 from = roadLoop->GetChild(0)->position(), to = roadLoop->GetChild(1)->position();
            engine::Instantiate(templates.vehicle, from, engine::math::LookRotation(to - from),
                                &group->transform());
        }
        groups.push_back(group);
        spawnPoints.push_back(points);
    }
    for (size_t i = 0; i < groups.size(); ++i) {
        auto* spawner = groups[i]->AddComponent<EnemySpawning>();
        for (GameObject* points : spawnPoints) spawner->LevelBaseEnemies.push_back(points);
        spawner->enemyPrefab = templates.soldiers[static_cast<int>(levels[i].squad)];
        if (!sheet.mars) spawner->targetAnimals = RidgeTargetAnimals(levels[i].level);
        groups[i]->SetActive(false);  // the level set-up switches on its level's group
    }
    return groups;
}

// What the world step leaves for the later steps.
struct LevelWorld {
    GameObject* heliWayPoints = nullptr;
    GameObject* roadLoop = nullptr;
};

// What the player step leaves for the later steps.
struct LevelPlayer {
    fps::PlayerRig rig;
    std::vector<GameObject*> startPoints;  // one per level
};

// The map's world with its navigation mesh, and the helicopter's and vehicles' loops.
LevelWorld AddWorld(const MapSheet& map, PreparedWorld& prepared) {
    BuildWorld(prepared);
    LevelWorld world;
    world.heliWayPoints = PointChain("HeliWP", "HeliWP", map.heliLoop);
    std::vector<Vector3> road;
    for (const Vector3& p : map.roadLoop) road.push_back({p.x, GroundHeight(map, p.x, p.z), p.z});
    world.roadLoop = PointChain("VehicleWP", "VehicleWP", road);
    if (!map.ground.heightField) AddAnimalObstacles(map);  // where the ridge's animals turn
    return world;
}

// The fades, the player at the level's start and every level's start point.
LevelPlayer AddPlayer(const MapSheet& map, const std::vector<LevelSheet>& levels, const LevelSheet& shown) {
    // The fades first: the player's body asks for its fade from black as it starts.
    GameObject::Create("LevelFades")->AddComponent<LevelFades>();
    LevelPlayer player;
    // The player, already at the level's start (the set-up puts it there again).
    player.rig = BuildPlayer(PostAt(map, shown.start), shown.startYaw);
    GameObject* startRoot = GameObject::Create("PlayerPositions");
    for (const LevelSheet& l : levels) {
        GameObject* p =
            GameObject::Create("PlayerPosition" + std::to_string(l.level), &startRoot->transform());
        p->transform().SetPositionAndRotation(PostAt(map, l.start), Facing(l.startYaw));
        player.startPoints.push_back(p);
    }
    return player;
}

// The ten enemy groups with their templates, all off.
std::vector<GameObject*> AddEnemies(const LevelSceneSheet& sheet, const LevelWorld& world) {
    const EnemyTemplates templates = MakeEnemyTemplates(sheet, &world.roadLoop->transform());
    return BuildEnemyGroups(sheet, templates, &world.roadLoop->transform());
}

RulesStepSheet RulesOf(const LevelSceneSheet& sheet, const LevelWorld& world, const LevelPlayer& player,
                       const std::vector<GameObject*>& groups, const HudHandles& hud) {
    HelicopterDef heli;
    heli.name = sheet.mars ? object_names::RaiderGunship : object_names::EnemyHelicopter;
    heli.position = sheet.helicopterEntry;
    heli.paint = sheet.helicopterPaint;
    heli.wayPoints = &world.heliWayPoints->transform();
    heli.pointerPrefab = EnemyMarkerTemplate();
    RulesStepSheet rules;
    rules.helicopter = HelicopterTemplate(heli);
    rules.helicopterWayPoints = &world.heliWayPoints->transform();
    for (GameObject* p : player.startPoints) rules.playerPositions.push_back(&p->transform());
    rules.enemyGroups = groups;
    rules.player = player.rig.body;
    rules.cashRewardEffect = CashRewardEffectTemplate(hud.root);
    rules.levelTime = sheet.levelTime;
    return rules;
}

DialogsStepSheet DialogsOf(const LevelSceneSheet& sheet, const HudHandles& hud) {
    DialogsStepSheet dialogs;
    dialogs.buttonSound = engine::Synth::Click();
    dialogs.headShotEffect = HeadShotEffectTemplate(hud.root);
    // The rifles the long-range levels 5 to 10 ask for: Sniper2 to Sniper7. Only
    // this level's warning can show, so only its picture is held.
    const int rifle = WarningRifleOfLevel(_Constants::level);
    ForgetWarningPicturesBut(rifle);
    for (int gun = 2; gun <= 7; ++gun)
        dialogs.warningGunSprites.push_back(gun == rifle ? WarningRifleSprite(gun) : engine::Sprite{});
    dialogs.levelComplete = LevelCompleteJingle();
    dialogs.levelFail = LevelFailJingle();
    dialogs.contractAssign = ContractAssignJingle();
    for (const CrossPromo& promo : sheet.promos) dialogs.promoLinks.push_back(promo.url);
    return dialogs;
}

void BuildLevel(const LevelSceneSheet& sheet, PreparedWorld& prepared) {
    const MapSheet& map = sheet.map();
    const std::vector<LevelSheet>& levels = sheet.levels();
    const int level = _Constants::level;
    const int mode = _Constants::ModeSelected;
    const LevelSheet* current = level >= 1 && level <= static_cast<int>(levels.size())
                                    ? &levels[static_cast<size_t>(level - 1)]
                                    : nullptr;
    if (!current)
        engine::Log::Error("LEVEL: '{}' has no level {}; the first level's start is used", map.name, level);
    const LevelSheet& shown = current ? *current : levels.front();

    const LevelWorld world = AddWorld(map, prepared);
    const LevelPlayer player = AddPlayer(map, levels, shown);
    const std::vector<GameObject*> groups = AddEnemies(sheet, world);

    scenes::LevelHudSheet hudSheet;
    hudSheet.level = level;
    hudSheet.modeName = ModeName(mode);
    hudSheet.objective = shown.objective;
    hudSheet.reward = RewardLine(mode);
    hudSheet.promos = sheet.promos;
    const HudHandles hud = BuildLevelHud(hudSheet);

    LevelSteps::AddRules(hud, RulesOf(sheet, world, player, groups, hud));
    const LevelDialogs dialogs = LevelSteps::AddDialogs(hud, DialogsOf(sheet, hud));
    HudStepSheet hudStep;
    hudStep.crosshairSprites = CrosshairSprites();
    const LevelHudParts parts = LevelSteps::AddHud(hud, player.rig, dialogs, hudStep);
    LevelSteps::AddSettings(hud, player.rig, parts);
    markers::MarkerSteps::AddMarkers(LevelMarkersSheet(hud, player.rig));

    LevelPropsSheet props;
    props.map = &map;
    props.rig = player.rig;
    props.hud = &hud;
    props.objective = shown.objective;
    AddLevelProps(props);

    MakeAdsManager(sheet.ads);
}

}  // namespace

engine::SceneDefinition LevelSceneDefinition(const LevelSceneSheet& sheet) {
    engine::SceneDefinition def;
    def.prepare = [sheet](engine::LoadProgress& progress) -> std::shared_ptr<void> {
        std::shared_ptr<PreparedWorld> world = PrepareWorld(sheet.map(), progress);
        world->interfacePictures = PaintLevelPictures(WarningRifleOfLevel(_Constants::level));
        // The jingles are made here too, once, rather than in the main thread's build.
        ContractAssignJingle();
        LevelCompleteJingle();
        LevelFailJingle();
        return world;
    };
    def.build = [sheet](const std::shared_ptr<void>& prepared) {
        auto world = std::static_pointer_cast<PreparedWorld>(prepared);
        if (!world) {
            // Every load runs prepare first; a build without it prepares here, slowly.
            engine::Log::Error(
                "LEVEL: the level scene was built without its prepared world; preparing it now");
            engine::LoadProgress progress;
            world = PrepareWorld(sheet.map(), progress);
        }
        // The menus' pictures go while the level plays; the next menu paints them
        // again. The title card stays: the main menu cannot open without it.
        PictureWarmer::LetGo({TitleCardJob().name});
        StoreLevelPictures(world->interfacePictures);
        BuildLevel(sheet, *world);
    };
    return def;
}

}  // namespace scenes

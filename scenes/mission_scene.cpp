// The second front end's mission scene "GamePlay": the ridge outpost (its map
// and baked shape shared with the first front end's levels) in two looks,
// battle and snow, with 25 mission levels, each a root with its own player
// spawn, level handler, soldiers, machines and supplies; the HUD and touch
// controls of the other levels; and the mission screens (UI_Custom) in place
// of the first front end's dialogs, with the settings panel behind the pause
// dialog; the tracked-place markers, the map's props (doors, lamps, trough,
// billboards) and the typed objective line; and the missions' wild animals.
// Assembled in named steps as the other level scenes are; the heavy work is
// prepared off the main thread.
#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/sound_manager.h"
#include "engine/audio/synth.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/template.h"
#include "engine/core/transform.h"
#include "engine/prefs/prefs.h"
#include "engine/render/mesh_renderer.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "fps/pickup_template.h"
#include "fps/player_rig_template.h"
#include "fps/player_weapons.h"
#include "fps/soldier_template.h"
#include "fps/weapon_behavior.h"
#include "game/enemies/helicopter_template.h"
#include "game/enemies/vehicle_template.h"
#include "game/level/gun_material_changer.h"
#include "game/level/level_fades.h"
#include "game/level/level_handler.h"
#include "game/level/level_steps.h"
#include "game/level/mission_rule_hooks.h"
#include "game/level/mission_squad.h"
#include "game/level/player_key_bindings.h"
#include "game/markers/location.h"
#include "game/markers/marker_steps.h"
#include "game/state/object_names.h"
#include "game/state/pref_keys.h"
#include "game/survival/mission_hud_readout.h"
#include "game/survival/mission_screens.h"
#include "game/survival/ui_custom.h"
#include "scenes/ad_sheet.h"
#include "scenes/front_end_art.h"
#include "scenes/level_animals.h"
#include "scenes/level_art.h"
#include "scenes/level_hud.h"
#include "scenes/level_maps.h"
#include "scenes/level_markers.h"
#include "scenes/level_props.h"
#include "scenes/level_world.h"
#include "scenes/mission_levels.h"
#include "scenes/mission_screens_layout.h"
#include "scenes/picture_warmer.h"
#include "scenes/scene_builders.h"
#include "scenes/snow_look.h"

namespace scenes {
namespace {

namespace on = object_names;
namespace ms = object_names::mission_screens;
using engine::GameObject;
using engine::Vector3;

// The designer's values of the scene.
constexpr Vector3 kHelicopterEntry{-130, 45, 130};
constexpr engine::Color kHelicopterPaint{0.28f, 0.32f, 0.24f, 1};
constexpr engine::Color kVehiclePaint{0.42f, 0.40f, 0.30f, 1};
constexpr float kVehicleSpeed = 7;

// What the load prepares off the main thread.
struct PreparedMission {
    std::shared_ptr<PreparedWorld> world;
    std::shared_ptr<PreparedSnow> snow;
};

engine::Quaternion Facing(float yaw) {
    return engine::math::Euler(0, yaw, 0);
}

Vector3 PostAt(const MapSheet& map, const char* name) {
    const Post* post = FindPost(map, name);
    if (!post) {
        engine::Log::Error("MISSION: the map '{}' has no post '{}'", map.name, name);
        return {0, 0, 0};
    }
    return PostPosition(map, *post);
}

// A parent with one child per point, named `prefix` + 1, 2, ...
GameObject* PointChain(const std::string& name, const std::vector<Vector3>& points) {
    GameObject* root = GameObject::Create(name);
    for (size_t i = 0; i < points.size(); ++i) {
        GameObject* p = GameObject::Create(name + std::to_string(i + 1), &root->transform());
        p->transform().SetPosition(points[i]);
        const Vector3 next = points[(i + 1) % points.size()];
        if (next != points[i]) p->transform().SetRotation(engine::math::LookRotation(next - points[i]));
    }
    return root;
}

// The mission the player chose; the stored number comes from the save, so one the
// sheet lacks is logged and the first mission's start is used for the player.
const LevelSheet& ChosenMission(int selected) {
    const std::vector<LevelSheet>& missions = MissionLevels();
    if (selected >= 1 && selected <= static_cast<int>(missions.size()))
        return missions[static_cast<size_t>(selected - 1)];
    engine::Log::Error("MISSION: there is no mission {} (1 to {}); the player starts at mission 1's start",
                       selected, missions.size());
    return missions.front();
}

// What the world step leaves for the later steps.
struct MissionWorld {
    GameObject* battle = nullptr;  // BattleModeLevel
    GameObject* snow = nullptr;    // SnowModeLevel
    GameObject* heliLoop = nullptr;
    GameObject* roadLoop = nullptr;
};

// The map's world with its navigation mesh, its two looks, and the machines' loops.
MissionWorld AddWorld(const MapSheet& map, PreparedMission& prepared) {
    MissionWorld world;
    GameObject* mapRoot = BuildWorld(*prepared.world);
    // The battle look is the map's surfaces as the world step draws them.
    world.battle = GameObject::Create(ms::BattleModeLevel);
    if (engine::Transform* statics = mapRoot->transform().Find("Static"))
        statics->SetParent(&world.battle->transform());
    AddBattleLook(*world.battle, map);
    world.snow = BuildSnowLook(*prepared.world, *prepared.snow, ms::SnowModeLevel);
    world.heliLoop = PointChain("HeliWP", map.heliLoop);
    std::vector<Vector3> road;
    for (const Vector3& p : map.roadLoop) road.push_back({p.x, GroundHeight(map, p.x, p.z), p.z});
    world.roadLoop = PointChain("VehicleWP", road);
    AddAnimalObstacles(map);  // where the missions' animals turn
    return world;
}

// The player at the chosen mission's start, carrying the two guns every player owns and
// holding the equipped one of them (the rules step makes a better equipped gun the first).
fps::PlayerRig AddPlayer(const MapSheet& map, const LevelSheet& shown) {
    GameObject::Create("LevelFades")->AddComponent<LevelFades>();
    fps::PlayerRigDef def;
    const int equipped = engine::Prefs::GetInt(pref_keys::Equiped.name, pref_keys::Equiped.defaultValue);
    def.firstWeapon = def.gunStoreOrder[equipped == 1 ? 1 : 0];
    GameObject* root =
        engine::Instantiate(fps::PlayerRigTemplate(def), PostAt(map, shown.start), Facing(shown.startYaw));
    fps::PlayerRig rig = fps::PlayerRig::Of(root);
    if (rig.weapons)
        for (int showcase : {0, 1})
            if (fps::WeaponBehavior* gun =
                    rig.weapons->WeaponAt(rig.weapons->gunStoreOrder[static_cast<size_t>(showcase)]))
                gun->haveWeapon = true;
    return rig;
}

struct MissionTemplates {
    std::vector<engine::Template> squads[2];  // by Squad
    engine::Template vehicle;
    engine::Template helicopter;
};

// Made once for all 25 missions: a template is a recipe, each mission instantiates its own.
MissionTemplates MakeTemplates(const MissionWorld& world) {
    MissionTemplates t;
    for (Squad squad : {Squad::Riflemen, Squad::Marksmen})
        for (const fps::SoldierDef& def : SquadSoldiers(squad, false))
            t.squads[static_cast<int>(squad)].push_back(fps::SoldierTemplate(def));
    VehicleDef vehicle;
    vehicle.name = on::EnemyJeep;
    vehicle.paint = kVehiclePaint;
    vehicle.moveSpeed = kVehicleSpeed;
    vehicle.wayPoints = &world.roadLoop->transform();
    vehicle.pointerPrefab = EnemyMarkerTemplate();
    t.vehicle = VehicleTemplate(vehicle);
    HelicopterDef heli;
    heli.name = on::EnemyHelicopter;
    heli.position = kHelicopterEntry;
    heli.paint = kHelicopterPaint;
    heli.wayPoints = &world.heliLoop->transform();
    heli.pointerPrefab = EnemyMarkerTemplate();
    t.helicopter = HelicopterTemplate(heli);
    return t;
}

engine::Template PickupOf(fps::PickupKind kind, float amount) {
    fps::PickupDef def;
    def.kind = kind;
    def.amount = amount;
    return fps::PickupTemplate(def);
}

// The pickups on the corners and sides of a mission's start, within reach of it.
void LaySupplies(MissionSquad& squad, const Vector3& start, const LevelSupplies& supplies) {
    const engine::Template ammo = PickupOf(fps::PickupKind::Ammo, supplies.roundsPerCrate);
    const engine::Template health = PickupOf(fps::PickupKind::Health, supplies.healthPerPack);
    constexpr float kOut = 1.2f;
    const Vector3 slots[] = {{kOut, 0, kOut}, {-kOut, 0, -kOut}, {-kOut, 0, kOut}, {kOut, 0, -kOut},
                             {kOut, 0, 0},    {-kOut, 0, 0},     {0, 0, kOut},     {0, 0, -kOut}};
    size_t slot = 0;
    for (int i = 0; i < supplies.ammoCrates && slot < std::size(slots); ++i, ++slot)
        squad.gear.push_back({ammo, start + slots[slot], engine::math::kIdentity});
    for (int i = 0; i < supplies.healthPacks && slot < std::size(slots); ++i, ++slot)
        squad.gear.push_back({health, start + slots[slot], engine::math::kIdentity});
}

// The mission's wild animals under its root. A target's death is one of the mission's
// kills: it reaches the playing mission's handler once, after the animal's reward.
void AddMissionAnimals(const MapSheet& map, int mission, GameObject& root, LevelHandler& handler) {
    std::vector<AnimalSpot> targets, others;
    std::vector<std::string> targetLines;
    for (const MissionAnimal& a : MissionAnimals(mission)) {
        (a.target ? targets : others).push_back(a.spot);
        if (a.target) targetLines.push_back(a.markerLine);
    }
    if (targets.empty() && others.empty()) return;
    GameObject* animals = GameObject::Create("Animals", &root.transform());
    std::vector<GameObject*> made = PlaceAnimals(map, others, &animals->transform());
    const std::vector<GameObject*> hunted =
        PlaceAnimals(map, targets, &animals->transform(), [](AnimalDamage&) {
            if (LevelHandler* h = LevelHandler::_instance.get()) h->enemy_killed();
        });
    // A target is the mission's objective place: the objective's star and its name go with
    // it (the markers keep a place they find already marked), not an enemy's triangle.
    for (size_t i = 0; i < hunted.size() && i < targetLines.size(); ++i) {
        markers::PlaceLook look = LevelPlaceLooks().objective;
        look.text1 = targetLines[i];
        look.ApplyTo(*hunted[i]->AddComponent<markers::Location>());
        made.push_back(hunted[i]);
    }
    // A kill's reward is the mission's cash, not the first front end's coins.
    for (GameObject* animal : made)
        if (auto* damage = animal->GetComponent<AnimalDamage>()) {
            damage->rewardKey = pref_keys::TotalCash.name;
            damage->rewardKeyDefault = pref_keys::TotalCash.defaultValue;
        }
    handler.totalEnemies += static_cast<int>(targets.size());
}

// One mission's root: its spawn, its handler, its posts and what it brings in, switched off.
GameObject* AddMission(const MapSheet& map, const LevelSheet& m, const MissionWorld& world,
                       const MissionTemplates& t, GameObject* levelsRoot, GameObject* player) {
    GameObject* root = GameObject::Create("Level" + std::to_string(m.level), &levelsRoot->transform());
    root->SetActive(false);
    GameObject* spawn = GameObject::Create("PlayerSpawnPosition", &root->transform());
    spawn->transform().SetPositionAndRotation(PostAt(map, m.start), Facing(m.startYaw));

    auto* handler = root->AddComponent<LevelHandler>();
    handler->PlayerSpawnPosition = &spawn->transform();
    handler->Player = player;
    handler->totalEnemies = static_cast<int>(m.posts.size());
    handler->objectiveText = m.objective;

    auto* squad = root->AddComponent<MissionSquad>();
    squad->handler = handler;
    squad->soldiers = t.squads[static_cast<int>(m.squad)];
    GameObject* posts = GameObject::Create("Posts", &root->transform());
    for (size_t i = 0; i < m.posts.size(); ++i) {
        GameObject* p = GameObject::Create("Post" + std::to_string(i + 1), &posts->transform());
        p->transform().SetPosition(PostAt(map, m.posts[i]));
        squad->posts.emplace_back(&p->transform());
    }
    LaySupplies(*squad, PostAt(map, m.start), MissionSupplies(m.level));
    engine::Transform* road = &world.roadLoop->transform();
    if (m.vehicle && road->childCount() > 1) {
        const Vector3 from = road->GetChild(0)->position(), to = road->GetChild(1)->position();
        squad->gear.push_back({t.vehicle, from, engine::math::LookRotation(to - from)});
    }
    if (m.helicopter) squad->gear.push_back({t.helicopter, kHelicopterEntry, engine::math::kIdentity});
    AddMissionAnimals(map, m.level, *root, *handler);
    return root;
}

// The 25 mission roots, indexed by mission number (entry 0 stays empty).
std::vector<engine::Ref<GameObject>> AddMissions(const MapSheet& map, const MissionWorld& world,
                                                 GameObject* player) {
    GameObject* levelsRoot = GameObject::Create("Levels");
    const MissionTemplates templates = MakeTemplates(world);
    std::vector<engine::Ref<GameObject>> levels(1);
    for (const LevelSheet& m : MissionLevels())
        levels.emplace_back(AddMission(map, m, world, templates, levelsRoot, player));
    return levels;
}

// A gun's showcase finish. The gun models carry dark vertex colours (steel, a brown grip)
// that a material's colour only multiplies, so the finish glows in by its emission too.
engine::MaterialHandle ShowcaseMaterial(const char* name, engine::Color finish) {
    auto m = engine::MakeMaterial(name, finish);
    m->emission = {finish.r * 0.7f, finish.g * 0.7f, finish.b * 0.7f, 1};
    return m;
}

// The showcase's materials on the view models of the four guns that have one.
void AddGunMaterials(const fps::PlayerRig& rig) {
    auto* changer = GameObject::Create("GunMaterialChanger")->AddComponent<GunMaterialChanger>();
    changer->AK47Mat = ShowcaseMaterial("AK47Mat", {0.62f, 0.40f, 0.20f, 1});        // walnut
    changer->SniperMat = ShowcaseMaterial("SniperMat", {0.34f, 0.44f, 0.26f, 1});    // field green
    changer->shotGunMat = ShowcaseMaterial("shotGunMat", {0.74f, 0.62f, 0.42f, 1});  // desert tan
    changer->M4Mat = ShowcaseMaterial("M4Mat", {0.86f, 0.87f, 0.90f, 1});            // arctic white
    if (!rig.weapons) return;
    std::vector<engine::Ref<engine::MeshRenderer>>* lists[] = {
        nullptr, nullptr, &changer->AkMesh, &changer->SniperMesh, &changer->ShotgunMesh, &changer->M4Mesh};
    for (int showcase = 2; showcase < 6 && showcase < static_cast<int>(rig.weapons->gunStoreOrder.size());
         ++showcase) {
        fps::WeaponBehavior* gun =
            rig.weapons->WeaponAt(rig.weapons->gunStoreOrder[static_cast<size_t>(showcase)]);
        GameObject* mesh = gun ? gun->Mesh() : nullptr;
        if (!mesh) continue;
        for (engine::MeshRenderer* r : mesh->GetComponentsInChildren<engine::MeshRenderer>(true))
            lists[showcase]->emplace_back(r);
    }
}

// The mission's rules in the packages: the player's death and the equipped gun.
void AddMissionRules() {
    GameObject::Create("MissionRules")->AddComponent<MissionRuleHooks>();
}

// The mission screens over the HUD, with their widgets and the level looks they choose.
UI_Custom* AddMissionScreens(const HudHandles& hud, const MissionWorld& world,
                             const std::vector<engine::Ref<GameObject>>& levels, const LevelSheet& shown,
                             GameObject* snowFall) {
    if (!engine::SoundManager::IsRegistered(MissionScreens::kButtonSound))
        engine::SoundManager::Register(MissionScreens::kButtonSound, engine::Synth::Click());
    // The HUD is the panel of gameplay buttons the screens hide while a dialog is up.
    GameObject& gameplay = hud.root->gameObject();
    gameplay.name = ms::GP_Buttons;
    MissionScreensLayoutSheet sheet;
    sheet.objectiveTitle = "MISSION " + std::to_string(shown.level);
    sheet.hint = "Find cover and pick them off one at a time.";
    sheet.pauseButtonParent = hud.root;
    sheet.settingsButton = true;
    const MissionScreenWidgets widgets = BuildMissionScreenWidgets(hud.canvas, sheet);

    auto* screens = GameObject::Create("MissionScreens")->AddComponent<UI_Custom>();
    WireMissionScreens(*screens, widgets, &gameplay);
    screens->BattleModeLevel = world.battle;
    screens->SnowModeLevel = world.snow;
    screens->SnowParticle = snowFall;
    screens->BattleModeSkybox = nullptr;  // the battle look keeps the map's own sky gradient
    screens->SnowModeSkybox = SnowSkyMaterial();
    screens->levels = levels;

    // On the screens' object, which stays on while the HUD is hidden behind a dialog.
    auto* readout = screens->gameObject().AddComponent<MissionHudReadout>();
    readout->killText = hud.killText;
    readout->timeText = hud.timerText;
    return screens;
}

// On snow the HUD's white thumb buttons would vanish: they take a dark slate face there.
void ShadeThumbsForSnow(const HudHandles& hud) {
    constexpr engine::Color kSlate{0.14f, 0.18f, 0.24f, 1};
    auto shade = [&](engine::Image* image) {
        if (!image || image->color.r < 0.9f || image->color.g < 0.9f)
            return;  // the red FIRE keeps its colour
        image->color = {kSlate.r, kSlate.g, kSlate.b, std::max(image->color.a, 0.55f)};
    };
    for (GameObject* control : hud.touchControls) shade(control->GetComponent<engine::Image>());
    if (hud.moveKnob) shade(hud.moveKnob->gameObject().GetComponent<engine::Image>());
}

void BuildMission(PreparedMission& prepared) {
    const MapSheet& map = RidgeOutpostMap();
    const LevelSheet& shown = ChosenMission(
        engine::Prefs::GetInt(pref_keys::SelectedLevel.name, pref_keys::SelectedLevel.defaultValue));

    AddMissionRules();
    const MissionWorld world = AddWorld(map, prepared);
    const fps::PlayerRig rig = AddPlayer(map, shown);
    GameObject* snowFall = BuildSnowFall(rig.body ? &rig.body->transform() : nullptr, ms::SnowParticle);
    const std::vector<engine::Ref<GameObject>> levels = AddMissions(map, world, rig.body);

    LevelHudSheet hudSheet;
    hudSheet.level = shown.level;
    hudSheet.firstFrontEnd = false;
    const HudHandles hud = BuildLevelHud(hudSheet);
    UI_Custom* screens = AddMissionScreens(hud, world, levels, shown, snowFall);
    if (engine::Prefs::GetString(pref_keys::Mode.name, pref_keys::Mode.defaultValue) == "Snow")
        ShadeThumbsForSnow(hud);

    LevelDialogs keysOwner;  // the keys go on the screens' object; there are no first front end dialogs
    keysOwner.managers = &screens->gameObject();
    HudStepSheet hudStep;
    hudStep.crosshairSprites = CrosshairSprites();
    const LevelHudParts parts = LevelSteps::AddHud(hud, rig, keysOwner, hudStep);
    if (parts.keys) {
        engine::Ref<UI_Custom> ref = screens;
        parts.keys->onPause = [ref] {
            if (UI_Custom* s = ref.get()) s->pauseGameplay();
        };
    }
    KeepThumbsUnderScreens(*screens, parts.thumbs);
    LevelSteps::AddSettings(hud, rig, parts);
    markers::MarkerSteps::AddMarkers(LevelMarkersSheet(hud, rig));

    LevelPropsSheet props;
    props.map = &map;
    props.rig = rig;
    props.hud = &hud;
    props.objective = shown.objective;
    props.missionObjectiveTable = true;  // missions 1 to 15 type their line from the missions' table
    AddLevelProps(props);
    AddGunMaterials(rig);  // on the view models the props step gave the guns

    MakeAdsManager(kAdSheet.outpost);
}

}  // namespace

engine::SceneDefinition MissionGamePlayScene() {
    engine::SceneDefinition def;
    def.prepare = [](engine::LoadProgress& progress) -> std::shared_ptr<void> {
        auto prepared = std::make_shared<PreparedMission>();
        prepared->world = PrepareWorld(RidgeOutpostMap(), progress);
        prepared->world->interfacePictures = PaintLevelPictures();
        prepared->snow = PrepareSnow(RidgeOutpostMap());
        return prepared;
    };
    def.build = [](const std::shared_ptr<void>& ready) {
        auto prepared = std::static_pointer_cast<PreparedMission>(ready);
        if (!prepared) {
            // Every load runs prepare first; a build without it prepares here, slowly.
            engine::Log::Error(
                "MISSION: the mission scene was built without its prepared world; preparing it now");
            prepared = std::make_shared<PreparedMission>();
            engine::LoadProgress progress;
            prepared->world = PrepareWorld(RidgeOutpostMap(), progress);
            prepared->snow = PrepareSnow(RidgeOutpostMap());
        }
        PictureWarmer::LetGo({TitleCardJob().name});
        StoreLevelPictures(prepared->world->interfacePictures);
        BuildMission(*prepared);
    };
    return def;
}

}  // namespace scenes

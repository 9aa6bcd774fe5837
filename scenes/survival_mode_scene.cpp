// The scene "SurvivalMode" of the second front end: the survival ridge (the
// outpost's fields as an arena, prepared off the main thread with its baked
// shape kept for restarts), the player waiting out of sight while the opening
// cut scene drops a paratrooper onto the arena, the HUD of the other levels
// with the wave read-outs, the 20-second countdown and the wave message, and
// the survival controller with its two 21-entry tables of soldiers and dogs.
#include <cmath>

#include "engine/audio/audio_source.h"
#include "engine/audio/sound_manager.h"
#include "engine/audio/synth.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/input/key_code.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "fps/pickup_template.h"
#include "fps/player_rig_template.h"
#include "fps/player_weapons.h"
#include "fps/soldier_template.h"
#include "fps/weapon_behavior.h"
#include "fps/weapon_catalog.h"
#include "game/enemies/dog_template.h"
#include "game/frontend/key_shortcut.h"
#include "game/level/hud_handles.h"
#include "game/level/level_fades.h"
#include "game/level/level_steps.h"
#include "game/level/player_key_bindings.h"
#include "game/level/timer_controller.h"
#include "game/markers/marker_steps.h"
#include "game/state/object_names.h"
#include "game/state/player_ui_controller.h"
#include "game/survival/survival_mode_controller.h"
#include "game/survival/survival_ui_controller.h"
#include "scenes/ad_sheet.h"
#include "scenes/front_end_art.h"
#include "scenes/level_art.h"
#include "scenes/level_hud.h"
#include "scenes/level_maps.h"
#include "scenes/level_markers.h"
#include "scenes/level_props.h"
#include "scenes/level_world.h"
#include "scenes/menu_kit.h"
#include "scenes/mission_screens_layout.h"
#include "scenes/picture_warmer.h"
#include "scenes/scene_builders.h"
#include "scenes/survival_cut_scene.h"

namespace on = object_names;

namespace scenes {
namespace {

using engine::GameObject;
using engine::Vector3;

// ---- the designer's sheet ---------------------------------------------------------

/// One wave: its soldiers and dogs (waves numbered from 1 as the messages do).
struct WaveRow {
    int soldiers;
    int dogs;
};

// A steady rise: one soldier first, dogs from wave 3, fifteen enemies in the last.
constexpr WaveRow kWaves[SurvivalModeController::kWaves] = {
    {.soldiers = 1, .dogs = 0}, {.soldiers = 2, .dogs = 0},  {.soldiers = 2, .dogs = 1},
    {.soldiers = 3, .dogs = 1}, {.soldiers = 3, .dogs = 1},  {.soldiers = 4, .dogs = 1},
    {.soldiers = 4, .dogs = 2}, {.soldiers = 5, .dogs = 2},  {.soldiers = 5, .dogs = 2},
    {.soldiers = 6, .dogs = 2}, {.soldiers = 6, .dogs = 3},  {.soldiers = 6, .dogs = 3},
    {.soldiers = 7, .dogs = 3}, {.soldiers = 7, .dogs = 3},  {.soldiers = 8, .dogs = 3},
    {.soldiers = 8, .dogs = 4}, {.soldiers = 8, .dogs = 4},  {.soldiers = 9, .dogs = 4},
    {.soldiers = 9, .dogs = 4}, {.soldiers = 10, .dogs = 4}, {.soldiers = 10, .dogs = 5},
};

constexpr const char* kStartPost = "survival-start";
constexpr const char* kSpawnPosts[] = {
    "survival-spawn-north", "survival-spawn-north-east", "survival-spawn-east", "survival-spawn-south-east",
    "survival-spawn-south", "survival-spawn-south-west", "survival-spawn-west", "survival-spawn-north-west",
};
constexpr const char* kDropPosts[] = {"survival-drop-1", "survival-drop-2", "survival-drop-3",
                                      "survival-drop-4"};
constexpr float kStartYaw = 90;  // facing east, along the aircraft's heading

fps::SoldierDef WaveSoldier() {
    fps::SoldierDef def;
    def.name = on::NPC_Enemy;
    def.hitPoints = 100;
    def.damage = 4;
    def.viewDistance = 60;
    def.attackRange = 32;
    def.wanderRadius = 6;
    def.removeBodyDelay = 6;
    def.uniform = {0.42f, 0.36f, 0.26f, 1};  // desert drab: the outpost's garrison wears olive
    return def;
}

DogDef WaveDog() {
    DogDef def;
    def.name = on::DogEnemyAI;
    def.health = 60;
    def.attackDistance = 1.8f;
    def.speed = 5.5f;
    return def;
}

fps::PickupDef Supply(fps::PickupKind kind) {
    fps::PickupDef def;
    def.kind = kind;
    def.amount = kind == fps::PickupKind::Health ? 100 : 240;  // a full reserve of the rifle
    return def;
}

// ---- sounds -------------------------------------------------------------------------

// A falling two-tone siren: hostiles inbound.
engine::AudioClipHandle HostileInboundClip() {
    static const engine::AudioClipHandle clip = [] {
        std::vector<float> s = engine::Synth::Tone(engine::Waveform::Saw, 880, 520, 0.45f, 0.22f);
        engine::Synth::Mix(s, engine::Synth::Tone(engine::Waveform::Sine, 440, 260, 0.45f, 0.25f));
        engine::Synth::ApplyEnvelope(s, {0.01f, 0.05f, 0.7f, 0.15f});
        return engine::Synth::ToClip("HostileInbound", std::move(s));
    }();
    return clip;
}
// A short rising chirp: a supply drop.
engine::AudioClipHandle PackageInboundClip() {
    static const engine::AudioClipHandle clip = [] {
        std::vector<float> s = engine::Synth::Tone(engine::Waveform::Triangle, 520, 1040, 0.25f, 0.35f);
        engine::Synth::ApplyEnvelope(s, {0.005f, 0.04f, 0.6f, 0.1f});
        return engine::Synth::ToClip("PackageInbound", std::move(s));
    }();
    return clip;
}

// ---- steps --------------------------------------------------------------------------

struct SurvivalPlayer {
    fps::PlayerRig rig;
    GameObject* start = nullptr;  ///< PlayerPosition
};

Vector3 PostAt(const MapSheet& map, const char* name) {
    const Post* post = FindPost(map, name);
    if (!post) {
        engine::Log::Error("SURVIVAL: the map '{}' has no post '{}'", map.name, name);
        return {0, 0, 0};
    }
    return PostPosition(map, *post);
}

// The fades, the player's rig at its start with an assault rifle drawn and the pistol
// beside it, and the start point the waves put it on.
SurvivalPlayer AddPlayer(const MapSheet& map) {
    GameObject::Create("LevelFades")->AddComponent<LevelFades>();
    SurvivalPlayer player;
    const Vector3 at = PostAt(map, kStartPost);
    fps::PlayerRigDef def;
    const int rifle = fps::WeaponCatalog::OrderIndex(fps::WeaponCategory::Rifle, 0);
    def.firstWeapon = rifle >= 0 ? rifle : 0;
    GameObject* root =
        engine::Instantiate(fps::PlayerRigTemplate(def), at, engine::math::Euler(0, kStartYaw, 0));
    player.rig = fps::PlayerRig::Of(root);
    if (player.rig.weapons && !player.rig.weapons->weaponOrder.empty())
        if (fps::WeaponBehavior* pistol = player.rig.weapons->weaponOrder.front().get())
            pistol->haveWeapon = true;
    player.start = GameObject::Create(on::PlayerPosition);
    player.start->transform().SetPositionAndRotation(at, engine::math::Euler(0, kStartYaw, 0));
    return player;
}

GameObject* Points(const MapSheet& map, const char* name, const char* prefix,
                   std::initializer_list<const char*> posts) {
    GameObject* root = GameObject::Create(name);
    int i = 0;
    for (const char* post : posts) {
        GameObject* p = GameObject::Create(prefix + std::to_string(++i), &root->transform());
        const Vector3 at = PostAt(map, post);
        // Each point faces the arena's middle, so what appears there looks in.
        const Vector3 in = PostAt(map, kStartPost) - at;
        p->transform().SetPositionAndRotation(at, engine::math::LookRotation({in.x, 0, in.z}));
    }
    return root;
}

// The HUD of the other levels without the first front end's dialogs; the kill
// panel reads the wave's kills, the timer panel is the countdown between waves, and
// a message panel under the timer carries the wave messages.
struct SurvivalHud {
    HudHandles hud;
    engine::Text* waveLabel = nullptr;
    engine::Text* waveText = nullptr;
    TimerController* countdown = nullptr;
    LevelHudParts parts;
};

SurvivalHud AddHud(const fps::PlayerRig& rig) {
    SurvivalHud made;
    LevelHudSheet sheet;
    sheet.level = 1;
    sheet.modeName = "SURVIVAL";
    sheet.objective = "Survive 21 waves";
    sheet.firstFrontEnd = false;
    made.hud = BuildLevelHud(sheet);
    HudHandles& hud = made.hud;

    if (hud.killText)
        if (engine::Transform* panel = hud.killText->transform().parent())
            if (engine::Transform* label = panel->Find("KillsLabel")) {
                label->gameObject().name = on::WaveLabel;
                made.waveLabel = label->gameObject().GetComponent<engine::Text>();
            }
    engine::Image* panel =
        MakePanel(on::WavePanel, hud.root, Placement::At({0.5f, 1}, {0, -270}, {1100, 120}),
                  engine::Color{0, 0, 0, 0.6f});
    panel->raycastTarget = false;
    made.waveText = MakeText(on::WaveText, &panel->transform(), Placement::Fill(10), "", 64,
                             engine::TextAnchor::MiddleCenter, Colors().coin, true);
    made.waveText->raycastTarget = false;
    panel->gameObject().SetActive(false);
    // The countdown lives outside its panel: hiding the panel must not switch it off.
    made.countdown = GameObject::Create(on::TimerController)->AddComponent<TimerController>();
    if (hud.timerText) {
        hud.timerText->gameObject().name = on::TimerText;
        hud.timerText->text = "00:20";
        made.countdown->TimerText = hud.timerText;
        if (engine::Transform* timerPanel = hud.timerText->transform().parent()) {
            timerPanel->gameObject().name = on::TimerObject;
            made.countdown->TimerObject = &timerPanel->gameObject();
            timerPanel->gameObject().SetActive(false);
        }
    }

    HudStepSheet hudStep;
    hudStep.crosshairSprites = CrosshairSprites();
    made.parts = LevelSteps::AddHud(hud, rig, LevelDialogs{}, hudStep);
    return made;
}

SurvivalModeController* AddWaves(const MapSheet& map, const SurvivalPlayer& player, const SurvivalHud& hud) {
    GameObject* g = GameObject::Create(on::SurvivalModeController);
    auto* source = g->AddComponent<engine::AudioSource>();
    source->playOnAwake = false;
    auto* waves = g->AddComponent<SurvivalModeController>();
    waves->PlayerTransform = &player.rig.body->transform();
    waves->PlayerPosition = &player.start->transform();
    waves->EnemySpawnPoints = &Points(map, on::EnemySpawnPoints, "EnemySpawnPoint",
                                      {kSpawnPosts[0], kSpawnPosts[1], kSpawnPosts[2], kSpawnPosts[3],
                                       kSpawnPosts[4], kSpawnPosts[5], kSpawnPosts[6], kSpawnPosts[7]})
                                   ->transform();
    waves->PickupDropPoints = &Points(map, on::PickupDropPoints, "PickupDropPoint",
                                      {kDropPosts[0], kDropPosts[1], kDropPosts[2], kDropPosts[3]})
                                   ->transform();
    waves->DogEnemyAI = DogTemplate(WaveDog());
    waves->NPC_Enemy = fps::SoldierTemplate(WaveSoldier());
    waves->HealthPickup = fps::PickupTemplate(Supply(fps::PickupKind::Health));
    waves->AmmoPickup = fps::PickupTemplate(Supply(fps::PickupKind::Ammo));
    for (const WaveRow& row : kWaves) {
        waves->EnemySpawningCount.push_back(row.soldiers);
        waves->DogEnemySpawnPoints.push_back(row.dogs);
    }
    waves->WaveText = hud.waveText;
    waves->HostileInbound = HostileInboundClip();
    waves->PackageInbound = PackageInboundClip();
    waves->WaveCompleted = LevelCompleteJingle();
    waves->KillsText = hud.hud.killText;
    waves->WaveLabel = hud.waveLabel;
    if (hud.hud.killText) hud.hud.killText->text = "0/0";
    if (hud.waveLabel) hud.waveLabel->text = "WAVE 1";
    return waves;
}

// The survival twin of the mission screens over the HUD: its dialogs, the pause
// button and the cut scene's skip button. Its gameplay buttons are the whole HUD,
// which stays hidden while the cut scene runs.
SurvivalUIController* AddScreens(const SurvivalHud& hud) {
    MissionScreensLayoutSheet sheet;
    sheet.objectiveTitle = "SURVIVAL";
    sheet.hint = "Survive all 21 waves";
    sheet.skipButton = true;
    sheet.settingsButton = true;
    sheet.pauseButtonParent = hud.hud.root;
    // The screens bring their own pause button: the HUD's (bound to the first front
    // end's dialogs) stands down.
    if (hud.hud.pause) hud.hud.pause->gameObject().SetActive(false);
    const MissionScreenWidgets widgets = BuildMissionScreenWidgets(hud.hud.canvas, sheet);
    hud.hud.root->gameObject().name = on::mission_screens::GP_Buttons;
    auto* screens = GameObject::Create("SurvivalUIController")->AddComponent<SurvivalUIController>();
    screens->selectedLevelPrefs = 1;
    WireMissionScreens(*screens, widgets, &hud.hud.root->gameObject());
    WireSkipButton(*screens, widgets);
    KeepThumbsUnderScreens(*screens, hud.parts.thumbs);
    // The keyboard's and the pad's scope, gun change and pause. The pause key (Escape, the
    // pad's Start) pauses while the gameplay buttons are up; during the cut scene it
    // presses the skip button once that shows, so a pad player can skip too.
    auto* keys = screens->gameObject().AddComponent<PlayerKeyBindings>();
    keys->controls = hud.parts.controls;
    engine::Ref<SurvivalUIController> ref = screens;
    keys->onPause = [ref] {
        SurvivalUIController* s = ref.get();
        if (!s) return;
        engine::GameObject* buttons = s->GP_Buttons.get();
        engine::GameObject* skip = s->SkipBtn.get();
        if (buttons && buttons->activeInHierarchy())
            s->pauseGameplay();
        else if (skip && skip->activeInHierarchy())
            s->SkipCutScene();
    };
    return screens;
}

// The mission screens play their clicks by name through the sound manager; a run
// started here, not from the second front end's menu, still hears them.
void RegisterScreenSounds() {
    for (const char* name : {"Button", "Button1"})
        if (!engine::SoundManager::IsRegistered(name))
            engine::SoundManager::Register(name, engine::Synth::Click());
}

void BuildSurvival(PreparedWorld& prepared) {
    RegisterScreenSounds();
    const MapSheet& map = *prepared.map;
    BuildWorld(prepared);
    const SurvivalPlayer player = AddPlayer(map);
    const SurvivalHud hud = AddHud(player.rig);
    LevelSteps::AddSettings(hud.hud, player.rig, hud.parts);
    // Every soldier and dog a wave brings and every supply crate is tracked as it appears.
    markers::MarkerSteps::AddMarkers(LevelMarkersSheet(hud.hud, player.rig));
    AddWaves(map, player, hud);
    AddScreens(hud);
    LevelPropsSheet props;
    props.map = &map;
    props.rig = player.rig;
    props.hud = &hud.hud;
    props.objective = "Survive all 21 waves";
    AddLevelProps(props);
    CutSceneSheet cut;
    cut.landing = PostAt(map, kStartPost);
    AddCutScene(cut);
    MakeAdsManager(kAdSheet.survival);
    // The player waits out of sight until the cut scene hands over.
    player.rig.root->SetActive(false);
}

}  // namespace

engine::SceneDefinition SurvivalModeScene() {
    engine::SceneDefinition def;
    def.prepare = [](engine::LoadProgress& progress) -> std::shared_ptr<void> {
        std::shared_ptr<PreparedWorld> world = PrepareWorld(SurvivalRidgeMap(), progress);
        world->interfacePictures = PaintLevelPictures();
        HostileInboundClip();
        PackageInboundClip();
        LevelCompleteJingle();
        return world;
    };
    def.build = [](const std::shared_ptr<void>& prepared) {
        auto world = std::static_pointer_cast<PreparedWorld>(prepared);
        if (!world) {
            engine::Log::Error("SURVIVAL: the scene was built without its prepared world; preparing it now");
            engine::LoadProgress progress;
            world = PrepareWorld(SurvivalRidgeMap(), progress);
        }
        PictureWarmer::LetGo({TitleCardJob().name});
        StoreLevelPictures(world->interfacePictures);
        BuildSurvival(*world);
    };
    return def;
}

}  // namespace scenes

// The level's props: view models and sway, doors, animated lamps, water,
// rotors, billboards, the HUD's objective line and frame-rate read-out, and
// the ridge's ledge. The designer's values for each are the tables below.
#include "scenes/level_props.h"

#include <cmath>
#include <memory>
#include <vector>

#include "engine/audio/audio_source.h"
#include "engine/audio/synth.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/sequence.h"
#include "engine/physics/box_collider.h"
#include "engine/physics/physics.h"
#include "engine/physics/rigidbody.h"
#include "engine/render/camera.h"
#include "engine/render/image_store.h"
#include "engine/render/light.h"
#include "engine/render/material.h"
#include "engine/render/mesh_builder.h"
#include "engine/render/mesh_filter.h"
#include "engine/render/mesh_renderer.h"
#include "engine/ui/text.h"
#include "fps/fps_layers.h"
#include "fps/player_weapons.h"
#include "fps/weapon_behavior.h"
#include "game/level/hud_handles.h"
#include "game/props/auto_text.h"
#include "game/props/billboard_laub.h"
#include "game/props/circle_rotation.h"
#include "game/props/door.h"
#include "game/props/door_animation.h"
#include "game/props/door_manager.h"
#include "game/props/edge_climb_trigger_activate.h"
#include "game/props/fps_display.h"
#include "game/props/gun_sway.h"
#include "game/props/ledge_climb.h"
#include "game/props/light_behavior_auto.h"
#include "game/props/water_anim.h"
#include "game/props/worldmap.h"
#include "game/state/object_names.h"
#include "scenes/gun_catalogue.h"
#include "scenes/gun_models.h"
#include "scenes/level_maps.h"
#include "scenes/menu_kit.h"
#include "scenes/painter.h"

namespace scenes {
namespace {

using engine::Color;
using engine::GameObject;
using engine::Vector3;
namespace on = object_names;

// ---- shared little makers ----------------------------------------------------------

void Show(GameObject& g, const engine::Mesh& mesh, engine::MaterialHandle material) {
    g.AddComponent<engine::MeshFilter>()->mesh = engine::ShareMesh(engine::MeshBuilder::Flatten(mesh));
    g.AddComponent<engine::MeshRenderer>()->SetSharedMaterial(std::move(material));
}

GameObject* Part(const std::string& name, engine::Transform* parent, const engine::Mesh& mesh,
                 engine::MaterialHandle material, const Vector3& at,
                 const engine::Quaternion& turn = engine::math::kIdentity) {
    GameObject* g = GameObject::Create(name, parent);
    g->transform().SetLocalPosition(at);
    g->transform().SetLocalRotation(turn);
    Show(*g, mesh, std::move(material));
    return g;
}

// A picture in the store under `name`, painted on first use (the level's own
// small pictures: water, the trees, the gate's sign).
engine::TextureHandle Picture(const std::string& name, int w, int h, bool repeat,
                              const std::function<void(Painter&)>& paint) {
    if (const engine::TextureHandle found = engine::ImageStore::Find(name); found.valid()) return found;
    Painter p(w, h);
    paint(p);
    engine::Texture2D t;
    t.name = name;
    t.width = p.width();
    t.height = p.height();
    t.pixels = p.pixels();
    t.repeat = repeat;
    return engine::ImageStore::Add(std::move(t));
}

// ---- the guns in hand ------------------------------------------------------------------

// Where the model sits in the holder: its grip a little below and its stock a
// hand's breadth ahead of the eye, the barrel out along the view.
constexpr float kStockAhead = 0.12f;  // metres from the holder's origin back to the stock's end

void GiveViewModel(fps::WeaponBehavior& weapon) {
    GameObject* mesh = weapon.Mesh();
    if (!mesh) return;
    const GunDef* gun = GunCatalogue::Find(static_cast<GunType>(weapon.def.category), weapon.def.number);
    if (!gun) return;  // logged by the catalogue
    for (auto* f : mesh->GetComponents<engine::MeshFilter>()) engine::Destroy(f);
    for (auto* r : mesh->GetComponents<engine::MeshRenderer>()) engine::Destroy(r);
    GameObject* model = GameObject::Create("ViewModel", &mesh->transform());
    AddGunModel(*model, *gun);
    // The shop's models lie along +X; the holder looks along +Z.
    const engine::MeshFilter* filter = model->GetComponent<engine::MeshFilter>();
    const float halfLength = filter && filter->mesh ? filter->mesh->bounds.extents.x : 0.3f;
    model->transform().SetLocalRotation(engine::math::Euler(0, -90, 0));
    model->transform().SetLocalPosition({0, 0, halfLength - kStockAhead});
    if (auto* r = model->GetComponent<engine::MeshRenderer>()) r->castShadows = false;
}

// ---- doors -----------------------------------------------------------------------------

// The door volumes' own layer: it meets only the player and the soldiers, so a
// door never opens for a wall, a crate or another door's volume.
constexpr int kDoorVolumeLayer = 12;
// The leaves' panels: they stop the player's body and the soldiers' flying
// bullets (and every ray: shots and sight), and never touch the walls, the
// floor or the soldiers' bodies, whose contacts would cost every step and
// which the walking area already keeps apart.
constexpr int kDoorPanelLayer = 13;

void KeepDoorVolumesToBodies() {
    for (int layer = 0; layer < 32; ++layer) {
        engine::Physics::IgnoreLayerCollision(
            kDoorVolumeLayer, layer, layer != fps::FpsLayers::kPlayer && layer != fps::FpsLayers::kEnemy);
        engine::Physics::IgnoreLayerCollision(
            kDoorPanelLayer, layer, layer != fps::FpsLayers::kPlayer && layer != engine::kIgnoreRaycastLayer);
    }
}

const engine::AudioClipHandle& DoorSound() {
    // A short wooden knock over a low creak of the hinge.
    static const engine::AudioClipHandle clip = [] {
        std::vector<float> creak = engine::Synth::Tone(engine::Waveform::Saw, 210, 140, 0.45f, 0.25f);
        engine::Synth::LowPass(creak, 900);
        engine::Synth::ApplyEnvelope(creak, {0.05f, 0.1f, 0.6f, 0.2f});
        std::vector<float> knock = engine::Synth::Noise(0.08f, 0.6f, 11);
        engine::Synth::LowPass(knock, 500);
        engine::Synth::ApplyEnvelope(knock, {0.002f, 0.03f, 0.2f, 0.04f});
        engine::Synth::Mix(creak, knock, 1.0f);
        return engine::Synth::ToClip("DoorSound", std::move(creak));
    }();
    return clip;
}

engine::MaterialHandle DoorMaterial(bool concrete) {
    static const engine::MaterialHandle wood = engine::MakeMaterial("DoorWood", Color{0.45f, 0.3f, 0.18f, 1});
    static const engine::MaterialHandle steel =
        engine::MakeMaterial("DoorSteel", Color{0.36f, 0.42f, 0.36f, 1});
    return concrete ? steel : wood;
}

// A body-less kinematic body: what lets a soldier (a collider without a body)
// and the player's controller be seen entering a volume.
void KinematicBody(GameObject& g) {
    auto* body = g.AddComponent<engine::Rigidbody>();
    body->SetIsKinematic(true);
    body->SetUseGravity(false);
}

Door* HangLeaf(const std::string& name, const Doorway& d, bool fromRight, float width,
               engine::Transform* parent) {
    const float sign = fromRight ? -1.0f : 1.0f;
    const Vector3 hinge = d.centre + d.along * (-sign * d.width * 0.5f);
    const Vector3 leafAxis = d.along * sign;  // from the hinge across the opening
    const Vector3 forward{-leafAxis.z, 0, leafAxis.x};
    GameObject* leaf = GameObject::Create(name, parent);
    leaf->transform().SetPositionAndRotation(hinge, engine::math::LookRotation(forward));

    auto* clip = leaf->AddComponent<DoorAnimation>();
    // Positive turns carry the leaf's far edge towards its −forward: open inwards.
    const bool forwardIsOut = glm::dot(forward, d.outward) > 0;
    clip->openAngle = forwardIsOut ? 100.0f : -100.0f;
    auto* door = leaf->AddComponent<Door>();
    // The scene's animation event: the opening's end starts the wait to close, in
    // place of a wait still running from an earlier opening, so the door shuts
    // 5 s after it last opened.
    auto pending = std::make_shared<engine::SequenceHandle>();
    clip->onOpened = [door, pending] {
        door->StopSequence(*pending);
        *pending = door->StartSequence(door->WaitToClose());
    };
    auto* sound = leaf->AddComponent<engine::AudioSource>();
    sound->clip = DoorSound();
    sound->playOnAwake = false;
    sound->spatialBlend = 1;

    // A hand's breadth above the floor, so the swinging panel never grazes it.
    const float h = d.height - 0.12f;
    GameObject* panel = Part("Panel", &leaf->transform(), engine::MeshBuilder::Box({width - 0.04f, h, 0.07f}),
                             DoorMaterial(d.concrete), {width * 0.5f, h * 0.5f + 0.1f, 0});
    panel->SetLayer(kDoorPanelLayer);
    panel->AddComponent<engine::BoxCollider>()->SetSize({width - 0.04f, h, 0.07f});
    // A handle on both faces, by the far edge.
    static const engine::MaterialHandle brass =
        engine::MakeMaterial("DoorHandle", Color{0.8f, 0.68f, 0.3f, 1});
    Part("Handle", &panel->transform(), engine::MeshBuilder::Box({0.04f, 0.14f, 0.16f}), brass,
         {width * 0.5f - 0.14f, 0.0f - h * 0.5f + 1.0f, 0});
    return door;
}

// One trigger box of the doorway's sensors: `side` metres out (negative: inside).
GameObject* Sensor(const std::string& name, const Doorway& d, float side, const Vector3& size,
                   engine::Transform* sensors) {
    GameObject* g = GameObject::Create(name, sensors);
    g->SetLayer(kDoorVolumeLayer);
    g->transform().SetPositionAndRotation(d.centre + d.outward * side + Vector3{0, 1.2f, 0},
                                          engine::math::LookRotation(d.outward));
    auto* volume = g->AddComponent<engine::BoxCollider>();
    volume->SetIsTrigger(true);
    volume->SetSize(size);
    return g;
}

// The doorway's volumes, a DoorManager on each side, on a still body that lets a soldier's
// body-less collider be seen entering them: the map's one body of all its
// doorways' volumes when `sensorRoot` carries it, else one of their own.
void AddSensors(const std::string& name, const Doorway& d, Door* a, Door* b, engine::Transform* parent,
                engine::Transform* sensorRoot) {
    // Straight under the body's object: the physics looks up each volume's place
    // through its parents every step, so the shallower the cheaper.
    engine::Transform* sensors = sensorRoot;
    if (!sensors) {
        GameObject* own = GameObject::Create(name + "Sensors", parent);
        own->SetLayer(kDoorVolumeLayer);
        KinematicBody(*own);
        sensors = &own->transform();
    }
    // Each reaches from the wall's middle 1.9 m out, so the two together cover the
    // doorway and the sweep of its leaves.
    for (float side : {0.95f, -0.95f}) {
        auto* manager =
            Sensor(name + (side > 0 ? "Outside" : "Inside"), d, side, {d.width + 0.6f, 2.0f, 1.9f}, sensors)
                ->AddComponent<DoorManager>();
        manager->door1 = a;
        manager->door2 = b;
    }
}

// ---- lamps -----------------------------------------------------------------------------

IntensityCurve CurveOf(LampKind kind) {
    switch (kind) {
        case LampKind::Flicker:
            // An old bulb or a fire: mostly full, with quick dips.
            return IntensityCurve({{0, 1},
                                   {0.18f, 0.95f},
                                   {0.22f, 0.55f},
                                   {0.26f, 1},
                                   {0.55f, 0.9f},
                                   {0.6f, 0.7f},
                                   {0.64f, 1},
                                   {1, 1}});
        case LampKind::Warning:
            // A beacon: bright, then dark for half the cycle.
            return IntensityCurve({{0, 0.05f}, {0.12f, 1}, {0.38f, 1}, {0.5f, 0.05f}, {1, 0.05f}});
        case LampKind::Steady:
            break;
    }
    return IntensityCurve({{0, 1}, {1, 1}});
}

void LampFixture(GameObject& lamp, const LampSheet& l) {
    auto glow = engine::MakeMaterial("LampBulb", l.color);
    glow->emission = l.color;
    glow->unlit = true;
    Part("Bulb", &lamp.transform(), engine::MeshBuilder::Sphere(0.13f, 10, 6), glow, {0, 0, 0});
    static const engine::MaterialHandle metal =
        engine::MakeMaterial("LampShade", Color{0.18f, 0.18f, 0.2f, 1});
    Part("Shade", &lamp.transform(), engine::MeshBuilder::Cone(0.22f, 0.16f, 10), metal, {0, 0.08f, 0});
}

int AnimateLamps(const MapSheet& map, std::vector<LightBehaviorAuto*>* made = nullptr) {
    int count = 0;
    for (size_t i = 0; i < map.lamps.size(); ++i) {
        const LampSheet& l = map.lamps[i];
        GameObject* lamp = GameObject::Find("Lamp" + std::to_string(i + 1));
        if (!lamp) {
            engine::Log::Error("LEVEL: the map '{}' has no lamp {}", map.name, i + 1);
            continue;
        }
        if (l.fixture) LampFixture(*lamp, l);
        if (AnimateLamp(*lamp, l.kind, l.intensity)) ++count;
        (void)made;
    }
    return count;
}

// ---- water -----------------------------------------------------------------------------

engine::TextureHandle WaterPicture() {
    return Picture("TroughWater", 64, 64, true, [](Painter& p) {
        p.Noise(6, Color{0.16f, 0.34f, 0.42f, 1}, Color{0.24f, 0.46f, 0.54f, 1}, 5);
        // Light ripples running across, which show the water's drift.
        for (int i = 0; i < 5; ++i) {
            const float y = 6.0f + 12.0f * static_cast<float>(i);
            p.Line({4, y}, {28, y + 3}, 1.5f, Color{0.55f, 0.75f, 0.8f, 0.8f});
            p.Line({36, y + 6}, {60, y + 4}, 1.5f, Color{0.55f, 0.75f, 0.8f, 0.8f});
        }
    });
}

void AddWater(const MapSheet& map) {
    for (const WaterSheet& w : map.water) {
        auto material = engine::MakeMaterial(w.name, Color{0.8f, 0.9f, 1.0f, 1});
        material->texture = WaterPicture();
        material->uvTiling = {w.size.x, w.size.y};
        GameObject* g =
            Part(w.name, nullptr, engine::MeshBuilder::Plane(w.size.x, w.size.y), material, w.centre);
        auto* anim = g->AddComponent<WaterAnim>();
        anim->thisRenderer = g->GetComponent<engine::MeshRenderer>();
        anim->speed = 0.6f;
    }
}

// ---- rotors: radar dishes and fans ----------------------------------------------------

struct RotorSheet {
    const char* name;
    Vector3 at;
    float yaw = 0;     ///< a fan faces along this heading
    bool fan = false;  ///< a fan (CircleRotation); else a radar dish (Worldmap)
};

std::vector<RotorSheet> RotorsOf(const MapSheet& map) {
    if (map.ground.heightField)  // the Mars base
        return {{"CommsDish", {26, 10.9f, 6}}};
    return {{"RadarDish", {50, kFloorBase + 2 * kStoreyPitch, 53}},
            {"BarracksFan", {35.2f, 2.2f, 52}, 90, true},
            {"BunkerFan", {34.2f, 1.8f, -27.5f}, 90, true}};
}

void AddRotor(const RotorSheet& r) {
    static const engine::MaterialHandle grey =
        engine::MakeMaterial("RotorGrey", Color{0.62f, 0.64f, 0.66f, 1});
    static const engine::MaterialHandle dark =
        engine::MakeMaterial("RotorDark", Color{0.2f, 0.21f, 0.22f, 1});
    GameObject* root = GameObject::Create(r.name);
    root->transform().SetPositionAndRotation(r.at, engine::math::Euler(0, r.yaw, 0));
    if (r.fan) {
        // A housing on the wall and the blades turning in it about the heading.
        Part("Housing", &root->transform(), engine::MeshBuilder::Box({0.9f, 0.9f, 0.12f}), dark,
             {0, 0, -0.04f});
        GameObject* blades = GameObject::Create("Blades", &root->transform());
        blades->transform().SetLocalPosition({0, 0, 0.04f});
        for (int i = 0; i < 3; ++i)
            Part("Blade", &blades->transform(), engine::MeshBuilder::Box({0.1f, 0.36f, 0.02f}), grey,
                 engine::math::Euler(0, 0, 120.0f * static_cast<float>(i)) * Vector3{0, 0.2f, 0},
                 engine::math::Euler(0, 0, 120.0f * static_cast<float>(i)));
        blades->AddComponent<CircleRotation>();
        return;
    }
    // A mast with the dish turning slowly on top, looking out at the horizon.
    Part("Mast", &root->transform(), engine::MeshBuilder::Cylinder(0.08f, 1.2f, 8), dark, {0, 0.6f, 0});
    GameObject* head = GameObject::Create("Head", &root->transform());
    head->transform().SetLocalPosition({0, 1.25f, 0});
    head->AddComponent<Worldmap>();
    Part("Dish", &head->transform(), engine::MeshBuilder::Cone(0.8f, 0.35f, 14), grey, {0, 0.35f, 0.05f},
         engine::math::Euler(-70, 0, 0));
    Part("Feed", &head->transform(), engine::MeshBuilder::Cylinder(0.03f, 0.7f, 6), dark, {0, 0.5f, 0.35f},
         engine::math::Euler(20, 0, 0));
}

// ---- billboards: the trees beyond the wall and the gate's sign -------------------------

engine::TextureHandle TreePicture() {
    return Picture("DistantTree", 64, 128, false, [](Painter& p) {
        p.FillRect(29, 96, 6, 32, Color{0.32f, 0.22f, 0.14f, 1});
        const Color dark{0.16f, 0.3f, 0.16f, 1}, light{0.24f, 0.42f, 0.2f, 1};
        p.FillTriangle({32, 4}, {6, 60}, {58, 60}, light);
        p.FillTriangle({32, 30}, {2, 90}, {62, 90}, dark);
        p.FillTriangle({32, 56}, {0, 108}, {64, 108}, light);
    });
}

engine::TextureHandle SignPicture() {
    return Picture("CompoundSign", 128, 64, false, [](Painter& p) {
        p.FillRect(0, 0, 128, 64, Color{0.85f, 0.8f, 0.62f, 1});
        p.FillRect(4, 4, 120, 56, Color{0.62f, 0.1f, 0.08f, 1});
        // A warning chevron over a bar: "halt" for anyone who cannot read.
        p.FillTriangle({64, 10}, {30, 40}, {98, 40}, Color{0.96f, 0.85f, 0.2f, 1});
        p.FillTriangle({64, 22}, {44, 38}, {84, 38}, Color{0.62f, 0.1f, 0.08f, 1});
        p.FillRect(24, 46, 80, 8, Color{0.96f, 0.96f, 0.92f, 1});
    });
}

engine::TextureHandle SmokePicture() {
    return Picture("ChimneySmoke", 64, 64, false, [](Painter& p) {
        const Color grey{0.72f, 0.72f, 0.7f, 0.55f};
        p.FillCircle(32, 36, 20, grey);
        p.FillCircle(20, 30, 13, grey);
        p.FillCircle(44, 28, 14, grey);
        p.FillCircle(32, 20, 12, Color{0.8f, 0.8f, 0.78f, 0.5f});
    });
}

GameObject* Billboard(const std::string& name, engine::TextureHandle picture, const Vector3& foot, float w,
                      float h, engine::Transform* parent) {
    GameObject* g = GameObject::Create(name, parent);
    g->transform().SetPosition(foot);
    auto material = engine::MakeMaterial(name);
    material->texture = std::move(picture);
    material->blendMode = engine::BlendMode::Cutout;
    material->doubleSided = true;
    // A plane lies flat; stood up, its face looks along the object's forward.
    Part("Face", &g->transform(), engine::MeshBuilder::Plane(w, h), material, {0, h * 0.5f, 0},
         engine::math::Euler(-90, 180, 0))
        ->GetComponent<engine::MeshRenderer>()
        ->castShadows = false;
    g->AddComponent<BillboardLaub>();
    return g;
}

void AddBillboards(const MapSheet& map) {
    GameObject* root = GameObject::Create("Billboards");
    if (!map.ground.heightField) {
        // A ring of trees just past the perimeter wall, seen over it from the towers and the ridge.
        const engine::TextureHandle tree = TreePicture();
        for (int i = 0; i < 24; ++i) {
            const float a = (7.5f + 15.0f * static_cast<float>(i)) * engine::math::kDeg2Rad;
            const float r = map.size * 0.5f + 8.0f + 6.0f * static_cast<float>(i % 3);
            const float h = 11.0f + 2.0f * static_cast<float>(i % 4);
            Billboard("Tree" + std::to_string(i + 1), tree, {r * std::sin(a), 0, r * std::cos(a)}, h * 0.5f,
                      h, &root->transform());
        }
        Billboard("CompoundSign", SignPicture(), {50.5f, 0.6f, 10.5f}, 1.8f, 0.9f, &root->transform());
        // Smoke rising from the Inn's chimney corner, puff above puff.
        const engine::TextureHandle smoke = SmokePicture();
        for (int i = 0; i < 3; ++i) {
            const float f = static_cast<float>(i);
            GameObject* puff =
                Billboard("InnSmoke" + std::to_string(i + 1), smoke,
                          {-56.5f + 0.4f * f, kFloorBase + 2 * kStoreyPitch + 1.2f + 1.3f * f, -31},
                          1.4f + 0.5f * f, 1.4f + 0.5f * f, &root->transform());
            if (auto* r = puff->GetComponentInChildren<engine::MeshRenderer>()) {
                r->sharedMaterial()->blendMode = engine::BlendMode::Transparent;
                r->sharedMaterial()->color = Color{1, 1, 1, 0.75f - 0.2f * f};
            }
        }
    }
}

// ---- the HUD's objective line and frame-rate read-out ----------------------------------

void AddHudLines(const HudHandles& hud, const std::string& objective, bool missionTable, float top) {
    if (!hud.root) return;
    // Under the health panel, two lines at most, clear of the alert in the middle.
    engine::Text* line = MakeText(on::ObjectiveLine, hud.root, Placement::At({0, 1}, {44, -top}, {1000, 96}),
                                  "", 32, engine::TextAnchor::UpperLeft, Color{1, 1, 1, 0.95f}, true);
    line->raycastTarget = false;
    auto* typer = line->gameObject().AddComponent<AutoText>();
    typer->objectiveText = objective;
    typer->readsMissionLevel = missionTable;

    engine::RectTransform* holder =
        MakeRect(on::FPSDisplay, hud.root, Placement::At({0, 1}, {8, -2}, {420, 36}));
    engine::Text* fps = MakeText(on::FpsText, holder, Placement::Fill(0), "", 26,
                                 engine::TextAnchor::UpperLeft, Color{1, 1, 0.6f, 1});
    fps->raycastTarget = false;
    auto* display = holder->gameObject().AddComponent<FPSDisplay>();
    display->fpsText = fps;
}

// ---- the ridge's ledge -----------------------------------------------------------------

// The ridge's south face can be climbed in its middle: coming within a few
// metres of its foot arms the climb volume against the face, where a jump
// pulls the player up onto the top.
void AddLedge(const MapSheet& map) {
    if (map.ground.heightField || map.ridges.empty()) return;
    const RidgeSheet& ridge = map.ridges.front();
    if (ridge.alongZ) return;  // the climb is laid out along a ridge running east-west
    const float face = ridge.centre.y - ridge.width * 0.5f;
    const float span = ridge.length * 0.4f;
    GameObject* ledge = GameObject::Create("RidgeLedge");
    ledge->SetLayer(kDoorVolumeLayer);
    ledge->transform().SetPosition({ridge.centre.x, 1.0f, face - 0.6f});
    KinematicBody(*ledge);
    auto* climb = ledge->AddComponent<engine::BoxCollider>();
    climb->SetIsTrigger(true);
    climb->SetSize({span, 2.0f, 1.2f});
    climb->SetEnabled(false);
    auto* pull = ledge->AddComponent<LedgeClimb>();
    pull->topHeight = ridge.height;
    pull->inward = {0, 0, 1};
    pull->stepIn = 1.6f;

    GameObject* foot = GameObject::Create("RidgeLedgeFoot");
    foot->SetLayer(kDoorVolumeLayer);
    foot->transform().SetPosition({ridge.centre.x, 1.0f, face - 3.5f});
    KinematicBody(*foot);
    auto* reach = foot->AddComponent<engine::BoxCollider>();
    reach->SetIsTrigger(true);
    reach->SetSize({span + 4, 2.0f, 3.0f});
    foot->AddComponent<EdgeClimbTriggerActivate>()->triggerToActivate = climb;
}

}  // namespace

bool AnimateLamp(GameObject& lamp, LampKind kind, float intensity) {
    if (kind == LampKind::Steady) return false;
    auto* behaviour = lamp.AddComponent<LightBehaviorAuto>();
    behaviour->LightCurve = CurveOf(kind);
    behaviour->GraphScaleX = kind == LampKind::Warning ? 1.6f : 2.3f;
    behaviour->GraphScaleY = intensity > 0 ? 1.0f / intensity : 1.0f;
    return true;
}

GameObject* MakeDoorSensorRoot(const std::string& name) {
    KeepDoorVolumesToBodies();
    GameObject* g = GameObject::Create(name);
    g->SetLayer(kDoorVolumeLayer);
    KinematicBody(*g);
    return g;
}

GameObject* HangDoor(const std::string& name, const Doorway& doorway, bool twoLeaves,
                     engine::Transform* parent, engine::Transform* sensorRoot) {
    KeepDoorVolumesToBodies();
    GameObject* root = GameObject::Create(name, parent);
    Door* left = nullptr;
    Door* right = nullptr;
    if (twoLeaves) {
        left = HangLeaf(name + "Left", doorway, false, doorway.width * 0.5f, &root->transform());
        right = HangLeaf(name + "Right", doorway, true, doorway.width * 0.5f, &root->transform());
    } else {
        left = HangLeaf(name + "Leaf", doorway, false, doorway.width, &root->transform());
    }
    AddSensors(name, doorway, left, right, &root->transform(), sensorRoot);
    return root;
}

void AddWeaponFeel(const fps::PlayerRig& rig) {
    // The view model sits closer than the world ever does.
    if (rig.camera) rig.camera->nearClipPlane = 0.05f;
    if (!rig.weapons) return;
    for (const auto& w : rig.weapons->weaponOrder)
        if (fps::WeaponBehavior* weapon = w.get()) GiveViewModel(*weapon);
    auto* sway = rig.weapons->gameObject().AddComponent<GunSway>();
    if (rig.camera) sway->cameraObj = &rig.camera->gameObject();
    if (rig.body) sway->playerObj = rig.body;
}

LevelProps AddLevelProps(const LevelPropsSheet& sheet) {
    LevelProps made;
    AddWeaponFeel(sheet.rig);
    if (!sheet.map) return made;
    const MapSheet& map = *sheet.map;
    const std::vector<Doorway> doorways = Doorways(map);
    if (!doorways.empty() && !map.ground.heightField) {
        made.doors = GameObject::Create(on::Doors);
        GameObject* sensors = MakeDoorSensorRoot("DoorSensors");
        for (size_t i = 0; i < doorways.size(); ++i) {
            const Doorway& d = doorways[i];
            std::string name = std::string("Door") + d.building + std::to_string(i + 1);
            std::erase(name, ' ');
            HangDoor(name, d, d.concrete, &made.doors->transform(), &sensors->transform());
            ++made.doorCount;
        }
    }
    made.animatedLights = AnimateLamps(map);
    AddWater(map);
    for (const RotorSheet& r : RotorsOf(map)) AddRotor(r);
    AddBillboards(map);
    if (sheet.hud)
        AddHudLines(*sheet.hud, sheet.objective, sheet.missionObjectiveTable, sheet.objectiveLineTop);
    AddLedge(map);
    return made;
}

}  // namespace scenes

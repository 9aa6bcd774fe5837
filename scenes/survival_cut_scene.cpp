// Building the cut scene: the aircraft (fuselage, wings, tail, a turning
// propeller) on a kinematic body so that it sets off the "Airoplan" volume, the
// paratrooper with its canopy and its fall, the two cameras and the two
// volumes. The jump point is worked out back from the landing: the free fall,
// the sink under the canopy and the drift meanwhile.
#include "scenes/survival_cut_scene.h"

#include "engine/audio/audio_listener.h"
#include "engine/core/game_object.h"
#include "engine/physics/box_collider.h"
#include "engine/physics/rigidbody.h"
#include "engine/render/camera.h"
#include "engine/render/material.h"
#include "engine/render/mesh_builder.h"
#include "engine/render/mesh_filter.h"
#include "engine/render/mesh_renderer.h"
#include "fps/fps_models.h"
#include "game/state/object_names.h"
#include "game/survival/aircraft_flight.h"
#include "game/survival/cut_scene_fall.h"
#include "game/survival/cut_scene_setting.h"
#include "game/survival/player_cut_scene.h"

namespace on = object_names;

namespace scenes {
namespace {

using engine::Color;
using engine::GameObject;
using engine::MeshBuilder;
using engine::Vector3;
using engine::math::Placed;

void Show(GameObject& g, engine::Mesh mesh, const Color& tint) {
    g.AddComponent<engine::MeshFilter>()->mesh = engine::ShareMesh(MeshBuilder::Flatten(mesh));
    g.AddComponent<engine::MeshRenderer>()->SetSharedMaterial(engine::MakeMaterial(g.name, tint));
}

// A high-winged transport facing +Z: fuselage, nose, wings, tailplane and fin.
void AddAircraftModel(GameObject& aircraft, engine::Transform*& propeller) {
    const engine::Mesh body = MeshBuilder::Cylinder(1.3f, 14, 14);
    const engine::Mesh nose = MeshBuilder::Sphere(1.3f, 14, 10);
    const engine::Mesh wing = MeshBuilder::Box({22, 0.35f, 2.6f});
    const engine::Mesh tailplane = MeshBuilder::Box({8, 0.25f, 1.6f});
    const engine::Mesh fin = MeshBuilder::Box({0.3f, 3.2f, 2.2f});
    const engine::Mesh engineNacelle = MeshBuilder::Cylinder(0.45f, 2.4f, 10);
    const Color dark{0.18f, 0.2f, 0.18f, 1};
    const engine::Mesh merged = MeshBuilder::Merge(std::vector<engine::MeshPart>{
        {&body, Placed({0, 0, 0}, {90, 0, 0}), std::nullopt},
        {&nose, Placed({0, 0, 7}), std::nullopt},
        {&wing, Placed({0, 1.2f, 1.5f}), std::nullopt},
        {&tailplane, Placed({0, 0.6f, -6.4f}), std::nullopt},
        {&fin, Placed({0, 2.0f, -6.3f}), std::nullopt},
        {&engineNacelle, Placed({-4.5f, 0.8f, 2.6f}, {90, 0, 0}), dark},
        {&engineNacelle, Placed({4.5f, 0.8f, 2.6f}, {90, 0, 0}), dark},
    });
    GameObject* hull = GameObject::Create("AircraftHull", &aircraft.transform());
    Show(*hull, merged, Color{0.45f, 0.5f, 0.4f, 1});
    GameObject* prop = GameObject::Create("Propeller", &aircraft.transform());
    prop->transform().SetLocalPosition({0, 0, 8.3f});
    Show(*prop, MeshBuilder::Box({4.2f, 0.25f, 0.12f}), dark);
    propeller = &prop->transform();
}

// A camera child of `parent`, `offset` from it and looking at `lookAt` (both in its space).
GameObject* FollowCamera(const std::string& name, GameObject& parent, const Vector3& offset,
                         const Vector3& lookAt) {
    GameObject* cam = GameObject::Create(name, &parent.transform());
    cam->transform().SetLocalPosition(offset);
    cam->transform().SetLocalRotation(engine::math::LookRotation(lookAt - offset));
    auto* camera = cam->AddComponent<engine::Camera>();
    camera->fieldOfView = 55;
    camera->depth = 1;
    cam->AddComponent<engine::AudioListener>();
    return cam;
}

GameObject* Volume(const std::string& name, GameObject& root, const Vector3& at, const Vector3& size,
                   const char* tag) {
    GameObject* v = GameObject::Create(name, &root.transform());
    if (tag) v->tag = tag;
    v->transform().SetPosition(at);
    auto* box = v->AddComponent<engine::BoxCollider>();
    box->SetSize(size);
    box->SetIsTrigger(true);
    v->AddComponent<PlayerCutScene>();
    return v;
}

GameObject* AddParatrooper(const CutSceneSheet& sheet, GameObject& aircraft, float groundY) {
    GameObject* trooper = GameObject::Create(on::PlayerCharacter, &aircraft.transform());
    trooper->transform().SetLocalPosition({0, -1.6f, 0});
    trooper->transform().SetLocalRotation(engine::math::kIdentity);
    // A kinematic body: what sets off the ground volume as it comes down.
    trooper->AddComponent<engine::BoxCollider>()->SetSize({0.7f, 1.8f, 0.7f});
    trooper->GetComponent<engine::BoxCollider>()->SetCenter({0, 0.9f, 0});
    trooper->AddComponent<engine::Rigidbody>()->SetIsKinematic(true);
    auto* fall = trooper->AddComponent<CutSceneFall>();
    fall->groundHeight = groundY;
    fall->drift = {sheet.drift, 0, 0};
    GameObject* canopy = GameObject::Create("Canopy", &trooper->transform());
    canopy->transform().SetLocalPosition({0, 5.2f, 0});
    fall->canopy = canopy;
    if (sheet.models) {
        GameObject* model = GameObject::Create("Model", &trooper->transform());
        model->transform().SetLocalPosition({0, 0.7f, 0});
        fps::FpsModels::AddBody(*model, 0.3f, 1.4f, Color{0.3f, 0.36f, 0.22f, 1});
        GameObject* head = GameObject::Create("Head", &trooper->transform());
        head->transform().SetLocalPosition({0, 1.6f, 0});
        fps::FpsModels::AddHead(*head, 0.17f);
        GameObject* dome = GameObject::Create("CanopyCloth", &canopy->transform());
        dome->transform().SetLocalScale({1, 0.45f, 1});
        Show(*dome, MeshBuilder::Sphere(3.2f, 18, 10), Color{0.85f, 0.62f, 0.2f, 1});
        GameObject* lines = GameObject::Create("CanopyLines", &canopy->transform());
        const engine::Mesh line = MeshBuilder::Box({0.04f, 4.4f, 0.04f});
        std::vector<engine::MeshPart> parts;
        for (const Vector3& p : {Vector3{-1.2f, -2.2f, -1.2f}, Vector3{1.2f, -2.2f, -1.2f},
                                 Vector3{-1.2f, -2.2f, 1.2f}, Vector3{1.2f, -2.2f, 1.2f}})
            parts.push_back({&line, Placed(p, {p.z * 12, 0, -p.x * 12}), std::nullopt});
        Show(*lines, MeshBuilder::Merge(parts), Color{0.2f, 0.2f, 0.2f, 1});
    }
    FollowCamera(on::DropCam, *trooper, {-7, 6, -10}, {0, 0.5f, 0});
    trooper->SetActive(false);
    return trooper;
}

}  // namespace

CutSceneHandles AddCutScene(const CutSceneSheet& sheet) {
    CutSceneHandles made;
    GameObject* root = GameObject::Create(on::CutScene);
    auto* setting = root->AddComponent<CutSceneSetting>();
    made.root = root;

    // Seconds from the jump to the touchdown, and the metres drifted meanwhile.
    const CutSceneFall defaults;
    const float freeFallDrop = 0.5f * defaults.gravity * defaults.freeFallSeconds * defaults.freeFallSeconds;
    const float sinkSeconds = (sheet.flightHeight - freeFallDrop) / defaults.canopyDescent;
    const float drifted = sheet.drift * (defaults.freeFallSeconds + 0.4f * sinkSeconds);
    const float jumpX = sheet.landing.x - drifted;
    const Vector3 from{jumpX - sheet.approach, sheet.landing.y + sheet.flightHeight, sheet.landing.z};

    GameObject* aircraft = GameObject::Create(on::Aircraft, &root->transform());
    aircraft->transform().SetPositionAndRotation(from, engine::math::Euler(0, 90, 0));  // heading +X
    aircraft->AddComponent<engine::BoxCollider>()->SetSize({4, 3, 4});  // the cabin sets off the volume
    aircraft->AddComponent<engine::Rigidbody>()->SetIsKinematic(true);
    auto* flight = aircraft->AddComponent<AircraftFlight>();
    flight->speed = sheet.flightSpeed;
    engine::Transform* propeller = nullptr;
    if (sheet.models) AddAircraftModel(*aircraft, propeller);
    flight->propeller = propeller;
    setting->AiroCam = FollowCamera(on::AiroCam, *aircraft, {-16, 7, -22}, {0, -2, 4});
    made.aircraft = aircraft;
    made.character = AddParatrooper(sheet, *aircraft, sheet.landing.y);
    setting->PlayerCharacter.push_back(made.character);

    // The jump: a slab across the flight path, its near face at the jump point.
    made.releaseVolume =
        Volume(on::Airoplan, *root, {jumpX + 3, from.y, from.z}, {6, 16, 40}, PlayerCutScene::kReleaseTag);
    // The touchdown: the ground round the landing, a little higher than a standing body.
    made.groundVolume =
        Volume(on::LandingZone, *root, sheet.landing + Vector3{0, 1, 0}, {40, 2.4f, 40}, nullptr);
    return made;
}

}  // namespace scenes

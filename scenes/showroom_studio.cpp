// The front end showrooms' camera, lights and meshes (see showroom_studio.h).
#include "scenes/showroom_studio.h"

#include "engine/audio/audio_listener.h"
#include "engine/render/camera.h"
#include "engine/render/light.h"
#include "engine/render/material.h"
#include "engine/render/mesh_builder.h"
#include "engine/render/mesh_filter.h"
#include "engine/render/mesh_renderer.h"
#include "scenes/menu_kit.h"

namespace scenes {

using engine::Color;
using engine::GameObject;

// The returned component belongs to the camera object, so the caller sets its framing but does not
// own it. The lens and both clip planes are fixed here: anything nearer than 0.05 or farther than
// 60 from the camera is not drawn.
OrbitCamera* ShowroomStudio::MakeCamera() {
    GameObject* camera = GameObject::Create("Main Camera");
    camera->tag = "MainCamera";
    auto* cam = camera->AddComponent<engine::Camera>();
    cam->fieldOfView = 35;
    cam->nearClipPlane = 0.05f;
    cam->farClipPlane = 60;
    cam->clearFlags = engine::CameraClearFlags::Skybox;
    camera->AddComponent<engine::AudioListener>();
    return camera->AddComponent<OrbitCamera>();
}

void ShowroomStudio::MakeLights(const Lighting& lighting) {
    GameObject* sun = GameObject::Create("Directional Light");
    sun->transform().SetRotation(engine::math::Euler(lighting.sunPitch, lighting.sunYaw, 0));
    // The type is left at the light's default, whereas the rim light below sets Point explicitly.
    // Only this light is told to cast shadows.
    auto* key = sun->AddComponent<engine::Light>();
    key->intensity = 1.1f;
    key->color = Color(1.0f, 0.96f, 0.9f);
    key->shadows = true;
    GameObject* rim = GameObject::Create("Rim Light");
    rim->transform().SetPosition(lighting.rimPosition);
    auto* fill = rim->AddComponent<engine::Light>();
    fill->type = engine::LightType::Point;
    fill->color = Colors().accent;
    fill->intensity = lighting.rimIntensity;
    fill->range = lighting.rimRange;
}

// The material takes its name from the object, so name `g` before calling this. The mesh comes in
// by value and a flattened one is stored, which leaves the caller's copy unchanged.
void ShowroomStudio::AddMesh(GameObject& g, engine::Mesh mesh, Color color) {
    g.AddComponent<engine::MeshFilter>()->mesh = engine::ShareMesh(engine::MeshBuilder::Flatten(mesh));
    g.AddComponent<engine::MeshRenderer>()->SetSharedMaterial(engine::MakeMaterial(g.name, color));
}

}  // namespace scenes

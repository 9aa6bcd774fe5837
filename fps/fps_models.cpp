// Meshes of the package's models, made once per template build.
#include "fps/fps_models.h"

#include <vector>

#include "engine/core/game_object.h"
#include "engine/render/material.h"
#include "engine/render/mesh_builder.h"
#include "engine/render/mesh_filter.h"
#include "engine/render/mesh_renderer.h"

namespace fps {

using engine::Color;
using engine::Vector3;

namespace {

// Gives a game object its look by building a mesh from engine primitives and attaching a filter
// and a renderer. Bodies, heads, rifles and crates are one primitive each and pass through this
// helper, which flattens the mesh and names the material after the object. The gun model is merged
// from several coloured parts instead and names its material after the weapon. Components are
// added without looking for existing ones, so each object should be given one model once.
void Show(engine::GameObject& g, const engine::Mesh& mesh, const Color& color) {
    g.AddComponent<engine::MeshFilter>()->mesh = engine::ShareMesh(engine::MeshBuilder::Flatten(mesh));
    g.AddComponent<engine::MeshRenderer>()->SetSharedMaterial(engine::MakeMaterial(g.name, color));
}

}  // namespace

void FpsModels::AddBody(engine::GameObject& g, float radius, float height, const Color& color) {
    Show(g, engine::MeshBuilder::Capsule(radius, height, 10, 3), color);
}

void FpsModels::AddHead(engine::GameObject& g, float radius) {
    Show(g, engine::MeshBuilder::Sphere(radius, 10, 6), Color{0.85f, 0.68f, 0.55f, 1});
}

void FpsModels::AddRifle(engine::GameObject& g) {
    Show(g, engine::MeshBuilder::Box({0.08f, 0.16f, 0.8f}), Color{0.12f, 0.12f, 0.12f, 1});
}

void FpsModels::AddGun(engine::GameObject& g, const WeaponDef& def) {
    const bool sniper = def.category == WeaponCategory::Sniper;
    const bool pistol = def.category == WeaponCategory::Pistol;
    // The other measurements along the gun scale with this length: at 0.7 the receiver is 0.385
    // long, the barrel is 0.35 long with its offset at 0.35, and the grip sits 0.084 behind the
    // origin.
    const float length = pistol ? 0.22f : (sniper ? 0.95f : 0.7f);
    const engine::Mesh receiver = engine::MeshBuilder::Box({0.06f, 0.1f, length * 0.55f});
    const engine::Mesh barrel = engine::MeshBuilder::Cylinder(0.015f, length * 0.5f, 8);
    const engine::Mesh grip = engine::MeshBuilder::Box({0.05f, 0.12f, 0.05f});
    const engine::Mesh scope = engine::MeshBuilder::Cylinder(0.025f, 0.3f, 8);
    const engine::Matrix4x4 id(1.0f);
    // Cylinders stand along +Y; a quarter turn about X lays them along the gun.
    const engine::Matrix4x4 lay = glm::mat4_cast(engine::math::Euler(90, 0, 0));
    // Parts point at the local meshes above, so those must live until Merge has run. In each
    // product the turn applies first and the offset second; swapped, the offset would be turned
    // too.
    std::vector<engine::MeshPart> parts = {
        {&receiver, id, Color{0.16f, 0.16f, 0.17f, 1}},
        {&barrel, glm::translate(id, Vector3{0, 0.02f, length * 0.5f}) * lay, Color{0.1f, 0.1f, 0.1f, 1}},
        {&grip, glm::translate(id, Vector3{0, -0.09f, -length * 0.12f}), Color{0.3f, 0.22f, 0.14f, 1}},
    };
    // The scope follows the crosshair flag, not the sniper category that sets the length.
    if (!def.showAimingCrosshair)
        parts.push_back(
            {&scope, glm::translate(id, Vector3{0, 0.08f, 0}) * lay, Color{0.05f, 0.05f, 0.06f, 1}});
    g.AddComponent<engine::MeshFilter>()->mesh =
        engine::ShareMesh(engine::MeshBuilder::Flatten(engine::MeshBuilder::Merge(parts)));
    g.AddComponent<engine::MeshRenderer>()->SetSharedMaterial(engine::MakeMaterial(def.name));
}

void FpsModels::AddCrate(engine::GameObject& g, float size, bool health) {
    const Color body = health ? Color{0.92f, 0.92f, 0.92f, 1} : Color{0.35f, 0.4f, 0.2f, 1};
    Show(g, engine::MeshBuilder::Box(Vector3{size, size, size}, body),
         health ? Color{1, 0.25f, 0.25f, 1} : Color::White());
}

}  // namespace fps

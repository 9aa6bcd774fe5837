// Meshes of the enemies' models, built once and shared by every copy, and the
// settings of their particle effects.
#include "game/enemies/enemy_models.h"

#include <vector>

#include "engine/core/game_object.h"
#include "engine/render/material.h"
#include "engine/render/mesh_builder.h"
#include "engine/render/mesh_filter.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/particle_system.h"

using engine::Color;
using engine::Matrix4x4;
using engine::MeshBuilder;
using engine::MeshPart;
using engine::Vector3;
using engine::math::Placed;

namespace {

// Gives game objects their looks, either a solid model or a particle effect. Solid shapes are put
// together from boxes and cylinders, pass through Flat to become one shared mesh, and through Show
// to get a filter, a material and a renderer. Effects start in Effect, which adds the particle
// system and its material, and are then tuned by the calling function. Shapes of fixed size are
// kept in function statics and reused, while rotors and wreck pieces depend on their arguments and
// are built at each call.
const Matrix4x4 kId(1.0f);

// The parts point at their source meshes, so those must live until this returns; the callers keep
// them as locals. One source may appear in several parts, each with its own placement.
engine::MeshHandle Flat(const std::vector<MeshPart>& parts) {
    return engine::ShareMesh(MeshBuilder::Flatten(MeshBuilder::Merge(parts)));
}

void Show(engine::GameObject& g, engine::MeshHandle mesh, const Color& tint, bool glow = false) {
    g.AddComponent<engine::MeshFilter>()->mesh = std::move(mesh);
    // The paint goes into the material and not into the mesh, so objects that share one mesh can
    // still differ in colour.
    engine::MaterialHandle m = engine::MakeMaterial(g.name, tint);
    // Without lighting and with its tint as emission, a glowing object looks equally bright in
    // shadow and in sunlight.
    if (glow) {
        m->unlit = true;
        m->emission = tint;
    }
    g.AddComponent<engine::MeshRenderer>()->SetSharedMaterial(m);
}

// White geometry, so that the material's colour gives the body its paint.
engine::MeshHandle HelicopterBodyMesh() {
    // The lambda runs at the first call only; later calls hand out the same mesh, so a change made
    // through one handle would show on every helicopter.
    static const engine::MeshHandle mesh = [] {
        const engine::Mesh cabin = MeshBuilder::Box({2.2f, 2.0f, 3.6f});
        const engine::Mesh nose = MeshBuilder::Box({1.8f, 1.4f, 1.4f});
        const engine::Mesh glass = MeshBuilder::Box({1.7f, 0.9f, 1.0f});
        const engine::Mesh boom = MeshBuilder::Cylinder(0.3f, 5.6f, 8);
        const engine::Mesh fin = MeshBuilder::Box({0.12f, 1.4f, 0.9f});
        const engine::Mesh stub = MeshBuilder::Box({3.6f, 0.12f, 0.8f});
        const engine::Mesh skid = MeshBuilder::Cylinder(0.07f, 3.8f, 6);
        // At y -1.15 a strut 0.6 high spans -1.45 to -0.85: from the skid's centre line to just
        // inside the cabin, whose floor is at -1.0. Moving the skids means moving or resizing the
        // struts too.
        const engine::Mesh strut = MeshBuilder::Box({0.08f, 0.6f, 0.08f});
        const engine::Mesh mast = MeshBuilder::Cylinder(0.18f, 0.4f, 8);
        const Color glassTint{0.25f, 0.35f, 0.45f, 1};
        const Color dark{0.15f, 0.15f, 0.16f, 1};
        // Cylinders stand along +Y; a quarter turn about X lays them along the body.
        return Flat({
            {&cabin, kId, std::nullopt},
            {&nose, Placed({0, -0.2f, 2.4f}), std::nullopt},
            {&glass, Placed({0, 0.25f, 2.7f}), glassTint},
            {&boom, Placed({0, 0.3f, -4.5f}, {90, 0, 0}), std::nullopt},
            {&fin, Placed({0, 0.9f, -7.0f}), std::nullopt},
            {&stub, Placed({0, -0.5f, 0.9f}), dark},
            {&skid, Placed({-1.0f, -1.45f, 0.5f}, {90, 0, 0}), dark},
            {&skid, Placed({1.0f, -1.45f, 0.5f}, {90, 0, 0}), dark},
            {&strut, Placed({-1.0f, -1.15f, -0.6f}), dark},
            {&strut, Placed({1.0f, -1.15f, -0.6f}), dark},
            {&strut, Placed({-1.0f, -1.15f, 1.6f}), dark},
            {&strut, Placed({1.0f, -1.15f, 1.6f}), dark},
            {&mast, Placed({0, 1.2f, 0}), dark},
        });
    }();
    return mesh;
}

// One box of twice the radius runs through the hub and makes two opposite blades, so two crossed
// boxes give four. A radius of 4 gives boxes 8 long, while the hub and the blade width stay the
// same at any radius. The result is not cached, because it depends on both arguments.
engine::MeshHandle RotorMesh(float radius, bool aboutX) {
    const engine::Mesh hub = MeshBuilder::Cylinder(0.2f, 0.2f, 8);
    const engine::Mesh blade = MeshBuilder::Box({radius * 2, 0.05f, 0.3f});
    if (!aboutX)
        return Flat({{&hub, kId, std::nullopt},
                     {&blade, kId, std::nullopt},
                     {&blade, Placed({0, 0, 0}, {0, 90, 0}), std::nullopt}});
    // Turning about X: the hub's axis and the blades lie across it.
    return Flat({{&hub, Placed({0, 0, 0}, {0, 0, 90}), std::nullopt},
                 {&blade, Placed({0, 0, 0}, {0, 90, 0}), std::nullopt},
                 {&blade, Placed({0, 0, 0}, {0, 90, 90}), std::nullopt}});
}

// Lies along +Z, the way a gun fires. The barrel spans z 0.45 to 1.05 and so starts 0.05 inside
// the pod, which ends at 0.5, leaving no gap between them.
engine::MeshHandle GunPodMesh() {
    static const engine::MeshHandle mesh = [] {
        const engine::Mesh pod = MeshBuilder::Cylinder(0.14f, 1.0f, 8);
        const engine::Mesh barrel = MeshBuilder::Cylinder(0.04f, 0.6f, 6);
        return Flat({{&pod, Placed({0, 0, 0}, {90, 0, 0}), std::nullopt},
                     {&barrel, Placed({0, 0, 0.75f}, {90, 0, 0}), std::nullopt}});
    }();
    return mesh;
}

engine::MeshHandle VehicleMesh() {
    static const engine::MeshHandle mesh = [] {
        const engine::Mesh hull = MeshBuilder::Box({2.3f, 1.0f, 4.4f});
        const engine::Mesh cab = MeshBuilder::Box({2.1f, 0.8f, 1.6f});
        // The cab's front face is at z 1.6 and this pane spans 1.57 to 1.67, so it shows 0.07 in
        // front; set further back it would vanish inside the cab.
        const engine::Mesh glass = MeshBuilder::Box({1.9f, 0.5f, 0.1f});
        const engine::Mesh bumper = MeshBuilder::Box({2.4f, 0.3f, 0.2f});
        const engine::Mesh wheel = MeshBuilder::Cylinder(0.45f, 0.35f, 12);
        const Color dark{0.1f, 0.1f, 0.1f, 1};
        std::vector<MeshPart> parts = {
            {&hull, Placed({0, 1.05f, 0}), std::nullopt},
            {&cab, Placed({0, 1.95f, 0.8f}), std::nullopt},
            {&glass, Placed({0, 2.0f, 1.62f}), Color{0.25f, 0.35f, 0.45f, 1}},
            {&bumper, Placed({0, 0.75f, 2.25f}), dark},
            {&bumper, Placed({0, 0.75f, -2.25f}), dark},
        };
        // A quarter turn about Z lays each wheel's axle along X. The centre height equals the
        // wheel radius, 0.45, so the tyres touch y 0 and the vehicle's origin is at ground level;
        // change the two together.
        for (float x : {-1.2f, 1.2f})
            for (float z : {-1.5f, 1.5f}) parts.push_back({&wheel, Placed({x, 0.45f, z}, {0, 0, 90}), dark});
        return Flat(parts);
    }();
    return mesh;
}

// The origin is the middle of the housing, on the axis of the ring, so turning the object about
// the vertical spins the ring in place and swings the barrel, which points along +Z.
engine::MeshHandle TurretMesh() {
    static const engine::MeshHandle mesh = [] {
        const engine::Mesh ring = MeshBuilder::Cylinder(0.7f, 0.25f, 12);
        const engine::Mesh housing = MeshBuilder::Box({1.1f, 0.5f, 1.2f});
        const engine::Mesh barrel = MeshBuilder::Cylinder(0.07f, 1.6f, 8);
        return Flat({{&ring, Placed({0, -0.25f, 0}), std::nullopt},
                     {&housing, kId, std::nullopt},
                     {&barrel, Placed({0, 0.05f, 1.3f}, {90, 0, 0}), Color{0.12f, 0.12f, 0.12f, 1}}});
    }();
    return mesh;
}

engine::MaterialHandle EffectMaterial(const char* name, engine::BlendMode blend) {
    engine::MaterialHandle m = engine::MakeMaterial(name);
    m->blendMode = blend;
    m->unlit = true;
    return m;
}

// The object owns the returned system. Whatever a caller leaves unset stays at the engine's
// default, as looping and duration do for the smoke and the fire.
engine::ParticleSystem& Effect(engine::GameObject& g, const char* material, engine::BlendMode blend) {
    auto* ps = g.AddComponent<engine::ParticleSystem>();
    ps->SetSharedMaterial(EffectMaterial(material, blend));
    return *ps;
}

}  // namespace

void EnemyModels::AddHelicopterBody(engine::GameObject& g, const Color& color) {
    Show(g, HelicopterBodyMesh(), color);
}

void EnemyModels::AddMainRotor(engine::GameObject& g, float radius) {
    Show(g, RotorMesh(radius, false), Color{0.12f, 0.12f, 0.13f, 1});
}

void EnemyModels::AddTailRotor(engine::GameObject& g, float radius) {
    Show(g, RotorMesh(radius, true), Color{0.12f, 0.12f, 0.13f, 1});
}

void EnemyModels::AddGunPod(engine::GameObject& g) {
    Show(g, GunPodMesh(), Color{0.1f, 0.1f, 0.1f, 1});
}

void EnemyModels::AddVehicleHull(engine::GameObject& g, const Color& color) {
    Show(g, VehicleMesh(), color);
}

void EnemyModels::AddTurret(engine::GameObject& g, const Color& color) {
    Show(g, TurretMesh(), color);
}

// A radius of 0.05 scales the 1 by 1 by 6 box to 0.1 by 0.1 by 0.6, long side along Z. The
// object's earlier local scale is overwritten.
void EnemyModels::AddBullet(engine::GameObject& g, float radius) {
    static const engine::MeshHandle tracer = engine::ShareMesh(MeshBuilder::Box({1, 1, 6}));
    Show(g, tracer, Color{1, 0.85f, 0.3f, 1}, true);
    // The tracer has a unit cross-section: `g` (a model child, no collider) takes the bullet's size.
    g.transform().SetLocalScale({radius * 2, radius * 2, radius * 2});
}

void EnemyModels::AddWreckPiece(engine::GameObject& g, const Vector3& size, const Color& color) {
    // Blue is cut the most and red the least, so grey paint turns a dark, slightly warm tone: 0.5
    // in each channel becomes 0.175, 0.165 and 0.15. The piece is opaque whatever alpha the paint
    // had.
    const Color charred{color.r * 0.35f, color.g * 0.33f, color.b * 0.3f, 1};
    Show(g, engine::ShareMesh(MeshBuilder::Flatten(MeshBuilder::Box(size))), charred);
}

void EnemyModels::AddMuzzleFlash(engine::GameObject& g) {
    engine::ParticleSystem& ps = Effect(g, "MuzzleFlash", engine::BlendMode::Additive);
    ps.looping = false;
    ps.duration = 0.1f;
    ps.rateOverTime = 0;
    // With a zero rate this burst is the whole flash. Its particles live at most 0.08 seconds,
    // less than the 0.1 second duration, so none is left when the cycle ends.
    ps.bursts = {{0, 6}};
    ps.startLifetime = {0.05f, 0.08f};
    ps.startSpeed = {2, 4};
    ps.startSize = {0.3f, 0.6f};
    ps.startColor = Color{1, 0.8f, 0.35f, 1};
    ps.shape = engine::ParticleSystem::Shape::Cone;
    ps.shapeRadius = 0.05f;
    ps.shapeAngle = 15;
    ps.maxParticles = 12;
}

void EnemyModels::AddShellEffect(engine::GameObject& g) {
    engine::ParticleSystem& ps = Effect(g, "Shell", engine::BlendMode::Opaque);
    ps.looping = false;
    ps.duration = 0.1f;
    ps.rateOverTime = 0;
    ps.bursts = {{0, 1}};
    ps.startLifetime = {0.8f, 0.8f};
    ps.startSpeed = {2, 3};
    ps.startSize = {0.06f, 0.06f};
    ps.startColor = Color{0.8f, 0.62f, 0.2f, 1};
    ps.gravityModifier = 1;
    // In world space a casing falls where it was thrown out instead of following the gun.
    ps.simulationSpace = engine::ParticleSystem::SimulationSpace::World;
    ps.shapeRadius = 0.02f;
    ps.shapeAngle = 20;
    // Casings live 0.8 seconds, so 8 slots suffice for shots at least 0.1 seconds apart; a faster
    // gun needs more.
    ps.maxParticles = 8;
}

// The scale stretches speeds, sizes and the starting sphere, but not times or the particle count:
// at 2, speeds run from 3 to 8 and sizes from 0.8 to 2. Particles live up to 1.3 seconds, longer
// than the 1 second duration, so an object removed at 1 second cuts the last ones short.
void EnemyModels::AddExplosion(engine::GameObject& g, float scale) {
    engine::ParticleSystem& ps = Effect(g, "Explosion", engine::BlendMode::Additive);
    ps.looping = false;
    ps.duration = 1;
    ps.rateOverTime = 0;
    ps.bursts = {{0, 60}};
    ps.startLifetime = {0.6f, 1.3f};
    ps.startSpeed = {scale * 1.5f, scale * 4};
    ps.startSize = {scale * 0.4f, scale};
    ps.startColor = Color{1, 0.6f, 0.2f, 1};
    ps.colorOverLifetime = {
        {0, Color{1, 1, 0.8f, 1}}, {0.3f, Color{1, 0.5f, 0.1f, 0.9f}}, {1, Color{0.2f, 0.1f, 0.05f, 0}}};
    ps.sizeOverLifetimeEnd = 1.8f;
    ps.shape = engine::ParticleSystem::Shape::Sphere;
    ps.shapeRadius = scale * 0.3f;
    ps.simulationSpace = engine::ParticleSystem::SimulationSpace::World;
    // The burst alone fills this limit, so raising the burst count needs a higher limit as well.
    ps.maxParticles = 60;
}

void EnemyModels::AddSmoke(engine::GameObject& g) {
    engine::ParticleSystem& ps = Effect(g, "Smoke", engine::BlendMode::Transparent);
    // At 14 a second and up to 3.5 seconds of life, at most about 49 puffs exist at once, under
    // the limit of 60. A rate above about 17 could reach it and thin the plume.
    ps.rateOverTime = 14;
    ps.startLifetime = {2, 3.5f};
    ps.startSpeed = {1, 2.5f};
    ps.startSize = {0.8f, 1.6f};
    ps.startColor = Color{0.18f, 0.17f, 0.16f, 0.7f};
    ps.colorOverLifetime = {{0, Color::White()}, {1, Color{1, 1, 1, 0}}};
    ps.sizeOverLifetimeEnd = 3;
    // Negative gravity makes the puffs drift upward on top of their starting speed.
    ps.gravityModifier = -0.05f;
    ps.shapeRadius = 0.5f;
    ps.shapeAngle = 15;
    ps.simulationSpace = engine::ParticleSystem::SimulationSpace::World;
    ps.maxParticles = 60;
    // The cone emits along +Z: a quarter turn up makes the smoke rise.
    g.transform().SetLocalRotation(engine::math::Euler(-90, 0, 0));
}

void EnemyModels::AddFire(engine::GameObject& g) {
    engine::ParticleSystem& ps = Effect(g, "Fire", engine::BlendMode::Additive);
    ps.rateOverTime = 30;
    ps.startLifetime = {0.3f, 0.6f};
    ps.startSpeed = {1.5f, 3};
    ps.startSize = {0.5f, 1.0f};
    ps.startColor = Color{1, 0.55f, 0.15f, 1};
    ps.colorOverLifetime = {{0, Color::White()}, {1, Color{1, 0.2f, 0, 0}}};
    // Flames shrink as they fade, where smoke grows: one that starts at size 1 ends at 0.3.
    ps.sizeOverLifetimeEnd = 0.3f;
    ps.shapeRadius = 0.4f;
    ps.shapeAngle = 10;
    ps.simulationSpace = engine::ParticleSystem::SimulationSpace::World;
    ps.maxParticles = 30;
    // As with the smoke, this replaces the object's local rotation, so a rotation set beforehand
    // is lost and one set afterwards tips the flames over.
    g.transform().SetLocalRotation(engine::math::Euler(-90, 0, 0));
}

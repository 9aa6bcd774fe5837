// Making the snow look: a layer of snow on top of every box of the map that
// stands above the ground (drawn as one mesh), the map's merged surfaces again
// with snow and frost materials, the overcast sky and fog, and a snowfall that
// follows the player.
#include "scenes/snow_look.h"

#include <mutex>

#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/render/image_store.h"
#include "engine/render/mesh_builder.h"
#include "engine/render/mesh_filter.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/particle_system.h"
#include "game/level/level_look.h"
#include "scenes/level_world.h"
#include "scenes/painter.h"

namespace scenes {
namespace {

using engine::Color;
using engine::Matrix4x4;
using engine::Vector3;

constexpr const char* kSnowTexture = "snow-ground";
constexpr const char* kSlushTexture = "snow-road";
constexpr float kSnowDepth = 0.08f;              // metres of snow on a roof
constexpr float kSnowOverhang = 0.06f;           // metres the snow sticks out past an edge
constexpr float kLowestTop = 0.4f;               // a box whose top is lower than this is ground, not a roof
constexpr Color kFrost{0.80f, 0.84f, 0.90f, 1};  // walls and props under a hoar frost
constexpr Color kSnowSky{0.80f, 0.83f, 0.87f, 1};

// Whether snow settles on top of a piece: the boxes that stand above the ground.
bool TakesSnow(const Piece& p) {
    if (p.shape != Shape::Box || !p.drawn) return false;
    if (p.surface == Surface::Grass || p.surface == Surface::Road || p.surface == Surface::Lava) return false;
    return p.center.y + p.size.y * 0.5f >= kLowestTop && p.size.x * p.size.z >= 0.2f;
}

engine::MeshHandle MakeCaps(const MapSheet& map) {
    const MapGeometry geo = ExpandMap(map);
    const engine::Mesh unit = engine::MeshBuilder::Box({1, 1, 1});
    std::vector<engine::MeshPart> parts;
    for (const Piece& p : geo.pieces) {
        if (!TakesSnow(p)) continue;
        Matrix4x4 m = glm::translate(Matrix4x4(1.0f), p.center) * glm::mat4_cast(p.rotation);
        m = glm::translate(m, Vector3(0, p.size.y * 0.5f + kSnowDepth * 0.5f, 0));
        m = glm::scale(m, Vector3(p.size.x + 2 * kSnowOverhang, kSnowDepth, p.size.z + 2 * kSnowOverhang));
        parts.push_back({&unit, m, Color::White()});
    }
    auto caps = std::make_shared<engine::Mesh>(engine::MeshBuilder::Merge(parts));
    caps->name = "SnowCaps";
    return caps;
}

// The layer of snow of the map made last; maps are the game's sheets, so their address names them.
struct KeptCaps {
    std::mutex mutex;
    const MapSheet* map = nullptr;
    engine::MeshHandle caps;
};

KeptCaps& Kept() {
    static KeptCaps kept;
    return kept;
}

Painter PaintSnow(bool road) {
    Painter p(64, 64);
    if (road)
        p.Noise(6, {0.70f, 0.72f, 0.75f}, {0.86f, 0.87f, 0.89f}, 17);
    else
        p.Noise(9, {0.88f, 0.91f, 0.96f}, {0.98f, 0.99f, 1.0f}, 23);
    return p;
}

engine::MaterialHandle SnowMaterial(const std::string& name, const char* texture) {
    auto m = engine::MakeMaterial(name);
    m->texture = engine::ImageStore::Find(texture);
    return m;
}

}  // namespace

std::shared_ptr<PreparedSnow> PrepareSnow(const MapSheet& map) {
    auto snow = std::make_shared<PreparedSnow>();
    KeptCaps& kept = Kept();
    {
        std::lock_guard lock(kept.mutex);
        if (kept.map == &map) snow->caps = kept.caps;
    }
    if (!snow->caps) {
        snow->caps = MakeCaps(map);
        std::lock_guard lock(kept.mutex);
        kept.map = &map;
        kept.caps = snow->caps;
    }
    if (!engine::ImageStore::Find(kSnowTexture).valid())
        snow->pictures.push_back(Painted(kSnowTexture, PaintSnow(false), true));
    if (!engine::ImageStore::Find(kSlushTexture).valid())
        snow->pictures.push_back(Painted(kSlushTexture, PaintSnow(true), true));
    return snow;
}

engine::GameObject* BuildSnowLook(const PreparedWorld& world, PreparedSnow& snow, const char* rootName) {
    StoreLevelPictures(snow.pictures);
    engine::GameObject* root = engine::GameObject::Create(rootName);
    const engine::MaterialHandle ground = SnowMaterial("SnowGround", kSnowTexture);
    const engine::MaterialHandle road = SnowMaterial("SnowRoad", kSlushTexture);
    for (const WorldShape::SurfaceMesh& sm : world.shape->meshes) {
        engine::GameObject* g = engine::GameObject::Create(sm.mesh->name, &root->transform());
        g->AddComponent<engine::MeshFilter>()->mesh = sm.mesh;
        engine::MaterialHandle material;
        if (sm.surface == Surface::Grass) {
            material = ground;
        } else if (sm.surface == Surface::Road) {
            material = road;
        } else {
            material = engine::MakeMaterial(sm.mesh->name + "Frost", kFrost);
            material->texture = engine::ImageStore::Find(SurfaceTextureName(sm.surface));
        }
        g->AddComponent<engine::MeshRenderer>()->SetSharedMaterial(material);
    }
    if (snow.caps) {
        engine::GameObject* caps = engine::GameObject::Create("SnowCaps", &root->transform());
        caps->AddComponent<engine::MeshFilter>()->mesh = snow.caps;
        caps->AddComponent<engine::MeshRenderer>()->SetSharedMaterial(ground);
    }
    auto* look = root->AddComponent<LevelLook>();
    look->skyTop = {0.70f, 0.74f, 0.80f, 1};
    look->skyHorizon = kSnowSky;
    look->fogColor = kSnowSky;
    look->fogStart = 25;
    look->fogEnd = 190;
    look->ambient = {0.55f, 0.58f, 0.64f, 1};
    root->SetActive(false);
    return root;
}

engine::GameObject* BuildSnowFall(engine::Transform* follow, const char* name) {
    engine::GameObject* g = engine::GameObject::Create(name, follow);
    // Above the player's head, the emitting box facing down (+Z of the emitter).
    g->transform().SetLocalPosition({0, 14, 0});
    g->transform().SetLocalRotation(engine::math::Euler(90, 0, 0));
    auto* snow = g->AddComponent<engine::ParticleSystem>();
    snow->shape = engine::ParticleSystem::Shape::Box;
    snow->shapeBoxSize = {44, 44, 1};
    snow->simulationSpace = engine::ParticleSystem::SimulationSpace::World;
    snow->startSpeed = {1.6f, 2.4f};
    snow->startLifetime = {6.5f, 7.5f};
    snow->startSize = {0.07f, 0.13f};
    snow->rateOverTime = 160;
    snow->maxParticles = 1300;
    snow->randomSeed = 91;
    auto flake = engine::MakeMaterial("Snowflake", {1, 1, 1, 0.9f});
    flake->unlit = true;
    flake->blendMode = engine::BlendMode::Transparent;
    snow->SetSharedMaterial(flake);
    g->SetActive(false);
    return g;
}

engine::MaterialHandle SnowSkyMaterial() {
    return engine::MakeMaterial("SnowModeSkybox", kSnowSky);
}

void AddBattleLook(engine::GameObject& root, const MapSheet& map) {
    auto* look = root.AddComponent<LevelLook>();
    look->skyTop = map.sky.top;
    look->skyHorizon = map.sky.horizon;
    look->fogColor = map.sky.fog;
    look->fogStart = map.sky.fogStart;
    look->fogEnd = map.sky.fogEnd;
    look->ambient = map.sky.ambient;
}

}  // namespace scenes

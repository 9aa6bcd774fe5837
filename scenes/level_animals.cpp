// The animal kinds' values, the ridge outpost's animals level by level, and
// the strips along walls and fences that the animals' look-ahead ray sees.
#include "scenes/level_animals.h"

#include <cmath>
#include <string>

#include "engine/core/game_object.h"
#include "engine/physics/box_collider.h"
#include "game/enemies/animal_ai_collider.h"
#include "game/enemies/animal_layers.h"
#include "game/state/object_names.h"

namespace scenes {

using engine::GameObject;
using engine::Vector2;
using engine::Vector3;

AnimalDef AnimalKinds::Deer() {
    AnimalDef d;
    d.name = object_names::Deer;
    d.kind = AnimalKind::Deer;
    d.coat = {0.58f, 0.36f, 0.2f, 1};
    d.life = 50;
    d.killReward = 20;
    d.detectRadius = 18;
    d.fleeSpeed = 4;
    d.grazeEvery = 7;
    return d;
}

AnimalDef AnimalKinds::Wolf() {
    AnimalDef d;
    d.name = object_names::Wolf;
    d.kind = AnimalKind::Wolf;
    d.coat = {0.46f, 0.46f, 0.48f, 1};
    d.life = 60;
    d.killReward = 40;
    d.attacking = true;
    d.bitePower = 6;
    d.chaseSpeed = 4.5f;
    d.detectRadius = 22;
    d.biteRadius = 1.9f;
    return d;
}

AnimalDef AnimalKinds::Boar() {
    AnimalDef d;
    d.name = object_names::Boar;
    d.kind = AnimalKind::Boar;
    d.coat = {0.3f, 0.22f, 0.17f, 1};
    d.life = 110;
    d.killReward = 50;
    d.attacking = true;
    d.bitePower = 9;
    d.attackRate = 3;
    d.chaseSpeed = 3.5f;
    d.detectRadius = 14;
    d.biteRadius = 2.0f;
    return d;
}

AnimalDef AnimalKinds::PackLeader() {
    AnimalDef d = Wolf();
    d.name = object_names::PackLeader;
    d.coat = {0.22f, 0.22f, 0.24f, 1};
    d.life = 80;
    d.killReward = 100;
    d.targetKilling = true;
    return d;
}

AnimalDef AnimalKinds::OldTusker() {
    AnimalDef d = Boar();
    d.name = object_names::OldTusker;
    d.coat = {0.42f, 0.3f, 0.2f, 1};
    d.life = 140;
    d.killReward = 100;
    d.targetKilling = true;
    return d;
}

AnimalDef AnimalKinds::Jackal() {
    AnimalDef d;
    d.name = object_names::Jackal;
    d.kind = AnimalKind::Wolf;
    d.coat = {0.7f, 0.55f, 0.34f, 1};
    d.life = 35;
    d.killReward = 25;
    d.attacking = true;
    d.byDistance = true;
    d.bitePower = 3;
    d.chaseSpeed = 3.2f;
    d.detectRadius = 20;
    d.biteRadius = 2.2f;
    return d;
}

std::vector<AnimalSpot> RidgeAnimals(int level) {
    using K = AnimalKinds;
    switch (level) {
        case 1:  // deer in the pasture by the village's north road
            return {{K::Deer(), -66, -6, 90}, {K::Deer(), -58, -10, 200}, {K::Deer(), -70, 0, 30}};
        case 2:  // the pack in the fields, its leader out behind the compound: its kill is one of the level's
            return {{K::PackLeader(), 86, 80, 200},
                    {K::Wolf(), -5, -18, 220},
                    {K::Wolf(), -12, -25, 180},
                    {K::Deer(), -52, -2, 120},
                    {K::Deer(), -56, -12, 300}};
        case 3:  // the old tusker at the crossroads' edge: one of the level's kills
            return {{K::OldTusker(), 10, -20, 0}, {K::Boar(), -12, -24, 40}, {K::Deer(), -60, -6, 90}};
        case 4:  // wolves along the compound's south wall
            return {{K::Wolf(), 30, 4, 90}, {K::Wolf(), 34, 2, 120}, {K::Deer(), -62, -8, 45}};
        case 5:  // a pair of jackals scavenging under the south ridge, deer in the pasture
            return {{K::Jackal(), 40, -34, 170},
                    {K::Jackal(), 46, -32, 200},
                    {K::Deer(), -62, -6, 90},
                    {K::Deer(), -70, -10, 180}};
        case 6:  // deer and a boar in the fields under the water tower
            return {{K::Deer(), -64, -6, 10}, {K::Deer(), -52, -2, 250}, {K::Boar(), -30, 40, 90}};
        case 7:
        case 9:  // the fields' wolves
            return {{K::Wolf(), -45, 30, 0}, {K::Wolf(), -48, 34, 20}, {K::Deer(), -66, -4, 90}};
        default:
            return {{K::Deer(), -62, -6, 90}, {K::Deer(), -70, -10, 180}};
    }
}

int RidgeTargetAnimals(int level) {
    int n = 0;
    for (const AnimalSpot& s : RidgeAnimals(level))
        if (s.def.targetKilling) ++n;
    return n;
}

std::vector<GameObject*> PlaceAnimals(const MapSheet& map, const std::vector<AnimalSpot>& spots,
                                      engine::Transform* parent,
                                      const std::function<void(AnimalDamage&)>& onDeath) {
    std::vector<GameObject*> made;
    for (const AnimalSpot& s : spots) {
        const Vector3 at{s.x, GroundHeight(map, s.x, s.z), s.z};
        GameObject* g =
            engine::Instantiate(AnimalTemplate(s.def), at, engine::math::Euler(0, s.yaw, 0), parent);
        if (!g) continue;  // an empty template is logged by Instantiate
        if (onDeath)
            if (auto* damage = g->GetComponent<AnimalDamage>()) damage->onDeath = onDeath;
        made.push_back(g);
    }
    return made;
}

namespace {

constexpr float kStripMargin = 1.0f;  // metres the strip stands out from the wall's face
constexpr float kStripHeight = 2.5f;

void Strip(GameObject& parent, const Vector3& centre, const Vector3& size, float yawDegrees) {
    GameObject* g = GameObject::Create("NoHitMark", &parent.transform());
    g->tag = AnimalAiCollider::kObstacleTag;
    g->SetLayer(AnimalLayers::kObstacle);
    g->transform().SetPositionAndRotation(centre, engine::math::Euler(0, yawDegrees, 0));
    auto* box = g->AddComponent<engine::BoxCollider>();
    box->SetIsTrigger(true);
    box->SetSize(size);
}

}  // namespace

GameObject* AddAnimalObstacles(const MapSheet& map) {
    GameObject* root = GameObject::Create("AnimalObstacles");
    for (const WallSheet& w : map.walls) {
        const Vector2 d = w.to - w.from;
        const float length = std::sqrt(d.x * d.x + d.y * d.y);
        if (length < 0.01f) continue;
        const Vector2 mid = (w.from + w.to) * 0.5f;
        const float yaw = std::atan2(d.x, d.y) * engine::math::kRad2Deg;  // the strip's length along its Z
        Strip(*root, {mid.x, kStripHeight * 0.5f, mid.y},
              {w.thickness + 2 * kStripMargin, kStripHeight, length + 2 * kStripMargin}, yaw);
    }
    for (const BuildingSheet& b : map.buildings)
        Strip(*root, {b.centre.x, kStripHeight * 0.5f, b.centre.y},
              {b.size.x + 2 * kStripMargin, kStripHeight, b.size.y + 2 * kStripMargin}, 0);
    if (map.ground.perimeterWall > 0) {
        // Just inside the map's edge, all the way round.
        const float half = map.size * 0.5f, depth = 2 * kStripMargin;
        Strip(*root, {0, kStripHeight * 0.5f, -half + kStripMargin}, {map.size, kStripHeight, depth}, 0);
        Strip(*root, {0, kStripHeight * 0.5f, half - kStripMargin}, {map.size, kStripHeight, depth}, 0);
        Strip(*root, {-half + kStripMargin, kStripHeight * 0.5f, 0}, {depth, kStripHeight, map.size}, 0);
        Strip(*root, {half - kStripMargin, kStripHeight * 0.5f, 0}, {depth, kStripHeight, map.size}, 0);
    }
    return root;
}

}  // namespace scenes

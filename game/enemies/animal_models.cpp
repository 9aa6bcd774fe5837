// Meshes of the animals, built once per kind and coat part and shared by every copy.
#include "game/enemies/animal_models.h"

#include <map>
#include <utility>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/render/material.h"
#include "engine/render/mesh_builder.h"
#include "engine/render/mesh_filter.h"
#include "engine/render/mesh_renderer.h"

using engine::Color;
using engine::GameObject;
using engine::Matrix4x4;
using engine::MeshBuilder;
using engine::MeshPart;
using engine::Vector3;
using engine::math::Placed;

namespace {

// Builds an animal's tree of parts and the meshes shown on them. Build places torso, neck, legs
// and tail from the measures of BodyOf and, when meshes are wanted, takes a set from MeshesOf,
// which makes it on the first request for a kind and coat and hands out the same set afterwards.
// Each mesh is merged from scaled basic shapes around its part's pivot, so turning the part swings
// the limb from its joint. The mesh sizes are written separately from BodyOf, so a change of one
// calls for a change of the other.
Color Shade(const Color& c, float f) {
    return {c.r * f, c.g * f, c.b * f, 1};
}

// The parts of one kind's model, as vertex-coloured meshes in the part's own space.
struct KindMeshes {
    // Four legs need only two meshes, as left and right share one. The body's origin is its
    // middle; the others have theirs at the joint they turn on.
    engine::MeshHandle body, head, frontLeg, backLeg, tail;
};

// The shapes measure 1 across, so a scale given to Placed reads directly as a size in metres: the
// ball scaled by {0.5, 0.55, 1.35} is the deer's torso, with the same width, depth and length as
// in BodyOf.
struct Shapes {
    engine::Mesh ball = MeshBuilder::Sphere(0.5f, 14, 10);
    engine::Mesh box = MeshBuilder::Box({1, 1, 1});
    engine::Mesh rod = MeshBuilder::Cylinder(0.5f, 1, 8);
    engine::Mesh cone = MeshBuilder::Cone(0.5f, 1, 8);
};
const Shapes& Shape() {
    // Built on first use and kept for the whole run, so the pointers that the mesh parts take to
    // these shapes stay valid.
    static const Shapes s;
    return s;
}

// Merging gives each limb a single mesh, and so a single renderer, however many shapes and colours
// it has.
engine::MeshHandle Mesh(const std::vector<MeshPart>& parts) {
    return engine::ShareMesh(MeshBuilder::Flatten(MeshBuilder::Merge(parts)));
}

// A leg hanging from its hip (the origin) down to the ground `length` below:
// upper and lower leg, and a darker hoof or paw.
engine::MeshHandle Leg(float length, float thick, const Color& coat, const Color& foot, float knee) {
    const Shapes& s = Shape();
    // For a length of 0.82 the upper ball reaches from about 0.08 above the hip to 0.37 below it,
    // so its top stays sunk in the torso while the leg swings. The foot is 0.08 high and centred
    // 0.04 above the end, which puts its sole exactly at -length. `knee` shifts the lower leg and
    // foot along Z; a negative value moves them backwards.
    const float upper = length * 0.5f;
    return Mesh({
        {&s.ball, Placed({0, -upper * 0.35f, 0}, {0, 0, 0}, {thick * 1.8f, upper * 1.1f, thick * 2.2f}),
         coat},
        {&s.rod, Placed({0, -upper * 0.5f - length * 0.25f, knee}, {0, 0, 0}, {thick, length * 0.62f, thick}),
         Shade(coat, 0.9f)},
        {&s.box, Placed({0, -length + 0.04f, knee + 0.02f}, {0, 0, 0}, {thick * 1.2f, 0.08f, thick * 1.6f}),
         foot},
    });
}

KindMeshes DeerMeshes(const Color& coat) {
    const Shapes& s = Shape();
    const Color belly = Shade(coat, 1.45f), dark{0.12f, 0.1f, 0.08f, 1}, antler{0.86f, 0.8f, 0.66f, 1},
                white{0.95f, 0.95f, 0.92f, 1};
    KindMeshes k;
    k.body = Mesh({
        {&s.ball, Placed({0, 0, 0}, {0, 0, 0}, {0.5f, 0.55f, 1.35f}), coat},
        {&s.ball, Placed({0, -0.12f, 0.05f}, {0, 0, 0}, {0.42f, 0.35f, 1.0f}), belly},
        {&s.ball, Placed({0, 0.02f, -0.52f}, {0, 0, 0}, {0.5f, 0.5f, 0.5f}), coat},
    });
    // The neck rises forward from the pivot; the head sits at its top.
    std::vector<MeshPart> head = {
        {&s.rod, Placed({0, 0.28f, 0.14f}, {-30, 0, 0}, {0.2f, 0.62f, 0.24f}), coat},
        {&s.ball, Placed({0, 0.58f, 0.3f}, {0, 0, 0}, {0.24f, 0.26f, 0.34f}), coat},
        {&s.ball, Placed({0, 0.53f, 0.5f}, {0, 0, 0}, {0.15f, 0.15f, 0.22f}), belly},
        {&s.ball, Placed({0, 0.53f, 0.61f}, {0, 0, 0}, {0.07f, 0.06f, 0.05f}), dark},
        {&s.ball, Placed({0.09f, 0.64f, 0.42f}, {0, 0, 0}, {0.045f, 0.045f, 0.045f}), dark},
        {&s.ball, Placed({-0.09f, 0.64f, 0.42f}, {0, 0, 0}, {0.045f, 0.045f, 0.045f}), dark},
        {&s.cone, Placed({0.14f, 0.72f, 0.24f}, {0, 0, -50}, {0.09f, 0.2f, 0.05f}), coat},
        {&s.cone, Placed({-0.14f, 0.72f, 0.24f}, {0, 0, 50}, {0.09f, 0.2f, 0.05f}), coat},
    };
    // Antlers: a beam on each side with three tines.
    for (float side : {1.0f, -1.0f}) {
        // `side` flips both the x offset and the tilt about Z, which mirrors the antler: the beam
        // sits at x = 0.1 tilted by -25 on one side and at x = -0.1 tilted by 25 on the other. The
        // tilt about X is the same for both. The tines below follow the same rule.
        head.push_back({&s.rod,
                        Placed({side * 0.1f, 0.86f, 0.26f}, {-15, 0, -side * 25}, {0.04f, 0.42f, 0.04f}),
                        antler});
        head.push_back({&s.rod,
                        Placed({side * 0.2f, 1.04f, 0.2f}, {-40, 0, -side * 10}, {0.035f, 0.3f, 0.035f}),
                        antler});
        head.push_back({&s.rod,
                        Placed({side * 0.15f, 0.96f, 0.36f}, {40, 0, -side * 15}, {0.03f, 0.22f, 0.03f}),
                        antler});
        head.push_back({&s.rod,
                        Placed({side * 0.26f, 1.0f, 0.14f}, {-10, 0, -side * 55}, {0.03f, 0.24f, 0.03f}),
                        antler});
    }
    k.head = Mesh(head);
    // The length must fit the hip height that Build works out: 1.0 - 0.55 * 0.3 = 0.835 above the
    // ground, so a leg of 0.82 ends 0.015 above it. The wolf's and the boar's legs come within
    // about as much of the ground.
    k.frontLeg = Leg(0.82f, 0.08f, coat, dark, 0.0f);
    k.backLeg = Leg(0.82f, 0.09f, coat, dark, -0.04f);
    k.tail = Mesh({{&s.ball, Placed({0, 0, -0.06f}, {0, 0, 0}, {0.12f, 0.16f, 0.12f}), white}});
    return k;
}

KindMeshes WolfMeshes(const Color& coat) {
    const Shapes& s = Shape();
    const Color belly = Shade(coat, 1.5f), dark{0.1f, 0.1f, 0.1f, 1}, eye{0.85f, 0.7f, 0.2f, 1};
    KindMeshes k;
    k.body = Mesh({
        {&s.ball, Placed({0, 0, 0.05f}, {0, 0, 0}, {0.38f, 0.42f, 1.05f}), coat},
        {&s.ball, Placed({0, 0.04f, 0.3f}, {0, 0, 0}, {0.44f, 0.5f, 0.55f}), Shade(coat, 1.15f)},  // the ruff
        {&s.ball, Placed({0, -0.1f, 0.0f}, {0, 0, 0}, {0.3f, 0.26f, 0.8f}), belly},
    });
    // There is no neck shape here as on the deer: the skull starts right at the pivot, which Build
    // puts at the front of the torso.
    k.head = Mesh({
        {&s.ball, Placed({0, 0.08f, 0.12f}, {0, 0, 0}, {0.26f, 0.26f, 0.3f}), coat},
        {&s.box, Placed({0, 0.04f, 0.34f}, {8, 0, 0}, {0.13f, 0.12f, 0.28f}), Shade(coat, 1.2f)},
        {&s.ball, Placed({0, 0.06f, 0.49f}, {0, 0, 0}, {0.07f, 0.06f, 0.06f}), dark},
        {&s.ball, Placed({0.07f, 0.15f, 0.24f}, {0, 0, 0}, {0.04f, 0.035f, 0.035f}), eye},
        {&s.ball, Placed({-0.07f, 0.15f, 0.24f}, {0, 0, 0}, {0.04f, 0.035f, 0.035f}), eye},
        {&s.cone, Placed({0.08f, 0.27f, 0.06f}, {-10, 0, -12}, {0.08f, 0.16f, 0.05f}), coat},
        {&s.cone, Placed({-0.08f, 0.27f, 0.06f}, {-10, 0, 12}, {0.08f, 0.16f, 0.05f}), coat},
    });
    k.frontLeg = Leg(0.5f, 0.065f, coat, dark, 0.0f);
    k.backLeg = Leg(0.5f, 0.075f, coat, dark, -0.03f);
    // The ball's middle lies 0.24 behind the root, so the tail wags from its front end; the
    // smaller, paler ball is its tip.
    k.tail = Mesh({{&s.ball, Placed({0, -0.05f, -0.24f}, {-30, 0, 0}, {0.14f, 0.14f, 0.5f}), coat},
                   {&s.ball, Placed({0, -0.16f, -0.46f}, {-30, 0, 0}, {0.09f, 0.09f, 0.16f}), belly}});
    return k;
}

KindMeshes BoarMeshes(const Color& coat) {
    const Shapes& s = Shape();
    const Color snout{0.55f, 0.38f, 0.34f, 1}, dark{0.08f, 0.06f, 0.05f, 1}, tusk{0.95f, 0.92f, 0.82f, 1};
    KindMeshes k;
    k.body = Mesh({
        {&s.ball, Placed({0, 0, 0}, {0, 0, 0}, {0.58f, 0.62f, 1.25f}), coat},
        {&s.ball, Placed({0, 0.06f, 0.3f}, {0, 0, 0}, {0.62f, 0.68f, 0.6f}),
         Shade(coat, 0.85f)},  // the shoulders
        // The bristles along the back.
        {&s.box, Placed({0, 0.29f, 0.2f}, {0, 0, 0}, {0.05f, 0.08f, 0.7f}), Shade(coat, 0.6f)},
    });
    // The snout's cone and disc are turned 90 degrees about X, so their own Y axis lies along the
    // animal's length. The second number of their scale is therefore the extent forward: the disc
    // is 0.04 thick.
    k.head = Mesh({
        {&s.ball, Placed({0, -0.02f, 0.16f}, {0, 0, 0}, {0.4f, 0.4f, 0.46f}), coat},
        {&s.cone, Placed({0, -0.06f, 0.4f}, {90, 0, 0}, {0.26f, 0.26f, 0.24f}), coat},
        {&s.rod, Placed({0, -0.08f, 0.54f}, {90, 0, 0}, {0.14f, 0.04f, 0.12f}), snout},
        {&s.cone, Placed({0.1f, -0.07f, 0.46f}, {-30, 0, -25}, {0.04f, 0.14f, 0.04f}), tusk},
        {&s.cone, Placed({-0.1f, -0.07f, 0.46f}, {-30, 0, 25}, {0.04f, 0.14f, 0.04f}), tusk},
        {&s.ball, Placed({0.12f, 0.07f, 0.32f}, {0, 0, 0}, {0.04f, 0.04f, 0.04f}), dark},
        {&s.ball, Placed({-0.12f, 0.07f, 0.32f}, {0, 0, 0}, {0.04f, 0.04f, 0.04f}), dark},
        {&s.cone, Placed({0.13f, 0.2f, 0.1f}, {-20, 0, -20}, {0.08f, 0.13f, 0.05f}), coat},
        {&s.cone, Placed({-0.13f, 0.2f, 0.1f}, {-20, 0, 20}, {0.08f, 0.13f, 0.05f}), coat},
    });
    // Leg darkens its lower part by a further 0.9, so the boar's lower legs end up at 0.8 * 0.9 =
    // 0.72 of the coat.
    k.frontLeg = Leg(0.36f, 0.08f, Shade(coat, 0.8f), dark, 0.0f);
    k.backLeg = Leg(0.36f, 0.09f, Shade(coat, 0.8f), dark, 0.0f);
    k.tail = Mesh({{&s.rod, Placed({0, -0.1f, -0.04f}, {20, 0, 0}, {0.03f, 0.22f, 0.03f}), dark}});
    return k;
}

// The coat's channels are compared exactly, so two coats that differ slightly get a set each. Sets
// stay in the cache until the program ends. The returned reference outlives later insertions,
// because a std::map does not move its elements.
const KindMeshes& MeshesOf(AnimalKind kind, const Color& coat) {
    static std::map<std::pair<int, std::array<float, 3>>, KindMeshes> cache;
    const auto key = std::make_pair(static_cast<int>(kind), std::array<float, 3>{coat.r, coat.g, coat.b});
    auto it = cache.find(key);
    if (it != cache.end()) return it->second;
    // The last branch takes whatever is neither deer nor wolf, while BodyOf falls back to the
    // deer. A new kind needs an entry in both, and its own neck figures in Build.
    KindMeshes m = kind == AnimalKind::Deer   ? DeerMeshes(coat)
                   : kind == AnimalKind::Wolf ? WolfMeshes(coat)
                                              : BoarMeshes(coat);
    return cache.emplace(key, std::move(m)).first->second;
}

void Show(GameObject& g, const engine::MeshHandle& mesh) {
    // One white material serves all kinds and coats, since the colours are in the meshes'
    // vertices; setting it as shared keeps the animals on that one material.
    static const engine::MaterialHandle fur = engine::MakeMaterial("AnimalCoat", Color::White());
    g.AddComponent<engine::MeshFilter>()->mesh = mesh;
    g.AddComponent<engine::MeshRenderer>()->SetSharedMaterial(fur);
}

GameObject* Part(const char* name, engine::Transform& parent, const Vector3& at) {
    GameObject* g = GameObject::Create(name, &parent);
    g->transform().SetLocalPosition(at);
    return g;
}

}  // namespace

AnimalBody AnimalModels::BodyOf(AnimalKind kind) {
    switch (kind) {
        case AnimalKind::Deer:
            return {.bodyHeight = 1.0f,
                    .length = 1.35f,
                    .width = 0.5f,
                    .depth = 0.55f,
                    .headForward = 0.9f,
                    .headUp = 0.7f,
                    .headRadius = 0.2f};
        case AnimalKind::Wolf:
            return {.bodyHeight = 0.62f,
                    .length = 1.05f,
                    .width = 0.38f,
                    .depth = 0.42f,
                    .headForward = 0.72f,
                    .headUp = 0.2f,
                    .headRadius = 0.17f};
        case AnimalKind::Boar:
            return {.bodyHeight = 0.56f,
                    .length = 1.25f,
                    .width = 0.58f,
                    .depth = 0.62f,
                    .headForward = 0.78f,
                    .headUp = 0.0f,
                    .headRadius = 0.24f};
    }
    // Reached only by a value outside the enumerators; the call ends at the deer's case.
    return BodyOf(AnimalKind::Deer);
}

AnimalRigParts AnimalModels::Build(GameObject& root, AnimalKind kind, const Color& coat, bool withMeshes) {
    const AnimalBody b = BodyOf(kind);
    AnimalRigParts parts;
    // The root stays on the ground and the torso hangs at body height. The die clip reads this
    // height as the rest position and lowers the body by a share of it.
    GameObject* body = Part("Torso", root.transform(), {0, b.bodyHeight, 0});
    parts.body = &body->transform();
    // The neck's pivot at the body's front top; the deer's head rides on a tall neck.
    const float neckUp = kind == AnimalKind::Deer ? 0.12f : kind == AnimalKind::Wolf ? 0.1f : 0.02f;
    // For the deer 1.35 * 0.42 = 0.567 ahead of the torso's middle, for the wolf 1.05 * 0.45 =
    // 0.4725: both inside the front end at half the length, so the joint is covered.
    const float neckForward = b.length * (kind == AnimalKind::Deer ? 0.42f : 0.45f);
    GameObject* neck = Part("Neck", body->transform(), {0, neckUp, neckForward});
    parts.head = &neck->transform();
    const float hipY = -b.depth * 0.3f;
    const float hipX = b.width * 0.3f;
    const float frontZ = b.length * 0.32f, backZ = -b.length * 0.33f;
    // The order front left, front right, back left, back right is the one AnimalClips::Pose uses
    // for its leg swings, and the mesh choice below takes the first two as front legs.
    const Vector3 hips[4] = {
        {-hipX, hipY, frontZ}, {hipX, hipY, frontZ}, {-hipX, hipY, backZ}, {hipX, hipY, backZ}};
    const char* legNames[4] = {"LegFL", "LegFR", "LegBL", "LegBR"};
    GameObject* legs[4];
    for (int i = 0; i < 4; ++i) {
        legs[i] = Part(legNames[i], body->transform(), hips[i]);
        parts.legs[i] = &legs[i]->transform();
    }
    GameObject* tail = Part("Tail", body->transform(), {0, b.depth * 0.3f, -b.length * 0.48f});
    parts.tail = &tail->transform();
    // Without meshes the parts are still complete, so the clips move them and the head's collider
    // has a neck to ride on.
    if (!withMeshes) return parts;
    const KindMeshes& m = MeshesOf(kind, coat);
    Show(*body, m.body);
    Show(*neck, m.head);
    for (int i = 0; i < 4; ++i) Show(*legs[i], i < 2 ? m.frontLeg : m.backLeg);
    Show(*tail, m.tail);
    return parts;
}

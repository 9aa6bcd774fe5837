// The static triangles handed to the navigation bake: which colliders count,
// where their triangles lie and which way they face.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/physics/capsule_collider.h"
#include "engine/physics/character_controller.h"
#include "engine/physics/mesh_collider.h"
#include "tests/engine/physics/physics_fixture.h"

using namespace engine;
using engine::testing::PhysicsTest;

namespace {

// Builds small scenes in the physics world, has CollectStaticGeometry flatten them into vertex and
// index lists, and checks the result by geometry instead of by exact vertex order. Soup holds both
// lists: three floats per vertex and three indices per triangle. Each test places its colliders
// first, collects into a Soup, then reads corners, normals and centroids back through it. The
// helpers do no bounds checks, so a test checks or derives its counts before indexing.
struct Soup {
    std::vector<float> verts;
    std::vector<int> tris;
    Vector3 V(int i) const { return {verts[3 * i], verts[3 * i + 1], verts[3 * i + 2]}; }
    int count() const { return static_cast<int>(tris.size() / 3); }
    // The corner order decides the sign: (0,0,0), (0,0,1), (1,0,0) gives the edges (0,0,1) and
    // (1,0,0), whose cross product is (0,1,0), so that winding faces up.
    Vector3 Normal(int t) const {
        const Vector3 a = V(tris[3 * t]), b = V(tris[3 * t + 1]), c = V(tris[3 * t + 2]);
        return math::Normalized(glm::cross(b - a, c - a));
    }
    Vector3 Centroid(int t) const {
        return (V(tris[3 * t]) + V(tris[3 * t + 1]) + V(tris[3 * t + 2])) / 3.0f;
    }
};

using StaticGeometryTest = PhysicsTest;

TEST_F(StaticGeometryTest, BoxGivesTwelveOutwardTrianglesOnItsSurface) {
    GameObject* crate = Box("crate", {3, 1, -2}, {2, 2, 2});
    // Turning about the y axis leaves the top face level and every corner as far from the centre
    // as before, so the checks below need no rotated coordinates.
    crate->transform().SetRotation(math::AngleAxis(30, {0, 1, 0}));
    Soup s;
    physics.CollectStaticGeometry(s.verts, s.tris);
    // Six faces of two triangles each.
    ASSERT_EQ(s.count(), 12);
    const Vector3 centre{3, 1, -2};
    int up = 0;
    for (int t = 0; t < s.count(); ++t) {
        const Vector3 n = s.Normal(t);
        // The centre lies inside a convex box, so the vector from it to a triangle's centroid
        // points outward, and a positive dot product means the normal does too.
        EXPECT_GT(glm::dot(n, s.Centroid(t) - centre), 0) << "triangle " << t << " faces out";
        if (n.y > 0.999f) {
            ++up;
            // The centre is at y = 1 and the box is 2 high, so the top lies at 1 + 1 = 2.
            EXPECT_NEAR(s.Centroid(t).y, 2, 1e-4f) << "up-facing triangles are the top";
        }
    }
    EXPECT_EQ(up, 2);
    // The half sizes are 1, 1 and 1, so a corner is sqrt(1 + 1 + 1) from the centre.
    for (size_t i = 0; i < s.verts.size() / 3; ++i)
        EXPECT_NEAR(glm::length(s.V(static_cast<int>(i)) - centre), std::sqrt(3.0f), 1e-4f) << "a corner";
}

TEST_F(StaticGeometryTest, OnlySolidSceneryOfTheMaskedLayersCounts) {
    Box("wall", {0, 0, 0}, {1, 1, 1});
    Trigger("lava", {5, 0, 0}, {1, 1, 1});
    Ball("crate", {10, 5, 0}, 0.5f);
    GameObject* lift = Box("lift", {15, 0, 0}, {1, 1, 1});
    // A kinematic body still counts as scenery here, unlike the ball's dynamic one.
    lift->AddComponent<Rigidbody>()->SetIsKinematic(true);
    GameObject* player = GameObject::Create("player");
    player->AddComponent<CharacterController>();
    GameObject* hidden = Box("hidden", {20, 0, 0}, {1, 1, 1});
    hidden->SetLayer(5);
    Soup all;
    physics.CollectStaticGeometry(all.verts, all.tris);
    // Three boxes of 12 triangles each.
    EXPECT_EQ(all.count(), 36) << "wall, lift and hidden; no trigger, dynamic body or controller";
    Soup masked;
    // The mask has every bit set but bit 5, so only the hidden box drops out: 36 - 12 = 24.
    physics.CollectStaticGeometry(masked.verts, masked.tris, ~(1 << 5));
    EXPECT_EQ(masked.count(), 24);
    // The lift ends at x = 15.5 and the hidden box starts at 19.5, so 17 separates them.
    for (int i = 0; i < static_cast<int>(masked.verts.size() / 3); ++i) EXPECT_LT(masked.V(i).x, 17);
}

TEST_F(StaticGeometryTest, RoundShapesBecomeClosedOutwardHullsInsideTheShape) {
    auto* post = GameObject::Create("post")->AddComponent<CapsuleCollider>();
    post->transform().SetPosition({0, 2, 0});
    post->SetRadius(0.5f);
    post->SetHeight(3);
    Soup s;
    physics.CollectStaticGeometry(s.verts, s.tris);
    ASSERT_GT(s.count(), 8);
    float top = -INFINITY, bottom = INFINITY;
    for (int t = 0; t < s.count(); ++t)
        EXPECT_GT(glm::dot(s.Normal(t), s.Centroid(t) - Vector3{0, 2, 0}), 0) << "triangle " << t;
    for (int i = 0; i < static_cast<int>(s.verts.size() / 3); ++i) {
        const Vector3 v = s.V(i);
        // Every point lies on the capsule: within the radius of its axis segment.
        const Vector3 onAxis{0, std::clamp(v.y, 1.0f, 3.0f), 0};
        // Height 3 with radius 0.5 around y = 2 leaves an axis segment from 2 - 1 = 1 to 2 + 1 =
        // 3, which are the clamp limits above.
        EXPECT_NEAR(glm::length(v - onAxis), 0.5f, 1e-3f);
        top = std::max(top, v.y);
        bottom = std::min(bottom, v.y);
    }
    // The hull must have vertices at the poles: 3 + 0.5 at the top and 1 - 0.5 at the bottom.
    EXPECT_NEAR(top, 3.5f, 1e-3f);
    EXPECT_NEAR(bottom, 0.5f, 1e-3f);
}

TEST_F(StaticGeometryTest, MeshTrianglesAreAppendedInWorldSpace) {
    Box("wall", {0, 0, 0}, {1, 1, 1});
    GameObject* ground = GameObject::Create("terrain");
    ground->transform().SetPosition({0, -1, 10});
    ground->transform().SetLocalScale({3, 1, 3});
    ground->AddComponent<MeshCollider>()->SetMesh({{-1, 0, -1}, {-1, 0, 1}, {1, 0, 1}, {1, 0, -1}},
                                                  {0, 1, 2, 0, 2, 3});
    Soup s;
    s.verts = {9, 9, 9};  // something already there: indices count from the start
    physics.CollectStaticGeometry(s.verts, s.tris);
    ASSERT_EQ(s.count(), 14);
    // The box takes triangles 0 to 11, so the two mesh triangles must come after it.
    for (int t = 12; t < 14; ++t) {
        EXPECT_NEAR(s.Normal(t).y, 1, 1e-5f) << "the authored winding faces up";
        EXPECT_NEAR(s.Centroid(t).y, -1, 1e-5f);
        // The first triangle's local centroid has x = (-1 - 1 + 1) / 3 = -1/3, which the scale of
        // 3 turns into -1; the second one gives +1.
        EXPECT_NEAR(std::fabs(s.Centroid(t).x), 1, 1e-4f) << "scaled by 3";
    }
    // Index 0 is the vertex that was there before the call, so no new triangle may use it.
    for (int i : s.tris) EXPECT_GE(i, 1);
}

}  // namespace

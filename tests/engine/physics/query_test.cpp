// Ray casts, sphere casts and overlaps: the nearest collider of the right
// layer, triggers skipped unless asked, hits on bodies' parts and meshes,
// moved and scaled colliders, and collider bounds.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/core/log.h"
#include "engine/physics/capsule_collider.h"
#include "engine/physics/mesh_collider.h"
#include "engine/physics/physics.h"
#include "engine/render/mesh.h"
#include "tests/engine/physics/physics_fixture.h"

using namespace engine;
using engine::testing::PhysicsTest;

namespace {

// Runs scene queries against small worlds built with the fixture's helpers and compares each hit
// with positions worked out by hand. Several tests lay out the same row of boxes first, then vary
// the mask, the range, the trigger rule or the state of one box. Only the moved-parent test ever
// steps the engine, so the others also require a query to see colliders that were created, moved
// or scaled just before it.
class QueryTest : public PhysicsTest {
  protected:
    // Null until Row() runs, so a test that uses one of these has to call Row() first.
    GameObject *near_ = nullptr, *mid_ = nullptr, *far_ = nullptr, *trigger_ = nullptr;

    /// Boxes along +x with faces at x = 4.5, 9.5, 14.5 on layers 8, 9, 10, and a trigger in front.
    void Row() {
        near_ = Box("near", {5, 0, 0}, {1, 1, 1});
        near_->SetLayer(8);
        mid_ = Box("mid", {10, 0, 0}, {1, 1, 1});
        mid_->SetLayer(9);
        far_ = Box("far", {15, 0, 0}, {1, 1, 1});
        far_->SetLayer(10);
        // Joins the world last although it stands first along +x, spanning x = 1.5 to 2.5. The
        // overlap test relies on this order when it expects "pickup" after "near".
        trigger_ = Trigger("pickup", {2, 0, 0}, {1, 1, 1});
    }
};

TEST_F(QueryTest, RaycastFindsTheNearestColliderOnTheMaskedLayers) {
    Row();
    struct Case {
        const char* what;
        int mask;
        float maxDistance;
        const char* expected;  // null: no hit
        float distance;
    };
    // ~(1 << 8) clears just the near box's bit, so the ray goes on to the mid box. The 4.0 limit
    // ends half a metre short of the first face at 4.5.
    const Case cases[] = {
        {"everything", kAllLayers, kInfiniteDistance, "near", 4.5f},
        {"without the near layer", ~(1 << 8), kInfiniteDistance, "mid", 9.5f},
        {"only the far layer", 1 << 10, kInfiniteDistance, "far", 14.5f},
        {"too short to reach", kAllLayers, 4.0f, nullptr, 0},
        {"no layer", 0, kInfiniteDistance, nullptr, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        RaycastHit hit;
        // The direction has length 3 on purpose. Distances must still come out in metres: 4.5 for
        // the near box, not 4.5 / 3 = 1.5.
        const bool found = Physics::Raycast({0, 0, 0}, {3, 0, 0}, hit, c.maxDistance, c.mask);
        // Has to be an ASSERT, because the checks below dereference hit.collider.
        ASSERT_EQ(found, c.expected != nullptr);
        if (!found) continue;
        EXPECT_EQ(hit.collider->name(), c.expected);
        EXPECT_NEAR(hit.distance, c.distance, 1e-3f);
        EXPECT_NEAR(hit.point.x, c.distance, 1e-3f);
        EXPECT_NEAR(hit.normal.x, -1, 1e-3f);
        // These boxes have no rigid body, so the hit names the collider's own transform. With a
        // body it is the body's transform, as the truck test shows.
        EXPECT_EQ(hit.transform, &hit.collider->transform());
        EXPECT_EQ(hit.rigidbody, nullptr);
        RaycastHit alongRay;
        ASSERT_TRUE(Physics::Raycast(Ray({0, 0, 0}, {1, 0, 0}), alongRay, c.maxDistance, c.mask));
        EXPECT_EQ(alongRay.collider, hit.collider) << "a Ray gives the same answer";
    }
}

TEST_F(QueryTest, TriggersAreSkippedUnlessTheQueryOrTheGlobalSettingAsks) {
    Row();
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast({0, 0, 0}, {1, 0, 0}, hit));
    EXPECT_EQ(hit.collider->name(), "near");
    ASSERT_TRUE(Physics::Raycast({0, 0, 0}, {1, 0, 0}, hit, kInfiniteDistance, kAllLayers,
                                 QueryTriggerInteraction::Collide));
    EXPECT_EQ(hit.collider->name(), "pickup");
    // Changes what a query does when it passes no trigger argument. The same call that gave "near"
    // at the top of the test now gives "pickup".
    Physics::SetQueriesHitTriggers(true);
    ASSERT_TRUE(Physics::Raycast({0, 0, 0}, {1, 0, 0}, hit));
    EXPECT_EQ(hit.collider->name(), "pickup");
    // An explicit Ignore wins over the global setting, which is still on here.
    ASSERT_TRUE(Physics::Raycast({0, 0, 0}, {1, 0, 0}, hit, kInfiniteDistance, kAllLayers,
                                 QueryTriggerInteraction::Ignore));
    EXPECT_EQ(hit.collider->name(), "near");
}

TEST_F(QueryTest, DefaultMaskSkipsTheIgnoreRaycastLayer) {
    Row();
    near_->SetLayer(kIgnoreRaycastLayer);
    RaycastHit hit;
    // The mask argument is left out deliberately, since the default value is what is being tested.
    ASSERT_TRUE(Physics::Raycast({0, 0, 0}, {1, 0, 0}, hit));
    EXPECT_EQ(hit.collider->name(), "mid");
}

TEST_F(QueryTest, RaycastAllListsEachColliderOnceNearestFirst) {
    Row();
    auto names = [](const std::vector<RaycastHit>& hits) {
        std::vector<std::string> out;
        for (const RaycastHit& h : hits) out.push_back(h.collider->name());
        return out;
    };
    EXPECT_THAT(names(Physics::RaycastAll({0, 0, 0}, {1, 0, 0})),
                ::testing::ElementsAre("near", "mid", "far"));
    // Cast backwards from x = 20, the ray meets the faces at 15.5, 10.5, 5.5 and 2.5, which gives
    // distances 4.5, 9.5, 14.5 and 17.5. The order is therefore the reverse of the one in which
    // the boxes were made.
    const std::vector<RaycastHit> all =
        Physics::RaycastAll({20, 0, 0}, {-1, 0, 0}, 100, kAllLayers, QueryTriggerInteraction::Collide);
    EXPECT_THAT(names(all), ::testing::ElementsAre("far", "mid", "near", "pickup"));
    for (size_t i = 1; i < all.size(); ++i) EXPECT_LT(all[i - 1].distance, all[i].distance);
    // The far box passes the mask, but its face at 14.5 lies beyond the 12 m range, so the list is
    // empty.
    EXPECT_TRUE(Physics::RaycastAll({0, 0, 0}, {1, 0, 0}, 12, 1 << 10).empty());
}

TEST_F(QueryTest, MovingAParentCarriesItsChildCollider) {
    GameObject* parent = GameObject::Create("vehicle");
    Box("turret", {0, 0, 5}, {1, 1, 1}, &parent->transform());
    RaycastHit hit;
    // Looks straight down at z = 5 from 10 m up, so the turret is hit only when it stands at the
    // given x.
    auto down = [&](float x) { return Physics::Raycast({x, 10, 5}, {0, -1, 0}, hit, 20); };
    ASSERT_TRUE(down(0));
    EXPECT_EQ(hit.collider->name(), "turret");
    parent->transform().SetPosition({10, 0, 0});
    EXPECT_FALSE(down(0)) << "queries pick up moved transforms by themselves";
    ASSERT_TRUE(down(10));
    EXPECT_NEAR(hit.point.y, 0.5f, 1e-3f);
    // Without the automatic sync the world moves at the next step (or an explicit sync).
    physics.autoSyncTransforms = false;
    parent->transform().SetPosition({20, 0, 0});
    // The parent is already at x = 20, yet the query still finds the turret at its old place, x =
    // 10.
    EXPECT_TRUE(down(10));
    Step();
    EXPECT_FALSE(down(10));
    EXPECT_TRUE(down(20));
    parent->transform().SetPosition({30, 0, 0});
    Physics::SyncTransforms();
    EXPECT_TRUE(down(30));
}

TEST_F(QueryTest, ScaleAndRotationOfTheTransformShapeTheCollider) {
    GameObject* beam = Box("beam", {0, 0, 0}, {1, 1, 1});
    beam->transform().SetLocalScale({4, 1, 1});
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast({-10, 0, 0}, {1, 0, 0}, hit));
    // A unit box scaled by 4 along x reaches from -2 to 2.
    EXPECT_NEAR(hit.point.x, -2, 1e-3f);
    beam->transform().SetRotation(math::AngleAxis(90, {0, 1, 0}));
    ASSERT_TRUE(Physics::Raycast({-10, 0, 0}, {1, 0, 0}, hit));
    // A quarter turn about y swings the long side onto z, so along x only the half width of 0.5 is
    // left.
    EXPECT_NEAR(hit.point.x, -0.5f, 1e-3f);
    ASSERT_TRUE(Physics::Raycast({0, 0, -10}, {0, 0, 1}, hit));
    EXPECT_NEAR(hit.point.z, -2, 1e-3f);
    const Bounds b = beam->GetComponent<Collider>()->bounds();
    EXPECT_NEAR(b.size().z, 4, 1e-3f);
    EXPECT_NEAR(b.size().x, 1, 1e-3f);
}

TEST_F(QueryTest, HitOnABodyPartNamesThePartAndTheBody) {
    GameObject* truck = GameObject::Create("truck");
    Box("cab", {0, 0, 2}, {2, 2, 2}, &truck->transform());
    Box("bed", {0, 0, -2}, {2, 1, 3}, &truck->transform());
    auto* rb = truck->AddComponent<Rigidbody>();
    rb->SetIsKinematic(true);
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast({0, 10, -2}, {0, -1, 0}, hit));
    EXPECT_EQ(hit.collider->name(), "bed");
    EXPECT_EQ(hit.rigidbody, rb);
    // The collider names the part that was hit, while the transform is that of the object holding
    // the rigid body.
    EXPECT_EQ(hit.transform, &truck->transform());
    EXPECT_NEAR(hit.point.y, 0.5f, 1e-3f);
    ASSERT_TRUE(Physics::Raycast({0, 10, 2}, {0, -1, 0}, hit));
    EXPECT_EQ(hit.collider->name(), "cab");
    EXPECT_NEAR(hit.point.y, 1, 1e-3f);
}

TEST_F(QueryTest, MeshColliderIsHitOnItsTrianglesAndScaled) {
    GameObject* ground = GameObject::Create("terrain");
    ground->transform().SetLocalScale({2, 1, 2});
    auto* mesh = ground->AddComponent<MeshCollider>();
    // A 2 × 2 square at y = 1, two triangles, wound to face up, as the renderer has it.
    Mesh square;
    square.positions = {{-1, 1, -1}, {-1, 1, 1}, {1, 1, 1}, {1, 1, -1}};
    square.indices = {0, 1, 2, 0, 2, 3};
    mesh->SetMesh(square);
    EXPECT_EQ(mesh->triangleCount(), 2);
    RaycastHit hit;
    // Undoing the scale puts this point at (0.75, 0.5) in the mesh, on the x > z side of the
    // diagonal. The second ray lands at (-0.5, 0.75), on the other side, so the two hits must
    // report different triangles.
    ASSERT_TRUE(Physics::Raycast({1.5f, 5, 1.0f}, {0, -1, 0}, hit)) << "inside the square scaled to 4 × 4";
    EXPECT_NEAR(hit.point.y, 1, 1e-3f);
    EXPECT_NEAR(hit.normal.y, 1, 1e-3f);
    EXPECT_EQ(hit.collider, mesh);
    const int first = hit.triangleIndex;
    ASSERT_TRUE(Physics::Raycast({-1.0f, 5, 1.5f}, {0, -1, 0}, hit)) << "the other half of the square";
    EXPECT_NE(hit.triangleIndex, first);
    EXPECT_GE(hit.triangleIndex, 0);
    EXPECT_FALSE(Physics::Raycast({2.5f, 5, 0}, {0, -1, 0}, hit));
}

TEST_F(QueryTest, MeshWithBadIndicesKeepsTheGoodTrianglesAndSaysSo) {
    LogCapture log;
    auto* mesh = GameObject::Create("rock")->AddComponent<MeshCollider>();
    // Of the eight indices, 0 1 2 is a good triangle, 0 1 7 points past the three vertices, and
    // the last two do not make up a triangle.
    mesh->SetMesh({{0, 0, 0}, {0, 0, 1}, {1, 0, 0}}, {0, 1, 2, 0, 1, 7, 2, 1});
    EXPECT_EQ(mesh->triangleCount(), 1);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "PHYSICS: mesh of 'rock'"));
    EXPECT_TRUE(Physics::Raycast({0.2f, 1, 0.2f}, {0, -1, 0}));
}

TEST_F(QueryTest, CapsuleLiesAlongItsAxis) {
    auto* capsule = GameObject::Create("log")->AddComponent<CapsuleCollider>();
    capsule->SetRadius(0.5f);
    capsule->SetHeight(4);
    capsule->SetDirection(0);
    // Height includes the round ends, so the capsule spans x = -2 to 2. A ray at 1.5 hits and one
    // at 2.5 misses.
    EXPECT_TRUE(Physics::Raycast({1.5f, 0, -5}, {0, 0, 1}));
    EXPECT_FALSE(Physics::Raycast({2.5f, 0, -5}, {0, 0, 1}));
    capsule->SetDirection(2);
    // Turned along z, the capsule is only 0.5 m wide to each side in x.
    EXPECT_FALSE(Physics::Raycast({1.5f, 0, -5}, {0, 0, 1}));
    EXPECT_TRUE(Physics::Raycast({0, 0, -5}, {0, 0, 1}));
}

TEST_F(QueryTest, SphereCastStopsWhereTheBallTouches) {
    Row();
    RaycastHit hit;
    ASSERT_TRUE(Physics::SphereCast({0, 0, 0}, 1, {1, 0, 0}, hit));
    EXPECT_EQ(hit.collider->name(), "near");
    // The distance is how far the ball's centre travels, 4.5 - 1 = 3.5, while the hit point lies
    // on the box face at 4.5.
    EXPECT_NEAR(hit.distance, 3.5f, 0.02f);
    EXPECT_NEAR(hit.point.x, 4.5f, 0.02f);
    // The ball catches a box the thin ray passes beside.
    EXPECT_FALSE(Physics::Raycast({0, 1.2f, 0}, {1, 0, 0}));
    // The box top is at 0.5, so a ray at height 1.2 clears it by 0.7, which is less than the
    // ball's radius of 1.
    EXPECT_TRUE(Physics::SphereCast({0, 1.2f, 0}, 1, {1, 0, 0}, hit));
}

TEST_F(QueryTest, OverlapSphereFindsWhatIsInsideInJoinOrder) {
    Row();
    Rigidbody* ball = Ball("ball", {5, 3, 0}, 0.5f, false);
    auto names = [](const std::vector<Collider*>& cs) {
        std::vector<std::string> out;
        for (Collider* c : cs) out.push_back(c->name());
        return out;
    };
    EXPECT_THAT(names(Physics::OverlapSphere({4, 0, 0}, 2.5f)), ::testing::ElementsAre("near"));
    EXPECT_THAT(names(Physics::OverlapSphere({4, 0, 0}, 2.5f, kAllLayers, QueryTriggerInteraction::Collide)),
                ::testing::ElementsAre("near", "pickup"));
    // The box top at y = 0.5 and the ball's underside at y = 2.5 are each 1 m from the centre. A
    // radius of 1.2 reaches both, and 0.9 below reaches neither.
    EXPECT_THAT(names(Physics::OverlapSphere({5, 1.5f, 0}, 1.2f)), ::testing::ElementsAre("near", "ball"));
    EXPECT_THAT(names(Physics::OverlapSphere({5, 1.5f, 0}, 1.2f, 1 << 0)), ::testing::ElementsAre("ball"));
    EXPECT_THAT(names(Physics::OverlapSphere({5, 1.5f, 0}, 0.9f)), ::testing::IsEmpty())
        << "near is not inside";
    EXPECT_TRUE(Physics::OverlapSphere({50, 0, 0}, 3).empty());
    (void)ball;
}

TEST_F(QueryTest, DisabledCollidersAreNotFound) {
    Row();
    near_->GetComponent<Collider>()->SetEnabled(false);
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast({0, 0, 0}, {1, 0, 0}, hit));
    EXPECT_EQ(hit.collider->name(), "mid");
    // A disabled collider reports empty bounds instead of its last ones.
    EXPECT_EQ(near_->GetComponent<Collider>()->bounds().size(), Vector3(0));
    // Deactivating the whole object must hide its collider just as disabling the collider did.
    mid_->SetActive(false);
    ASSERT_TRUE(Physics::Raycast({0, 0, 0}, {1, 0, 0}, hit));
    EXPECT_EQ(hit.collider->name(), "far");
}

}  // namespace

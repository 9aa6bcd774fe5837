// The navigation bake: boxes wind outwards, walls and lava block, winding
// decides what is walkable, bad content gives a logged null, the 200 m map
// bakes in tiles that join up, and a bake on a worker thread can be made
// active on the main thread.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <thread>

#include "engine/nav/nav_mesh.h"
#include "engine/physics/box_collider.h"
#include "tests/engine/nav/nav_test_levels.h"

namespace engine {
namespace {

using testing::Blocker;
using testing::NavFixture;

// Vertices lie flat in one list, three floats each, so vertex 2 is elements 6 to 8. Nothing checks
// the range here, so i has to come from the source's own index list.
Vector3 Vertex(const NavMeshSource& s, int i) {
    const size_t k = static_cast<size_t>(i) * 3;
    return {s.vertices[k], s.vertices[k + 1], s.vertices[k + 2]};
}

// The cross product of two edges gives the side a triangle's winding faces, and that must agree
// with the direction from the box's centre to the triangle's middle. The centre is off the origin,
// so winding judged from the origin instead of from the box would fail.
TEST(NavMeshSourceTest, BoxFacesPointOutOfTheBoxWhateverItsTurn) {
    const Quaternion turns[] = {math::kIdentity, math::Euler(0, 37, 0), math::Euler(20, 45, 70)};
    for (const Quaternion& q : turns) {
        NavMeshSource s;
        const Vector3 center{5, 1, -3};
        s.AddBox(center, {2, 3, 4}, q);
        ASSERT_EQ(s.triangleCount(), 12u);
        int up = 0;
        for (size_t t = 0; t < s.triangleCount(); ++t) {
            const Vector3 a = Vertex(s, s.indices[t * 3]), b = Vertex(s, s.indices[t * 3 + 1]),
                          c = Vertex(s, s.indices[t * 3 + 2]);
            const Vector3 n = glm::cross(b - a, c - a);
            const Vector3 outward = (a + b + c) / 3.0f - center;
            EXPECT_GT(glm::dot(n, outward), 0) << "triangle " << t << " faces into the box";
            // 0.5 is the cosine of 60°, so a triangle counts as facing up when its normal leans
            // less than that from the vertical.
            if (glm::normalize(n).y > 0.5f) ++up;
        }
        // Two triangles make up the single top face. A tilted box can have more than one face
        // within 60° of the vertical, so the count is checked only for the unturned one.
        if (q == math::kIdentity) {
            EXPECT_EQ(up, 2) << "an upright box has one top face";
        }
    }
}

// The first floor gives triangles 0 and 1, the second 2 and 3, the box 4 to 15. The first
// not-walkable area has to bring flags for the triangles added before it as well, or its own flags
// would land on the wrong ones.
TEST(NavMeshSourceTest, AreasLineUpWithTrianglesOnceOneIsNotWalkable) {
    NavMeshSource s;
    s.AddFloor({0, 0, 0}, 10, 10);
    EXPECT_TRUE(s.areas.empty()) << "all walkable needs no list";
    s.AddFloor({0, 0.1f, 0}, 2, 2, NavArea::NotWalkable);
    s.AddBox({3, 0.5f, 3}, {1, 1, 1});
    ASSERT_EQ(s.areas.size(), s.triangleCount());
    EXPECT_EQ(s.areas[0], NavArea::Walkable);
    EXPECT_EQ(s.areas[2], NavArea::NotWalkable);
    EXPECT_EQ(s.areas[3], NavArea::NotWalkable);
    EXPECT_EQ(s.areas[4], NavArea::Walkable);
    // Two floors of four vertices take 0 to 7, so the box starts at 8. The search begins at
    // triangle 4 to leave out the floors' lower indices; a box added without its offset would give
    // 0 here.
    EXPECT_EQ(*std::min_element(s.indices.begin() + 4 * 3, s.indices.end()), 8)
        << "the box's indices count from its own first vertex";
}

class BakeTest : public NavFixture {};

// The wall and the lava strip both leave the gap as the only way across.
TEST_F(BakeTest, BlockersLeaveOnlyTheGap) {
    for (Blocker blocker : {Blocker::Wall, Blocker::Lava}) {
        SCOPED_TRACE(blocker == Blocker::Wall ? "wall" : "lava");
        Activate(testing::Yard(blocker));
        NavMeshHit hit;
        // The wall reaches 0.25 m to either side of z = 0 and the mesh stays about 0.6 m clear of
        // it, so the nearest walkable point is some 0.85 m away, well beyond the 0.3 m search.
        EXPECT_FALSE(nav().SamplePosition({0, 0, 0}, 0.3f, &hit)) << "nothing walkable on the blocker";
        EXPECT_TRUE(nav().SamplePosition({9.5f, 0, 0}, 0.3f, &hit)) << "the gap is walkable";
        EXPECT_NEAR(hit.position.y, 0.0f, 0.05f) << "the mesh lies on the ground";

        const Vector3 from{0, 0, -8}, to{0, 0, 8};
        NavMeshPath path;
        ASSERT_TRUE(nav().CalculatePath(from, to, &path));
        EXPECT_EQ(path.status, NavMeshPathStatus::Complete);
        // The straight line is 16 m. Even a route that just touches the gap's near edge at x = 8
        // is 2 · √(8² + 8²) ≈ 22.6 m, so a limit of 20 m tells a detour from a path that cuts
        // through the blocker.
        EXPECT_GT(path.Length(), glm::length(to - from) + 4.0f) << "the route goes round";
        bool throughGap = false;
        // The route's two ends lie at z = -8 and 8, so only a turn made while passing the blocker
        // can match.
        for (const Vector3& c : path.corners)
            if (std::fabs(c.z) < 1.5f && c.x > testing::kGapMinX && c.x < testing::kGapMaxX)
                throughGap = true;
        EXPECT_TRUE(throughGap) << "a corner of the route lies in the gap";

        // Raycast returns true when something stops the walk. It starts at z = -8, so the hit has
        // to be on the near side, at negative z, with its distance measured from the start.
        EXPECT_TRUE(nav().Raycast(from, to, &hit)) << "a straight walk meets the blocker";
        EXPECT_LT(hit.position.z, 0.0f);
        EXPECT_NEAR(hit.distance, glm::length(hit.position - Vector3{0, 0, -8}), 0.05f);
        EXPECT_FALSE(nav().Raycast({-5, 0, -8}, {5, 0, -8}, &hit)) << "open ground does not block";
    }
}

// Swapping the last two indices of each triangle turns its winding round and leaves the shape
// alone, so the facing is the only difference between the two cases.
TEST_F(BakeTest, OnlyTrianglesFacingUpAreWalkable) {
    struct Case {
        const char* name;
        bool reversed;
        bool bakes;
    };
    const Case cases[] = {{"clockwise from above", false, true}, {"reversed", true, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        log.Clear();
        NavMeshSource s;
        s.AddFloor({0, 0, 0}, 20, 20);
        if (c.reversed)
            for (size_t t = 0; t < s.triangleCount(); ++t)
                std::swap(s.indices[t * 3 + 1], s.indices[t * 3 + 2]);
        std::shared_ptr<NavMeshData> data = NavMeshBuilder::Bake(s);
        EXPECT_EQ(data != nullptr, c.bakes);
        if (!c.bakes) {
            EXPECT_TRUE(log.Contains(LogLevel::Error, "face down"));
        }
    }
}

// Each case starts from a floor that bakes and spoils one thing in the geometry or the settings,
// so a null result can be put down to that one change.
TEST_F(BakeTest, BadContentIsLoggedAndGivesNull) {
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const float inf = std::numeric_limits<float>::infinity();
    struct Case {
        const char* name;
        std::function<void(NavMeshSource&, NavMeshBuildSettings&)> spoil;
        const char* logged;
    };
    // The floor has 4 vertices and 2 triangles. Index 99 is therefore out of range, one extra
    // index or coordinate breaks the groups of three, and a single area flag is one too few.
    const Case cases[] = {
        {"no triangles", [](NavMeshSource& s, NavMeshBuildSettings&) { s.Clear(); }, "no triangles"},
        {"NaN vertex", [nan](NavMeshSource& s, NavMeshBuildSettings&) { s.vertices[4] = nan; },
         "bad coordinate"},
        {"infinite vertex", [inf](NavMeshSource& s, NavMeshBuildSettings&) { s.vertices[0] = -inf; },
         "bad coordinate"},
        {"index past the end", [](NavMeshSource& s, NavMeshBuildSettings&) { s.indices[2] = 99; },
         "uses vertex 99"},
        {"negative index", [](NavMeshSource& s, NavMeshBuildSettings&) { s.indices[0] = -1; },
         "uses vertex -1"},
        {"loose index", [](NavMeshSource& s, NavMeshBuildSettings&) { s.indices.push_back(0); },
         "not a multiple of 3"},
        {"loose coordinate", [](NavMeshSource& s, NavMeshBuildSettings&) { s.vertices.push_back(1); },
         "not a multiple of 3"},
        {"area list too short",
         [](NavMeshSource& s, NavMeshBuildSettings&) { s.areas.assign(1, NavArea::Walkable); }, "area flags"},
        {"zero cell size", [](NavMeshSource&, NavMeshBuildSettings& b) { b.cellSize = 0; }, "cellSize"},
        {"NaN slope", [nan](NavMeshSource&, NavMeshBuildSettings& b) { b.agentMaxSlope = nan; },
         "agentMaxSlope"},
        {"tiny tiles", [](NavMeshSource&, NavMeshBuildSettings& b) { b.tileSize = 2; }, "tileSize"},
        {"nothing walkable",
         [](NavMeshSource& s, NavMeshBuildSettings&) {
             // The good floor has to go first, as its walkable triangles would let the bake
             // succeed.
             s.Clear();
             s.AddFloor({0, 0, 0}, 20, 20, NavArea::NotWalkable);
         },
         "no walkable area"},
        {"too many tiles",
         [](NavMeshSource& s, NavMeshBuildSettings& b) {
             // Two more triangles are enough: they stretch the level to about 500 km along both x
             // and z, and small tiles over that span run to a huge number.
             s.AddFloor({500000, 0, 500000}, 1, 1);
             b.tileSize = 16;
         },
         "tiles"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The source, the settings and the log start afresh for each case, so neither damage nor a
        // message from an earlier one can make this one pass.
        log.Clear();
        NavMeshSource s;
        s.AddFloor({0, 0, 0}, 20, 20);
        NavMeshBuildSettings settings;
        c.spoil(s, settings);
        EXPECT_EQ(NavMeshBuilder::Bake(s, settings), nullptr);
        EXPECT_TRUE(log.Contains(LogLevel::Error, "NAV: ")) << "the failure is logged";
        EXPECT_TRUE(log.Contains(LogLevel::Error, c.logged)) << "with its cause";
    }
}

// The survival maps: 200 m across with buildings and crates, too big for one tile.
TEST_F(BakeTest, BigMapBakesInTilesThatJoinUp) {
    std::shared_ptr<NavMeshData> data = Activate(testing::BigMap());
    ASSERT_TRUE(data);
    EXPECT_GT(data->tileCount(), 16);
    // The floor alone sets this width: a box centre stays within 90 m of the middle and half the
    // diagonal of a 12 m square is about 8.5 m, so no box reaches past 98.5 m.
    EXPECT_NEAR(data->boundsMax().x - data->boundsMin().x, 200.0f, 15.0f);

    const Vector3 from{-95, 0, -95}, to{95, 0, 95};
    NavMeshPath path;
    ASSERT_TRUE(nav().CalculatePath(from, to, &path));
    EXPECT_EQ(path.status, NavMeshPathStatus::Complete) << "the route crosses many tile borders";
    // No route can be shorter than the straight line, here about 268.7 m. The 1 m of slack is for
    // path ends that lie slightly off the requested points, as the two checks below also allow.
    EXPECT_GE(path.Length(), glm::length(to - from) - 1.0f);
    EXPECT_NEAR(path.corners.back().x, to.x, 0.5f);
    EXPECT_NEAR(path.corners.back().z, to.z, 0.5f);

    // The same map baked in one thread and with other tile sizes walks the same way.
    for (int tileSize : {64, 256}) {
        // Tile borders may move corners a little, so the lengths are compared within 5 %, about 13
        // m here, and not exactly.
        NavMeshBuildSettings s;
        s.tileSize = tileSize;
        s.threads = 1;
        Activate(testing::BigMap(), s);
        NavMeshPath other;
        ASSERT_TRUE(nav().CalculatePath(from, to, &other));
        EXPECT_EQ(other.status, NavMeshPathStatus::Complete);
        EXPECT_NEAR(other.Length(), path.Length(), 0.05f * path.Length()) << "tile size " << tileSize;
    }
}

TEST_F(BakeTest, BakeOnAWorkerThreadThenActivateOnTheMainThread) {
    std::shared_ptr<NavMeshData> baked;
    // The worker writes to the captured pointer, so the main thread may read it only after join,
    // which also makes the finished write visible to it.
    std::thread worker([&baked] { baked = NavMeshBuilder::Bake(testing::Yard()); });
    worker.join();
    ASSERT_TRUE(baked);
    NavMesh::SetActive(baked);
    EXPECT_EQ(NavMesh::GetActive(), baked);
    NavMeshAgent* agent = Spawn("dog", {0, 0, -8});
    ASSERT_TRUE(agent->SetDestination({0, 0, 8}));
    // The limit is 1800 frames of 1/60 s, or 30 s of game time, for a walk of at least 22.6 m
    // through the gap.
    EXPECT_TRUE(RunUntil([&] { return FlatDistance(agent->transform().position(), {0, 0, 8}) < 0.1f; }));
}

// The level's static colliders, gathered through the physics system, bake like the hand-made yard.
TEST_F(BakeTest, FromSceneBakesTheStaticCollidersOnTheChosenLayers) {
    // This has to come before the first box is made: it checks the empty result and the logged
    // error while there is no physics system to ask.
    EXPECT_TRUE(NavMeshSource::FromScene().empty());
    EXPECT_TRUE(log.Contains(LogLevel::Error, "no physics system")) << "nothing to gather from is said";

    auto box = [](const char* name, const Vector3& center, const Vector3& size, int layer) {
        GameObject* g = GameObject::Create(name);
        g->SetLayer(layer);
        g->transform().SetPosition(center);
        g->AddComponent<BoxCollider>()->SetSize(size);
    };
    const float half = testing::kYard / 2;
    // With half = 15 the walls are 23 m and 4 m long. The west one spans x from -15 to 8 and the
    // east one 11 to 15, the same gap as in the hand-made yard.
    const float leftLen = testing::kGapMinX + half, rightLen = half - testing::kGapMaxX;
    box("ground", {0, -0.1f, 0}, {testing::kYard, 0.2f, testing::kYard}, 0);
    box("wallWest", {-half + leftLen / 2, 1.5f, 0}, {leftLen, 3, 0.5f}, 0);
    box("wallEast", {testing::kGapMaxX + rightLen / 2, 1.5f, 0}, {rightLen, 3, 0.5f}, 0);
    const int kGateLayer = 9;
    // At 3.2 m wide the gate spans x from 7.9 to 11.1 and overlaps both walls by 0.1 m, so no slit
    // is left beside it.
    box("gate", {(testing::kGapMinX + testing::kGapMaxX) / 2, 1.5f, 0}, {3.2f, 3, 0.5f}, kGateLayer);

    const Vector3 from{0, 0, -8}, to{0, 0, 8};
    struct Case {
        const char* name;
        unsigned mask;
        NavMeshPathStatus status;
    };
    // The first mask clears only bit 9, the gate's layer. With the gate included CalculatePath
    // still returns true, and it is the Partial status that tells that the far side can't be
    // reached.
    const Case cases[] = {{"gate left out", ~(1u << kGateLayer), NavMeshPathStatus::Complete},
                          {"every layer: the gate shuts the gap", ~0u, NavMeshPathStatus::Partial}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const NavMeshSource src = NavMeshSource::FromScene(c.mask);
        ASSERT_FALSE(src.empty());
        Activate(src);
        NavMeshPath path;
        ASSERT_TRUE(nav().CalculatePath(from, to, &path));
        EXPECT_EQ(path.status, c.status);
        if (c.status == NavMeshPathStatus::Complete) {
            EXPECT_GT(path.Length(), glm::length(to - from) + 4.0f);
        }
        NavMeshHit hit;
        EXPECT_TRUE(nav().SamplePosition({-5, 0, -5}, 0.3f, &hit));
        // The ground box is 0.2 m thick with its top at y = 0. Its underside at -0.2 is also
        // within the 0.3 m search, so the height check is what rules it out.
        EXPECT_NEAR(hit.position.y, 0.0f, 0.05f) << "the ground's top face is the walkable surface";
    }
}

}  // namespace
}  // namespace engine

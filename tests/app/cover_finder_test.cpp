// Where the bot hides and where it shoots from, on a small yard: a wall on open
// ground, shooters on one side or both, and a target the wall hides from the bot.
// The spots come from the navigation mesh baked from the yard and are judged by
// ray casts against its colliders.
#include <gtest/gtest.h>

#include <cmath>
#include <optional>
#include <vector>

#include "app/autoplay/cover_finder.h"
#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/nav/nav_mesh.h"
#include "engine/nav/nav_mesh_builder.h"
#include "engine/nav/nav_mesh_source.h"
#include "engine/nav/nav_system.h"
#include "engine/physics/box_collider.h"
#include "engine/physics/physics_system.h"

namespace ridgefire {
namespace {

using engine::Vector3;

constexpr float kWallHalfWidth = 3;
constexpr float kWallHalfDepth = 0.25f;

class CoverFinderTest : public testing::Test {
  protected:
    CoverFinderTest() {
        engine::Log::SetStderr(false);
        engine.GetOrAddSystem<engine::PhysicsSystem>();
        engine.GetOrAddSystem<engine::NavSystem>();
    }
    ~CoverFinderTest() override { engine::Log::SetStderr(true); }

    void Box(const char* name, const Vector3& centre, const Vector3& size) {
        engine::GameObject* g = engine::GameObject::Create(name);
        g->transform().SetPosition(centre);
        g->AddComponent<engine::BoxCollider>()->SetSize(size);
    }

    /// Open ground 60 m square, with a wall 6 m wide and 3 m high across the middle
    /// (along x, at z = 0) when `wall` is set; then the bake.
    void Yard(bool wall) {
        Box("ground", {0, -0.1f, 0}, {60, 0.2f, 60});
        if (wall) Box("wall", {0, 1.5f, 0}, {2 * kWallHalfWidth, 3, 2 * kWallHalfDepth});
        engine.Frame(1.0f / 60.0f);  // the colliders into the physics world
        std::shared_ptr<engine::NavMeshData> data =
            engine::NavMeshBuilder::Bake(engine::NavMeshSource::FromScene());
        ASSERT_TRUE(data) << "the yard should bake";
        engine::NavMesh::SetActive(data);
    }

    static bool BehindWall(const Vector3& at, float side) {
        return std::fabs(at.x) < kWallHalfWidth && at.z * side > kWallHalfDepth;
    }

    engine::LogCapture log;
    engine::Engine engine;
};

// The bot stands in the open, seen; cover is the nearest spot no shooter sees, and
// only a wall between the spot and every shooter makes one.
TEST_F(CoverFinderTest, CoverIsTheNearSideOfAWallAwayFromEveryShooter) {
    struct Case {
        const char* name;
        bool wall;
        std::vector<Vector3> shooters;
        bool found;
        float hiddenSide;  // the side of the wall (sign of z) the spot must be on
    };
    const Vector3 north{0, 1.6f, 20}, south{0, 1.6f, -20};
    const Case cases[] = {
        {"a wall and a shooter to the north", true, {north}, true, -1},
        {"a wall and a shooter to the south", true, {south}, true, 1},
        {"open ground", false, {north}, false, 0},
        {"a wall between shooters on both sides", true, {north, south}, false, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        engine::GameObject::ForEachLoadedObject([](engine::GameObject& g) { engine::Destroy(&g); });
        engine.Frame(1.0f / 60.0f);
        Yard(c.wall);
        const Vector3 feet{5, 0, 4 * (c.hiddenSide == 0 ? 1 : -c.hiddenSide)};
        ASSERT_TRUE(CoverFinder::Exposed(feet, c.shooters)) << "the bot starts in the shooters' sight";

        const std::optional<Vector3> spot = CoverFinder::Find(feet, c.shooters);
        ASSERT_EQ(spot.has_value(), c.found);
        if (!spot) continue;
        EXPECT_FALSE(CoverFinder::Exposed(*spot, c.shooters));
        EXPECT_TRUE(BehindWall(*spot, c.hiddenSide)) << spot->x << ", " << spot->z;
        EXPECT_LE(glm::length(*spot - feet), CoverFinder::Options{}.searchRadius + 1);
    }
}

// A target the wall hides from the bot: the spot to shoot from sees it past the
// wall's end, from no nearer than asked; too far an ask finds nothing.
TEST_F(CoverFinderTest, VantageSeesPastTheWallFromFarEnough) {
    Yard(true);
    const Vector3 feet{0, 0, 4};
    const Vector3 target{0, 1.6f, -12};
    CoverFinder::Options o;
    ASSERT_FALSE(CoverFinder::Exposed(feet, std::vector<Vector3>{target})) << "the wall hides the target";

    struct Case {
        float minRange;
        bool found;
    };
    for (const Case& c : {Case{10, true}, Case{16, true}, Case{45, false}}) {
        SCOPED_TRACE(c.minRange);
        const std::optional<Vector3> spot = CoverFinder::FindVantage(feet, target, c.minRange, o);
        ASSERT_EQ(spot.has_value(), c.found);
        if (!spot) continue;
        // Seeing and being seen are the same line: the target's eye reaches the spot.
        EXPECT_TRUE(CoverFinder::Exposed(*spot, std::vector<Vector3>{target}));
        EXPECT_GE(glm::length(target - (*spot + Vector3{0, o.eyeHeight, 0})), c.minRange);
        EXPECT_GT(std::fabs(spot->x), kWallHalfWidth - 0.5f) << "past the wall's end";
    }
}

}  // namespace
}  // namespace ridgefire

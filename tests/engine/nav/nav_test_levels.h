// Small levels the navigation tests bake: a 30 m yard split by a wall (or a
// lava strip) with one gap, and the 200 m map with 50 crates and buildings
// that the survival levels are sized like.
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <memory>

#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/nav/nav_mesh_agent.h"
#include "engine/nav/nav_mesh_builder.h"
#include "engine/nav/nav_system.h"

namespace engine::testing {

constexpr float kYard = 30.0f;    // the yard is kYard × kYard, centred on the origin
constexpr float kGapMinX = 8.0f;  // the only way through the wall is x in [kGapMinX, kGapMaxX]
constexpr float kGapMaxX = 11.0f;
constexpr float kWallHalfDepth = 0.25f;
constexpr float kInset = 0.6f;      // the mesh keeps the agent radius, rounded up to cells, from walls
constexpr float kEdgeInset = 0.9f;  // and one cell more from a drop (the yard's edge is a ledge)

enum class Blocker { Wall, Lava };

/// The yard with a wall (or a strip of not-walkable lava) along z = 0 from
/// edge to edge except for the gap.
inline NavMeshSource Yard(Blocker blocker = Blocker::Wall) {
    NavMeshSource src;
    const float half = kYard / 2;
    src.AddFloor({0, 0, 0}, kYard, kYard);
    const float leftLen = kGapMinX + half, rightLen = half - kGapMaxX;
    if (blocker == Blocker::Wall) {
        src.AddBox({-half + leftLen / 2, 1.5f, 0}, {leftLen, 3, 2 * kWallHalfDepth});
        src.AddBox({kGapMaxX + rightLen / 2, 1.5f, 0}, {rightLen, 3, 2 * kWallHalfDepth});
    } else {
        src.AddFloor({-half + leftLen / 2, 0.02f, 0}, leftLen, 2 * kWallHalfDepth + 1.0f,
                     NavArea::NotWalkable);
        src.AddFloor({kGapMaxX + rightLen / 2, 0.02f, 0}, rightLen, 2 * kWallHalfDepth + 1.0f,
                     NavArea::NotWalkable);
    }
    return src;
}

/// A 200 m × 200 m map with 50 obstacles: crates, sheds and a few buildings, placed from a fixed seed.
inline NavMeshSource BigMap(int obstacles = 50) {
    NavMeshSource src;
    src.AddFloor({0, 0, 0}, 200, 200);
    unsigned state = 1234;  // a local generator: the game's Random stays untouched
    auto range = [&state](float a, float b) {
        state = state * 1664525u + 1013904223u;
        return a + (b - a) * static_cast<float>(state >> 8) / static_cast<float>(1u << 24);
    };
    for (int i = 0; i < obstacles; ++i) {
        const float x = range(-90, 90), z = range(-90, 90);
        const float w = range(1, 12), d = range(1, 12);
        const float h = (i % 5 == 0) ? 8.0f : range(1, 3);
        src.AddBox({x, h / 2, z}, {w, h, d}, math::Euler(0, range(0, 90), 0));
    }
    return src;
}

/// A fixture with an engine, its navigation system and a capture of the log.
class NavFixture : public ::testing::Test {
  protected:
    void SetUp() override { Log::SetStderr(false); }
    void TearDown() override { Log::SetStderr(true); }

    LogCapture log;  // before the engine: its teardown still logs
    Engine engine;

    NavSystem& nav() { return engine.GetOrAddSystem<NavSystem>(); }

    std::shared_ptr<NavMeshData> Activate(const NavMeshSource& src, const NavMeshBuildSettings& s = {}) {
        std::shared_ptr<NavMeshData> data = NavMeshBuilder::Bake(src, s);
        EXPECT_TRUE(data) << "the test level should bake";
        nav().SetActive(data);
        return data;
    }

    NavMeshAgent* Spawn(const std::string& name, const Vector3& at) {
        GameObject* g = GameObject::Create(name);
        g->transform().SetPosition(at);
        return g->AddComponent<NavMeshAgent>();
    }

    /// Steps frames of 1/60 s until `done` holds (true) or `maxFrames` have run (false).
    bool RunUntil(const std::function<bool()>& done, int maxFrames = 1800) {
        for (int i = 0; i < maxFrames; ++i) {
            if (done()) return true;
            engine.Frame(1.0f / 60.0f);
        }
        return done();
    }

    static float FlatDistance(const Vector3& a, const Vector3& b) {
        return glm::length(Vector2{a.x - b.x, a.z - b.z});
    }
};

}  // namespace engine::testing

// The navigation system inside the scene flow: a level bakes its mesh in the
// background load's prepare step, its build makes it active and spawns
// agents, and unloading the level takes the mesh away (kept objects'
// agents rejoin the next level's mesh). Also the point queries' limits.
#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "engine/core/scene_manager.h"
#include "engine/core/scene_registry.h"
#include "engine/nav/nav_mesh.h"
#include "tests/engine/nav/nav_test_levels.h"

namespace engine {
namespace {

using testing::NavFixture;

std::thread::id bakeThread;

class NavSceneTest : public NavFixture {
  protected:
    void SetUp() override {
        NavFixture::SetUp();
        SceneRegistry::RemoveList("nav-test");
        SceneDefinition level;
        level.prepare = [](LoadProgress& progress) -> std::shared_ptr<void> {
            bakeThread = std::this_thread::get_id();
            std::shared_ptr<NavMeshData> data = NavMeshBuilder::Bake(testing::Yard());
            progress.Report(1);
            return data;
        };
        level.build = [](const std::shared_ptr<void>& prepared) {
            NavMesh::SetActive(std::static_pointer_cast<NavMeshData>(prepared));
            GameObject* dog = GameObject::Create("dog");
            dog->transform().SetPosition({0, 0, -8});
            dog->AddComponent<NavMeshAgent>();
        };
        SceneRegistry::Register("nav-test", "Level", level);
        SceneRegistry::Register("nav-test", "Menu", SceneDefinition{{}, [](const std::shared_ptr<void>&) {}});
        ASSERT_TRUE(SceneRegistry::SetActiveList("nav-test"));
    }
    void TearDown() override {
        SceneRegistry::RemoveList("nav-test");
        NavFixture::TearDown();
    }
};

TEST_F(NavSceneTest, BackgroundLoadBakesOffTheMainThreadAndUnloadClearsTheMesh) {
    // An agent kept across loads (a companion) outlives the level's mesh.
    GameObject* kept = GameObject::Create("companion");
    kept->transform().SetPosition({-5, 0, -5});
    NavMeshAgent* companion = kept->AddComponent<NavMeshAgent>();
    DontDestroyOnLoad(kept);

    auto op = SceneManager::LoadSceneAsync("Level");
    ASSERT_FALSE(op->failed());
    // Frames go on while the worker bakes; each waits a little so the bake gets done.
    ASSERT_TRUE(RunUntil(
        [&] {
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
            return op->isDone();
        },
        20000));
    EXPECT_NE(bakeThread, std::this_thread::get_id());
    ASSERT_TRUE(NavMesh::GetActive());
    GameObject* dog = GameObject::Find("dog");
    ASSERT_NE(dog, nullptr);
    NavMeshAgent* agent = dog->GetComponent<NavMeshAgent>();
    EXPECT_TRUE(agent->isOnNavMesh());
    EXPECT_TRUE(companion->isOnNavMesh()) << "a kept agent joins the new level's mesh";
    ASSERT_TRUE(agent->SetDestination({0, 0, 8}));
    EXPECT_TRUE(RunUntil([&] { return FlatDistance(agent->transform().position(), {0, 0, 8}) < 0.1f; }));

    SceneManager::LoadScene("Menu");
    engine.Frame(1 / 60.f);
    EXPECT_EQ(NavMesh::GetActive(), nullptr) << "the level's mesh went with it";
    EXPECT_EQ(nav().agentCount(), 1) << "only the kept agent is left";
    EXPECT_FALSE(companion->isOnNavMesh());
    NavMeshHit hit;
    EXPECT_FALSE(NavMesh::SamplePosition({0, 0, -8}, 1, &hit));
}

TEST_F(NavFixture, SamplePositionKeepsWithinTheMaximumDistance) {
    Activate(testing::Yard());
    struct Case {
        Vector3 point;
        float maxDistance;
        bool found;
    };
    const Case cases[] = {
        {{3, 0, -5}, 0.5f, true},                              // on the ground
        {{3, 2, -5}, 1.5f, false},                             // 2 m above it
        {{3, 2, -5}, 2.5f, true},   {{0, 0, 0}, 0.5f, false},  // inside the wall
        {{0, 0, 0}, 1.0f, true},                               // beside it
        {{3, 0, -5}, 0.0f, false},                             // no distance at all
        {{3, 0, -5}, -1.0f, false},
    };
    for (const Case& c : cases) {
        NavMeshHit hit;
        EXPECT_EQ(NavMesh::SamplePosition(c.point, c.maxDistance, &hit), c.found)
            << c.point.x << "," << c.point.y << "," << c.point.z << " within " << c.maxDistance;
        EXPECT_EQ(hit.hit, c.found);
        if (c.found) {
            EXPECT_LE(hit.distance, c.maxDistance);
        }
    }
}

}  // namespace
}  // namespace engine

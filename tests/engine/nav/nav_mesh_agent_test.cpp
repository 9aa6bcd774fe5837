// Agents on the yard with the walled gap: they walk round the wall to their
// goal, halt at the stopping distance, stop and resume, leave and rejoin when
// disabled, cope with destinations and spawn points off the mesh, freeze in a
// paused game, chase a moving target and keep clear of each other.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/time.h"
#include "engine/nav/nav_mesh.h"
#include "tests/engine/nav/nav_test_levels.h"

namespace engine {
namespace {

using testing::NavFixture;

// Walks agents over a small yard split by a wall along z = 0, with one gap, and checks where they
// end up and what they report on the way. These two points lie on opposite sides, so any walk
// between them has to find the gap. Tests spawn agents through the fixture, give them a
// destination, advance frames and then read the transform and the agent's own state. AgentTest
// activates the yard before any agent exists, while NoMeshTest leaves that out to cover agents
// that have to wait for a mesh. Positions are compared with tolerances, mostly on the ground
// plane, because steering does not land on exact points.
const Vector3 kSouth{0, 0, -8};
const Vector3 kNorth{0, 0, 8};

class AgentTest : public NavFixture {
  protected:
    void SetUp() override {
        // The base set-up runs first, since Activate relies on what the fixture provides. Agents
        // spawned later then find a mesh at once.
        NavFixture::SetUp();
        Activate(testing::Yard());
    }
};

TEST_F(AgentTest, WalksRoundTheWallAndHaltsAtTheStoppingDistance) {
    for (float stop : {0.0f, 1.5f, 4.0f}) {
        SCOPED_TRACE(stop);
        NavMeshAgent* agent = Spawn("soldier", kSouth);
        agent->stoppingDistance = stop;
        ASSERT_TRUE(agent->SetDestination(kNorth));
        // SetDestination only accepts the goal; the path itself arrives with the next frame. Code
        // that reads hasPath in between must allow for this.
        EXPECT_TRUE(agent->pathPending());
        engine.Frame(1 / 60.f);
        EXPECT_FALSE(agent->pathPending());
        EXPECT_TRUE(agent->hasPath());
        // The straight line is 16 long, so anything above 20 shows that the path avoids the wall.
        EXPECT_GT(agent->remainingDistance(), glm::length(kNorth - kSouth) + 4.0f) << "the path goes round";

        float walked = 0, maxX = -100;
        Vector3 last = agent->transform().position();
        // This condition also measures. Every call adds the distance since the last one, widens
        // maxX and checks that the agent is inside the gap whenever it is level with the wall, so
        // calling it more rarely would weaken those checks.
        auto halted = [&] {
            const Vector3 p = agent->transform().position();
            walked += glm::length(p - last);
            last = p;
            maxX = std::max(maxX, p.x);
            if (std::fabs(p.z) < testing::kWallHalfDepth) {
                EXPECT_TRUE(p.x > testing::kGapMinX && p.x < testing::kGapMaxX) << "walked through the wall";
            }
            return glm::length(agent->velocity()) == 0 && FlatDistance(p, kNorth) < 20;
        };
        ASSERT_TRUE(RunUntil(halted));
        engine.RunFrames(30);  // and it stays halted
        const Vector3 end = agent->transform().position();
        // Together the two bounds form a narrow band: with a stopping distance of 1.5 the agent
        // must rest between 1.3 and 1.55 from the goal.
        EXPECT_LE(FlatDistance(end, kNorth), stop + 0.05f);
        EXPECT_GE(FlatDistance(end, kNorth), stop - 0.2f) << "braking ends at the stopping distance";
        EXPECT_NEAR(end.y, 0.0f, 0.05f) << "height follows the ground";
        EXPECT_GT(maxX, testing::kGapMinX) << "it went through the gap";
        EXPECT_GT(walked, glm::length(kNorth - kSouth) + 4.0f);
        EXPECT_LE(agent->remainingDistance(), stop + 0.1f);
        EXPECT_TRUE(agent->hasPath()) << "arriving keeps the path";
        Destroy(&agent->gameObject());
        // Runs a frame after the destroy, before the next soldier is spawned on the same point.
        // Agents push each other aside, so a leftover one would spoil the next walk.
        engine.Frame(1 / 60.f);
    }
}

TEST_F(AgentTest, IsStoppedFreezesInPlaceAndResumingWalksOn) {
    NavMeshAgent* agent = Spawn("dog", kSouth);
    ASSERT_TRUE(agent->SetDestination(kNorth));
    engine.RunFrames(60);
    const Vector3 before = agent->transform().position();
    // Without proof of movement first, the freeze checks below would also pass for an agent that
    // never set off.
    ASSERT_GT(glm::length(before - kSouth), 1.0f) << "it was walking";

    agent->isStopped = true;
    engine.RunFrames(90);
    EXPECT_LT(glm::length(agent->transform().position() - before), 0.01f);
    EXPECT_EQ(agent->velocity(), Vector3(0, 0, 0));
    EXPECT_TRUE(agent->hasPath()) << "a stopped agent keeps its path";

    agent->isStopped = false;
    EXPECT_TRUE(RunUntil([&] { return FlatDistance(agent->transform().position(), kNorth) < 0.1f; }));
}

TEST_F(AgentTest, TimeScaleZeroFreezesAgents) {
    NavMeshAgent* agent = Spawn("dog", kSouth);
    ASSERT_TRUE(agent->SetDestination(kNorth));
    engine.RunFrames(30);
    const Vector3 before = agent->transform().position();
    // This is a global value, so it must go back to 1 below, both for the second half of this test
    // and for the tests after it.
    Time::timeScale = 0;
    engine.RunFrames(120);
    // Compared exactly: with no game time passing, not even a small correction may move the agent.
    EXPECT_EQ(agent->transform().position(), before);
    Time::timeScale = 1;
    engine.RunFrames(30);
    EXPECT_GT(glm::length(agent->transform().position() - before), 0.5f);
}

TEST_F(AgentTest, DisablingLeavesTheCrowdAndEnablingRejoinsWhereTheObjectIs) {
    NavMeshAgent* agent = Spawn("animal", kSouth);
    NavMeshAgent* other = Spawn("other", {5, 0, -8});
    ASSERT_TRUE(agent->SetDestination(kNorth));
    engine.RunFrames(30);

    agent->SetEnabled(false);
    // Only the other agent is left. Leaving the crowd takes effect at once, with no frame in
    // between, and drops the path as well.
    EXPECT_EQ(nav().agentCount(), 1);
    EXPECT_FALSE(agent->isOnNavMesh());
    EXPECT_FALSE(agent->hasPath());
    const Vector3 parked = agent->transform().position();
    engine.RunFrames(60);
    EXPECT_EQ(agent->transform().position(), parked) << "a disabled agent is not moved";
    EXPECT_FALSE(agent->SetDestination(kNorth));

    // Moved while disabled (to beside the other agent, 1.5 m up): it rejoins there, on the ground.
    agent->transform().SetPosition({-6, 1.5f, 6});
    // Rejoining is immediate too, and takes the place from the transform, not from where the agent
    // left. The height of 1.5 must drop to the ground before any frame runs.
    agent->SetEnabled(true);
    EXPECT_EQ(nav().agentCount(), 2);
    EXPECT_EQ(nav().steeredAgentCount(), 2);
    EXPECT_TRUE(agent->isOnNavMesh());
    EXPECT_FALSE(agent->hasPath()) << "enabling starts with no path";
    EXPECT_NEAR(agent->transform().position().y, 0.0f, 0.05f);
    EXPECT_NEAR(FlatDistance(agent->transform().position(), {-6, 0, 6}), 0.0f, 0.05f);
    ASSERT_TRUE(agent->SetDestination({-6, 0, 12}));
    EXPECT_TRUE(RunUntil([&] { return FlatDistance(agent->transform().position(), {-6, 0, 12}) < 0.1f; }));
    // The other agent never had a destination, so another one leaving and joining must not shift
    // it.
    EXPECT_LT(FlatDistance(other->transform().position(), {5, 0, -8}), 0.05f) << "the idle one stayed";
}

TEST_F(AgentTest, DestinationOffTheMeshGoesToTheNearestWalkablePoint) {
    // The outermost walkable coordinate: half the yard less the strip along the border that agents
    // cannot use.
    const float edge = testing::kYard / 2 - testing::kEdgeInset;
    struct Case {
        const char* name;
        Vector3 target;
        Vector3 expected;
    };
    // Each target is off the mesh in a different way: sideways, upwards and inside an obstacle.
    // For the wall, the expected point lies on the south side, where the agent starts, half the
    // wall's depth plus the inset from its middle.
    const Case cases[] = {
        {"past the yard's edge", {edge + 3, 0, -6}, {edge, 0, -6}},
        {"high above the ground", {-4, 6, -3}, {-4, 0, -3}},
        {"inside the wall", {-4, 1, 0}, {-4, 0, -testing::kWallHalfDepth - testing::kInset}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        NavMeshAgent* agent = Spawn("soldier", {-4, 0, -8});
        ASSERT_TRUE(agent->SetDestination(c.target));
        // Read straight after the call: destination() already gives the corrected point and not
        // the requested one.
        EXPECT_NEAR(FlatDistance(agent->destination(), c.expected), 0.0f, 0.15f);
        EXPECT_NEAR(agent->destination().y, 0.0f, 0.05f);
        EXPECT_TRUE(RunUntil([&] { return FlatDistance(agent->transform().position(), c.expected) < 0.2f; }));
        Destroy(&agent->gameObject());
        engine.Frame(1 / 60.f);
    }

    NavMeshAgent* agent = Spawn("soldier", kSouth);
    // Clears earlier entries, so that the warning looked for below can only come from this
    // request.
    log.Clear();
    EXPECT_FALSE(agent->SetDestination({80, 0, 80})) << "nothing walkable anywhere near";
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "nothing walkable near its destination"));
    EXPECT_FALSE(agent->hasPath());
    // A NaN coordinate has to be refused. Every comparison with NaN is false, so it could slip
    // through range checks and spoil the position.
    EXPECT_FALSE(agent->SetDestination({0, std::nanf(""), 0}));
}

TEST_F(AgentTest, AgentOffTheMeshIsSnappedWhenCloseAndIdleWhenFar) {
    const float edge = testing::kYard / 2 - testing::kEdgeInset;
    NavMeshAgent* near = Spawn("nearDog", {edge + 2, 0, -5});
    // Spawned 2 units outside the walkable edge, which is close enough to be pulled onto it
    // without a frame.
    EXPECT_TRUE(near->isOnNavMesh());
    EXPECT_NEAR(FlatDistance(near->transform().position(), {edge, 0, -5}), 0.0f, 0.15f);

    log.Clear();
    const Vector3 far{60, 0, 60};
    NavMeshAgent* lost = Spawn("lostDog", far);
    EXPECT_FALSE(lost->isOnNavMesh());
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "NAV: agent 'lostDog' is off the navigation mesh"));
    EXPECT_FALSE(lost->SetDestination(kNorth));
    engine.RunFrames(30);
    EXPECT_EQ(lost->transform().position(), far) << "left idle where it was";
    // The count covers the spawn, the refused destination and 30 frames, so neither the refusal
    // nor the waiting may warn again.
    EXPECT_EQ(log.Count(LogLevel::Warning), 1u) << "said once, not every frame";

    // Game code moving it onto the mesh brings it in.
    lost->transform().SetPosition({2, 0, -5});
    // A lost agent is picked up during a frame, not by SetPosition itself, so this frame must run
    // before the checks.
    engine.Frame(1 / 60.f);
    EXPECT_TRUE(lost->isOnNavMesh());
    EXPECT_TRUE(lost->SetDestination({2, 0, -10}));
}

TEST_F(AgentTest, WarpMovesAtOnceAndRefusesPointsFarFromTheMesh) {
    NavMeshAgent* agent = Spawn("soldier", kSouth);
    ASSERT_TRUE(agent->SetDestination(kNorth));
    engine.RunFrames(10);
    // The requested height of 1 is brought down to the ground, and the move is complete on return.
    EXPECT_TRUE(agent->Warp({-5, 1, 5}));
    EXPECT_NEAR(glm::length(agent->transform().position() - Vector3{-5, 0, 5}), 0.0f, 0.05f);
    EXPECT_FALSE(agent->hasPath()) << "a warp clears the path";
    // Time for the old walk to show itself: if the route to the north point were still followed,
    // the agent would drift away from here.
    engine.RunFrames(30);
    EXPECT_NEAR(FlatDistance(agent->transform().position(), {-5, 0, 5}), 0.0f, 0.05f);

    EXPECT_FALSE(agent->Warp({50, 0, 50}));
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "cannot warp"));
    // A refused warp changes nothing, so the agent stays on the mesh at the place of its last good
    // warp.
    EXPECT_TRUE(agent->isOnNavMesh());
    EXPECT_NEAR(FlatDistance(agent->transform().position(), {-5, 0, 5}), 0.0f, 0.05f);
}

// An animal running freely moves its own transform: the agent goes with it and keeps it on the ground.
TEST_F(AgentTest, TransformMovedByGameCodeMovesTheAgent) {
    NavMeshAgent* agent = Spawn("deer", {-5, 0, -5});
    engine.Frame(1 / 60.f);
    for (int i = 0; i < 60; ++i) {
        Transform& t = agent->transform();
        // Sixty steps of 0.1 take x from -5 to 1. The upward 0.05 has to be undone along the way,
        // or the deer would end 3 units above the ground.
        t.SetPosition(t.position() + Vector3{0.1f, 0.05f, 0});
        engine.Frame(1 / 60.f);
    }
    EXPECT_NEAR(agent->transform().position().x, 1.0f, 0.05f);
    EXPECT_NEAR(agent->transform().position().y, 0.0f, 0.05f);
    // Walking on from the new place shows that the agent itself moved along, not just the
    // transform.
    ASSERT_TRUE(agent->SetDestination({1, 0, -9}));
    EXPECT_TRUE(RunUntil([&] { return FlatDistance(agent->transform().position(), {1, 0, -9}) < 0.1f; }));
}

TEST_F(AgentTest, ChasesATargetThatMovesEveryFrame) {
    NavMeshAgent* dog = Spawn("dog", kSouth);
    dog->stoppingDistance = 1.0f;
    Vector3 player{12, 0, 10};
    int frames = 0;
    // Each call moves the target and sends a new destination, so the path is replaced again and
    // again while in use. The chase can end only once the player has gone from x = 12 to -12,
    // about 960 calls at 0.025 each, which the limit of 3000 leaves room for.
    auto caught = [&] {
        // The player strolls west at 1.5 m/s along the north side; the dog follows its every step.
        player.x = std::max(-12.0f, player.x - 1.5f / 60.0f);
        EXPECT_TRUE(dog->SetDestination(player));
        ++frames;
        return player.x <= -12.0f && FlatDistance(dog->transform().position(), player) <= 1.1f;
    };
    ASSERT_TRUE(RunUntil(caught, 3000));
    EXPECT_GT(frames, 100);
    EXPECT_GT(dog->transform().position().z, 0.5f) << "it came through to the player's side";
}

TEST_F(AgentTest, AgentsKeepClearOfEachOther) {
    std::vector<NavMeshAgent*> pack;
    // They start 1.2 apart, so the overlap check below is already met at the start and must stay
    // met while all eight crowd towards one point.
    for (int i = 0; i < 8; ++i) pack.push_back(Spawn("dog" + std::to_string(i), {-10.0f + i * 1.2f, 0, -10}));
    for (NavMeshAgent* a : pack) ASSERT_TRUE(a->SetDestination({-6, 0, -4}));
    // A fixed number of frames, since the pack cannot all stand on the goal. The last check
    // therefore only asks each dog to be within 4 units of it.
    engine.RunFrames(600);
    for (size_t i = 0; i < pack.size(); ++i)
        for (size_t j = i + 1; j < pack.size(); ++j)
            EXPECT_GT(FlatDistance(pack[i]->transform().position(), pack[j]->transform().position()), 0.6f)
                << pack[i]->name() << " and " << pack[j]->name() << " overlap";
    for (NavMeshAgent* a : pack) EXPECT_LT(FlatDistance(a->transform().position(), {-6, 0, -4}), 4.0f);
}

TEST_F(AgentTest, ManyAgentsAllGetSteered) {
    std::vector<NavMeshAgent*> crowd;
    for (int i = 0; i < 150; ++i)
        crowd.push_back(
            Spawn("soldier" + std::to_string(i), {-12.0f + (i % 15) * 1.6f, 0, -12.0f + (i / 15) * 1.1f}));
    // Checked straight after spawning, so every agent must be steered from the moment it joins,
    // however many came before.
    EXPECT_EQ(nav().steeredAgentCount(), 150);
    // Recomputes the grid of 15 per row used for spawning. Agent 17, for example, is in column 2
    // of row 1, at x = -8.8 and z = -10.9.
    for (int i = 0; i < 150; ++i)
        EXPECT_NEAR(FlatDistance(crowd[static_cast<size_t>(i)]->transform().position(),
                                 {-12.0f + (i % 15) * 1.6f, 0, -12.0f + (i / 15) * 1.1f}),
                    0.0f, 0.05f)
            << "a bigger crowd keeps everyone where they were";
    // The last one to join is the one that would miss out if steering stopped at some smaller
    // number of agents.
    ASSERT_TRUE(crowd.back()->SetDestination({0, 0, -3}));
    engine.RunFrames(20);
    EXPECT_GT(glm::length(crowd.back()->velocity()), 0.5f);
}

TEST_F(AgentTest, ResetPathBrakesToAHalt) {
    NavMeshAgent* agent = Spawn("soldier", kSouth);
    ASSERT_TRUE(agent->SetDestination({-10, 0, -8}));
    engine.RunFrames(60);
    agent->ResetPath();
    EXPECT_FALSE(agent->hasPath());
    // The path is gone at once but the agent still has speed, so it gets these frames to brake
    // before its resting place is recorded.
    engine.RunFrames(60);
    const Vector3 p = agent->transform().position();
    engine.RunFrames(30);
    EXPECT_LT(glm::length(agent->transform().position() - p), 0.01f);
    EXPECT_GT(agent->transform().position().x, -9.0f) << "it did not go on to the old destination";
}

TEST_F(AgentTest, ANewDestinationMidWalkIsFollowed) {
    NavMeshAgent* agent = Spawn("soldier", kSouth);
    ASSERT_TRUE(agent->SetDestination(kNorth));
    // Lets the first walk get under way, so the new goal replaces a path already in use and not a
    // pending one.
    engine.RunFrames(60);
    const Vector3 next{-10, 0, -12};
    ASSERT_TRUE(agent->SetDestination(next));
    EXPECT_TRUE(RunUntil([&] { return FlatDistance(agent->transform().position(), next) < 0.1f; }));
    EXPECT_LT(agent->transform().position().z, 0.0f) << "it never went on through the gap";
}

TEST_F(AgentTest, TurnsToFaceTheWayItWalksUnlessToldNot) {
    for (bool turn : {true, false}) {
        SCOPED_TRACE(turn);
        NavMeshAgent* agent = Spawn("dog", {-10, 0, -10});
        agent->updateRotation = turn;
        ASSERT_TRUE(agent->SetDestination({-2, 0, -10}));  // due east (+x); it starts facing +z
        // Long enough to turn but short of the goal 8 units away, since the heading below is taken
        // from the velocity and needs the agent to be moving.
        engine.RunFrames(45);
        const Vector3 heading = math::Normalized(agent->velocity());
        ASSERT_GT(heading.x, 0.9f);
        const Vector3 forward = agent->transform().forward();
        if (turn) {
            EXPECT_GT(glm::dot(forward, heading), 0.95f);
        } else {
            // With turning switched off the rotation must be exactly the one it started with,
            // although the agent walks sideways.
            EXPECT_EQ(agent->transform().rotation(), math::kIdentity);
        }
        Destroy(&agent->gameObject());
        engine.Frame(1 / 60.f);
    }
}

// Uses the fixture as it is, without activating a yard, so agents spawn with no mesh at all.
class NoMeshTest : public NavFixture {};

TEST_F(NoMeshTest, AgentsIdleAndItIsSaidOnce) {
    NavMeshAgent* a = Spawn("dog1", kSouth);
    NavMeshAgent* b = Spawn("dog2", kNorth);
    EXPECT_FALSE(a->SetDestination(kNorth));
    EXPECT_FALSE(b->SetDestination(kSouth));
    engine.RunFrames(30);
    EXPECT_FALSE(a->isOnNavMesh());
    EXPECT_EQ(a->transform().position(), kSouth);
    // Two agents, two refused destinations and 30 frames share a single warning: it is given once
    // for the missing mesh, not once per agent.
    EXPECT_EQ(log.Count(LogLevel::Warning), 1u);
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "NAV: no navigation mesh is active"));

    // A mesh arriving later places the agents that are already there.
    Activate(testing::Yard());
    // No frame runs after activation, so activating a mesh must itself place the waiting agents.
    EXPECT_TRUE(a->isOnNavMesh());
    EXPECT_TRUE(b->SetDestination(kSouth));
}

}  // namespace
}  // namespace engine

// Particle effects: how many are alive after emission and bursts, that they
// die at the end of their lives, fall with gravity, fade over their lives,
// respect the pool size, stop cleanly, and freeze while the game is paused.
#include <gtest/gtest.h>

#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/core/time.h"
#include "engine/render/particle_system.h"

using namespace engine;

namespace {

constexpr float kFrame = 1.0f / 60.0f;

// One effect that is silent until a test plays it. Lifetimes of 100 s keep deaths out of the
// counts unless a test sets shorter ones, zero speed keeps particles where they are born, and the
// fixed seed repeats the same random choices on each run.
class Particles : public ::testing::Test {
  protected:
    Engine engine;
    ParticleSystem* ps = nullptr;

    void SetUp() override {
        // Inside a build, as a scene sets designer values before the effect wakes.
        engine.BeginBuild();
        GameObject* g = GameObject::Create("effect");
        ps = g->AddComponent<ParticleSystem>();
        ps->playOnAwake = false;
        ps->startLifetime = {100, 100};
        ps->startSpeed = {0, 0};
        ps->randomSeed = 7;
        engine.EndBuild();
    }
    // Rounds to whole frames, since s / kFrame can land just under the wanted number and a plain
    // cast would then lose a frame. 0.5 s is 30 frames.
    void Seconds(float s) { engine.RunFrames(static_cast<int>(std::lround(s / kFrame)), kFrame); }
};

TEST_F(Particles, ContinuousEmissionCountsRateTimesTime) {
    struct Case {
        float rate, seconds;
    };
    const Case cases[] = {{10, 1}, {10, 0.5f}, {60, 1}, {25, 2}, {7, 3}};
    for (const Case& c : cases) {
        // Clears the particles of the row before, so the count starts from zero.
        ps->Stop(true);
        ps->rateOverTime = c.rate;
        ps->Play();
        Seconds(c.seconds);
        EXPECT_EQ(ps->particleCount(), static_cast<int>(c.rate * c.seconds))
            << c.rate << " per s for " << c.seconds;
    }
}

TEST_F(Particles, BurstsFireOncePerCycle) {
    // No steady emission, so the bursts account for the whole count.
    ps->rateOverTime = 0;
    ps->duration = 1;
    ps->bursts = {{0, 30}, {0.5f, 5}};
    ps->Play();
    engine.Frame(kFrame);
    EXPECT_EQ(ps->particleCount(), 30) << "the burst at 0 fires on the first frame";
    // 37 frames in all, about 0.62 s: past the burst at 0.5 and short of the next cycle at 1.
    Seconds(0.6f);
    EXPECT_EQ(ps->particleCount(), 35);
    // Now about 2.62 s in. The bursts at 1, 1.5, 2 and 2.5 have been added, which makes three full
    // cycles of 35.
    Seconds(2.0f);
    EXPECT_EQ(ps->particleCount(), 35 * 3) << "looping: two more cycles";
    // Looping ends inside the third cycle, whose two bursts have already fired, so the count must
    // stay at 105.
    ps->looping = false;
    Seconds(3.0f);
    EXPECT_EQ(ps->particleCount(), 35 * 3) << "the cycle under way finishes, then no more cycles";
    EXPECT_FALSE(ps->isEmitting());
    EXPECT_TRUE(ps->isPlaying()) << "particles of a finished cycle are still alive";
}

TEST_F(Particles, ParticlesDieAtTheEndOfTheirLives) {
    ps->startLifetime = {1, 1};
    // Emit works without Play: the particles are born at once, age and die while the effect itself
    // is not emitting.
    ps->Emit(10);
    EXPECT_EQ(ps->particleCount(), 10);
    Seconds(0.9f);
    EXPECT_EQ(ps->particleCount(), 10);
    Seconds(0.2f);
    EXPECT_EQ(ps->particleCount(), 0);

    // A one-shot effect stops playing once its cycle is over and its particles are gone.
    ps->looping = false;
    ps->duration = 0.5f;
    ps->rateOverTime = 20;
    ps->Play();
    // Emission ended at 0.5 s, but with lives of 1 s the particles are still there at 0.7 s. The
    // last one dies by about 1.5 s, before the second check at 1.7 s.
    Seconds(0.7f);
    EXPECT_TRUE(ps->isPlaying());
    EXPECT_GT(ps->particleCount(), 0);
    Seconds(1.0f);
    EXPECT_FALSE(ps->isPlaying());
    EXPECT_FALSE(ps->IsAlive());
}

TEST_F(Particles, FrozenWhileTheGameIsPaused) {
    ps->startSpeed = {2, 2};
    ps->rateOverTime = 30;
    ps->Play();
    Seconds(0.5f);
    const int count = ps->particleCount();
    ASSERT_GT(count, 0);
    const Vector3 first = ps->particles()[0].position;
    const float age = ps->particles()[0].age;
    // Frames keep running for 2 s of real steps, but game time stands still. The comparisons below
    // are exact, since a particle that is not advanced keeps the very same values.
    Time::timeScale = 0;
    Seconds(2.0f);
    EXPECT_EQ(ps->particleCount(), count);
    EXPECT_EQ(ps->particles()[0].position, first);
    EXPECT_EQ(ps->particles()[0].age, age);
    Time::timeScale = 1;
    Seconds(0.5f);
    EXPECT_GT(ps->particleCount(), count) << "emission resumes";
    EXPECT_GT(ps->particles()[0].age, age);
}

TEST_F(Particles, GravityColourAndSizeOverLifetime) {
    ps->gravityModifier = 1;
    ps->startLifetime = {2, 2};
    ps->startSize = {1, 1};
    ps->sizeOverLifetimeEnd = 0;
    ps->startColor = Color(1, 0.5f, 0, 1);
    ps->colorOverLifetime = {{0, Color::White()}, {1, Color(1, 1, 1, 0)}};
    ps->simulationSpace = ParticleSystem::SimulationSpace::World;
    ps->shapeRadius = 0;  // born exactly at the emitter
    ps->transform().SetPosition({0, 10, 0});
    ps->Emit(1);
    Seconds(1.0f);
    // One second is half of the 2 s life, so size falls from 1 to 0.5 and alpha from 1 to 0.5.
    // Green stays 0.5, the start colour times the white of the keys.
    const Particle& p = ps->particles()[0];
    EXPECT_NEAR(p.velocity.y, -9.81f, 1e-3f);
    // Half g t squared, less the step error of frame-by-frame integration (g t dt / 2, about 0.08 m).
    EXPECT_NEAR(p.position.y, 10 - 0.5f * 9.81f, 0.15f);
    EXPECT_NEAR(p.position.x, 0, 1e-5f);
    EXPECT_NEAR(p.size, 0.5f, 0.01f);
    EXPECT_NEAR(p.color.a, 0.5f, 0.01f);
    EXPECT_NEAR(p.color.g, 0.5f, 1e-5f) << "keys multiply the start colour";
}

TEST_F(Particles, LocalSpaceParticlesMoveWithTheEmitter) {
    ps->startSpeed = {1, 1};
    ps->shapeAngle = 0;
    ps->shapeRadius = 0;
    ps->Emit(1);
    Seconds(1.0f);
    // Cone shape with no spread: one metre along the emitter's +Z.
    const Particle& p = ps->particles()[0];
    EXPECT_NEAR(glm::length(ps->WorldPosition(p) - Vector3(0, 0, 1)), 0.0f, 1e-3f);
    // The particle's stored position stays at one unit along local +Z. A turn of 90 degrees about
    // Y carries +Z to +X, and with the emitter at x = 5 the particle shows up at x = 6.
    ps->transform().SetPosition({5, 0, 0});
    ps->transform().SetRotation(math::Euler(0, 90, 0));
    EXPECT_NEAR(glm::length(ps->WorldPosition(p) - Vector3(6, 0, 0)), 0.0f, 1e-3f);
    EXPECT_TRUE(ps->bounds().Contains({6, 0, 0}));
}

TEST_F(Particles, PoolSizeCapsTheCount) {
    ps->maxParticles = 50;
    // Would give about 1000 particles in the second that follows, so the pool of 50 is full long
    // before it ends.
    ps->rateOverTime = 1000;
    ps->Play();
    Seconds(1.0f);
    EXPECT_EQ(ps->particleCount(), 50);
    // Asking directly does not get round the limit either: the surplus is dropped.
    ps->Emit(10);
    EXPECT_EQ(ps->particleCount(), 50);
}

TEST_F(Particles, StopPauseAndClear) {
    ps->rateOverTime = 10;
    ps->Play();
    Seconds(1.0f);
    ps->Stop();
    EXPECT_FALSE(ps->isPlaying());
    Seconds(1.0f);
    EXPECT_EQ(ps->particleCount(), 10) << "no new particles, the old ones live on";
    // Play after Stop keeps the ten living particles, and Pause then holds their ages still.
    ps->Play();
    ps->Pause();
    const float age = ps->particles()[0].age;
    Seconds(1.0f);
    EXPECT_EQ(ps->particles()[0].age, age);
    EXPECT_EQ(ps->particleCount(), 10);
    ps->Play();
    EXPECT_FALSE(ps->isPaused());
    Seconds(1.0f);
    // Ten from before plus ten from this second; the paused second added none.
    EXPECT_EQ(ps->particleCount(), 20);
    // With true the living particles go as well, unlike the plain Stop above.
    ps->Stop(true);
    EXPECT_EQ(ps->particleCount(), 0);
}

TEST_F(Particles, PlayOnAwakeAndDeactivation) {
    GameObject* snow = GameObject::Create("SnowParticle");
    // Added outside a build, unlike the fixture's effect, so it wakes with its default settings
    // and plays straight away.
    auto* fx = snow->AddComponent<ParticleSystem>();
    EXPECT_TRUE(fx->isPlaying()) << "plays when enabled";
    engine.RunFrames(30);
    const int count = fx->particleCount();
    snow->SetActive(false);
    engine.RunFrames(30);
    EXPECT_EQ(fx->particleCount(), count) << "an inactive effect does not run";
}

}  // namespace

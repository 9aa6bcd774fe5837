// Sparks, smoke, muzzle flashes, blood, falling snow: an emitter with a fixed
// pool of particles, simulated in Update with the game's frame time (so a
// paused level freezes its effects). The renderer draws the live particles as
// camera-facing quads with the system's material.
#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "engine/core/math.h"
#include "engine/render/renderer.h"

namespace engine {

struct Particle {
    Vector3 position{0, 0, 0};  ///< in the system's simulation space
    Vector3 velocity{0, 0, 0};  ///< metres per second, simulation space
    float age = 0;              ///< seconds since birth
    float lifetime = 1;         ///< seconds it lives
    float startSize = 1;
    Color startColor = Color::White();
    float size = 1;                ///< now, after size over lifetime
    Color color = Color::White();  ///< now, after colour over lifetime
};

class ParticleSystem : public Renderer {
  public:
    /// A value picked evenly between min and max for each particle.
    struct Range {
        float min = 0, max = 0;
    };
    /// `count` particles at once when the cycle's clock passes `time`.
    struct Burst {
        float time = 0;
        int count = 10;
    };
    struct ColorKey {
        float time = 0;  ///< 0 birth .. 1 death
        Color color = Color::White();
    };
    enum class Shape {
        Sphere,  ///< from inside a ball of shapeRadius, outwards
        Cone,    ///< from a disc of shapeRadius, along the object's +Z, spread up to shapeAngle
        Box,     ///< from inside shapeBoxSize, along the object's +Z
    };
    enum class SimulationSpace {
        Local,  ///< particles move with the object (a muzzle flash on the gun)
        World,  ///< particles stay where they were born (smoke left behind)
    };

    ParticleSystem() : Renderer(RendererKind::Particles) { castShadows = false; }

    // Main.
    float duration = 5.0f;  ///< seconds of one emission cycle
    bool looping = true;
    bool playOnAwake = true;  ///< plays each time the system is enabled
    Range startLifetime{5, 5};
    Range startSpeed{5, 5};
    Range startSize{1, 1};
    Color startColor = Color::White();
    /// Times the world's gravity (0, −9.81, 0).
    float gravityModifier = 0;
    SimulationSpace simulationSpace = SimulationSpace::Local;
    /// Pool size; particles beyond it are not born.
    int maxParticles = 1000;
    /// 0 takes a seed from the order systems are made in; another value repeats the same effect.
    uint32_t randomSeed = 0;

    // Emission.
    float rateOverTime = 10;  ///< particles per second while emitting
    std::vector<Burst> bursts;

    // Shape.
    Shape shape = Shape::Cone;
    float shapeRadius = 1.0f;       ///< metres (sphere, cone)
    float shapeAngle = 25.0f;       ///< degrees from +Z (cone)
    Vector3 shapeBoxSize{1, 1, 1};  ///< metres (box)

    // Over lifetime.
    /// Multiplies startColor, linear between keys (kept in time order); empty: no change.
    std::vector<ColorKey> colorOverLifetime;
    /// Size at death as a multiple of the start size (linear from 1).
    float sizeOverLifetimeEnd = 1.0f;

    /// Starts emitting from the cycle's beginning (resumes when paused; nothing when playing).
    void Play();
    /// Stops emitting; live particles finish their lives unless `clear`.
    void Stop(bool clear = false);
    void Pause();
    /// Removes every live particle.
    void Clear();
    /// Makes `count` particles now, playing or not.
    void Emit(int count);
    /// Advances the system by `dt` seconds (Update does this with Time::deltaTime).
    void Simulate(float dt);

    /// Emitting, or a finished cycle whose particles are still alive, and not stopped.
    bool isPlaying() const { return playing_; }
    bool isPaused() const { return paused_; }
    bool isEmitting() const { return emitting_; }
    /// Playing, or particles still alive.
    bool IsAlive() const { return playing_ || count_ > 0; }
    /// Seconds into the current cycle.
    float time() const { return static_cast<float>(cycleTime_); }
    int particleCount() const { return count_; }
    /// The live particles. Valid until the next Simulate, Emit or Clear.
    std::span<const Particle> particles() const { return {pool_.data(), static_cast<size_t>(count_)}; }
    Vector3 WorldPosition(const Particle& p) const;

    Bounds bounds() const override;
    bool hasContent() const override { return count_ > 0; }

    void Awake() override;
    void OnEnable() override;
    void Update() override;

  private:
    void EnsurePool();
    void Spawn(int count);
    void Age(Particle& p) const;
    float Pick(const Range& r);
    float Unit();

    std::vector<Particle> pool_;
    int count_ = 0;
    double cycleTime_ = 0;
    double emitCarry_ = 0;  // fraction of a particle owed to the next frame
    uint32_t rng_ = 0;
    bool playing_ = false;
    bool emitting_ = false;
    bool paused_ = false;
};

}  // namespace engine

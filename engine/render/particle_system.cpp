// Particle emission and simulation.
#include "engine/render/particle_system.h"

#include <algorithm>
#include <cmath>

#include "engine/core/time.h"
#include "engine/core/transform.h"

namespace engine {
namespace {

// Runs an emitter over a packed array: the first count_ entries of pool_ are alive, the rest are
// spare. Each unpaused Update passes the frame time to Simulate, which first ages and moves the
// living, then steps the emission clock and calls Spawn for bursts and the steady rate, so
// newborns start at age 0 and move from the next step on. Play, Stop and Pause steer this through
// flags; Emit spawns directly, whatever those flags say.
constexpr float kPi = 3.14159265358979f;
constexpr float kGravity = -9.81f;
// A cycle shorter than this would make the emission loop spin; content gets at least this.
constexpr double kMinDuration = 0.01;

// An odd factor times a rising counter gives a different, non-zero seed per call until the counter
// wraps; a zero state would leave the xorshift in Unit stuck at zero.
uint32_t NextSeed() {
    static uint32_t counter = 0;
    return 0x9E3779B9u * ++counter;
}

Color Multiply(const Color& a, const Color& b) {
    return {a.r * b.r, a.g * b.g, a.b * b.b, a.a * b.a};
}

// The colour is blended between the two keys around t: with keys at 0 and 0.5, t = 0.25 gives k =
// 0.5. Before the first key or after the last, that key's colour holds.
Color Evaluate(const std::vector<ParticleSystem::ColorKey>& keys, float t) {
    if (keys.empty()) return Color::White();
    if (t <= keys.front().time) return keys.front().color;
    for (size_t i = 1; i < keys.size(); ++i) {
        const auto& a = keys[i - 1];
        const auto& b = keys[i];
        if (t <= b.time) {
            float span = b.time - a.time;
            float k = span > 0 ? (t - a.time) / span : 1.0f;
            return {math::Lerp(a.color.r, b.color.r, k), math::Lerp(a.color.g, b.color.g, k),
                    math::Lerp(a.color.b, b.color.b, k), math::Lerp(a.color.a, b.color.a, k)};
        }
    }
    return keys.back().color;
}

}  // namespace

void ParticleSystem::Awake() {
    EnsurePool();
}

void ParticleSystem::OnEnable() {
    Renderer::OnEnable();
    if (playOnAwake) Play();
}

void ParticleSystem::Update() {
    if (!paused_) Simulate(Time::deltaTime);
}

// Called from Play, Emit and Simulate as well as Awake, so a changed maxParticles takes effect;
// shrinking cuts count_ too, keeping the live range inside the pool.
void ParticleSystem::EnsurePool() {
    const size_t cap = static_cast<size_t>(std::max(0, maxParticles));
    if (pool_.size() != cap) {
        pool_.resize(cap);
        count_ = std::min(count_, static_cast<int>(cap));
    }
    if (rng_ == 0) rng_ = randomSeed != 0 ? randomSeed : NextSeed();
}

float ParticleSystem::Unit() {
    // xorshift32: each system has its own stream, so effects never shift the game's random numbers.
    rng_ ^= rng_ << 13;
    rng_ ^= rng_ >> 17;
    rng_ ^= rng_ << 5;
    // The top 24 bits divided by 2^24 fit a float exactly, giving 0 up to but not including 1.
    return static_cast<float>(rng_ >> 8) * (1.0f / 16777216.0f);
}

float ParticleSystem::Pick(const Range& r) {
    return r.min + (r.max - r.min) * Unit();
}

void ParticleSystem::Play() {
    EnsurePool();
    if (paused_) {
        paused_ = false;
        return;
    }
    if (playing_) return;
    playing_ = true;
    emitting_ = true;
    cycleTime_ = 0;
    emitCarry_ = 0;
}

void ParticleSystem::Stop(bool clear) {
    playing_ = false;
    emitting_ = false;
    paused_ = false;
    if (clear) Clear();
}

void ParticleSystem::Pause() {
    if (playing_ || count_ > 0) paused_ = true;
}

void ParticleSystem::Clear() {
    count_ = 0;
}

void ParticleSystem::Emit(int count) {
    EnsurePool();
    if (count > 0) Spawn(count);
}

void ParticleSystem::Spawn(int count) {
    const Transform& t = transform();
    const Quaternion rot = t.rotation();
    const Vector3 origin = t.position();
    for (int n = 0; n < count && count_ < static_cast<int>(pool_.size()); ++n) {
        Vector3 pos{0, 0, 0}, dir{0, 0, 1};
        switch (shape) {
            case Shape::Sphere: {
                // Even direction, radius by cube root for an even fill of the ball.
                float z = 2.0f * Unit() - 1.0f, a = 2.0f * kPi * Unit();
                float s = std::sqrt(std::max(0.0f, 1.0f - z * z));
                dir = {s * std::cos(a), s * std::sin(a), z};
                pos = dir * (shapeRadius * std::cbrt(Unit()));
                break;
            }
            case Shape::Cone: {
                float r = shapeRadius * std::sqrt(Unit()), a = 2.0f * kPi * Unit();
                pos = {r * std::cos(a), r * std::sin(a), 0};
                float cosMax = std::cos(math::Clamp(shapeAngle, 0.0f, 90.0f) * math::kDeg2Rad);
                // Picking the cosine evenly spreads directions evenly over the cap: at 60 degrees
                // cosMax is 0.5, so cz runs from 1 down towards 0.5.
                float cz = 1.0f - Unit() * (1.0f - cosMax), b = 2.0f * kPi * Unit();
                float s = std::sqrt(std::max(0.0f, 1.0f - cz * cz));
                dir = {s * std::cos(b), s * std::sin(b), cz};
                break;
            }
            case Shape::Box:
                pos = (Vector3(Unit(), Unit(), Unit()) - Vector3(0.5f)) * shapeBoxSize;
                break;
        }
        Particle& p = pool_[static_cast<size_t>(count_++)];
        const float speed = Pick(startSpeed);
        if (simulationSpace == SimulationSpace::World) {
            p.position = origin + rot * pos;
            p.velocity = rot * dir * speed;
        } else {
            p.position = pos;
            p.velocity = dir * speed;
        }
        p.age = 0;
        // The floor above zero is needed because Age divides by the lifetime.
        p.lifetime = std::max(1e-4f, Pick(startLifetime));
        p.startSize = std::max(0.0f, Pick(startSize));
        p.startColor = startColor;
        Age(p);
    }
}

void ParticleSystem::Age(Particle& p) const {
    const float t = math::Clamp01(p.age / p.lifetime);
    p.size = p.startSize * math::Lerp(1.0f, sizeOverLifetimeEnd, t);
    p.color =
        colorOverLifetime.empty() ? p.startColor : Multiply(p.startColor, Evaluate(colorOverLifetime, t));
}

void ParticleSystem::Simulate(float dt) {
    if (!(dt > 0)) return;
    EnsurePool();
    Vector3 gravity{0, kGravity * gravityModifier, 0};
    // Local particles move in the object's frame, so the world's down is turned into that frame to
    // keep them falling straight.
    if (simulationSpace == SimulationSpace::Local) gravity = glm::inverse(transform().rotation()) * gravity;
    for (int i = 0; i < count_;) {
        Particle& p = pool_[static_cast<size_t>(i)];
        p.age += dt;
        if (p.age >= p.lifetime) {
            // Swap the last live particle into the hole: the pool stays packed.
            p = pool_[static_cast<size_t>(--count_)];
            // The index stays put, so the particle just moved into this slot is aged and moved in
            // this same step.
            continue;
        }
        p.velocity += gravity * dt;
        p.position += p.velocity * dt;
        Age(p);
        ++i;
    }

    if (emitting_) {
        const double length = std::max(static_cast<double>(duration), kMinDuration);
        double remaining = dt;
        while (remaining > 0 && emitting_) {
            // A long frame is cut at the cycle's end: looping with length 5, the clock at 4.9 and
            // 0.25 to go, it takes steps of 0.1 and 0.15.
            const double step = std::min(remaining, length - cycleTime_);
            const double from = cycleTime_, to = cycleTime_ + step;
            // The window includes its start but not its end, so a burst on the boundary between
            // two steps fires once, and one at time 0 fires as a cycle opens.
            for (const Burst& b : bursts)
                if (b.time >= from && b.time < to) Spawn(b.count);
            // At 10 per second and frames of 0.025 s the carry gains 0.25 a frame, so one particle
            // is born every fourth frame.
            emitCarry_ += std::max(0.0f, rateOverTime) * step;
            // The small allowance keeps rounding in the sum of frame times from losing a particle.
            const double whole = std::floor(emitCarry_ + 1e-6);
            if (whole > 0) {
                Spawn(static_cast<int>(std::min(whole, 1e6)));
                // The allowance can make whole slightly larger than the carry, hence the floor at
                // zero. Births refused by a full pool are not owed later.
                emitCarry_ = std::max(0.0, emitCarry_ - whole);
            }
            cycleTime_ = to;
            remaining -= step;
            if (cycleTime_ >= length - 1e-9) {
                if (looping) {
                    cycleTime_ = 0;
                } else {
                    cycleTime_ = length;
                    emitting_ = false;
                }
            }
        }
    }
    // A finished one-shot effect stops once its last particle is gone.
    if (playing_ && !emitting_ && count_ == 0) playing_ = false;
}

Vector3 ParticleSystem::WorldPosition(const Particle& p) const {
    if (simulationSpace == SimulationSpace::World) return p.position;
    const Transform& t = transform();
    return t.position() + t.rotation() * p.position;
}

Bounds ParticleSystem::bounds() const {
    if (count_ == 0) return Bounds(transform().position(), Vector3(0.0f));
    Bounds b(WorldPosition(pool_[0]), Vector3(0.0f));
    float biggest = 0;
    for (const Particle& p : particles()) {
        b.Encapsulate(WorldPosition(p));
        biggest = std::max(biggest, p.size);
    }
    // Up to here the box holds only particle centres; the quads reach beyond them, so it grows by
    // the largest live size.
    b.Expand(biggest);
    return b;
}

}  // namespace engine

// Cover by ray casts: rings of candidate spots round the bot, snapped onto the
// navigation mesh, kept when every shooter's line to them meets an obstacle,
// ranked by the length of the walk there.
#include "app/autoplay/cover_finder.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/nav/nav_mesh.h"
#include "engine/physics/physics.h"
#include "engine/physics/raycast_hit.h"
#include "fps/fps_layers.h"

namespace ridgefire {
namespace {

// What blocks a shooter's view of a spot: what blocks a soldier's sight, less the
// player's own body (it is the thing looked for, wherever it stands now).
constexpr int kSightMask = fps::FpsLayers::kEnemySightMask & ~fps::FpsLayers::Bit(fps::FpsLayers::kPlayer);

bool Sees(const engine::Vector3& eye, const engine::Vector3& point) {
    const engine::Vector3 d = point - eye;
    const float length = glm::length(d);
    if (length < 0.05f) return true;
    engine::RaycastHit hit;
    if (!engine::Physics::Raycast(eye, d / length, hit, length, kSightMask,
                                  engine::QueryTriggerInteraction::Ignore))
        return true;
    return hit.distance >= length - 0.2f;  // what stands at the spot itself does not hide it
}

}  // namespace

bool CoverFinder::Exposed(const engine::Vector3& feet, std::span<const engine::Vector3> shooters,
                          const Options& options) {
    const engine::Vector3 chest = feet + engine::Vector3{0, options.chestHeight, 0};
    const engine::Vector3 head = feet + engine::Vector3{0, options.headHeight, 0};
    for (const engine::Vector3& eye : shooters)
        if (Sees(eye, chest) || Sees(eye, head)) return true;
    return false;
}

namespace {

// The spot round `feet` that `keep` accepts with the shortest walk there.
template <typename Keep>
std::optional<engine::Vector3> NearestWalk(const engine::Vector3& feet, const CoverFinder::Options& options,
                                           Keep keep) {
    if (!engine::NavMesh::GetActive()) return std::nullopt;
    struct Spot {
        engine::Vector3 at;
        float straight;
    };
    std::vector<Spot> spots;
    const int directions = std::max(options.directions, 1);
    const float step = std::max(options.ringStep, 0.5f);
    int ring = 0;
    for (float r = step; r <= options.searchRadius + 0.01f; r += step, ++ring) {
        for (int i = 0; i < directions; ++i) {
            // Each ring turned by half a step against the last, so rings do not line up.
            const float a = (static_cast<float>(i) + (ring % 2 ? 0.5f : 0.0f)) * 6.2831853f /
                            static_cast<float>(directions);
            const engine::Vector3 guess = feet + engine::Vector3{std::sin(a) * r, 0, std::cos(a) * r};
            engine::NavMeshHit snapped;
            if (!engine::NavMesh::SamplePosition(guess, 2.0f, &snapped)) continue;
            if (std::fabs(snapped.position.y - feet.y) > 6) continue;  // another floor: its own walk decides
            if (!keep(snapped.position)) continue;
            spots.push_back({snapped.position, glm::length(snapped.position - feet)});
        }
    }
    std::stable_sort(spots.begin(), spots.end(),
                     [](const Spot& a, const Spot& b) { return a.straight < b.straight; });
    // Walks are worked out for the nearest few only; a walk is never shorter than the
    // straight line, so the search ends once the straight lines are longer than the best walk.
    std::optional<engine::Vector3> best;
    float bestWalk = 1e9f;
    int walked = 0;
    for (const Spot& s : spots) {
        if (walked >= 12 || s.straight > bestWalk) break;
        engine::NavMeshPath path;
        if (!engine::NavMesh::CalculatePath(feet, s.at, &path) ||
            path.status != engine::NavMeshPathStatus::Complete)
            continue;
        ++walked;
        const float walk = path.Length();
        if (walk > options.maxDetour * std::max(s.straight, 2.0f)) continue;
        if (walk < bestWalk) {
            bestWalk = walk;
            best = s.at;
        }
    }
    return best;
}

}  // namespace

std::optional<engine::Vector3> CoverFinder::Find(const engine::Vector3& feet,
                                                 std::span<const engine::Vector3> shooters,
                                                 const Options& options) {
    return NearestWalk(feet, options,
                       [&](const engine::Vector3& at) { return !Exposed(at, shooters, options); });
}

std::optional<engine::Vector3> CoverFinder::FindVantage(const engine::Vector3& feet,
                                                        const engine::Vector3& target, float minRange,
                                                        const Options& options) {
    return NearestWalk(feet, options, [&](const engine::Vector3& at) {
        const engine::Vector3 eye = at + engine::Vector3{0, options.eyeHeight, 0};
        return glm::length(target - eye) >= minRange && Sees(eye, target);
    });
}

}  // namespace ridgefire

// The static geometry of the physics world as triangles, for the navigation
// bake: boxes exactly, spheres and capsules as low-polygon hulls, meshes as
// they are, each wound to face out of its solid.
#include <algorithm>
#include <cmath>

#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/physics/internal/physics_system_impl.h"
#include "engine/physics/rigidbody.h"

namespace engine {

namespace {

struct TriangleSink {
    std::vector<float>& verts;
    std::vector<int>& tris;
    int Add(const Vector3& v) {
        verts.insert(verts.end(), {v.x, v.y, v.z});
        return static_cast<int>(verts.size() / 3 - 1);
    }
    /// Adds a triangle of a convex solid, wound to face away from `inside`.
    void AddOutward(const Vector3& a, const Vector3& b, const Vector3& c, const Vector3& inside) {
        const Vector3 n = glm::cross(b - a, c - a);
        if (glm::dot(n, n) < 1e-12f) return;  // degenerate (a pole of a sphere)
        const bool flip = glm::dot(n, (a + b + c) / 3.0f - inside) < 0;
        const int ia = Add(a), ib = Add(b), ic = Add(c);
        tris.insert(tris.end(), {ia, flip ? ic : ib, flip ? ib : ic});
    }
};

/// A surface of revolution as a grid of rings (each `segments` points), closed into a convex hull.
void AddRings(TriangleSink& sink, const std::vector<std::vector<Vector3>>& rings, const Vector3& inside) {
    for (size_t i = 0; i + 1 < rings.size(); ++i)
        for (size_t j = 0; j < rings[i].size(); ++j) {
            const size_t k = (j + 1) % rings[i].size();
            sink.AddOutward(rings[i][j], rings[i + 1][j], rings[i + 1][k], inside);
            sink.AddOutward(rings[i][j], rings[i + 1][k], rings[i][k], inside);
        }
}

}  // namespace

void PhysicsSystem::CollectStaticGeometry(std::vector<float>& verts, std::vector<int>& tris, int layerMask) {
    Impl& w = *impl_;
    TriangleSink sink{verts, tris};
    std::vector<const PhysicsColliderRecord*> records;
    for (const auto& c : w.colliders) records.push_back(c.get());
    std::sort(records.begin(), records.end(), [](auto* a, auto* b) { return a->seq < b->seq; });
    using Kind = detail::ShapeDesc::Kind;
    for (const PhysicsColliderRecord* r : records) {
        if (r->trigger || r->controller) continue;
        if (r->attached && !r->attached->rb->isKinematic_) continue;
        const int layer = r->collider->gameObject().layer();
        if (!((static_cast<unsigned>(layerMask) >> layer) & 1u)) continue;
        const Transform& t = r->collider->transform();
        const detail::ShapeDesc& d = r->desc;
        const Vector3 c = r->collider->center();
        if (d.kind == Kind::Box) {
            const Vector3 h = d.size * 0.5f;
            Vector3 p[8];
            for (int i = 0; i < 8; ++i)
                p[i] = t.TransformPoint(
                    c + Vector3{(i & 1) ? h.x : -h.x, (i & 2) ? h.y : -h.y, (i & 4) ? h.z : -h.z});
            const Vector3 inside = t.TransformPoint(c);
            // The six faces by their corner bits: x−, x+, y−, y+, z−, z+.
            const int faces[6][4] = {{0, 2, 6, 4}, {1, 5, 7, 3}, {0, 4, 5, 1},
                                     {2, 3, 7, 6}, {0, 1, 3, 2}, {4, 6, 7, 5}};
            for (const auto& f : faces) {
                sink.AddOutward(p[f[0]], p[f[1]], p[f[2]], inside);
                sink.AddOutward(p[f[0]], p[f[2]], p[f[3]], inside);
            }
        } else if (d.kind == Kind::Sphere || d.kind == Kind::Capsule) {
            // Low-polygon hulls: 8 segments around, 3 rings per cap.
            const Vector3 s = glm::abs(t.lossyScale());
            const int axis = d.kind == Kind::Sphere ? 1 : d.direction;
            float radius, half;
            if (d.kind == Kind::Sphere) {
                radius = d.radius * std::max({s.x, s.y, s.z});
                half = 0;
            } else {
                const float across = axis == 0   ? std::max(s.y, s.z)
                                     : axis == 1 ? std::max(s.x, s.z)
                                                 : std::max(s.x, s.y);
                radius = d.radius * across;
                half = std::max(d.height * s[axis] * 0.5f - radius, 0.0f);
            }
            const Vector3 centre = t.TransformPoint(c);
            const Quaternion q = t.rotation();
            Vector3 along{0, 0, 0}, u{0, 0, 0}, v{0, 0, 0};
            along[axis] = 1;
            u[(axis + 1) % 3] = 1;
            v[(axis + 2) % 3] = 1;
            constexpr int kSegments = 8, kCapRings = 3;
            std::vector<std::vector<Vector3>> rings;
            auto ring = [&](float offset, float r) {
                std::vector<Vector3> pts;
                for (int j = 0; j < kSegments; ++j) {
                    const float a = 2 * kPi * j / kSegments;
                    pts.push_back(centre + q * (along * offset + (u * std::cos(a) + v * std::sin(a)) * r));
                }
                rings.push_back(std::move(pts));
            };
            for (int i = 0; i <= kCapRings; ++i) {  // bottom cap, from the pole up
                const float a = kPi / 2 * (1.0f - static_cast<float>(i) / kCapRings);
                ring(-half - radius * std::sin(a), radius * std::cos(a));
            }
            for (int i = 0; i <= kCapRings; ++i) {  // top cap, up to the pole
                const float a = kPi / 2 * static_cast<float>(i) / kCapRings;
                ring(half + radius * std::sin(a), radius * std::cos(a));
            }
            AddRings(sink, rings, centre);
        } else if (d.kind == Kind::Mesh && d.vertices && d.indices) {
            const Vector3 s = t.lossyScale();
            const bool mirrored = s.x * s.y * s.z < 0;  // a mirroring scale turns the winding over
            const int base = static_cast<int>(verts.size() / 3);
            for (const Vector3& p : *d.vertices) sink.Add(t.TransformPoint(p));
            for (size_t i = 0; i + 2 < d.indices->size(); i += 3) {
                const int a = (*d.indices)[i], b = (*d.indices)[i + 1], cc = (*d.indices)[i + 2];
                tris.insert(tris.end(), {base + a, base + (mirrored ? cc : b), base + (mirrored ? b : cc)});
            }
        }
    }
}

}  // namespace engine

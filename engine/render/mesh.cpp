// Mesh bookkeeping: bounds, smooth normals, validation.
#include "engine/render/mesh.h"

#include <fmt/format.h>

namespace engine {

void Mesh::RecalculateBounds() {
    if (positions.empty()) {
        bounds = Bounds();
        return;
    }
    // Seeding with a real point instead of zero keeps the origin out of the box unless the mesh
    // reaches it.
    Vector3 lo = positions[0], hi = positions[0];
    for (const Vector3& p : positions) {
        lo = glm::min(lo, p);
        hi = glm::max(hi, p);
    }
    bounds = Bounds::FromMinMax(lo, hi);
}

void Mesh::RecalculateNormals() {
    // Clearing to zero first means a repeated call does not add to the old normals.
    normals.assign(positions.size(), Vector3(0.0f));
    // Written as i + 2 < size because size() - 2 would wrap on a short list; one or two leftover
    // indices are ignored.
    for (size_t i = 0; i + 2 < indices.size(); i += 3) {
        uint32_t a = indices[i], b = indices[i + 1], c = indices[i + 2];
        if (a >= positions.size() || b >= positions.size() || c >= positions.size()) continue;
        // Unnormalised cross product: its length is twice the triangle's area.
        Vector3 n = glm::cross(positions[b] - positions[a], positions[c] - positions[a]);
        // Corners (0,0,0), (0,0,2), (2,0,0) have area 2 and add (0,4,0), so large triangles pull a
        // shared vertex harder than small ones.
        normals[a] += n;
        normals[b] += n;
        normals[c] += n;
    }
    for (Vector3& n : normals) n = math::Normalized(n);
}

// Normals stay as they are; after moving positions, run RecalculateNormals as well if they should
// follow.
void Mesh::MarkModified() {
    RecalculateBounds();
    ++version;
}

void Mesh::SetColor(const Color& color) {
    colors.assign(positions.size(), color);
}

// Stops at the first mismatch and leaves `why` untouched on success; an entirely empty mesh
// passes.
bool Mesh::IsValid(std::string* why) const {
    auto fail = [&](std::string reason) {
        if (why) *why = std::move(reason);
        return false;
    };
    const size_t n = positions.size();
    if (!normals.empty() && normals.size() != n)
        return fail(fmt::format("{} normals for {} positions", normals.size(), n));
    if (!colors.empty() && colors.size() != n)
        return fail(fmt::format("{} colours for {} positions", colors.size(), n));
    if (!uv.empty() && uv.size() != n) return fail(fmt::format("{} uvs for {} positions", uv.size(), n));
    if (indices.size() % 3 != 0)
        return fail(fmt::format("{} indices is not a whole number of triangles", indices.size()));
    for (size_t i = 0; i < indices.size(); ++i)
        if (indices[i] >= n)
            return fail(fmt::format("index {} is {}, past the {} positions", i, indices[i], n));
    return true;
}

}  // namespace engine

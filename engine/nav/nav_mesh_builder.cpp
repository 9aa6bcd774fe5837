// The navigation bake: checks the level geometry, voxelises it tile by tile
// with Recast (several tiles at once on worker threads), and stitches the
// tiles into one Detour mesh. Runs on the scene loader's worker thread.
#include "engine/nav/nav_mesh_builder.h"

#include <recastnavigation/DetourNavMesh.h>
#include <recastnavigation/DetourNavMeshBuilder.h>
#include <recastnavigation/Recast.h>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <memory>
#include <string>
#include <system_error>
#include <thread>
#include <vector>

#include "engine/core/log.h"

namespace engine {
namespace {

constexpr unsigned short kWalkFlag = 1;   // the one polygon flag; Detour's filters skip flag 0
constexpr int kDefaultTileSize = 128;     // cells
constexpr int kMaxTileBits = 12;          // 4096 tiles, leaving 10 bits of polygons per tile
constexpr float kMaxCoordinate = 1.0e6f;  // metres; anything beyond is broken content
constexpr int kMaxAutoThreads = 4;

// Recast's own complaints (out of memory, too many vertices) go to our log.
class LogContext : public rcContext {
  public:
    // The base class passes messages to doLog only while logging is enabled, hence the true.
    LogContext() : rcContext(true) {}

  protected:
    void doLog(const rcLogCategory category, const char* msg, const int len) override {
        // The length is clamped before the cast, since a negative int would turn into a huge
        // size_t. Progress messages fall through both tests below and are dropped.
        std::string text(msg, static_cast<size_t>(std::max(len, 0)));
        if (category == RC_LOG_ERROR)
            Log::Error("NAV: Recast: {}", text);
        else if (category == RC_LOG_WARNING)
            Log::Warning("NAV: Recast: {}", text);
    }
};

// Recast and Detour allocate through their own allocators, so each kind of object needs its
// matching free function. These deleters let unique_ptr call it on every early return in BakeTile
// and Bake.
struct FreeHeightfield {
    void operator()(rcHeightfield* p) const { rcFreeHeightField(p); }
};
struct FreeCompact {
    void operator()(rcCompactHeightfield* p) const { rcFreeCompactHeightfield(p); }
};
struct FreeContours {
    void operator()(rcContourSet* p) const { rcFreeContourSet(p); }
};
struct FreePolyMesh {
    void operator()(rcPolyMesh* p) const { rcFreePolyMesh(p); }
};
struct FreeDetail {
    void operator()(rcPolyMeshDetail* p) const { rcFreePolyMeshDetail(p); }
};
struct FreeNavMesh {
    void operator()(dtNavMesh* p) const { dtFreeNavMesh(p); }
};

// Detour tile data, freed unless handed to the mesh.
struct TileData {
    // Allocated by dtCreateNavMeshData, so it must go back through dtFree, which accepts null.
    // Null here means the tile has nothing to walk on, and Bake skips it.
    unsigned char* data = nullptr;
    int size = 0;
    int polygons = 0;
    int vertices = 0;
    TileData() = default;
    // A copy would free the same block twice. Bake therefore creates its vector of tiles at full
    // size and never grows it.
    TileData(const TileData&) = delete;
    TileData& operator=(const TileData&) = delete;
    ~TileData() { dtFree(data); }
};

// Everything the tile bakes share, worked out once.
struct BakeJob {
    // Borrowed from Bake's arguments; Bake joins its threads before it returns, so no worker
    // outlives them.
    const NavMeshSource* source = nullptr;
    const NavMeshBuildSettings* settings = nullptr;
    rcConfig base{};             // per-tile config, bounds left to each tile
    float bmin[3]{}, bmax[3]{};  // world bounds, bmin.y on the cell-height grid
    int tilesX = 0, tilesZ = 0;
    // Cells per tile times cell size: 128 cells of 0.25 m make 32 m.
    float tileWorld = 0;                     // metres per tile side
    std::vector<unsigned char> areas;        // Recast area per triangle
    // Indexed z * tilesX + x, the same order in which Bake numbers its tiles. A triangle may
    // appear in several lists.
    std::vector<std::vector<int>> tileTris;  // triangles touching each tile (with its border)
    int maxTilePolys = 0;
};

bool Finite(float v) {
    return std::isfinite(v);
}

// Corner k (0..2) of triangle t, as x, y, z.
const float* Corner(const NavMeshSource& src, size_t t, int k) {
    // Three indices per triangle and three floats per vertex: corner 1 of triangle 2 is
    // indices[7], and if that holds 5 the result points at float 15. Nothing is checked here;
    // CheckSource must have accepted the source first.
    return &src.vertices[static_cast<size_t>(src.indices[t * 3 + static_cast<size_t>(k)]) * 3];
}
const float* Corner(const NavMeshSource& src, int t, int k) {
    return Corner(src, static_cast<size_t>(t), k);
}

// Stops at the first bad setting. Each float test negates the accepted range and includes Finite,
// so NaN and infinity are refused along with values out of range. The lower limits on cellSize and
// cellHeight also keep Bake's divisions away from zero.
bool CheckSettings(const NavMeshBuildSettings& s) {
    auto bad = [](const char* what, float v) {
        Log::Error("NAV: bake setting {} is {}; nothing baked", what, v);
        return false;
    };
    if (!(Finite(s.cellSize) && s.cellSize >= 0.01f)) return bad("cellSize", s.cellSize);
    if (!(Finite(s.cellHeight) && s.cellHeight >= 0.01f)) return bad("cellHeight", s.cellHeight);
    if (!(Finite(s.agentRadius) && s.agentRadius >= 0)) return bad("agentRadius", s.agentRadius);
    // Recast needs at least three cells of headroom.
    if (!(Finite(s.agentHeight) && s.agentHeight >= 3 * s.cellHeight))
        return bad("agentHeight", s.agentHeight);
    if (!(Finite(s.agentMaxClimb) && s.agentMaxClimb >= 0)) return bad("agentMaxClimb", s.agentMaxClimb);
    // Strictly between 0 and 90 degrees, so the cosine in ClassifyTriangles stays positive and a
    // vertical wall counts as neither facing up nor facing down.
    if (!(Finite(s.agentMaxSlope) && s.agentMaxSlope > 0 && s.agentMaxSlope < 90))
        return bad("agentMaxSlope", s.agentMaxSlope);
    // Zero is let through because Bake reads it as a request for kDefaultTileSize.
    if (s.tileSize != 0 && (s.tileSize < 16 || s.tileSize > 1024))
        return bad("tileSize", static_cast<float>(s.tileSize));
    if (!(Finite(s.maxEdgeLength) && s.maxEdgeLength >= 0)) return bad("maxEdgeLength", s.maxEdgeLength);
    if (!(Finite(s.maxSimplificationError) && s.maxSimplificationError >= 0))
        return bad("maxSimplificationError", s.maxSimplificationError);
    if (s.minRegionSize < 0) return bad("minRegionSize", static_cast<float>(s.minRegionSize));
    if (s.mergeRegionSize < 0) return bad("mergeRegionSize", static_cast<float>(s.mergeRegionSize));
    if (!(Finite(s.detailSampleDistance) && s.detailSampleDistance >= 0))
        return bad("detailSampleDistance", s.detailSampleDistance);
    if (!(Finite(s.detailSampleMaxError) && s.detailSampleMaxError >= 0))
        return bad("detailSampleMaxError", s.detailSampleMaxError);
    if (s.threads < 0) return bad("threads", static_cast<float>(s.threads));
    return true;
}

// The sizes are checked before the contents: later code steps through vertices and indices in
// threes and looks up areas by triangle number without checking again.
bool CheckSource(const NavMeshSource& src) {
    if (src.vertices.size() % 3 != 0) {
        Log::Error("NAV: bake source has {} vertex floats, not a multiple of 3; nothing baked",
                   src.vertices.size());
        return false;
    }
    if (src.indices.size() % 3 != 0) {
        Log::Error("NAV: bake source has {} indices, not a multiple of 3; nothing baked", src.indices.size());
        return false;
    }
    if (src.indices.empty()) {
        Log::Error("NAV: bake source has no triangles; nothing baked");
        return false;
    }
    // An empty areas list is allowed and means that no triangle is marked as not walkable.
    if (!src.areas.empty() && src.areas.size() != src.triangleCount()) {
        Log::Error("NAV: bake source has {} area flags for {} triangles; nothing baked", src.areas.size(),
                   src.triangleCount());
        return false;
    }
    const size_t nv = src.vertexCount();
    // Recast takes its counts as int and multiplies vertex numbers by three, so the limit is a
    // third of INT32_MAX for vertices and the whole of it for indices.
    if (nv > static_cast<size_t>(INT32_MAX / 3) || src.indices.size() > static_cast<size_t>(INT32_MAX)) {
        Log::Error("NAV: bake source is too large ({} vertices); nothing baked", nv);
        return false;
    }
    for (size_t i = 0; i < src.vertices.size(); ++i) {
        const float v = src.vertices[i];
        if (!Finite(v) || std::fabs(v) > kMaxCoordinate) {
            Log::Error("NAV: bake source vertex {} has a bad coordinate ({}); nothing baked", i / 3, v);
            return false;
        }
    }
    for (size_t i = 0; i < src.indices.size(); ++i) {
        const int k = src.indices[i];
        // The sign is tested first, since a negative index cast to size_t would no longer be
        // recognisable as negative.
        if (k < 0 || static_cast<size_t>(k) >= nv) {
            Log::Error("NAV: bake source triangle {} uses vertex {} of {}; nothing baked", i / 3, k, nv);
            return false;
        }
    }
    return true;
}

// Recast marks a triangle walkable when cross(v1 - v0, v2 - v0) has a large
// enough +y part. That is the outward normal of our clockwise front faces, so
// the source's winding goes through unchanged; flags and slope are applied here.
void ClassifyTriangles(BakeJob& job, int& facingDown) {
    const NavMeshSource& src = *job.source;
    // The steepest walkable slope as the smallest upward part of a unit normal: 45 degrees gives
    // about 0.707, and flat ground has 1.
    const float walkableCos = std::cos(job.settings->agentMaxSlope * 3.14159265f / 180.0f);
    const size_t nt = src.triangleCount();
    // Triangles start as not walkable and must earn the walkable area below. Those that don't are
    // still voxelised, so walls and steep slopes go on blocking the way.
    job.areas.assign(nt, RC_NULL_AREA);
    facingDown = 0;
    for (size_t t = 0; t < nt; ++t) {
        const float *a = Corner(src, t, 0), *b = Corner(src, t, 1), *c = Corner(src, t, 2);
        float e0[3], e1[3], n[3];
        rcVsub(e0, b, a);
        rcVsub(e1, c, a);
        rcVcross(n, e0, e1);
        const float len = std::sqrt(rcVdot(n, n));
        const bool walkableFlag = src.areas.empty() || src.areas[t] == NavArea::Walkable;
        // A triangle with no area has no normal to divide by, so it keeps the null area; the
        // negated test catches NaN too.
        if (!walkableFlag || !(len > 0)) continue;
        // For corners (0,0,0), (0,0,1), (1,0,0) the cross product is (0,1,0), so ny is 1 and the
        // triangle is walkable. With the last two corners swapped ny is -1 and it is counted in
        // facingDown, which Bake uses to hint at reversed winding.
        const float ny = n[1] / len;
        if (ny > walkableCos)
            job.areas[t] = RC_WALKABLE_AREA;
        else if (ny < -walkableCos)
            ++facingDown;
    }
}

// Each triangle goes to every tile its bounds (grown by the tile border) touch.
void BucketTriangles(BakeJob& job) {
    const NavMeshSource& src = *job.source;
    // The border in metres. A tile is voxelised with this margin around it, so it also needs the
    // triangles that lie only in the margin.
    const float border = static_cast<float>(job.base.borderSize) * job.base.cs;
    job.tileTris.assign(static_cast<size_t>(job.tilesX) * static_cast<size_t>(job.tilesZ), {});
    const size_t nt = src.triangleCount();
    for (size_t t = 0; t < nt; ++t) {
        // The box starts inside out at the coordinate limit. CheckSource has refused anything
        // beyond that limit, so the first corner always sets all four sides properly.
        float mnx = kMaxCoordinate, mnz = kMaxCoordinate, mxx = -kMaxCoordinate, mxz = -kMaxCoordinate;
        for (int k = 0; k < 3; ++k) {
            const float* v = Corner(src, t, k);
            mnx = std::min(mnx, v[0]);
            mxx = std::max(mxx, v[0]);
            mnz = std::min(mnz, v[2]);
            mxz = std::max(mxz, v[2]);
        }
        // Clamping puts what falls outside the grid into the nearest edge tile. With 32 m tiles
        // from origin 0 and a 1.25 m border, a triangle from x = 30 to 31.5 spans 28.75 to 32.75
        // and so goes to tiles 0 and 1.
        auto tileOf = [&](float w, float origin, int count) {
            int i = static_cast<int>(std::floor((w - origin) / job.tileWorld));
            return std::clamp(i, 0, count - 1);
        };
        const int x0 = tileOf(mnx - border, job.bmin[0], job.tilesX);
        const int x1 = tileOf(mxx + border, job.bmin[0], job.tilesX);
        const int z0 = tileOf(mnz - border, job.bmin[2], job.tilesZ);
        const int z1 = tileOf(mxz + border, job.bmin[2], job.tilesZ);
        for (int z = z0; z <= z1; ++z)
            for (int x = x0; x <= x1; ++x)
                job.tileTris[static_cast<size_t>(z) * static_cast<size_t>(job.tilesX) +
                             static_cast<size_t>(x)]
                    .push_back(static_cast<int>(t));
    }
}

// Bakes one tile; false on a Recast or Detour failure (logged). An empty tile is a success.
bool BakeTile(const BakeJob& job, int tx, int tz, rcContext& ctx, TileData& out) {
    const NavMeshSource& src = *job.source;
    const std::vector<int>& triList =
        job.tileTris[static_cast<size_t>(tz) * static_cast<size_t>(job.tilesX) + static_cast<size_t>(tx)];
    if (triList.empty()) return true;

    rcConfig cfg = job.base;
    const float border = static_cast<float>(cfg.borderSize) * cfg.cs;
    // The tile's own square plus the border on every side. With 32 m tiles from 0 and a 1.25 m
    // border, tile 1 covers 30.75 to 65.25: 34.5 m, or 138 cells of 0.25 m, which must agree with
    // the width and height set in Bake.
    cfg.bmin[0] = job.bmin[0] + static_cast<float>(tx) * job.tileWorld - border;
    // Every tile takes the same floor and ceiling, so heights are rounded on one common grid and
    // neighbouring tiles meet at the same level.
    cfg.bmin[1] = job.bmin[1];
    cfg.bmin[2] = job.bmin[2] + static_cast<float>(tz) * job.tileWorld - border;
    cfg.bmax[0] = job.bmin[0] + static_cast<float>(tx + 1) * job.tileWorld + border;
    cfg.bmax[1] = job.bmax[1];
    cfg.bmax[2] = job.bmin[2] + static_cast<float>(tz + 1) * job.tileWorld + border;

    std::unique_ptr<rcHeightfield, FreeHeightfield> solid(rcAllocHeightfield());
    if (!solid ||
        !rcCreateHeightfield(&ctx, *solid, cfg.width, cfg.height, cfg.bmin, cfg.bmax, cfg.cs, cfg.ch)) {
        Log::Error("NAV: tile ({}, {}): no memory for the voxel grid", tx, tz);
        return false;
    }
    // Only this tile's index triples are gathered; they still point into the full vertex array.
    // Entry i of areas belongs to triple i of tris, so the two must be filled in step.
    std::vector<int> tris;
    std::vector<unsigned char> areas;
    tris.reserve(triList.size() * 3);
    areas.reserve(triList.size());
    for (int t : triList) {
        for (int k = 0; k < 3; ++k)
            tris.push_back(src.indices[static_cast<size_t>(t) * 3 + static_cast<size_t>(k)]);
        areas.push_back(job.areas[static_cast<size_t>(t)]);
    }
    // The last argument is a merge threshold: when two spans merge and their tops are within
    // walkableClimb cells of each other, the walkable area wins.
    if (!rcRasterizeTriangles(&ctx, src.vertices.data(), static_cast<int>(src.vertexCount()), tris.data(),
                              areas.data(), static_cast<int>(areas.size()), *solid, cfg.walkableClimb)) {
        Log::Error("NAV: tile ({}, {}): voxelising the triangles failed", tx, tz);
        return false;
    }
    tris = {};
    areas = {};

    // The order matters. The first filter can make a low obstacle walkable, while the other two
    // take walkable spans away at ledges and under low ceilings. Run last, it could bring back
    // spans they had removed.
    rcFilterLowHangingWalkableObstacles(&ctx, cfg.walkableClimb, *solid);
    rcFilterLedgeSpans(&ctx, cfg.walkableHeight, cfg.walkableClimb, *solid);
    rcFilterWalkableLowHeightSpans(&ctx, cfg.walkableHeight, *solid);

    std::unique_ptr<rcCompactHeightfield, FreeCompact> chf(rcAllocCompactHeightfield());
    if (!chf || !rcBuildCompactHeightfield(&ctx, cfg.walkableHeight, cfg.walkableClimb, *solid, *chf)) {
        Log::Error("NAV: tile ({}, {}): building the walkable spans failed", tx, tz);
        return false;
    }
    // The compact field stands on its own, so the voxel grid is freed before the remaining stages
    // allocate theirs.
    solid.reset();

    // Not-walkable surfaces lying on walkable ones (a lava pool on the ground)
    // would merge into the walkable span; clear the spans under them explicitly.
    for (int t : triList) {
        if (src.areas.empty() || src.areas[static_cast<size_t>(t)] != NavArea::NotWalkable) continue;
        float poly[9];
        for (int k = 0; k < 3; ++k) rcVcopy(&poly[k * 3], Corner(src, t, k));
        const float* a = &poly[0];
        const float* b = &poly[3];
        const float* c = &poly[6];
        // Only triangles with some footprint on the ground mark anything.
        const float area2 = (b[0] - a[0]) * (c[2] - a[2]) - (b[2] - a[2]) * (c[0] - a[0]);
        // area2 is twice the signed area seen from above. A vertical triangle gives about zero and
        // has no ground beneath it to clear.
        if (std::fabs(area2) < 1e-6f) continue;
        const float lo = std::min({a[1], b[1], c[1]}), hi = std::max({a[1], b[1], c[1]});
        // Two cells plus the climb height, because a merged span's top may lie above the triangle
        // itself. With 0.2 m cells and a climb of 2 cells, marking reaches 0.8 m above the highest
        // corner and 0.2 m below the lowest. That whole height range is cleared under the entire
        // triangle, sloped or not.
        const float reach = 2 * cfg.ch + static_cast<float>(cfg.walkableClimb) * cfg.ch;
        rcMarkConvexPolyArea(&ctx, poly, 3, lo - cfg.ch, hi + reach, RC_NULL_AREA, *chf);
    }

    // Erosion comes after the marking, so agents keep their radius away from not-walkable areas as
    // well as from walls. It also has to precede the regions, which are built from what is still
    // walkable.
    if (!rcErodeWalkableArea(&ctx, cfg.walkableRadius, *chf)) {
        Log::Error("NAV: tile ({}, {}): keeping clear of walls failed", tx, tz);
        return false;
    }
    // Regions grow from the distance field, so it must exist first. Passing the border size keeps
    // the margin out of the regions, so that the finished tile ends at its own edge.
    if (!rcBuildDistanceField(&ctx, *chf) ||
        !rcBuildRegions(&ctx, *chf, cfg.borderSize, cfg.minRegionArea, cfg.mergeRegionArea)) {
        Log::Error("NAV: tile ({}, {}): splitting the walkable area into regions failed", tx, tz);
        return false;
    }
    std::unique_ptr<rcContourSet, FreeContours> cset(rcAllocContourSet());
    if (!cset || !rcBuildContours(&ctx, *chf, cfg.maxSimplificationError, cfg.maxEdgeLen, *cset)) {
        Log::Error("NAV: tile ({}, {}): outlining the regions failed", tx, tz);
        return false;
    }
    // Nothing walkable survived. That is a success with out.data left null, not a failure of the
    // bake.
    if (cset->nconts == 0) return true;
    std::unique_ptr<rcPolyMesh, FreePolyMesh> pmesh(rcAllocPolyMesh());
    if (!pmesh || !rcBuildPolyMesh(&ctx, *cset, cfg.maxVertsPerPoly, *pmesh)) {
        Log::Error(
            "NAV: tile ({}, {}): making polygons failed (a tile holds at most 65,535 vertices: "
            "use a smaller tileSize)",
            tx, tz);
        return false;
    }
    std::unique_ptr<rcPolyMeshDetail, FreeDetail> dmesh(rcAllocPolyMeshDetail());
    if (!dmesh ||
        !rcBuildPolyMeshDetail(&ctx, *pmesh, *chf, cfg.detailSampleDist, cfg.detailSampleMaxError, *dmesh)) {
        Log::Error("NAV: tile ({}, {}): building the height detail failed", tx, tz);
        return false;
    }
    if (pmesh->npolys == 0) return true;
    // Tested before packing so that the log names the cause and the setting to change, instead of
    // the general packing error further down.
    if (pmesh->nverts >= 0xffff) {
        Log::Error("NAV: tile ({}, {}) has {} vertices, more than 65,535: use a smaller tileSize", tx, tz,
                   pmesh->nverts);
        return false;
    }
    // A polygon's number has to fit the bits left over for it in a Detour reference; Bake works
    // out this limit from the number of tiles.
    if (pmesh->npolys > job.maxTilePolys) {
        Log::Error(
            "NAV: tile ({}, {}) has {} polygons, more than the {} a tile may hold here: use a smaller "
            "tileSize or a larger cellSize",
            tx, tz, pmesh->npolys, job.maxTilePolys);
        return false;
    }
    // Recast leaves the flags for its caller to fill in. Without this loop the query filters would
    // skip the whole tile.
    for (int i = 0; i < pmesh->npolys; ++i)
        pmesh->flags[i] = pmesh->areas[i] == RC_WALKABLE_AREA ? kWalkFlag : 0;

    // Walkable spans' tops sit one cell height above the surface they were
    // voxelised from; lower the tile by that so that agents stand on the
    // ground (exactly for surfaces on the cell-height grid).
    for (int i = 0; i < dmesh->nverts; ++i) dmesh->verts[i * 3 + 1] -= cfg.ch;

    dtNavMeshCreateParams params{};
    params.verts = pmesh->verts;
    params.vertCount = pmesh->nverts;
    params.polys = pmesh->polys;
    params.polyAreas = pmesh->areas;
    params.polyFlags = pmesh->flags;
    params.polyCount = pmesh->npolys;
    params.nvp = pmesh->nvp;
    params.detailMeshes = dmesh->meshes;
    params.detailVerts = dmesh->verts;
    params.detailVertsCount = dmesh->nverts;
    params.detailTris = dmesh->tris;
    params.detailTriCount = dmesh->ntris;
    // These three are in metres, unlike the cell counts of the same names in cfg.
    params.walkableHeight = job.settings->agentHeight;
    params.walkableRadius = job.settings->agentRadius;
    params.walkableClimb = job.settings->agentMaxClimb;
    params.tileX = tx;
    // Detour lays its tile grid on the ground plane, so its tile Y is our z index.
    params.tileY = tz;
    params.tileLayer = 0;
    // Recast has already taken the border off the polygon mesh's bounds, so this is the bare tile
    // and not the padded box in cfg.
    rcVcopy(params.bmin, pmesh->bmin);
    rcVcopy(params.bmax, pmesh->bmax);
    // Polygon vertices are stored as cell offsets from bmin, so lowering the bounds lowers them
    // all. The detail vertices are world coordinates and needed their own loop above; both must
    // move by the same amount.
    params.bmin[1] -= cfg.ch;
    params.bmax[1] -= cfg.ch;
    params.cs = cfg.cs;
    params.ch = cfg.ch;
    params.buildBvTree = true;
    // On success the block in out.data belongs to `out` until Bake hands it to the mesh.
    if (!dtCreateNavMeshData(&params, &out.data, &out.size)) {
        Log::Error("NAV: tile ({}, {}): packing {} polygons for Detour failed", tx, tz, pmesh->npolys);
        return false;
    }
    out.polygons = pmesh->npolys;
    out.vertices = pmesh->nverts;
    return true;
}

// Rounds up, giving the bits needed to number v things: 1 gives 0, 5 gives 3, 8 gives 3. Bake caps
// v at 1 << 30, which keeps the shift within 32 bits.
int IntLog2(unsigned v) {
    int r = 0;
    while ((1u << r) < v) ++r;
    return r;
}

}  // namespace

// Checks the input, lays out the tile grid, sorts the triangles into tiles, bakes the tiles on
// several threads and finally joins them on the calling thread. Any failure is logged and gives
// null, never a partial mesh.
std::shared_ptr<NavMeshData> NavMeshBuilder::Bake(const NavMeshSource& source,
                                                  const NavMeshBuildSettings& s) {
    if (!CheckSettings(s) || !CheckSource(source)) return nullptr;

    BakeJob job;
    job.source = &source;
    job.settings = &s;
    rcCalcBounds(source.vertices.data(), static_cast<int>(source.vertexCount()), job.bmin, job.bmax);
    // Keep the voxel grid's floor on world multiples of the cell height, so that
    // ground at y = 0 (and crate tops at whole heights) voxelise exactly.
    job.bmin[1] = std::floor(job.bmin[1] / s.cellHeight) * s.cellHeight;
    // One cell of extra height, without which a completely flat level would have a box of no
    // height.
    job.bmax[1] += s.cellHeight;

    rcConfig& cfg = job.base;
    cfg.cs = s.cellSize;
    cfg.ch = s.cellHeight;
    cfg.walkableSlopeAngle = s.agentMaxSlope;
    // Rounding goes to the cautious side: headroom and radius up, climb down. With cells 0.2 m
    // high, 1.9 m of height becomes 10 cells and a 0.5 m climb becomes 2; with cells 0.25 m wide,
    // a 0.4 m radius becomes 2.
    cfg.walkableHeight = static_cast<int>(std::ceil(s.agentHeight / s.cellHeight));
    cfg.walkableClimb = static_cast<int>(std::floor(s.agentMaxClimb / s.cellHeight));
    cfg.walkableRadius = static_cast<int>(std::ceil(s.agentRadius / s.cellSize));
    // Metres to whole cells, so 12 m at 0.25 m is 48. A result of 0 means edges are not split by
    // length.
    cfg.maxEdgeLen = static_cast<int>(s.maxEdgeLength / s.cellSize);
    cfg.maxSimplificationError = s.maxSimplificationError;
    // The settings give the side of a square in cells, while Recast wants its area: 8 becomes 64.
    cfg.minRegionArea = s.minRegionSize * s.minRegionSize;
    cfg.mergeRegionArea = s.mergeRegionSize * s.mergeRegionSize;
    // Detour's polygon size is fixed when it is compiled, so Recast must not make larger ones.
    cfg.maxVertsPerPoly = DT_VERTS_PER_POLYGON;
    cfg.tileSize = s.tileSize > 0 ? s.tileSize : kDefaultTileSize;
    // The margin must be wider than the erosion radius, so that a wall just outside the tile still
    // pushes the walkable edge back inside it. A radius of 2 cells gives a border of 5, and a
    // 128-cell tile is then voxelised as 138 by 138.
    cfg.borderSize = cfg.walkableRadius + 3;
    cfg.width = cfg.tileSize + cfg.borderSize * 2;
    cfg.height = cfg.tileSize + cfg.borderSize * 2;
    // The setting counts cells and becomes metres here: 6 at 0.25 m is 1.5 m. Below 0.9 it turns
    // the inner height samples off.
    cfg.detailSampleDist = s.detailSampleDistance < 0.9f ? 0 : s.cellSize * s.detailSampleDistance;
    cfg.detailSampleMaxError = s.cellHeight * s.detailSampleMaxError;

    int gridW = 0, gridH = 0;
    rcCalcGridSize(job.bmin, job.bmax, cfg.cs, &gridW, &gridH);
    // Division rounded up: 300 cells in tiles of 128 need 3. At least one tile is kept even if the
    // level has no extent along this axis.
    job.tilesX = std::max(1, (gridW + cfg.tileSize - 1) / cfg.tileSize);
    job.tilesZ = std::max(1, (gridH + cfg.tileSize - 1) / cfg.tileSize);
    job.tileWorld = static_cast<float>(cfg.tileSize) * cfg.cs;
    // Multiplied as 64-bit, since a huge level with tiny cells could overflow an int before the
    // limit below is tested.
    const long long tileCount = static_cast<long long>(job.tilesX) * job.tilesZ;
    const int tileBits = IntLog2(static_cast<unsigned>(std::min<long long>(tileCount, 1 << 30)));
    if (tileBits > kMaxTileBits) {
        Log::Error(
            "NAV: a level of {:.0f} m x {:.0f} m needs {} tiles, more than {}: raise tileSize or "
            "cellSize; nothing baked",
            job.bmax[0] - job.bmin[0], job.bmax[2] - job.bmin[2], tileCount, 1 << kMaxTileBits);
        return nullptr;
    }
    // Detour's 32-bit polygon references: tile bits + polygon bits <= 22.
    const int polyBits = 22 - tileBits;
    // Nine tiles need 4 bits, which leaves 18 and so 262,144 polygons per tile; 4096 tiles need 12
    // and leave 1024. More tiles therefore mean a lower limit in each.
    job.maxTilePolys = 1 << polyBits;

    int facingDown = 0;
    // Both steps finish before a worker starts; from then on the job is not changed, so the
    // threads can share it without a lock.
    ClassifyTriangles(job, facingDown);
    BucketTriangles(job);

    // Tiles are independent: bake them side by side, then stitch them in order.
    std::vector<TileData> tiles(static_cast<size_t>(tileCount));
    // Hands out tile numbers. Each goes to just one worker, which alone writes that entry of
    // `tiles`, so the results need no lock either.
    std::atomic<int> next{0};
    std::atomic<bool> failed{false};
    auto work = [&] {
        // One context per thread, so that no Recast state is shared between workers.
        LogContext ctx;
        // A failure stops workers from starting another tile; tiles already under way run to their
        // end.
        for (int i = next.fetch_add(1); i < tileCount && !failed.load(); i = next.fetch_add(1)) {
            if (!BakeTile(job, i % job.tilesX, i / job.tilesX, ctx, tiles[static_cast<size_t>(i)]))
                failed.store(true);
        }
    };
    int threads = s.threads;
    // hardware_concurrency may return 0 when it doesn't know, which the clamp turns into one
    // thread.
    if (threads == 0)
        threads = std::clamp(static_cast<int>(std::thread::hardware_concurrency()), 1, kMaxAutoThreads);
    threads = static_cast<int>(std::min<long long>(threads, tileCount));
    std::vector<std::thread> helpers;
    // Counts from 1 because the calling thread takes a share too, in the work() call below. With
    // one thread, or if no helper can be started, it bakes every tile itself.
    for (int i = 1; i < threads; ++i) {
        try {
            helpers.emplace_back(work);
        } catch (const std::system_error&) {
            break;  // no more threads to be had: the ones we have finish the job
        }
    }
    work();
    // Must come before any return: the helpers hold references to this function's locals, and
    // destroying a thread that has not been joined ends the program. After it the tiles can be
    // read without a lock.
    for (std::thread& t : helpers) t.join();
    if (failed.load()) {
        Log::Error("NAV: bake failed; nothing baked");
        return nullptr;
    }

    std::shared_ptr<NavMeshData> result(new NavMeshData());
    for (const TileData& t : tiles) {
        if (!t.data) continue;
        ++result->tileCount_;
        result->polygonCount_ += t.polygons;
        result->vertexCount_ += t.vertices;
    }
    // Tiles can all succeed and still hold nothing. The count of downward-facing triangles then
    // separates a level wound the wrong way from one that has no walkable ground.
    if (result->polygonCount_ == 0) {
        if (facingDown > 0)
            Log::Error(
                "NAV: bake found no walkable area; {} walkable triangles face down (reversed winding? "
                "triangles run clockwise seen from above); nothing baked",
                facingDown);
        else
            Log::Error("NAV: bake found no walkable area in {} triangles; nothing baked",
                       source.triangleCount());
        return nullptr;
    }

    // Until it is released below, an early return frees the mesh together with the tiles it has
    // already taken over.
    std::unique_ptr<dtNavMesh, FreeNavMesh> mesh(dtAllocNavMesh());
    dtNavMeshParams params{};
    // The origin and tile size must be those BakeTile used, or Detour would look for a position in
    // the wrong tile.
    rcVcopy(params.orig, job.bmin);
    params.tileWidth = job.tileWorld;
    params.tileHeight = job.tileWorld;
    // Rounded up to a power of two, so 9 tiles reserve 16 slots. Tile and polygon bits then add up
    // to 22, leaving Detour the 10 bits it requires for telling a reused slot from its earlier
    // tile.
    params.maxTiles = 1 << tileBits;
    params.maxPolys = job.maxTilePolys;
    if (!mesh || dtStatusFailed(mesh->init(&params))) {
        Log::Error("NAV: setting up a mesh of {} tiles failed; nothing baked", tileCount);
        return nullptr;
    }
    for (TileData& t : tiles) {
        if (!t.data) continue;
        // The flag makes the mesh free the block later. If adding fails, the block still belongs
        // to `t`, whose destructor frees it.
        if (dtStatusFailed(mesh->addTile(t.data, t.size, DT_TILE_FREE_DATA, 0, nullptr))) {
            Log::Error("NAV: adding a tile to the mesh failed; nothing baked");
            return nullptr;
        }
        t.data = nullptr;  // the mesh owns it now
    }
    result->mesh_ = mesh.release();
    result->agentRadius_ = s.agentRadius;
    result->agentHeight_ = s.agentHeight;
    result->agentMaxClimb_ = s.agentMaxClimb;
    result->cellSize_ = s.cellSize;
    result->cellHeight_ = s.cellHeight;
    float lo[3], hi[3];
    // Measured afresh because job.bmin and job.bmax were adjusted for the voxel grid. With 0.2 m
    // cells, ground at y = 0.1 has a grid floor of 0, but the result should report 0.1.
    rcCalcBounds(source.vertices.data(), static_cast<int>(source.vertexCount()), lo, hi);
    result->boundsMin_ = Vector3{lo[0], lo[1], lo[2]};
    result->boundsMax_ = Vector3{hi[0], hi[1], hi[2]};
    return result;
}

}  // namespace engine

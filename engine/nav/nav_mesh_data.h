// A baked navigation mesh: the walkable polygons of one level, made by
// NavMeshBuilder and shared (read-only) by whoever holds it. The scene hands
// it to the navigation system, which plans and steers agents on it.
#pragma once

#include "engine/core/math.h"

class dtNavMesh;  // Detour's mesh, complete only inside engine/nav's sources

namespace engine {

struct NavMeshBuildSettings;

class NavMeshData {
  public:
    ~NavMeshData();
    NavMeshData(const NavMeshData&) = delete;
    NavMeshData& operator=(const NavMeshData&) = delete;

    /// Agent size the mesh was baked for (metres): agents wider than this may clip walls.
    float agentRadius() const { return agentRadius_; }
    float agentHeight() const { return agentHeight_; }
    float agentMaxClimb() const { return agentMaxClimb_; }
    float cellSize() const { return cellSize_; }
    float cellHeight() const { return cellHeight_; }
    /// Tiles that hold polygons, and the totals over them.
    int tileCount() const { return tileCount_; }
    int polygonCount() const { return polygonCount_; }
    int vertexCount() const { return vertexCount_; }
    /// World bounds of the baked geometry.
    const Vector3& boundsMin() const { return boundsMin_; }
    const Vector3& boundsMax() const { return boundsMax_; }

  private:
    friend class NavMeshBuilder;
    friend class NavSystem;
    NavMeshData() = default;

    dtNavMesh* mesh_ = nullptr;  // owned
    float agentRadius_ = 0, agentHeight_ = 0, agentMaxClimb_ = 0, cellSize_ = 0, cellHeight_ = 0;
    int tileCount_ = 0, polygonCount_ = 0, vertexCount_ = 0;
    Vector3 boundsMin_{0, 0, 0}, boundsMax_{0, 0, 0};
};

}  // namespace engine

// A baked navigation mesh: frees Detour's mesh (and the tiles it owns) when
// the last holder lets go.
#include "engine/nav/nav_mesh_data.h"

#include <recastnavigation/DetourNavMesh.h>

namespace engine {

NavMeshData::~NavMeshData() {
    dtFreeNavMesh(mesh_);
}

}  // namespace engine

// The static world of a level scene, made in two halves. PrepareWorld does the
// heavy work from a map sheet with no engine objects (expanding the sheet,
// merging the pieces into one mesh per surface, painting the textures, baking
// the navigation mesh), so the asynchronous load can run it on its worker
// thread; what the levels of a map share (meshes, blocks, navigation mesh) is
// kept for the map's next level. BuildWorld then makes the objects on the main
// thread: the merged meshes, the colliders, the lava volumes, the sun, lamps, sky
// and fog, and it installs the baked navigation mesh.
#pragma once

#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "engine/core/scene_registry.h"
#include "engine/nav/nav_mesh_data.h"
#include "engine/render/mesh.h"
#include "scenes/level_art.h"
#include "scenes/level_maps.h"

namespace engine {
class GameObject;
}

namespace scenes {

/// What every level of a map shares, made from the map sheet and read-only after:
/// the merged meshes, the collision blocks and the baked navigation mesh.
struct WorldShape {
    struct SurfaceMesh {
        Surface surface;
        engine::MeshHandle mesh;
    };
    /// One merged mesh per surface in use.
    std::vector<SurfaceMesh> meshes;
    /// Pieces that get a box or sphere collider.
    std::vector<Piece> colliders;
    /// The height field and the spires, for one mesh collider (empty on a flat map).
    std::vector<engine::Vector3> terrainVertices;
    std::vector<int> terrainIndices;
    /// The walking area baked from the same pieces; null (logged) when the bake failed.
    std::shared_ptr<engine::NavMeshData> navMesh;
    /// The thread the bake ran on, and how long it took (milliseconds).
    std::thread::id bakedOn;
    double bakeMilliseconds = 0;
    size_t navTriangles = 0;
};

struct PreparedWorld {
    const MapSheet* map = nullptr;
    std::shared_ptr<const WorldShape> shape;
    /// The surfaces' pictures the picture store lacks, moved into it by the build.
    std::vector<PaintedPicture> pictures;
    /// The HUD's and dialogs' pictures, painted with the rest (the level scene stores them).
    std::vector<PaintedPicture> interfacePictures;
};

/// The heavy half: touches no engine object, safe on any thread. The shape of the
/// map prepared last is kept, so a restart or the next level on the same map
/// bakes nothing again; pictures are painted only where the store lacks them.
std::shared_ptr<PreparedWorld> PrepareWorld(const MapSheet& map, engine::LoadProgress& progress);

/// Lets go of the kept shape, so the next preparation bakes anew.
void ForgetKeptWorldShape();
/// What the last level kept for the next one (its map's shape, its HUD's pictures),
/// let go by the menus away from the levels: the shop, the main menu, mode selection.
/// Level selection keeps them, since a level of the same map is likely next.
void LetTheLastLevelGo();

/// The objects of the world under a root "Map"; the navigation mesh becomes active
/// and the pictures move into the picture store.
engine::GameObject* BuildWorld(PreparedWorld& world);

/// The picture-store name of a surface's texture.
std::string SurfaceTextureName(Surface surface);

}  // namespace scenes

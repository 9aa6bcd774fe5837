// The snow look of a level map: the same ground, buildings and props under
// snow (a snow-white ground and road, frosted walls, a layer of snow on every
// roof, wall top and ledge), an overcast sky, pale fog, and snow falling round
// the player. The layer of snow is made off the main thread with the rest of
// the level's world; the objects on the main thread.
#pragma once

#include <memory>
#include <vector>

#include "engine/render/material.h"
#include "engine/render/mesh.h"
#include "scenes/level_art.h"
#include "scenes/level_maps.h"

namespace engine {
class GameObject;
class Transform;
}  // namespace engine

namespace scenes {

struct PreparedWorld;

/// What the snow look prepares off the main thread.
struct PreparedSnow {
    engine::MeshHandle caps;               ///< the snow lying on every roof, wall top and ledge
    std::vector<PaintedPicture> pictures;  ///< the snow's textures the picture store lacks
};

/// The heavy half, safe on any thread; the layer of snow of a map is kept for the map's next load.
std::shared_ptr<PreparedSnow> PrepareSnow(const MapSheet& map);

/// The snowed-in copy of the world's surfaces, with the layer of snow and the snow's
/// light and air (LevelLook), under a root named `rootName`; the root starts switched off.
engine::GameObject* BuildSnowLook(const PreparedWorld& world, PreparedSnow& snow, const char* rootName);
/// Snow falling round `follow` (the player's body), on an object named `name`, switched off.
engine::GameObject* BuildSnowFall(engine::Transform* follow, const char* name);
/// The overcast sky of the snow look.
engine::MaterialHandle SnowSkyMaterial();
/// The battle look's light and air: the map's own sky, fog and ambient light, on `root`.
void AddBattleLook(engine::GameObject& root, const MapSheet& map);

}  // namespace scenes

// The two battle maps of the level scenes as a level designer reads them: the
// ridge outpost of "GamePlay" (a walled compound, a village, a ridge and open
// fields) and the Mars base of "GamePlayMars" (habitat modules, domes, mesas,
// rock spires and lava). Each map is a sheet of buildings, towers, walls,
// ridges, props, lava pools, named posts and flight and road loops; ExpandMap
// turns a sheet into the solid pieces the scene draws, collides and bakes.
#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

#include "engine/core/math.h"
#include "engine/render/render_settings.h"

namespace scenes {

/// What a piece of the map is made of: picks its picture and material.
enum class Surface : std::uint8_t {
    Grass,
    Road,
    Plaster,
    Concrete,
    Wood,
    Metal,
    Rock,
    Sandbag,
    MarsGround,
    MarsRock,
    Hull,
    Dome,
    Lava,
    Count
};
inline constexpr int kSurfaceCount = static_cast<int>(Surface::Count);

enum class Shape : std::uint8_t {
    Box,       ///< size = full lengths
    Cylinder,  ///< size.x = diameter, size.y = height (standing on its axis)
    Dome,      ///< size.x = diameter: a half sphere whose centre sits at `center`
    Spire,     ///< size.x = base diameter, size.y = height; `center` is the base
};

/// One solid of the map's static geometry, in world metres.
struct Piece {
    Shape shape = Shape::Box;
    Surface surface = Surface::Concrete;
    engine::Vector3 center{0, 0, 0};
    engine::Vector3 size{1, 1, 1};
    engine::Quaternion rotation{1, 0, 0, 0};
    engine::Color tint = engine::Color::White();
    bool solid = true;     ///< blocks the player, bullets and enemies (false: decals such as the road)
    bool walkable = true;  ///< enemies may stand on it (lava surfaces are not)
    bool drawn = true;     ///< false: shapes the navigation mesh only (the ground under a tower)
};

/// The sides of a building or tower; South faces −Z, East +X.
enum class Side : std::uint8_t { South, East, North, West, None };

/// A door (2.3 m high) or window (sill at 1 m) in one wall of one storey.
struct Opening {
    Side side = Side::South;
    int storey = 0;    ///< 0 the ground floor
    float offset = 0;  ///< metres along the wall from its middle (+X on south/north walls, +Z on east/west)
    bool window = false;
};

/// A building of one or two storeys. The access ramp runs outside along the wall
/// `access`, starting at that wall's low (rampFrom −1) or high (+1) end, and climbs
/// to a door of the upper storey, or to an opening in the roof's parapet.
struct BuildingSheet {
    const char* name;
    engine::Vector2 centre;  ///< x, z
    engine::Vector2 size;    ///< outer lengths along x and z
    int storeys = 1;
    Side access = Side::None;
    int rampFrom = -1;
    Surface walls = Surface::Plaster;
    engine::Color tint = engine::Color::White();
    std::vector<Opening> openings;
};

/// A lookout: a 4 m × 4 m platform `height` above its base on four legs, a parapet,
/// a canopy, and a ramp down from the side `ramp`.
struct TowerSheet {
    const char* name;
    engine::Vector2 centre;
    float height = 6;  ///< platform top above the base
    Side ramp = Side::South;
    float baseY = 0;  ///< the ground (or ridge top) it stands on
    Surface surface = Surface::Wood;
};

/// A straight wall from `from` to `to` (x, z) with gaps (gates) along it.
struct WallSheet {
    engine::Vector2 from;
    engine::Vector2 to;
    float height = 3.2f;
    float thickness = 0.6f;
    Surface surface = Surface::Concrete;
    struct Gap {
        float at;  ///< metres from `from` to the gap's middle
        float width;
    };
    std::vector<Gap> gaps;
};

/// A flat-topped rise with a ramp at each end of its length.
struct RidgeSheet {
    const char* name;
    engine::Vector2 centre;
    float length;  ///< along X, or along Z when `alongZ`
    float width;
    float height;
    bool alongZ = false;
    Surface surface = Surface::Rock;
};

/// A pool of lava: a glowing sunken surface and a deadly volume the player can walk into.
struct LavaSheet {
    const char* name;
    engine::Vector2 centre;
    engine::Vector2 size;
};

/// A named place where the player starts or a soldier appears. `height` is metres
/// above the ground there (`onGround`) or an absolute height (a roof, a tower top).
struct Post {
    const char* name;
    float x, z;
    float height = 0;
    bool onGround = true;
};

/// The look of the map's sky, fog and light.
struct SkySheet {
    engine::Color top;
    engine::Color horizon;
    engine::Color fog;
    engine::FogMode fogMode = engine::FogMode::Linear;
    float fogStart = 60;
    float fogEnd = 320;
    float fogDensity = 0.01f;
    engine::Color ambient;
    engine::Color sun;
    float sunIntensity = 1;
    engine::Vector3 sunEuler;  ///< degrees: pitch down from the horizon, heading
};

/// How a lamp's light moves: steady, the small flicker of an old bulb or a
/// fire, or the slow pulse of a warning beacon.
enum class LampKind : std::uint8_t { Steady, Flicker, Warning };

/// A lamp of the map (a point light).
struct LampSheet {
    engine::Vector3 position;
    engine::Color color;
    float range = 15;
    float intensity = 1;
    LampKind kind = LampKind::Steady;
    bool fixture = false;  ///< a glowing bulb is drawn where the light is (not for a lava glow)
};

/// A still water surface (a trough, a pool) whose texture scrolls.
struct WaterSheet {
    const char* name;
    engine::Vector3 centre;  ///< the surface's middle
    engine::Vector2 size;    ///< along x and z
};

/// A doorway on the ground floor of a building, where a door is hung.
struct Doorway {
    const char* building;
    engine::Vector3 centre;   ///< the middle of the opening at the floor's top, in the wall's middle
    engine::Vector3 along;    ///< unit, along the wall
    engine::Vector3 outward;  ///< unit, out of the building
    float width = 0;
    float height = 0;
    bool concrete = false;  ///< in a concrete wall (the compound's double doors), else a house's single leaf
};

/// The ground: flat at 0, or a red height field with dunes, a flat base plateau
/// and a crater rim at the map's edge (pieces outside the plateau flatten it under them).
struct GroundSheet {
    Surface surface = Surface::Grass;
    bool heightField = false;
    float cell = 2;               ///< metres between height samples (drawing and the walking area)
    float collisionCell = 6.25f;  ///< metres between the samples the player's body walks on
    float plateauRadius = 50;     ///< flat within this distance of the centre
    float plateauBlend = 16;      ///< metres over which the dunes rise from the plateau
    float duneHeight = 1.6f;
    float rimStart = 88;  ///< the rim rises from here to the edge (|x| or |z|)
    float rimHeight = 14;
    float perimeterWall = 0;  ///< a wall of this height round a flat map (0: none)
};

struct MapSheet {
    const char* name;
    float size = 200;  ///< the map is size × size metres, centred on the origin
    GroundSheet ground;
    std::vector<BuildingSheet> buildings;
    std::vector<TowerSheet> towers;
    std::vector<WallSheet> walls;
    std::vector<RidgeSheet> ridges;
    std::vector<Piece> props;
    std::vector<LavaSheet> lava;
    std::vector<Post> posts;
    std::vector<LampSheet> lamps;
    std::vector<WaterSheet> water;
    std::vector<engine::Vector3> roadLoop;  ///< the armed vehicle's way points, in driving order
    float roadWidth = 7;
    std::vector<engine::Vector3> heliLoop;  ///< the helicopter's patrol way points
    SkySheet sky;
};

/// "GamePlay": the ridge outpost.
const MapSheet& RidgeOutpostMap();
/// "GamePlayMars": the Mars base.
const MapSheet& MarsBaseMap();
/// "SurvivalMode": the ridge outpost's fields as an arena, with spawn and drop posts.
const MapSheet& SurvivalRidgeMap();

/// The map's geometry, expanded from its sheet.
struct MapGeometry {
    std::vector<Piece> pieces;
};
MapGeometry ExpandMap(const MapSheet& map);

/// The doorways of the ground floors of the map's buildings, in sheet order.
std::vector<Doorway> Doorways(const MapSheet& map);

/// Ground height at (x, z): 0 on a flat map.
float GroundHeight(const MapSheet& map, float x, float z);
/// The post called `name`, or null.
const Post* FindPost(const MapSheet& map, std::string_view name);
/// Where a post is in the world (its height resolved against the ground).
engine::Vector3 PostPosition(const MapSheet& map, const Post& post);

// Metres of the buildings, for tables that place posts on floors and roofs.
inline constexpr float kFloorBase = 0.15f;                       ///< top of a building's ground floor
inline constexpr float kStoreyPitch = 3.4f;                      ///< floor top to floor top
inline constexpr float kUpperFloor = kFloorBase + kStoreyPitch;  ///< upper floor top, and a one-storey roof

}  // namespace scenes

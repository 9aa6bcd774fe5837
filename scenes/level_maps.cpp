// The ridge outpost and the Mars base, sheet by sheet, and the expansion of a
// sheet into solid pieces: walls with their doors and windows, floors, roofs
// and parapets, outside ramps, lookout towers, ridges with end ramps, props,
// the road and the lava surfaces. Ramps climb at 30 degrees, which both the
// player's body and the enemies' navigation walk.
#include "scenes/level_maps.h"

#include <algorithm>
#include <cmath>

namespace scenes {
namespace {

using engine::Color;
using engine::Quaternion;
using engine::Vector2;
using engine::Vector3;

// ---- measures of the buildings ------------------------------------------------

constexpr float kWall = 0.3f;        // wall thickness
constexpr float kWallHeight = 3.0f;  // floor top to ceiling
// A wall and a slab together fill exactly one storey pitch, so the top of a storey's slab is level
// with the next storey's floor. Changing kWallHeight thins or thickens the slab and leaves the
// floors where they are.
constexpr float kSlab = kStoreyPitch - kWallHeight;
constexpr float kDoorWidth = 1.8f;
// In a 3.0 m wall this leaves a lintel of 0.7 m above a door.
constexpr float kDoorHeight = 2.3f;
constexpr float kWindowWidth = 1.2f;
// A window opens from 1.0 m to 2.1 m above the floor, with solid wall under and over it; AddWall
// makes both parts.
constexpr float kSill = 1.0f;
constexpr float kWindowTop = 2.1f;
constexpr float kParapet = 1.0f;
// The slope fixes how far every ramp reaches, and with it where an access door sits along its wall
// (AccessOf) and how much ground is flattened at a ridge's ends (GroundHeight). A gentler slope
// needs longer walls and more room around towers.
constexpr float kRampSlope = 30.0f;  // degrees
constexpr float kRampWidth = 2.0f;
constexpr float kLanding = 2.0f;
// Only the railings and the ramp of ExpandTower use it; the platform and its canopy have their 4 m
// and 4.4 m written out, and the posts their own offsets, so all of these must change together.
constexpr float kTowerHalf = 2.0f;  // a tower platform is 4 m square

const Vector3 kUp{0, 1, 0};

// Horizontal length of a ramp that climbs `rise`, about 1.73 times the rise at 30 degrees: a 6 m
// tower needs about 10.4 m of ground, a 5 m ridge about 8.7 m at each end.
float RampRun(float rise) {
    return rise / std::tan(kRampSlope * engine::math::kDeg2Rad);
}

// `center` is the middle of the box in all three axes, so a piece that stands on the ground needs
// half its height as y. The other fields keep the defaults of Piece; helpers that need another
// shape or flag set it afterwards.
Piece Box(Surface s, Vector3 center, Vector3 size, Color tint = Color::White()) {
    Piece p;
    p.surface = s;
    p.center = center;
    p.size = size;
    p.tint = tint;
    return p;
}

// A box `width` across, `length` along the ground direction `dir` (x, z). Along an
// axis it stays unrotated (sizes swapped), so that it collides as a plain box.
Piece OrientedBox(Surface s, Vector3 center, float width, float height, float length, Vector2 dir,
                  Color tint = Color::White()) {
    // Built as if `dir` were +Z, which is already right for that axis, in either direction. A run
    // along X swaps the two ground sizes below, and only a slanting one is rotated.
    Piece p = Box(s, center, {width, height, length}, tint);
    const float ax = std::fabs(dir.x), az = std::fabs(dir.y);
    if (az < 1e-4f && ax > 0) {
        p.size = {length, height, width};
    } else if (ax >= 1e-4f) {
        // Turns the box's local Z, which holds `length`, to point along `dir`.
        p.rotation = engine::math::LookRotation({dir.x, 0, dir.y});
    }
    return p;
}

// A ramp whose top face runs from `foot` to `top`, reaching 0.2 m past each end
// so that it meets the ground and the landing without a seam. Under it stands a
// stepped footing, less than a body's height below the slope everywhere: no one
// walks under a ramp, which keeps the walking area from folding over itself.
void AddRamp(std::vector<Piece>& out, Surface s, Vector3 foot, Vector3 top, float width,
             Color tint = Color::White()) {
    // `foot` and `top` must differ on the ground plane as well as in height: both the slope's
    // length and its flat direction are used as divisors below.
    constexpr float kThickness = 0.4f;
    const Vector3 d = top - foot;
    const float length = engine::math::Magnitude(d);
    Piece p = Box(s, {0, 0, 0}, {width, kThickness, length + 0.4f}, tint);
    p.rotation = engine::math::LookRotation(d / length, kUp);
    const Vector3 normal = p.rotation * kUp;
    // The line from `foot` to `top` is the middle of the walking face, so the box's centre moves
    // half the thickness down along the slope's own normal. Moving it straight down instead would
    // leave the face off that line.
    p.center = (foot + top) * 0.5f - normal * (kThickness * 0.5f);
    out.push_back(p);

    const float rise = top.y - foot.y;
    // The slope is cut into equal lengths that rise at most 1.2 m each. A rise of 5 m gives
    // ceil(4.17) = 5 steps of 1 m, and a rise of 1.2 m or less gives one step and no footing.
    const int steps = std::max(1, static_cast<int>(std::ceil(rise / 1.2f)));
    const Vector2 flat{d.x, d.z};
    const Vector2 dir = flat / std::sqrt(flat.x * flat.x + flat.y * flat.y);
    // Starts at 1 because the lowest part of the slope is too close to the ground to walk under.
    // For a 5 m rise in five steps the footings are 0.5, 1.5, 2.5 and 3.5 m tall, each 0.5 m below
    // the slope line where its step begins.
    for (int k = 1; k < steps; ++k) {
        const float t0 = static_cast<float>(k) / static_cast<float>(steps);
        const float t1 = static_cast<float>(k + 1) / static_cast<float>(steps);
        const float h = rise * t0 - 0.5f;  // under the slope's lowest point on this step
        if (h <= 0.05f) continue;
        const Vector3 a = foot + d * t0, b = foot + d * t1;
        const float run = std::sqrt((b.x - a.x) * (b.x - a.x) + (b.z - a.z) * (b.z - a.z));
        // The footing is 0.1 m narrower than the ramp, so its sides stay inside the ramp's edges
        // instead of lying in the same plane. It takes the ramp's tint but is concrete whatever
        // surface the ramp has.
        out.push_back(OrientedBox(Surface::Concrete,
                                  {(a.x + b.x) * 0.5f, foot.y + h * 0.5f, (a.z + b.z) * 0.5f}, width - 0.1f,
                                  h, run, dir, tint));
    }
}

// ---- props: the cover of the maps, as a designer places it ---------------------

Piece Crate(float x, float z, float size = 1.2f, int tier = 0, float yaw = 0) {
    // `tier` counts crates of the same size underneath: a 1.2 m crate on tier 1 has its centre at
    // 1.8 m and rests on the top of a 1.2 m crate. Stacking on a crate of another size would leave
    // a gap or an overlap.
    Piece p = Box(Surface::Wood, {x, size * (static_cast<float>(tier) + 0.5f), z}, {size, size, size});
    p.rotation = engine::math::Euler(0, yaw, 0);
    return p;
}

Piece Barrel(float x, float z, Color tint = Color{0.55f, 0.18f, 0.14f}) {
    Piece p = Box(Surface::Metal, {x, 0.55f, z}, {0.8f, 1.1f, 0.8f}, tint);
    p.shape = Shape::Cylinder;
    return p;
}

Piece Tank(float x, float z, float diameter, float height, Color tint = Color{0.78f, 0.78f, 0.76f}) {
    Piece p = Box(Surface::Metal, {x, height * 0.5f, z}, {diameter, height, diameter}, tint);
    p.shape = Shape::Cylinder;
    return p;
}

Piece Sandbags(float x, float z, float length, float yaw = 0) {
    Piece p = Box(Surface::Sandbag, {x, 0.45f, z}, {length, 0.9f, 0.8f});
    p.rotation = engine::math::Euler(0, yaw, 0);
    return p;
}

Piece Container(float x, float z, float yaw, Color tint) {
    Piece p = Box(Surface::Metal, {x, 1.3f, z}, {6.0f, 2.6f, 2.4f}, tint);
    // Only quarter turns are supported. The container is not rotated; its sizes are swapped when
    // `yaw` is more than a degree off a multiple of 180, so it stays aligned to the axes, and a
    // yaw of 45 gives the same box as 90.
    if (std::fabs(std::fmod(yaw, 180.0f)) > 1) p.size = {2.4f, 2.6f, 6.0f};
    return p;
}

// The lowest 0.3 m is sunk into the ground, so a boulder 3 m tall stands 2.7 m above it. With
// Surface::Wood the same box serves as the village's carts.
Piece Boulder(float x, float z, Vector3 size, float yaw, Surface s = Surface::Rock) {
    Piece p = Box(s, {x, size.y * 0.5f - 0.3f, z}, size);
    p.rotation = engine::math::Euler(0, yaw, 0);
    return p;
}

// `top` is the height of the surface one stands on; the slab reaches 0.5 m down from there. A pad
// with top 0.2 spans -0.3 to 0.2, and posts placed on it give 0.2 as their height.
Piece Pad(float x, float z, float sx, float sz, float top, Surface s = Surface::Concrete) {
    return Box(s, {x, top - 0.25f, z}, {sx, 0.5f, sz});
}

// The centre is put at ground level, not half the height up as for the boxes, and the height is
// half the diameter, which gives the proportions of a hemisphere.
Piece DomeAt(float x, float z, float diameter, Color tint = Color::White()) {
    Piece p = Box(Surface::Dome, {x, 0, z}, {diameter, diameter * 0.5f, diameter}, tint);
    p.shape = Shape::Dome;
    return p;
}

// The centre lies 1 m below ground level, so that the foot stays covered where the dunes slope
// away under it. ExpandMap adds the height of the ground at this one point.
Piece SpireAt(float x, float z, float diameter, float height) {
    Piece p = Box(Surface::MarsRock, {x, -1.0f, z}, {diameter, height, diameter});
    p.shape = Shape::Spire;
    return p;
}

// A prop standing `by` metres up (on a ridge or a roof).
Piece Raised(Piece p, float by) {
    // Adds to the height the prop already has. ExpandMap still adds the ground's height
    // afterwards, so `by` counts from the ground and not from y = 0.
    p.center.y += by;
    return p;
}

Piece Well(float x, float z) {
    Piece p = Box(Surface::Rock, {x, 0.5f, z}, {2.4f, 1.0f, 2.4f});
    p.shape = Shape::Cylinder;
    return p;
}

// A door or a window in the wall `side` of storey `storey` (0 the ground floor),
// `offset` metres along the wall from its middle: the building sheets' openings.
Opening Door(Side side, int storey, float offset) {
    // A positive offset runs toward +X on south and north walls and toward +Z on east and west
    // walls, whichever way the wall faces. The door that an access ramp leads to is not listed in
    // the sheets, because ExpandBuilding cuts it itself.
    return {.side = side, .storey = storey, .offset = offset, .window = false};
}
Opening Window(Side side, int storey, float offset) {
    return {.side = side, .storey = storey, .offset = offset, .window = true};
}

// ---- the ridge outpost ("GamePlay") -------------------------------------------

constexpr Color kPlasterWarm{0.96f, 0.90f, 0.78f};
constexpr Color kPlasterOchre{0.92f, 0.78f, 0.56f};
constexpr Color kPlasterRose{0.93f, 0.80f, 0.74f};
constexpr Color kPlasterGrey{0.84f, 0.84f, 0.80f};
constexpr Color kOlive{0.42f, 0.46f, 0.30f};
constexpr Color kRust{0.62f, 0.30f, 0.18f};
constexpr Color kNavy{0.22f, 0.30f, 0.42f};

// All measures are metres with +X east and +Z north. The ground is flat at y = 0, so heights in
// this sheet are world heights. Positions are repeated between the lists: moving a building, tower
// or ridge means moving its posts, lamps and any raised props by hand as well.
MapSheet MakeRidgeOutpost() {
    MapSheet m;
    m.name = "Ridge Outpost";
    m.ground.surface = Surface::Grass;
    m.ground.perimeterWall = 6;

    using S = Side;
    // `size` is width along X, then depth along Z. `access` names the wall that carries the
    // outside ramp, and `rampFrom` the end where the ramp starts: -1 is the west or south end, +1
    // the east or north end. A building with Side::None has no ramp, and its roof or any upper
    // storey cannot be walked to.
    m.buildings = {
        // The compound (north-east).
        {.name = "HQ",
         .centre = {50, 50},
         .size = {18, 12},
         .storeys = 2,
         .access = S::East,
         .rampFrom = -1,
         .walls = Surface::Concrete,
         .tint = kPlasterGrey,
         .openings = {Door(S::South, 0, 0), Door(S::West, 0, -2), Window(S::South, 0, -6),
                      Window(S::South, 0, 6), Window(S::North, 0, -5), Window(S::North, 0, 5),
                      Window(S::South, 1, -5), Window(S::South, 1, 0), Window(S::South, 1, 5),
                      Window(S::North, 1, -4), Window(S::North, 1, 4), Window(S::West, 1, 0)}},
        {.name = "Barracks",
         .centre = {28, 52},
         .size = {14, 8},
         .storeys = 1,
         .access = S::South,
         .rampFrom = +1,
         .walls = Surface::Concrete,
         .tint = kPlasterGrey,
         .openings = {Door(S::North, 0, 3), Door(S::West, 0, 0), Window(S::South, 0, -5),
                      Window(S::East, 0, 0), Window(S::North, 0, -3)}},
        {.name = "Armory",
         .centre = {62, 26},
         .size = {10, 8},
         .storeys = 1,
         .access = S::North,
         .rampFrom = -1,
         .walls = Surface::Concrete,
         .tint = kOlive,
         .openings = {Door(S::South, 0, 0), Door(S::West, 0, 0), Window(S::East, 0, 1)}},
        // The village (south-west).
        {.name = "Inn",
         .centre = {-50, -34},
         .size = {16, 10},
         .storeys = 2,
         .access = S::West,
         .rampFrom = -1,
         .walls = Surface::Plaster,
         .tint = kPlasterWarm,
         .openings = {Door(S::South, 0, 0), Door(S::North, 0, 4), Door(S::East, 0, 0),
                      Window(S::South, 0, -5), Window(S::South, 0, 5), Window(S::South, 1, -5),
                      Window(S::South, 1, 0), Window(S::South, 1, 5), Window(S::North, 1, -4),
                      Window(S::North, 1, 4), Window(S::East, 1, 0)}},
        {.name = "House A",
         .centre = {-70, -52},
         .size = {10, 9},
         .storeys = 1,
         .access = S::North,
         .rampFrom = -1,
         .walls = Surface::Plaster,
         .tint = kPlasterOchre,
         .openings = {Door(S::East, 0, 0), Window(S::South, 0, 0), Window(S::West, 0, -2)}},
        {.name = "House B",
         .centre = {-30, -55},
         .size = {9, 10},
         .storeys = 1,
         .access = S::East,
         .rampFrom = +1,
         .walls = Surface::Plaster,
         .tint = kPlasterRose,
         .openings = {Door(S::West, 0, 0), Door(S::North, 0, 2), Window(S::South, 0, 0)}},
        {.name = "House C",
         .centre = {-52, -70},
         .size = {12, 8},
         .storeys = 2,
         .access = S::South,
         .rampFrom = +1,
         .walls = Surface::Plaster,
         .tint = kPlasterWarm,
         .openings = {Door(S::North, 0, 0), Door(S::East, 0, 0), Window(S::West, 0, 0),
                      Window(S::North, 1, -3), Window(S::North, 1, 3), Window(S::East, 1, 0)}},
        {.name = "House D",
         .centre = {-75, -30},
         .size = {9, 9},
         .storeys = 1,
         .access = S::South,
         .rampFrom = -1,
         .walls = Surface::Plaster,
         .tint = kPlasterOchre,
         .openings = {Door(S::East, 0, 0), Window(S::North, 0, 0), Window(S::West, 0, 0)}},
        {.name = "House E",
         .centre = {-28, -30},
         .size = {10, 8},
         .storeys = 1,
         .access = S::None,
         .rampFrom = -1,
         .walls = Surface::Plaster,
         .tint = kPlasterRose,
         .openings = {Door(S::South, 0, 0), Door(S::North, 0, -2), Window(S::East, 0, 0),
                      Window(S::West, 0, 0)}},
        {.name = "Shed",
         .centre = {-66, -72},
         .size = {6, 5},
         .storeys = 1,
         .access = S::None,
         .rampFrom = -1,
         .walls = Surface::Wood,
         .tint = Color::White(),
         .openings = {Door(S::East, 0, 0)}},
        // Out in the fields.
        {.name = "Farmhouse",
         .centre = {-62, 22},
         .size = {12, 9},
         .storeys = 2,
         .access = S::East,
         .rampFrom = -1,
         .walls = Surface::Plaster,
         .tint = kPlasterWarm,
         .openings = {Door(S::South, 0, 0), Door(S::West, 0, 0), Window(S::North, 0, 2),
                      Window(S::South, 1, -3), Window(S::South, 1, 3), Window(S::North, 1, 0),
                      Window(S::West, 1, 0)}},
        {.name = "Bunker",
         .centre = {30, -25},
         .size = {8, 8},
         .storeys = 1,
         .access = S::None,
         .rampFrom = -1,
         .walls = Surface::Concrete,
         .tint = kOlive,
         .openings = {Door(S::North, 0, 0), Door(S::South, 0, 0), Window(S::East, 0, 0),
                      Window(S::West, 0, 0)}},
    };

    // Each entry gives centre, platform height above its base, the side of the ramp and, for the
    // last one, the base height. The Ridge Tower starts at 5 m, the height of the South Ridge, so
    // its platform is at 9 m, which the post "ridge-tower" repeats.
    m.towers = {
        {"Tower NE", {70, 62}, 6, S::West},         {"Tower SW", {18, 18}, 6, S::North},
        {"Tower SE", {70, 18}, 6, S::West},         {"Water Tower", {-38, -45}, 7, S::East},
        {"Checkpoint Tower", {0, -8}, 5, S::South}, {"Field Tower", {-70, 60}, 6, S::East},
        {"Ridge Tower", {60, -50}, 4, S::West, 5},
    };

    // The compound's walls, with the main gate south, a side gate west and a postern north,
    // and the pasture's fence.
    m.walls = {
        {{14, 14}, {74, 14}, 3.2f, 0.6f, Surface::Concrete, {{30, 7}}},
        {{74, 14}, {74, 66}, 3.2f, 0.6f, Surface::Concrete, {}},
        {{74, 66}, {14, 66}, 3.2f, 0.6f, Surface::Concrete, {{44, 3.5f}}},
        {{14, 66}, {14, 14}, 3.2f, 0.6f, Surface::Concrete, {{26, 5}}},
        // The pasture west of the fields' track: a plank fence with a gate on its east side.
        {{-78, -16}, {-46, -16}, 1.2f, 0.15f, Surface::Wood, {}},
        {{-46, -16}, {-46, 6}, 1.2f, 0.15f, Surface::Wood, {{11, 4}}},
        {{-46, 6}, {-78, 6}, 1.2f, 0.15f, Surface::Wood, {}},
        {{-78, 6}, {-78, -16}, 1.2f, 0.15f, Surface::Wood, {}},
    };

    m.ridges = {{.name = "South Ridge", .centre = {52, -50}, .length = 35, .width = 10, .height = 5}};

    // Heights here count from the ground. The two crates on the ridge are raised by the ridge's
    // height of 5, which has to follow any change to the ridge.
    m.props = {
        // Compound: the gate's sandbags and crates, the armory's barrels, fuel and containers.
        Sandbags(40, 18, 4), Sandbags(48, 18, 4), Sandbags(44, 8, 5), Crate(38, 24), Crate(39.3f, 24),
        Crate(38.6f, 24, 1.2f, 1), Crate(52, 22, 1.4f), Crate(53.5f, 21, 1.0f, 0, 20), Barrel(56, 31.5f),
        Barrel(55, 32.3f), Barrel(56.2f, 33), Barrel(68, 33, kOlive), Barrel(69, 33, kOlive),
        Tank(36, 26, 4, 4), Container(24, 30, 0, kRust), Container(24, 37, 90, kNavy),
        Container(64, 40, 0, kOlive), Crate(44, 40), Crate(45.3f, 40.5f, 1.2f, 0, 15), Crate(30, 42, 1.0f),
        Crate(31.1f, 42, 1.0f), Sandbags(56, 58, 4), Crate(36, 60), Crate(37.3f, 60), Barrel(20, 60),
        Barrel(20.9f, 60.6f),
        // Village: the well, the market's crates and carts, barrels by the doors.
        Well(-50, -50), Crate(-56, -47), Crate(-57.3f, -47.2f, 1.2f, 0, 10), Crate(-56.6f, -47, 1.2f, 1),
        Crate(-44, -53, 1.0f), Crate(-43, -54, 1.0f, 0, 30), Crate(-44.5f, -53.8f, 1.0f, 1), Barrel(-60, -40),
        Barrel(-61, -40.5f), Barrel(-41, -44), Barrel(-35, -65), Barrel(-64, -60, kOlive),
        Boulder(-46, -58, {3.0f, 1.2f, 1.4f}, 15, Surface::Wood),
        Boulder(-58, -60, {2.6f, 1.2f, 1.4f}, -25, Surface::Wood), Sandbags(-40, -40, 4, 35),
        Sandbags(-62, -64, 4, -20),
        // Fields: boulders to hide behind, the silos, a helicopter pad, the bunker's sandbags.
        Boulder(-60, 40, {6, 3, 4}, 20), Boulder(-35, 60, {4, 2.5f, 5}, -35), Boulder(-75, 75, {7, 4, 5}, 10),
        Boulder(-25, 25, {3, 2, 3}, 45), Boulder(-48, 82, {5, 2.2f, 3}, -10), Boulder(-85, 45, {4, 3, 6}, 5),
        Boulder(-15, 70, {3.5f, 1.8f, 2.5f}, 60), Tank(-15, 40, 5, 9, kPlasterGrey),
        Tank(-15, 47, 5, 9, kPlasterGrey), Pad(-40, 48, 12, 12, 0.1f), Sandbags(30, -31, 6),
        Sandbags(24, -25, 5, 90), Sandbags(6, -13, 4), Sandbags(-6, -13, 4), Crate(4, -3),
        Crate(-4, -3, 1.0f),
        // Round the ridge.
        Boulder(44, -40, {3, 1.6f, 2}, 25), Boulder(62, -38, {2.5f, 1.4f, 2}, -15),
        Raised(Crate(47, -49, 1.2f, 0, 10), 5), Raised(Crate(64, -47, 1.0f), 5),  // on the ridge's top
    };

    // With `onGround` false, `height` is the world height to stand at, so it must match the floor,
    // platform or ridge under the post. kUpperFloor serves both the upper floor of a two-storey
    // building and the roof of a one-storey one, since both lie one storey pitch above the ground
    // floor.
    m.posts = {
        // Village.
        {.name = "village-square", .x = -47, .z = -46},
        {.name = "village-west", .x = -64, .z = -42},
        {.name = "village-east", .x = -38, .z = -57},
        {.name = "village-south", .x = -50, .z = -62},
        {.name = "village-north", .x = -52, .z = -25},
        {.name = "inn-door", .x = -50, .z = -41.5f},
        {.name = "inn-upper", .x = -50, .z = -34, .height = kUpperFloor, .onGround = false},
        {.name = "house-a-roof", .x = -70, .z = -52, .height = kUpperFloor, .onGround = false},
        {.name = "house-c-upper", .x = -52, .z = -70, .height = kUpperFloor, .onGround = false},
        {.name = "house-d-roof", .x = -75, .z = -30, .height = kUpperFloor, .onGround = false},
        {.name = "house-e-inside", .x = -28, .z = -30, .height = kFloorBase, .onGround = false},
        {.name = "house-b-yard", .x = -20, .z = -46},
        {.name = "water-tower", .x = -38, .z = -45, .height = 7, .onGround = false},
        // Compound.
        {.name = "compound-gate", .x = 44, .z = 10},
        {.name = "compound-yard", .x = 44, .z = 34},
        {.name = "compound-west-gate", .x = 9, .z = 40},
        {.name = "compound-north", .x = 40, .z = 62},
        {.name = "hq-ground", .x = 50, .z = 48, .height = kFloorBase, .onGround = false},
        {.name = "hq-upper", .x = 50, .z = 50, .height = kUpperFloor, .onGround = false},
        {.name = "hq-east", .x = 64, .z = 46},
        {.name = "barracks-roof", .x = 30, .z = 52, .height = kUpperFloor, .onGround = false},
        {.name = "barracks-west", .x = 18, .z = 52},
        {.name = "armory-front", .x = 55, .z = 26},
        {.name = "tower-ne", .x = 70, .z = 62, .height = 6, .onGround = false},
        {.name = "tower-sw", .x = 18, .z = 18, .height = 6, .onGround = false},
        {.name = "tower-se", .x = 70, .z = 18, .height = 6, .onGround = false},
        // Fields and the ridge.
        {.name = "checkpoint", .x = 6, .z = -9},
        {.name = "checkpoint-tower", .x = 0, .z = -8, .height = 5, .onGround = false},
        {.name = "bunker", .x = 30, .z = -25, .height = kFloorBase, .onGround = false},
        {.name = "ridge-top", .x = 45, .z = -50, .height = 5, .onGround = false},
        {.name = "ridge-east", .x = 66, .z = -48, .height = 5, .onGround = false},
        {.name = "ridge-tower", .x = 60, .z = -50, .height = 9, .onGround = false},
        {.name = "ridge-foot", .x = 40, .z = -40},
        {.name = "field-rocks", .x = -55, .z = 45},
        {.name = "field-north", .x = -40, .z = 72},
        {.name = "field-tower", .x = -70, .z = 60, .height = 6, .onGround = false},
        {.name = "farmhouse-upper", .x = -62, .z = 22, .height = kUpperFloor, .onGround = false},
        {.name = "farmhouse-front", .x = -62, .z = 14},
        {.name = "silo", .x = -10, .z = 44},
        {.name = "road-west", .x = -84, .z = 0},
        {.name = "road-south", .x = 0, .z = -84},
        {.name = "road-east", .x = 84, .z = 0},
        // Start points.
        {.name = "start-village-road", .x = -50, .z = -92},
        {.name = "start-field", .x = -30, .z = 8},
        {.name = "start-crossroads", .x = 0, .z = 2},
        {.name = "start-compound-approach", .x = 22, .z = -4},
    };

    // The lamps: bulbs inside the compound's buildings and the houses, lanterns over
    // the compound gate and the village square.
    const Color bulb{1.0f, 0.82f, 0.55f};
    // Indoor lamps repeat the centre of their building and hang at 2.7 m, below the ceiling, which
    // is 3.0 m above the floor. They do not move with the building.
    m.lamps = {
        {{50, 2.7f, 50}, bulb, 12, 1.4f, LampKind::Flicker, true},                // HQ, ground floor
        {{28, 2.7f, 52}, bulb, 10, 1.2f, LampKind::Steady, true},                 // Barracks
        {{62, 2.7f, 26}, bulb, 9, 1.2f, LampKind::Flicker, true},                 // Armory
        {{-50, 2.7f, -34}, bulb, 12, 1.3f, LampKind::Steady, true},               // Inn
        {{-28, 2.7f, -30}, bulb, 9, 1.2f, LampKind::Flicker, true},               // House E
        {{-52, 2.7f, -70}, bulb, 9, 1.3f, LampKind::Flicker, true},               // House C
        {{30, 2.7f, -25}, {0.9f, 1.0f, 0.8f}, 9, 1.2f, LampKind::Flicker, true},  // Bunker
        {{44, 3.6f, 15}, bulb, 10, 1.0f, LampKind::Steady, true},                 // over the compound gate
        {{-47, 3.2f, -50}, bulb, 10, 1.0f, LampKind::Flicker, true},              // over the village well
    };
    // The stone trough beside the village well: a hollow of four rims on a bottom.
    const Vector3 trough{-54, 0, -50};
    // The bottom is 0.3 m thick and the rims reach 0.8 m. The long rims span the full 2.6 m, and
    // the end rims are 0.76 m wide so that they fit between them without overlapping.
    m.props.push_back(Box(Surface::Rock, trough + Vector3{0, 0.15f, 0}, {2.6f, 0.3f, 1.0f}));
    m.props.push_back(Box(Surface::Rock, trough + Vector3{0, 0.4f, 0.44f}, {2.6f, 0.8f, 0.12f}));
    m.props.push_back(Box(Surface::Rock, trough + Vector3{0, 0.4f, -0.44f}, {2.6f, 0.8f, 0.12f}));
    m.props.push_back(Box(Surface::Rock, trough + Vector3{1.24f, 0.4f, 0}, {0.12f, 0.8f, 0.76f}));
    m.props.push_back(Box(Surface::Rock, trough + Vector3{-1.24f, 0.4f, 0}, {0.12f, 0.8f, 0.76f}));
    // The water fills the inside of the rims exactly: 2 x (1.24 - 0.06) = 2.36 m by 2 x (0.44 -
    // 0.06) = 0.76 m. Its level of 0.62 m is 0.18 m below the rim.
    m.water = {{"TroughWater", trough + Vector3{0, 0.62f, 0}, {2.36f, 0.76f}}};
    // The Inn's chimney, on its roof's north-west corner (its smoke is a sprite of the props).
    m.props.push_back(Box(Surface::Plaster, {-56.5f, kFloorBase + 2 * kStoreyPitch + 0.6f, -31},
                          {0.8f, 1.2f, 0.8f}, kPlasterWarm));

    // A closed loop: ExpandRoad joins the last point to the first, so the first is not repeated.
    // The corners of the square are cut off to make eight points, an even number, which
    // ExpandRoad's alternating heights need.
    m.roadLoop = {{-60, 0, -84}, {60, 0, -84}, {84, 0, -60}, {84, 0, 60},
                  {60, 0, 84},   {-60, 0, 84}, {-84, 0, 60}, {-84, 0, -60}};
    // The corners alternate between 35 and 40 m, far above the tallest structures of the map.
    m.heliLoop = {{-60, 35, 60}, {60, 40, 60}, {60, 35, -60}, {-60, 40, -60}};

    m.sky.top = {0.26f, 0.45f, 0.76f};
    m.sky.horizon = {0.80f, 0.84f, 0.86f};
    m.sky.fog = {0.72f, 0.76f, 0.80f};
    // Linear fog is governed by the start and end distances: nothing is fogged nearer than 70 m,
    // and everything is fully fogged beyond 340 m.
    m.sky.fogMode = engine::FogMode::Linear;
    m.sky.fogStart = 70;
    m.sky.fogEnd = 340;
    m.sky.ambient = {0.42f, 0.44f, 0.48f};
    m.sky.sun = {1.0f, 0.94f, 0.84f};
    m.sky.sunIntensity = 1.1f;
    m.sky.sunEuler = {48, -35, 0};
    return m;
}

// ---- the Mars base ("GamePlayMars") ---------------------------------------------

constexpr Color kHullWhite{0.92f, 0.93f, 0.95f};
constexpr Color kHullAmber{0.95f, 0.80f, 0.55f};
constexpr Color kHullTeal{0.70f, 0.88f, 0.90f};

// The ground is a height field here, but buildings, walls, roads and towers are expanded from
// fixed heights and do not follow it. They must therefore stand on the flat plateau in the middle
// or, like the Relay Mast, on a ridge. Props, and posts with `onGround` set, do follow the ground.
MapSheet MakeMarsBase() {
    MapSheet m;
    m.name = "Mars Base";
    m.ground.surface = Surface::MarsGround;
    m.ground.heightField = true;

    using S = Side;
    m.buildings = {
        {.name = "Hab A",
         .centre = {10, -4},
         .size = {16, 10},
         .storeys = 2,
         .access = S::East,
         .rampFrom = -1,
         .walls = Surface::Hull,
         .tint = kHullWhite,
         .openings = {Door(S::South, 0, -3), Door(S::West, 0, 0), Door(S::North, 0, 4),
                      Window(S::South, 0, 4), Window(S::North, 0, -4), Window(S::South, 1, -5),
                      Window(S::South, 1, 0), Window(S::South, 1, 5), Window(S::North, 1, -4),
                      Window(S::North, 1, 4), Window(S::West, 1, 0)}},
        {.name = "Hab B",
         .centre = {-18, -14},
         .size = {12, 8},
         .storeys = 1,
         .access = S::South,
         .rampFrom = +1,
         .walls = Surface::Hull,
         .tint = kHullAmber,
         .openings = {Door(S::North, 0, 0), Door(S::West, 0, 0), Window(S::East, 0, 0),
                      Window(S::South, 0, -4)}},
        {.name = "Lab",
         .centre = {-27, -2},
         .size = {10, 10},
         .storeys = 1,
         .access = S::West,
         .rampFrom = -1,
         .walls = Surface::Hull,
         .tint = kHullTeal,
         .openings = {Door(S::East, 0, 0), Door(S::South, 0, 0), Window(S::North, 0, 0)}},
        {.name = "Workshop",
         .centre = {20, -20},
         .size = {12, 9},
         .storeys = 1,
         .access = S::None,
         .rampFrom = -1,
         .walls = Surface::Metal,
         .tint = kHullWhite,
         .openings = {Door(S::North, 0, 0), Door(S::West, 0, 0), Window(S::South, 0, 0),
                      Window(S::East, 0, 0)}},
    };

    // The Relay Mast stands on the South Mesa, hence its base of 6 and the post height of 10. Its
    // ramp goes west because the mesa runs that way: the foot comes down at about x = 35, still on
    // the top, which spans x = 23 to 49.
    m.towers = {
        {"Comms Tower", {26, 6}, 8, S::North, 0, Surface::Metal},
        {"Relay Mast", {44, -72}, 4, S::West, 6, Surface::Metal},
    };

    // Sheets give the length of the flat top only; the end ramps come on top of it. A mesa 6 m
    // high takes about 10.4 m more at each end, and GroundHeight levels the ground under the whole
    // of it.
    m.ridges = {
        {.name = "North Mesa",
         .centre = {-10, 72},
         .length = 30,
         .width = 12,
         .height = 6,
         .alongZ = false,
         .surface = Surface::MarsRock},
        {.name = "East Mesa",
         .centre = {74, 8},
         .length = 28,
         .width = 10,
         .height = 5,
         .alongZ = true,
         .surface = Surface::MarsRock},
        {.name = "South Mesa",
         .centre = {36, -72},
         .length = 26,
         .width = 10,
         .height = 6,
         .alongZ = false,
         .surface = Surface::MarsRock},
    };

    // ExpandMap lifts each prop by the ground height at its centre, so spires and boulders out on
    // the dunes need no heights of their own.
    m.props = {
        DomeAt(-16, 16, 18),
        DomeAt(12, 22, 12, Color{0.85f, 1.0f, 0.88f}),
        Pad(-4, -26, 14, 14, 0.2f, Surface::Concrete),
        Tank(32, -4, 4, 5, kHullWhite),
        Tank(32, 2, 4, 5, kHullWhite),
        Tank(-34, 14, 3, 3.5f, kHullAmber),
        Container(4, -14, 0, kRust),
        Container(-36, -16, 90, kNavy),
        Container(-6, 6, 0, kHullAmber),
        Crate(7, -18, 1.2f),
        Crate(8.3f, -18.2f, 1.2f, 0, 15),
        Crate(7.6f, -18, 1.2f, 1),
        Crate(-10, -4, 1.0f),
        Crate(-9, -5, 1.0f, 0, 25),
        Crate(28, -30, 1.4f),
        Crate(-30, 10, 1.2f),
        Barrel(-2, -10, kHullAmber),
        Barrel(-1, -10.8f, kHullAmber),
        Barrel(22, 14, kRust),
        Barrel(22.8f, 14.6f, kRust),
        Sandbags(14, -30, 4),
        Sandbags(-20, -30, 4, 90),
        SpireAt(56, 44, 5, 14),
        SpireAt(-62, -34, 6, 18),
        SpireAt(72, -48, 4, 10),
        SpireAt(-46, 58, 5, 12),
        SpireAt(-76, 18, 7, 20),
        SpireAt(22, 80, 5, 15),
        SpireAt(-34, -78, 6, 16),
        SpireAt(80, 74, 4, 11),
        SpireAt(-80, -80, 8, 22),
        SpireAt(-70, 70, 6, 17),
        Boulder(-58, 32, {4, 2, 3}, 30, Surface::MarsRock),
        Boulder(48, 60, {3, 1.8f, 4}, -20, Surface::MarsRock),
        Boulder(-8, -64, {5, 2.2f, 3}, 12, Surface::MarsRock),
        Boulder(62, -58, {3, 1.6f, 3}, 40, Surface::MarsRock),
        Boulder(-84, -20, {4, 2.5f, 4}, 5, Surface::MarsRock),
    };

    // Each sheet is used twice: GroundHeight sinks a basin under it, and ExpandMap lays the lava
    // surface in that basin. The glow lamps below repeat the centres.
    m.lava = {
        {"Lava Flow West", {-58, -8}, {10, 24}},
        {"Lava Pool North", {28, 60}, {16, 10}},
        {"Lava Pool South", {-22, -64}, {14, 9}},
        {"Lava Field East", {58, -30}, {9, 12}},
    };

    // Posts on the plain rely on `onGround` to follow the dunes. "lava-west-bank" stands 6 m from
    // the edge of its lava, beyond the 2.5 m over which the ground sinks toward it.
    m.posts = {
        // The base.
        {.name = "pad", .x = -4, .z = -26, .height = 0.2f, .onGround = false},
        {.name = "pad-east", .x = 8, .z = -24},
        {.name = "hab-a-ground", .x = 10, .z = -4, .height = kFloorBase, .onGround = false},
        {.name = "hab-a-upper", .x = 10, .z = -4, .height = kUpperFloor, .onGround = false},
        {.name = "hab-b-roof", .x = -18, .z = -14, .height = kUpperFloor, .onGround = false},
        {.name = "lab-roof", .x = -27, .z = -2, .height = kUpperFloor, .onGround = false},
        {.name = "lab-inside", .x = -27, .z = -2, .height = kFloorBase, .onGround = false},
        {.name = "workshop", .x = 20, .z = -20, .height = kFloorBase, .onGround = false},
        {.name = "comms-tower", .x = 26, .z = 6, .height = 8, .onGround = false},
        {.name = "dome-south", .x = -14, .z = 4},
        {.name = "greenhouse-east", .x = 21, .z = 16},
        {.name = "tanks", .x = 30, .z = -10},
        {.name = "containers", .x = 4, .z = -18},
        {.name = "road-north", .x = 0, .z = 41},
        {.name = "road-west", .x = -41, .z = 0},
        {.name = "road-east", .x = 41, .z = 0},
        {.name = "road-south", .x = 0, .z = -41},
        // Out on the plain.
        {.name = "north-mesa", .x = -10, .z = 72, .height = 6, .onGround = false},
        {.name = "north-mesa-west", .x = -20, .z = 70, .height = 6, .onGround = false},
        {.name = "east-mesa", .x = 74, .z = 8, .height = 5, .onGround = false},
        {.name = "east-mesa-north", .x = 74, .z = 18, .height = 5, .onGround = false},
        {.name = "south-mesa", .x = 30, .z = -72, .height = 6, .onGround = false},
        {.name = "relay-mast", .x = 44, .z = -72, .height = 10, .onGround = false},
        {.name = "lava-west-bank", .x = -47, .z = -8},
        {.name = "spire-field", .x = -60, .z = 42},
        {.name = "dunes-north", .x = 50, .z = 76},
        {.name = "dunes-south", .x = 0, .z = -80},
        {.name = "crater-west", .x = -80, .z = -45},
        {.name = "dunes-east", .x = 82, .z = -60},
        // Start points.
        {.name = "start-pad", .x = -4, .z = -30, .height = 0.2f, .onGround = false},
        {.name = "start-south", .x = 0, .z = -62},
        {.name = "start-west", .x = -74, .z = -6},
        {.name = "start-east", .x = 60, .z = 10},
    };

    // The rover's loop round the base, on the flat ground inside the plateau.
    for (int i = 0; i < 8; ++i) {
        // The half step of 22.5 degrees turns the octagon so that its sides, not its corners,
        // cross the axes. The first two points are about (17, 41) and (41, 17), and the sides
        // cross at about 41 m, where the four road posts are.
        const float a = (22.5f + 45.0f * static_cast<float>(i)) * engine::math::kDeg2Rad;
        m.roadLoop.push_back({44 * std::sin(a), 0, 44 * std::cos(a)});
    }
    m.roadWidth = 6;
    m.heliLoop = {{-50, 35, 50}, {50, 40, 50}, {50, 35, -50}, {-50, 40, -50}};

    // The comms tower's beacon and a warm work light pulse as warning lights; the
    // lava glows flicker like fire.
    const Color lava{1.0f, 0.45f, 0.12f};
    // The beacon's 10.6 m puts it just above the tower's canopy, whose top is at 8 + 2.55 = 10.55
    // m.
    m.lamps = {
        {{26, 10.6f, 6}, {0.6f, 0.85f, 1.0f}, 18, 1.2f, LampKind::Warning, true},
        {{-4, 2.5f, -19}, {1.0f, 0.85f, 0.6f}, 14, 1.0f, LampKind::Warning},
        {{-58, 1.5f, -8}, lava, 22, 1.6f, LampKind::Flicker},
        {{28, 1.5f, 60}, lava, 20, 1.6f, LampKind::Flicker},
        {{-22, 1.5f, -64}, lava, 18, 1.6f, LampKind::Flicker},
        {{58, 1.5f, -30}, lava, 16, 1.6f, LampKind::Flicker},
    };

    m.sky.top = {0.42f, 0.26f, 0.20f};
    m.sky.horizon = {0.86f, 0.62f, 0.44f};
    m.sky.fog = {0.78f, 0.52f, 0.36f};
    // Exponential fog uses the density and has no clear zone near the viewer, unlike the outpost's
    // linear fog with its start and end.
    m.sky.fogMode = engine::FogMode::Exponential;
    m.sky.fogDensity = 0.006f;
    m.sky.ambient = {0.48f, 0.34f, 0.30f};
    m.sky.sun = {1.0f, 0.80f, 0.62f};
    m.sky.sunIntensity = 0.95f;
    m.sky.sunEuler = {28, 60, 0};
    return m;
}

// ---- expansion ------------------------------------------------------------------

struct WallFrame {
    // Its y stays 0; AddWall adds the height of the storey or platform separately, so the same
    // kind of frame serves walls at any level.
    Vector3 centre;   // middle of the wall's thickness, at the building's ground
    Vector3 along;    // unit, +X or +Z
    Vector3 outward;  // unit, away from the building
    float length;     // along the wall
    // Tells AddWall which ground axis takes a piece's length and which takes its thickness.
    bool alongX;
};

Vector3 OutwardOf(Side s) {
    switch (s) {
        case Side::South:
            return {0, 0, -1};
        case Side::East:
            return {1, 0, 0};
        case Side::North:
            return {0, 0, 1};
        case Side::West:
            return {-1, 0, 0};
        case Side::None:
            // None yields the zero vector. Frame would then place the wall through the middle of
            // the building, and a tower would get a ramp with no horizontal run, so callers must
            // rule None out first; ExpandBuilding does, and each tower names a ramp side.
            break;
    }
    return {0, 0, 0};
}

// South and north walls run the full width; east and west walls fit between them.
WallFrame Frame(const BuildingSheet& b, Side s, float thickness) {
    const float w = b.size.x, d = b.size.y;
    const Vector3 c{b.centre.x, 0, b.centre.y};
    WallFrame f;
    f.outward = OutwardOf(s);
    f.alongX = s == Side::South || s == Side::North;
    f.along = f.alongX ? Vector3{1, 0, 0} : Vector3{0, 0, 1};
    const float half = f.alongX ? d * 0.5f : w * 0.5f;
    // Pulling the centre in by half the thickness keeps the outer face flush with the building's
    // footprint. For the HQ, 12 m deep and centred at z = 50, the south wall's centre is at z = 50
    // - (6 - 0.15) = 44.15.
    f.centre = c + f.outward * (half - thickness * 0.5f);
    // East and west walls give up one wall thickness at each end to the walls they meet: on the HQ
    // they are 12 - 0.6 = 11.4 m long, so no corner is filled twice.
    f.length = f.alongX ? w : d - 2 * kWall;
    return f;
}

// A span along the wall in metres from its middle, the same measure as Opening::offset. `window`
// decides whether wall remains below the opening.
struct Cut {
    float from, to;
    bool window;
};

// One wall of one storey from `y0`, `height` tall, with its doors and windows cut out.
void AddWall(std::vector<Piece>& out, const WallFrame& f, float y0, float height, float thickness,
             std::vector<Cut> cuts, Surface s, Color tint, bool fullCuts = false) {
    // The wall is built in one pass from its lower end to its upper end, which works only with the
    // cuts in order. `cuts` is passed by value, so the caller's list keeps its order.
    std::sort(cuts.begin(), cuts.end(), [](const Cut& a, const Cut& b) { return a.from < b.from; });
    // Emits the solid part from a to b along the wall and from h0 to h1 above y0. Anything thinner
    // than 2 cm is dropped, which also covers the empty spans that arise when a cut touches the
    // wall's end or another cut.
    auto segment = [&](float a, float b, float h0, float h1) {
        if (b - a < 0.02f || h1 - h0 < 0.02f) return;
        const Vector3 mid = f.centre + f.along * ((a + b) * 0.5f) + kUp * (y0 + (h0 + h1) * 0.5f);
        const Vector3 size =
            f.alongX ? Vector3{b - a, h1 - h0, thickness} : Vector3{thickness, h1 - h0, b - a};
        out.push_back(Box(s, mid, size, tint));
    };
    // On the HQ's south ground floor, 18 m long with windows at -6 and 6 and a door at 0, the
    // full-height parts are -9 to -6.6, -5.4 to -0.9, 0.9 to 5.4 and 6.6 to 9. The spans between
    // get a sill and a lintel, or a lintel alone over the door.
    float cursor = -f.length * 0.5f;
    for (const Cut& c : cuts) {
        // Clamping keeps a cut inside the wall and makes overlapping cuts act as one opening: the
        // later one starts where the earlier one ended. A cut that lies wholly inside an earlier
        // one is skipped by the next line.
        const float a = std::max(c.from, cursor), b = std::min(c.to, f.length * 0.5f);
        if (b <= a) continue;
        segment(cursor, a, 0, height);
        // With `fullCuts` the opening goes from top to bottom. Parapets and railings need that,
        // since a door's lintel would begin at 2.3 m, above their 1 m height.
        if (!fullCuts) {
            if (c.window) {
                segment(a, b, 0, kSill);
                segment(a, b, kWindowTop, height);
            } else {
                segment(a, b, kDoorHeight, height);
            }
        }
        cursor = b;
    }
    segment(cursor, f.length * 0.5f, 0, height);
}

// Where the access ramp of a building lands: the along-wall offset of its door or
// parapet gap.
struct Access {
    // Both points lie on the middle line of the ramp's top face, as AddRamp expects them.
    Vector3 foot, top;
    float doorAt;
};

// Works out the ramp once so that the wall opening and the ramp agree on where it arrives. The
// wall has to hold the ramp's run plus 2.2 m, or 2.5 m on an east or west side, because its wall
// starts 0.3 m in; on a shorter one AddWall trims the door at the wall's end.
Access AccessOf(const BuildingSheet& b) {
    const WallFrame f = Frame(b, b.access, kWall);
    const float side = f.alongX ? b.size.x : b.size.y;
    // +1 when the ramp climbs toward +X or +Z, that is when it starts at the lower end.
    // ExpandBuilding repeats the same rule for the landing, and the two must stay the same.
    const float dir = b.rampFrom < 0 ? 1.0f : -1.0f;
    // The foot is 0.3 m in from the building's corner. For the HQ's east side, 12 m long with the
    // ramp from the south, a0 is -5.7.
    const float a0 = -dir * (side * 0.5f - 0.3f);
    const float a1 = a0 + dir * RampRun(kUpperFloor);
    // The ramp's middle line runs outside the wall, half a ramp width plus 2 cm away, so that the
    // ramp's side never lies in the plane of the wall.
    const Vector3 face = Vector3{b.centre.x, 0, b.centre.y} +
                         f.outward * ((f.alongX ? b.size.y : b.size.x) * 0.5f) +
                         f.outward * (kRampWidth * 0.5f + 0.02f);
    Access a;
    a.foot = face + f.along * a0;
    a.top = face + f.along * a1 + kUp * kUpperFloor;
    // The landing continues 2 m beyond the top of the ramp in the same direction, and the opening
    // is centred on it.
    a.doorAt = a1 + dir * (kLanding * 0.5f);
    return a;
}

// Builds from the ground up: the base, then for each storey its four walls and the slab over them,
// then the roof's parapet and the outside ramp. No stairs are made inside, so the ramp is the only
// way to an upper level. The base sits at y = 0 whatever the ground does.
void ExpandBuilding(std::vector<Piece>& out, const BuildingSheet& b) {
    const Vector3 c{b.centre.x, 0, b.centre.y};
    out.push_back(Box(Surface::Concrete, c + kUp * (kFloorBase * 0.5f), {b.size.x, kFloorBase, b.size.y}));
    const bool hasAccess = b.access != Side::None;
    Access access{};
    // Computed before the walls, because the wall on the access side needs to know where its door
    // goes.
    if (hasAccess) access = AccessOf(b);

    for (int storey = 0; storey < b.storeys; ++storey) {
        const float y0 = kFloorBase + kStoreyPitch * static_cast<float>(storey);
        for (Side s : {Side::South, Side::East, Side::North, Side::West}) {
            std::vector<Cut> cuts;
            for (const Opening& o : b.openings) {
                if (o.side != s || o.storey != storey) continue;
                const float w = o.window ? kWindowWidth : kDoorWidth;
                cuts.push_back({o.offset - w * 0.5f, o.offset + w * 0.5f, o.window});
            }
            // In a building of two or more storeys the ramp leads to the storey above the ground
            // floor, so a door is cut there. A one-storey building never reaches storey 1 and gets
            // a gap in its parapet instead.
            if (hasAccess && s == b.access && storey == 1)
                cuts.push_back({access.doorAt - kDoorWidth * 0.5f, access.doorAt + kDoorWidth * 0.5f, false});
            AddWall(out, Frame(b, s, kWall), y0, kWallHeight, kWall, cuts, b.walls, b.tint);
        }
        // One slab is both the ceiling of its storey and the floor or roof above it. It covers the
        // full footprint and rests on top of the walls.
        out.push_back(
            Box(Surface::Concrete, c + kUp * (y0 + kWallHeight + kSlab * 0.5f), {b.size.x, kSlab, b.size.y}));
    }

    const float roof = kFloorBase + kStoreyPitch * static_cast<float>(b.storeys);
    // Roofs that no ramp reaches get no parapet: the top of a two-storey building, since the ramp
    // ends one floor below it, and a building without access.
    if (hasAccess && b.storeys == 1) {
        // The roof is a fighting position: a parapet round it, open where the ramp arrives.
        for (Side s : {Side::South, Side::East, Side::North, Side::West}) {
            std::vector<Cut> cuts;
            // The gap is 2.2 m wide, a little wider than the 2 m landing, so that nothing catches
            // at its sides.
            if (s == b.access) cuts.push_back({access.doorAt - 1.1f, access.doorAt + 1.1f, false});
            AddWall(out, Frame(b, s, 0.2f), roof, kParapet, 0.2f, cuts, b.walls, b.tint, true);
        }
    }
    if (!hasAccess) return;

    // The outside ramp, its landing by the door (or parapet gap), and the landing's post.
    const WallFrame f = Frame(b, b.access, kWall);
    const float dir = b.rampFrom < 0 ? 1.0f : -1.0f;
    AddRamp(out, Surface::Concrete, access.foot, access.top, kRampWidth);
    // The landing's top is flush with the upper floor, as its centre is 0.15 m down and it is 0.3
    // m thick. Shifted 1 cm inward and made 4 cm wider than the ramp, it reaches 1 cm into the
    // wall and so closes the 2 cm gap that AccessOf leaves there.
    const Vector3 landing = access.top + f.along * (dir * kLanding * 0.5f) - kUp * 0.15f - f.outward * 0.01f;
    out.push_back(Box(Surface::Concrete, landing,
                      f.alongX ? Vector3{kLanding, 0.3f, kRampWidth + 0.04f}
                               : Vector3{kRampWidth + 0.04f, 0.3f, kLanding}));
    // The post stands under the landing's far outer corner, 0.2 m in from both edges, and ends at
    // the landing's underside at kUpperFloor - 0.3.
    const Vector3 post =
        access.top + f.along * (dir * (kLanding - 0.2f)) + f.outward * (kRampWidth * 0.5f - 0.2f);
    out.push_back(Box(Surface::Concrete, {post.x, (kUpperFloor - 0.3f) * 0.5f, post.z},
                      {0.3f, kUpperFloor - 0.3f, 0.3f}));
}

// Makes the platform, its legs and canopy, then the railing with its opening, and last the ramp.
// Everything is measured from `baseY`, so a tower can stand on a ridge.
void ExpandTower(std::vector<Piece>& out, const TowerSheet& t) {
    const Vector3 c{t.centre.x, t.baseY, t.centre.y};
    const float top = t.baseY + t.height;
    const Surface s = t.surface;
    out.push_back(Box(s, {c.x, top - 0.15f, c.z}, {4, 0.3f, 4}));
    for (float sx : {-1.0f, 1.0f})
        for (float sz : {-1.0f, 1.0f}) {
            // The legs end at the underside of the 0.3 m platform, and their outer faces stay just
            // inside its 2 m edge.
            out.push_back(Box(s, {c.x + sx * 1.8f, t.baseY + (t.height - 0.3f) * 0.5f, c.z + sz * 1.8f},
                              {0.35f, t.height - 0.3f, 0.35f}));
            // Canopy posts at the corners, 2.4 m of headroom.
            out.push_back(Box(s, {c.x + sx * 1.9f, top + 1.2f, c.z + sz * 1.9f}, {0.15f, 2.4f, 0.15f}));
        }
    out.push_back(Box(s, {c.x, top + 2.475f, c.z}, {4.4f, 0.15f, 4.4f}));

    for (Side side : {Side::South, Side::East, Side::North, Side::West}) {
        const Vector3 n = OutwardOf(side);
        const bool alongX = side == Side::South || side == Side::North;
        // The frame is filled by hand because Frame takes a building sheet. The y of its centre is
        // 0, since AddWall gets the platform's height as its own argument.
        WallFrame f;
        f.outward = n;
        f.alongX = alongX;
        f.along = alongX ? Vector3{1, 0, 0} : Vector3{0, 0, 1};
        f.centre = Vector3{c.x, 0, c.z} + n * (kTowerHalf - 0.075f);
        // The east and west railings are shortened by two railing thicknesses of 0.15 m to fit
        // between the other two.
        f.length = alongX ? 4.0f : 4.0f - 0.3f;
        std::vector<Cut> cuts;
        // An opening of 2.2 m for a ramp 1.8 m wide.
        if (side == t.ramp) cuts.push_back({-1.1f, 1.1f, false});
        AddWall(out, f, top, kParapet, 0.15f, cuts, s, Color::White(), true);
    }
    const Vector3 n = OutwardOf(t.ramp);
    // The ramp goes straight out from the platform's edge, with no landing. Tower NE, 6 m high at
    // x = 70 with its ramp to the west, has its foot about 12.4 m away, near x = 57.6; that strip
    // has to be kept free of walls and props.
    const Vector3 foot = Vector3{c.x, t.baseY, c.z} + n * (kTowerHalf + RampRun(t.height));
    const Vector3 edge = Vector3{c.x, top, c.z} + n * kTowerHalf;
    AddRamp(out, s, foot, edge, 1.8f);
    // Nobody walks under the platform either.
    Piece under = Box(s, {c.x, t.baseY + 0.02f, c.z}, {3.2f, 0.04f, 3.2f});
    // The piece is neither seen nor collided with; it is in the list only for its `walkable` flag,
    // so code that works out the walking area must not skip pieces for being undrawn or not solid.
    under.solid = false;
    under.walkable = false;
    under.drawn = false;
    out.push_back(under);
}

void ExpandRidge(std::vector<Piece>& out, const RidgeSheet& r) {
    const Vector3 axis = r.alongZ ? Vector3{0, 0, 1} : Vector3{1, 0, 0};
    const Vector3 c{r.centre.x, 0, r.centre.y};
    const float buried = 1.0f;  // reaches under the ground, so no gap shows on a slope
    const Vector3 size = r.alongZ ? Vector3{r.width, r.height + buried, r.length}
                                  : Vector3{r.length, r.height + buried, r.width};
    // The block spans from 1 m below zero to the full height: for a height of 6 the centre is at
    // 2.5 and the size 7.
    out.push_back(Box(r.surface, c + kUp * ((r.height - buried) * 0.5f), size));
    const float run = RampRun(r.height);
    // One ramp at each end, beyond the stated length, so both ends of the ridge lead up to its
    // top.
    for (float end : {-1.0f, 1.0f}) {
        const Vector3 edge = c + axis * (end * r.length * 0.5f) + kUp * r.height;
        const Vector3 foot = c + axis * (end * (r.length * 0.5f + run));
        // Ramps are at most 4 m wide, centred on the end face; a narrower ridge gets a ramp of its
        // own width.
        AddRamp(out, r.surface, foot, edge, std::min(r.width, 4.0f));
    }
}

// Walls stand on y = 0 and may run in any direction, but `from` and `to` must differ, since their
// distance is a divisor.
void ExpandWall(std::vector<Piece>& out, const WallSheet& w) {
    const Vector2 d = w.to - w.from;
    const float length = std::sqrt(d.x * d.x + d.y * d.y);
    const Vector2 dir = d / length;
    // Walls reach half their thickness past their ends, so corners close.
    const float start = -w.thickness * 0.5f, end = length + w.thickness * 0.5f;
    auto segment = [&](float a, float b) {
        // Skips pieces shorter than 5 cm, among them the empty one left when a gap begins at the
        // wall's end.
        if (b - a < 0.05f) return;
        const Vector2 mid = w.from + dir * ((a + b) * 0.5f);
        out.push_back(
            OrientedBox(w.surface, {mid.x, w.height * 0.5f, mid.y}, w.thickness, w.height, b - a, dir));
    };
    // Sorted on a copy, since the sheet is const. A gap's `at` is the distance of its middle from
    // `from`, so it depends on the direction in which the wall is written: the compound's north
    // wall runs from x = 74 to 14, and its gap at 44 is at x = 30.
    std::vector<WallSheet::Gap> gaps = w.gaps;
    std::sort(gaps.begin(), gaps.end(), [](const auto& a, const auto& b) { return a.at < b.at; });
    float cursor = start;
    for (const auto& g : gaps) {
        segment(cursor, g.at - g.width * 0.5f);
        cursor = g.at + g.width * 0.5f;
    }
    segment(cursor, end);
}

void ExpandRoad(std::vector<Piece>& out, const MapSheet& m) {
    const size_t n = m.roadLoop.size();
    for (size_t i = 0; i < n; ++i) {
        // The index wraps round, so the last point connects back to the first. An empty loop gives
        // no road at all.
        const Vector3 a = m.roadLoop[i], b = m.roadLoop[(i + 1) % n];
        const Vector2 d{b.x - a.x, b.z - a.z};
        const float length = std::sqrt(d.x * d.x + d.y * d.y);
        // Two equal points in a row would make the division by `length` below meaningless.
        if (length < 0.1f) continue;
        // Alternate heights by a hair where the ends of two segments overlap.
        const float y = 0.02f + 0.01f * static_cast<float>(i % 2);
        // Each segment runs a quarter of the road's width past both of its ends, 1.5 m for a 6 m
        // road, to cover the open wedge on the outside of a bend.
        Piece p = OrientedBox(Surface::Road, {(a.x + b.x) * 0.5f, y, (a.z + b.z) * 0.5f}, m.roadWidth, 0.04f,
                              length + m.roadWidth * 0.5f, d / length);
        // Bodies and wheels rest on the ground beneath, so the thin slab makes no step to climb.
        p.solid = false;
        out.push_back(p);
    }
}

// GroundHeight counts on 0 below e0 and 1 above e1. The two edges must differ, because their
// difference is the divisor.
float SmoothStep(float e0, float e1, float x) {
    return engine::math::SmoothStep01((x - e0) / (e1 - e0));
}

// Distance from (x, z) to a rectangle (0 inside it).
float RectDistance(Vector2 centre, Vector2 half, float x, float z) {
    // `half` holds half sizes. For the western lava, centred at (-58, -8) with half sizes 5 and
    // 12, the point (-47, -8) gives 11 - 5 = 6 in x and 0 in z, a distance of 6 m.
    const float dx = std::max(std::fabs(x - centre.x) - half.x, 0.0f);
    const float dz = std::max(std::fabs(z - centre.y) - half.y, 0.0f);
    return std::sqrt(dx * dx + dz * dz);
}

// ---- the survival ridge ("SurvivalMode") ----------------------------------------

// The outpost's fields round the crossroads as an arena: the same compound, village
// and ridge further out, a ring of eight spawn posts about 40 m from the middle, four
// drop posts near it and low cover between (sandbags, crates, rocks, barrels).
MapSheet MakeSurvivalRidge() {
    // Starts from a fresh copy of the outpost, so any change to that sheet, its posts included,
    // shows up here as well.
    MapSheet m = MakeRidgeOutpost();
    m.name = "Survival Ridge";
    const std::vector<Piece> cover = {
        Sandbags(-12, 17, 4, 30),
        Sandbags(-29, 1, 4, -30),
        Sandbags(-33, 14, 4, 90),
        Sandbags(-7, 6, 4, 80),
        Sandbags(-20, -9, 5),
        Sandbags(-20, 29, 5),
        Crate(-16, -5),
        Crate(-15, -5, 1.0f, 0, 20),
        Crate(-25, 23),
        Crate(-26.3f, 23, 1.2f, 0, 10),
        Crate(-25.6f, 23, 1.2f, 1),
        Crate(-34, -4, 1.2f),
        Boulder(-8, 26, {3, 1.6f, 2.2f}, 15),
        Boulder(-36, 28, {3.5f, 1.8f, 2.5f}, -20),
        Boulder(-2, -12, {2.6f, 1.4f, 2}, 40),
        Boulder(-40, -6, {3, 1.5f, 2}, 5),
        Barrel(-10, -1),
        Barrel(-10.9f, -1.6f),
        Barrel(-30, 24, kOlive),
    };
    m.props.insert(m.props.end(), cover.begin(), cover.end());
    // The names carry their own prefix because the outpost's posts stay in the list, and FindPost
    // returns the first match. Seen from "survival-start", the spawn posts lie between about 30 m
    // (south) and 46 m (south-east) away.
    const std::vector<Post> posts = {
        {.name = "survival-start", .x = -20, .z = 8},
        {.name = "survival-spawn-north", .x = -20, .z = 52},
        {.name = "survival-spawn-north-east", .x = 8, .z = 38},
        {.name = "survival-spawn-east", .x = 24, .z = 2},
        {.name = "survival-spawn-south-east", .x = 8, .z = -28},
        {.name = "survival-spawn-south", .x = -16, .z = -22},
        {.name = "survival-spawn-south-west", .x = -50, .z = -12},
        {.name = "survival-spawn-west", .x = -62, .z = 6},
        {.name = "survival-spawn-north-west", .x = -50, .z = 36},
        {.name = "survival-drop-1", .x = -14, .z = 12},
        {.name = "survival-drop-2", .x = -26, .z = 4},
        {.name = "survival-drop-3", .x = -20, .z = -2},
        {.name = "survival-drop-4", .x = -22, .z = 18},
    };
    m.posts.insert(m.posts.end(), posts.begin(), posts.end());
    return m;
}

constexpr float kLavaBasin = -0.7f;  // the ground under a lava pool
// Height of the top of the lava, 0.35 m above the bottom of its basin and the same amount below
// level ground.
constexpr float kLavaSurface = -0.35f;

}  // namespace

const MapSheet& RidgeOutpostMap() {
    // Built on the first call and kept until the program ends, so the reference, and pointers to
    // its posts, stay valid. The map is shared and const; a caller that wants changes must copy
    // it, as MakeSurvivalRidge does with its own sheet.
    static const MapSheet map = MakeRidgeOutpost();
    return map;
}

const MapSheet& MarsBaseMap() {
    static const MapSheet map = MakeMarsBase();
    return map;
}

const MapSheet& SurvivalRidgeMap() {
    static const MapSheet map = MakeSurvivalRidge();
    return map;
}

// The steps depend on their order: dunes, then flattening for the plateau and the ridges, then the
// rim, and the lava basins last, so that a basin has its full depth whatever lies around it. Props
// and posts take their heights from here, so drawn or solid ground has to come from the same
// function.
float GroundHeight(const MapSheet& map, float x, float z) {
    const GroundSheet& g = map.ground;
    // Flat maps have their ground at 0 everywhere, which matches the top of the floor box in
    // ExpandMap.
    if (!g.heightField) return 0;
    const float r = std::sqrt(x * x + z * z);
    // Three waves of different length and direction hide the repetition. Their weights add up to
    // 1.25, so dunes stay within 1.25 times `duneHeight` above or below zero.
    const float dunes =
        g.duneHeight * (0.6f * std::sin(0.045f * x + 0.7f) * std::cos(0.038f * z) +
                        0.4f * std::sin(0.021f * (x + z) + 1.3f) + 0.25f * std::sin(0.09f * x - 0.07f * z));
    // Zero inside the plateau's radius, which is what lets buildings and the road be placed at
    // fixed heights there.
    float h = dunes * SmoothStep(g.plateauRadius, g.plateauRadius + g.plateauBlend, r);
    // The ridges stand on flattened ground.
    for (const RidgeSheet& ridge : map.ridges) {
        // The same run that ExpandRidge gives its ramps, so the level area covers their feet too.
        // If only one of the two changed, a ramp would end above the ground or under it.
        const float run = RampRun(ridge.height);
        const Vector2 half = ridge.alongZ ? Vector2{ridge.width * 0.5f, ridge.length * 0.5f + run}
                                          : Vector2{ridge.length * 0.5f + run, ridge.width * 0.5f};
        // Dunes vanish up to 3 m from the ridge and its ramps and are back to full height at 10 m.
        // Factors multiply, so ground near two ridges is flattened by both.
        h *= SmoothStep(3.0f, 10.0f, RectDistance(ridge.centre, half, x, z));
    }
    // The larger of the two coordinates makes the rim follow the map's square border instead of a
    // circle.
    const float edge = std::max(std::fabs(x), std::fabs(z));
    h += g.rimHeight * SmoothStep(g.rimStart, map.size * 0.5f, edge);
    for (const LavaSheet& lava : map.lava) {
        const float d = RectDistance(lava.centre, lava.size * 0.5f, x, z);
        // Under the lava the ground is exactly the basin's depth, and from 2.5 m outside it is
        // unchanged. On level ground the bank is halfway up, at -0.35, about 1.25 m from the
        // lava's rectangle.
        h = engine::math::Lerp(kLavaBasin, h, SmoothStep(0.0f, 2.5f, d));
    }
    return h;
}

// Turns a sheet into the list of pieces, without touching the sheet. Posts, lamps, water and the
// helicopter's loop are not pieces and have to be read from the sheet itself.
MapGeometry ExpandMap(const MapSheet& map) {
    MapGeometry geo;
    std::vector<Piece>& out = geo.pieces;
    const float half = map.size * 0.5f;
    // Only a flat map gets a floor piece, a slab 1 m thick with its top at 0. For a height field
    // no ground is added here; it has to be built from GroundHeight.
    if (!map.ground.heightField) {
        out.push_back(Box(map.ground.surface, {0, -0.5f, 0}, {map.size, 1, map.size}));
        if (map.ground.perimeterWall > 0) {
            // The border walls start 1 m below the ground and stand just outside the map, their
            // inner faces on its edge. With h = 6 the centre is at 2.5 and the size 7, which spans
            // -1 to 6. The north and south walls are 4 m longer to close the corners.
            const float h = map.ground.perimeterWall;
            out.push_back(Box(Surface::Rock, {0, h * 0.5f - 0.5f, -half - 1}, {map.size + 4, h + 1, 2}));
            out.push_back(Box(Surface::Rock, {0, h * 0.5f - 0.5f, half + 1}, {map.size + 4, h + 1, 2}));
            out.push_back(Box(Surface::Rock, {-half - 1, h * 0.5f - 0.5f, 0}, {2, h + 1, map.size}));
            out.push_back(Box(Surface::Rock, {half + 1, h * 0.5f - 0.5f, 0}, {2, h + 1, map.size}));
        }
    }
    for (const BuildingSheet& b : map.buildings) ExpandBuilding(out, b);
    for (const TowerSheet& t : map.towers) ExpandTower(out, t);
    for (const WallSheet& w : map.walls) ExpandWall(out, w);
    for (const RidgeSheet& r : map.ridges) ExpandRidge(out, r);
    // Copied on purpose, since the height is changed. The ground is sampled at the prop's centre
    // only, so a wide prop on a slope may dig in on one side.
    for (Piece p : map.props) {
        p.center.y += GroundHeight(map, p.center.x, p.center.z);
        out.push_back(p);
    }
    ExpandRoad(out, map);
    for (const LavaSheet& lava : map.lava) {
        // The sheet's top is at kLavaSurface, and it reaches 1 m past the lava's rectangle on each
        // side, out over the sloping bank. It is not solid, so a body sinks through it to the
        // basin, and it is marked as not walkable.
        Piece p = Box(Surface::Lava, {lava.centre.x, kLavaSurface - 0.05f, lava.centre.y},
                      {lava.size.x + 2, 0.1f, lava.size.y + 2});
        p.solid = false;
        p.walkable = false;
        out.push_back(p);
    }
    return geo;
}

// Lists the ground-floor doors from the sheets, with the same frame that ExpandBuilding uses for
// the wall, so each doorway lines up with the hole cut there. Doors reached by a ramp are not
// among them.
std::vector<Doorway> Doorways(const MapSheet& map) {
    std::vector<Doorway> out;
    for (const BuildingSheet& b : map.buildings)
        for (const Opening& o : b.openings) {
            if (o.window || o.storey != 0) continue;
            const WallFrame f = Frame(b, o.side, kWall);
            Doorway d;
            d.building = b.name;
            // The middle of the threshold, at floor level and halfway through the wall. The south
            // door of House E, 8 m deep and centred at z = -30, lies at z = -30 - (4 - 0.15) =
            // -33.85.
            d.centre = f.centre + f.along * o.offset + kUp * kFloorBase;
            d.along = f.along;
            d.outward = f.outward;
            d.width = kDoorWidth;
            d.height = kDoorHeight;
            d.concrete = b.walls == Surface::Concrete;
            out.push_back(d);
        }
    return out;
}

// Searches in list order and returns the first post whose name matches exactly, or null if there
// is none, so callers must check. The pointer leads into `map.posts` and is valid only as long as
// that list lives unchanged.
const Post* FindPost(const MapSheet& map, std::string_view name) {
    for (const Post& p : map.posts)
        if (name == p.name) return &p;
    return nullptr;
}

engine::Vector3 PostPosition(const MapSheet& map, const Post& post) {
    // For a post that is not on the ground, `height` is already the world height and the terrain
    // is ignored: "relay-mast" is at 10 m whatever the ground below it does. Otherwise `height` is
    // added to the ground's height at that point.
    const float y = post.onGround ? GroundHeight(map, post.x, post.z) + post.height : post.height;
    return {post.x, y, post.z};
}

}  // namespace scenes

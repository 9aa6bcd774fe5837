// The ten levels of each level scene as a designer's sheet: where the player
// starts and which way they face, the posts the enemy spawner brings soldiers
// to (in spawn order), which squad holds the level, whether the armed vehicle
// drives its loop and whether the helicopter is called in, and the objective
// the level opens with. Levels 5 to 10 are long-range levels: marksmen on
// towers, roofs and ridges far from the start, a fight for a sniper rifle.
#pragma once

#include <string>
#include <vector>

#include "fps/soldier_template.h"

namespace scenes {

enum class Squad {
    Riflemen,  ///< close-quarter soldiers who come looking for the player
    Marksmen,  ///< long-sighted shooters who hold their posts
};

struct LevelSheet {
    int level;
    const char* start;               ///< the post the player starts on
    float startYaw;                  ///< degrees the player faces (0 north, 90 east)
    std::vector<const char*> posts;  ///< soldier spawn posts, used in order and again from the first
    Squad squad = Squad::Riflemen;
    bool vehicle = false;     ///< the armed vehicle drives the road loop
    bool helicopter = false;  ///< the level calls the helicopter in when it starts
    const char* objective;
};

/// The pickups a level lays out on and around its start post: crates of rounds
/// for the gun in hand and health packs. The long-range levels hold the player
/// on its post against many marksmen, so they lay out more rounds.
struct LevelSupplies {
    int ammoCrates = 0;
    float roundsPerCrate = 0;
    int healthPacks = 0;
    float healthPerPack = 0;
};

/// The supplies of level `level` (1 to 10; the same in every level scene).
LevelSupplies SuppliesFor(int level);

/// "GamePlay" (classic and challenge): levels 1 to 10, in order.
const std::vector<LevelSheet>& RidgeLevels();
/// "GamePlayMars" (space): levels 1 to 10, in order.
const std::vector<LevelSheet>& MarsLevels();

/// A level is long-range from this level on (the gun warning's levels).
inline constexpr int kFirstLongRangeLevel = 5;

/// The soldier templates' definitions of a squad, in the spawner's order (levels below 6
/// use the first two). `mars`: the space mode's suits.
std::vector<fps::SoldierDef> SquadSoldiers(Squad squad, bool mars);

/// How many spawn points a level needs: its kill target.
int SpawnPointCount(int level);

}  // namespace scenes

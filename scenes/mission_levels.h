// The 25 missions of the second front end's mission scene "GamePlay" as a
// designer's sheet over the ridge outpost: where the player starts and which
// way they face, the posts the mission's soldiers hold (one soldier each: the
// mission's enemy count), which squad holds them, whether the armed vehicle
// drives its loop and the helicopter patrols, the supplies at the start and the
// objective. Both looks (battle and snow) play the same missions. Some
// missions have wild animals too; in three of them a marked animal is one of
// the mission's kills.
#pragma once

#include <vector>

#include "scenes/level_animals.h"
#include "scenes/level_table.h"

namespace scenes {

inline constexpr int kMissionCount = 25;

/// Missions 1 to 25, in order (entry n − 1 is mission n).
const std::vector<LevelSheet>& MissionLevels();

/// The pickups laid round mission `mission`'s start.
LevelSupplies MissionSupplies(int mission);

/// One wild animal of a mission. A target's kill is one of the mission's kills (the
/// mission counts it, so its `targetKilling` stays off), and the target is the mission's
/// objective place: its marker carries the line `markerLine` over the distance.
struct MissionAnimal {
    AnimalSpot spot;
    bool target = false;
    const char* markerLine = "";
};

/// The wild animals of mission `mission` (none for most).
std::vector<MissionAnimal> MissionAnimals(int mission);
/// How many of them are targets.
int MissionTargetAnimals(int mission);

}  // namespace scenes

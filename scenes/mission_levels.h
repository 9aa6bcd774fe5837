// The 25 missions of the second front end's mission scene "GamePlay" as a
// designer's sheet over the ridge outpost: where the player starts and which
// way they face, the posts the mission's soldiers hold (one soldier each: the
// mission's enemy count), which squad holds them, whether the armed vehicle
// drives its loop and the helicopter patrols, the supplies at the start and the
// objective. Both looks (battle and snow) play the same missions.
#pragma once

#include <vector>

#include "scenes/level_table.h"

namespace scenes {

inline constexpr int kMissionCount = 25;

/// Missions 1 to 25, in order (entry n − 1 is mission n).
const std::vector<LevelSheet>& MissionLevels();

/// The pickups laid round mission `mission`'s start.
LevelSupplies MissionSupplies(int mission);

}  // namespace scenes

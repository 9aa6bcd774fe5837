// The layer of the "NoHitMark" strips along fences and walls: trigger volumes
// only the animals' look-ahead ray looks for, so that they stop neither the
// player, nor bullets, nor anybody's sight.
#pragma once

struct AnimalLayers {
    static constexpr int kObstacle = 11;  ///< the "NoHitMark" strips
    static constexpr int kVolume = 2;     ///< the animals' detection and biting volumes (ignored by rays)
    static constexpr int kObstacleMask = 1 << kObstacle;
};

// Puts the first front end's saved progress back in range when the game
// starts: a store written by an older or damaged copy of the game may hold
// negative coins or an unlocked-level count outside the levels that exist,
// which the screens would show as they are and the rewards would build on.
#pragma once

/// Checks and repairs "totalCoins" and each mode's unlocked-level count.
class SavedProgressRepair {
  public:
    /// Levels in each mode of the first front end.
    static constexpr int kLevelsPerMode = 10;
    /// The highest count a mode can reach: completing its last level counts one past it.
    static constexpr int kHighestUnlockedCount = kLevelsPerMode + 1;

    /// Rewrites each value out of range (coins below 0 become 0; a count below 0 becomes the
    /// first visit's 1, one above the highest becomes the highest), logging each repair.
    /// Values in range and keys not stored are left alone.
    static void Run();
};

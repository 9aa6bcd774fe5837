// Test helper: what a player relies on in a saved store after a run, read
// with a connection of the test's own: the file passes SQLite's integrity
// check, the coins are not negative, and each mode's unlocked-level count
// stays within the levels that exist.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

namespace ridgefire_test {

/// Levels each mode of the first front end has; finishing the last one counts one past it.
inline constexpr int kLevelsPerMode = 10;

/// Every broken promise of the store in `dataDir`, one line each; empty when it keeps them all.
std::vector<std::string> SavedProgressFaults(const std::filesystem::path& dataDir);

}  // namespace ridgefire_test

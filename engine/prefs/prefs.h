// The preference store as the game's components use it: `Prefs::GetInt(
// "totalCoins", 0)` and the other five operations, over one current store.
// The app sets the SQLite store at start; until then (and in tests and
// tools) an in-memory store answers, so nothing ever reaches a missing store.
#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "engine/prefs/prefs_store.h"

namespace engine {

/// Static access to the current preference store. Main thread only.
class Prefs {
  public:
    /// The int under `key`, or `defaultValue` when absent or holding a string.
    static int GetInt(std::string_view key, int defaultValue = 0);
    /// Stores an int; with the SQLite store it is on disk when this returns.
    static void SetInt(std::string_view key, int value);
    /// The string under `key`, or `defaultValue` when absent or holding an int.
    static std::string GetString(std::string_view key, std::string_view defaultValue = {});
    /// Stores a string; with the SQLite store it is on disk when this returns.
    static void SetString(std::string_view key, std::string_view value);
    /// True when `key` holds a value of either kind.
    static bool HasKey(std::string_view key);
    /// Removes `key` (nothing happens when it is absent).
    static void DeleteKey(std::string_view key);

    /// Adds `delta` to the int under `key` (`defaultValue` when absent),
    /// stores the sum and returns it. The sum stops at the range of int
    /// instead of wrapping, so a count near the limit stays at the limit.
    static int AddInt(std::string_view key, int delta, int defaultValue = 0);
    /// `a + b`, held at INT_MIN or INT_MAX when the true sum lies outside.
    static int SaturatingAdd(int a, int b);

    /// Makes `store` the current store and returns the previous one (which
    /// the caller may keep or drop). A null `store` installs a fresh,
    /// empty in-memory store.
    static std::unique_ptr<PrefsStore> SetStore(std::unique_ptr<PrefsStore> store);
    /// The current store. It lives until the next SetStore(): do not keep
    /// the reference across one.
    static PrefsStore& Store();
};

}  // namespace engine

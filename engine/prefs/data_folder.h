// Where the game keeps the player's files (prefs.db, the log, analytics):
// `--data-dir` when given, else $XDG_DATA_HOME/ridgefire, else
// ~/.local/share/ridgefire. The folder is made on first run.
#pragma once

#include <filesystem>
#include <string_view>

namespace engine {

class DataFolder {
  public:
    /// The name of the game's folder under the XDG data folder.
    static constexpr std::string_view kAppFolder = "ridgefire";

    /// Chooses the folder without touching the disk. `dataDirOverride` (the
    /// `--data-dir` value, empty when not given) wins; then `xdgDataHome`
    /// when it is an absolute path (the XDG rules ignore a relative one);
    /// then `home`/.local/share. Null and empty mean unset. With neither
    /// variable usable the folder is ./ridgefire (a warning is logged).
    static std::filesystem::path Locate(std::string_view dataDirOverride, const char* xdgDataHome,
                                        const char* home);
    /// Locate() with XDG_DATA_HOME and HOME from the environment (HOME falls
    /// back to the user's entry in the password database).
    static std::filesystem::path Locate(std::string_view dataDirOverride);

    /// Makes `folder` and its missing parents. True when it exists as a
    /// folder afterwards; otherwise logs an error naming it and the cause.
    static bool Create(const std::filesystem::path& folder);

    /// Locate() then Create(): the folder for this run. The path is returned
    /// even when it could not be made (the store then keeps values in memory).
    static std::filesystem::path Prepare(std::string_view dataDirOverride);
};

}  // namespace engine

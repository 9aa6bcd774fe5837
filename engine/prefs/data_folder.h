// Where the game keeps the player's files (prefs.db, the log, analytics):
// `--data-dir` when given, else $XDG_DATA_HOME/ridgefire, else
// ~/.local/share/ridgefire. The folder is made on first run.
#pragma once

#include <cstddef>
#include <filesystem>
#include <optional>
#include <string>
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

    /// The longest path, in bytes, of a file in the folder: the store's file
    /// with its longest journal suffix ("prefs.db-journal") must fit SQLite's limit of
    /// 512 bytes for a whole path once it is made absolute.
    static constexpr std::size_t kMaxFilePathBytes = 512;

    /// Makes `folder` and its missing parents. True when it exists as a
    /// folder afterwards and its files' paths are not too long; otherwise
    /// false with the cause in `why` ("it exists and is not a folder").
    static bool Create(const std::filesystem::path& folder, std::string& why);
    /// Create(), logging an error naming the folder and the cause on failure.
    static bool Create(const std::filesystem::path& folder);

    /// Locate() then Create(): the folder for this run, or nothing when it
    /// cannot be one (a file, /dev/null, a path too long, a parent that cannot
    /// be made). `error` then names the folder, where its name came from
    /// (--data-dir, XDG_DATA_HOME or HOME) and the cause.
    static std::optional<std::filesystem::path> Prepare(std::string_view dataDirOverride, std::string& error);

    /// The folder this run keeps its saves in (empty before the app set it: tests, tools);
    /// the settings screen shows it.
    static const std::filesystem::path& InUse();
    static void SetInUse(const std::filesystem::path& folder);
};

}  // namespace engine

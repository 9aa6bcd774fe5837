// Finding and making the data folder.
#include "engine/prefs/data_folder.h"

#include <pwd.h>
#include <unistd.h>

#include <fmt/format.h>
#include <cstdlib>
#include <system_error>
#include <vector>

#include "engine/core/log.h"

namespace engine {
namespace {

// A variable set to an empty string counts as unset. The null test comes first because getenv()
// returns null for a missing name.
bool IsSet(const char* value) {
    return value != nullptr && value[0] != '\0';
}

// HOME, or the home folder of the password database when HOME is unset.
std::string HomeFolder() {
    const char* home = std::getenv("HOME");
    if (IsSet(home)) return home;
    long size = sysconf(_SC_GETPW_R_SIZE_MAX);
    // sysconf() gives -1 when the system states no size, so 16384 bytes are used then.
    std::vector<char> buffer(size > 0 ? static_cast<std::size_t>(size) : 16384);
    passwd entry{};
    passwd* found = nullptr;
    // getpwuid_r() also returns 0 when the user has no entry, leaving `found` null, so both are
    // tested. The strings of `entry` lie in `buffer`; returning pw_dir as a std::string copies it
    // before the buffer goes.
    if (getpwuid_r(getuid(), &entry, buffer.data(), buffer.size(), &found) == 0 && found != nullptr &&
        IsSet(found->pw_dir)) {
        return found->pw_dir;
    }
    // Locate() treats the empty string as an unset home and moves on to its last fallback.
    return {};
}

}  // namespace

std::filesystem::path DataFolder::Locate(std::string_view dataDirOverride, const char* xdgDataHome,
                                         const char* home) {
    if (!dataDirOverride.empty()) return std::filesystem::path(dataDirOverride);
    if (IsSet(xdgDataHome)) {
        std::filesystem::path xdg(xdgDataHome);
        if (xdg.is_absolute()) return xdg / kAppFolder;
        Log::Warning("PREFS: ignoring XDG_DATA_HOME={} because it is not an absolute path", xdgDataHome);
    }
    if (IsSet(home)) return std::filesystem::path(home) / ".local" / "share" / kAppFolder;
    Log::Warning("PREFS: neither XDG_DATA_HOME nor HOME is set; keeping data in ./{}", kAppFolder);
    return std::filesystem::path(kAppFolder);
}

std::filesystem::path DataFolder::Locate(std::string_view dataDirOverride) {
    // With an override the three-argument form returns before it looks at the other two, so
    // neither the environment nor the password database is read.
    if (!dataDirOverride.empty()) return Locate(dataDirOverride, nullptr, nullptr);
    // Kept in a local because the c_str() passed below must stay valid during the call.
    std::string home = HomeFolder();
    return Locate(dataDirOverride, std::getenv("XDG_DATA_HOME"), home.c_str());
}

bool DataFolder::Create(const std::filesystem::path& folder, std::string& why) {
    std::error_code error;
    // Measured on the absolute path, since a relative folder grows by the working directory.
    // "/prefs.db-journal" adds 17 bytes, so a folder of 495 bytes just fits (512) and one of 496
    // is refused.
    const std::filesystem::path longest = std::filesystem::absolute(folder / "prefs.db-journal", error);
    if (!error && longest.native().size() > kMaxFilePathBytes) {
        why = fmt::format("its path is too long ({} bytes with its files' names; at most {})",
                          longest.native().size(), kMaxFilePathBytes);
        return false;
    }
    // Follows symbolic links, so a link to a folder is accepted.
    if (std::filesystem::is_directory(folder, error)) return true;
    if (std::filesystem::exists(folder, error)) {
        why = "it exists and is not a folder";
        return false;
    }
    std::filesystem::create_directories(folder, error);
    // The error code decides, not the return value, which is false also when no new folder had to
    // be made.
    if (error) {
        why = fmt::format("it cannot be made ({})", error.message());
        return false;
    }
    return true;
}

bool DataFolder::Create(const std::filesystem::path& folder) {
    std::string why;
    if (Create(folder, why)) return true;
    Log::Error("PREFS: cannot use the data folder {}: {}", folder.string(), why);
    return false;
}

std::optional<std::filesystem::path> DataFolder::Prepare(std::string_view dataDirOverride,
                                                         std::string& error) {
    std::filesystem::path folder = Locate(dataDirOverride);
    std::string why;
    if (Create(folder, why)) return folder;
    const char* xdg = std::getenv("XDG_DATA_HOME");
    // Locate() returns only the path, so its order of choice is retraced here for the message. A
    // change to that order must be made in both places.
    const char* source = !dataDirOverride.empty()                                 ? "--data-dir"
                         : IsSet(xdg) && std::filesystem::path(xdg).is_absolute() ? "XDG_DATA_HOME"
                                                                                  : "HOME";
    error = fmt::format("cannot use the data folder {} (from {}): {}", folder.string(), source, why);
    return std::nullopt;
}

namespace {
std::filesystem::path& FolderInUse() {
    // Built on the first call, and empty until SetInUse() assigns it. InUse() hands out a
    // reference to this one object, so a reference kept by a caller shows a later change.
    static std::filesystem::path folder;
    return folder;
}
}  // namespace

const std::filesystem::path& DataFolder::InUse() {
    return FolderInUse();
}

void DataFolder::SetInUse(const std::filesystem::path& folder) {
    FolderInUse() = folder;
}

}  // namespace engine

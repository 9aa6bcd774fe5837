// Decides which links the game may hand to the system browser or store: the
// rate-us, more-games, privacy-policy and cross-promotion addresses. Only web
// and store links of a plain shape pass, so a bad designer value can never
// become a local file, a script or an extra program argument.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace engine {

class LinkFilter {
  public:
    /// Links longer than this (bytes) are refused.
    static constexpr std::size_t kMaxLength = 2048;

    /// True when `url` may be opened: scheme `http`, `https` or `market`
    /// (any letter case) followed by `://`, a non-empty host of letters,
    /// digits, `-` and `.` (or a bracketed IPv6 address), an optional numeric
    /// port, then an optional path, query and fragment made only of the
    /// characters a link may carry unencoded (RFC 3986) and well-formed `%XX`
    /// escapes. Control characters, spaces, non-ASCII bytes, user names
    /// (`user@host`) and backslashes are refused. When refused and `why` is
    /// not null, it receives a short reason for the log.
    static bool IsAllowed(std::string_view url, std::string* why = nullptr);
};

}  // namespace engine

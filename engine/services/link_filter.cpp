// The link check run before any link leaves the game.
#include "engine/services/link_filter.h"

#include <array>

namespace engine {
namespace {

// Checks a link from the whole string down to its parts: length and bytes first, then scheme,
// port, host, and last the path, query and fragment. The early pass over the bytes means the later
// steps meet printable ASCII only. The first step that fails ends the check through Refuse, which
// fills in the reason, so one refusal is reported even if several apply. The character tests
// compare ASCII ranges directly and so do not depend on the locale.
bool IsAlpha(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}
bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}
bool IsHex(char c) {
    return IsDigit(c) || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F');
}

char Lower(char c) {
    return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
}

bool EqualsIgnoreCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i)
        if (Lower(a[i]) != Lower(b[i])) return false;
    return true;
}

// Characters a path, query or fragment may hold as they are: the unreserved
// ones, the sub-delimiters, and ':', '@', '/', '?', '#'.
bool IsLinkChar(char c) {
    static constexpr std::string_view kPunctuation = "-._~!$&'()*+,;=:@/?#";
    return IsAlpha(c) || IsDigit(c) || kPunctuation.find(c) != std::string_view::npos;
}

// Returns false in every case, so a check can record its reason and fail in a single return
// statement; with a null `why` the reason is dropped.
bool Refuse(std::string* why, const char* reason) {
    if (why) *why = reason;
    return false;
}

bool CheckHost(std::string_view host, std::string* why) {
    if (host.empty()) return Refuse(why, "the link has no host");
    if (host.front() == '[') {
        // Three characters is the shortest form with something between the brackets, so `[]` is
        // refused here.
        if (host.size() < 3 || host.back() != ']') return Refuse(why, "the host is a malformed IPv6 address");
        for (char c : host.substr(1, host.size() - 2))
            if (!IsHex(c) && c != ':' && c != '.') return Refuse(why, "the host is a malformed IPv6 address");
        return true;
    }
    for (char c : host)
        if (!IsAlpha(c) && !IsDigit(c) && c != '-' && c != '.')
            return Refuse(why, "the host holds a character a host name cannot have");
    if (host.front() == '-' || host.front() == '.')
        return Refuse(why, "the host name starts with '-' or '.'");
    return true;
}

bool CheckPort(std::string_view port, std::string* why) {
    if (port.empty() || port.size() > 5) return Refuse(why, "the port is not a number from 0 to 65535");
    long value = 0;
    for (char c : port) {
        if (!IsDigit(c)) return Refuse(why, "the port is not a number from 0 to 65535");
        value = value * 10 + (c - '0');
    }
    if (value > 65535) return Refuse(why, "the port is not a number from 0 to 65535");
    return true;
}

}  // namespace

bool LinkFilter::IsAllowed(std::string_view url, std::string* why) {
    if (url.empty()) return Refuse(why, "the link is empty");
    if (url.size() > kMaxLength) return Refuse(why, "the link is too long");
    for (char c : url) {
        // Plain char may be signed; without the cast a byte from 0x80 up could be negative and be
        // reported as a control character.
        const auto byte = static_cast<unsigned char>(c);
        if (byte < 0x20 || byte == 0x7f) return Refuse(why, "the link holds a control character");
        if (byte == ' ') return Refuse(why, "the link holds a space");
        if (byte >= 0x80) return Refuse(why, "the link holds a non-ASCII byte (percent-encode it)");
    }

    const std::size_t colon = url.find(':');
    if (colon == std::string_view::npos) return Refuse(why, "the link has no scheme");
    const std::string_view scheme = url.substr(0, colon);
    static constexpr std::array<std::string_view, 3> kSchemes = {"http", "https", "market"};
    bool known = false;
    for (std::string_view s : kSchemes) known = known || EqualsIgnoreCase(scheme, s);
    if (!known) return Refuse(why, "only http, https and market links are opened");

    std::string_view rest = url.substr(colon + 1);
    // substr shortens its count at the end of the text, so a link that stops after the colon, such
    // as `http:`, compares an empty view and is refused.
    if (rest.substr(0, 2) != "//") return Refuse(why, "the scheme is not followed by '//'");
    rest.remove_prefix(2);

    const std::size_t authorityEnd = rest.find_first_of("/?#");
    const std::string_view authority = rest.substr(0, authorityEnd);
    const std::string_view tail =
        authorityEnd == std::string_view::npos ? std::string_view{} : rest.substr(authorityEnd);

    if (authority.find('@') != std::string_view::npos)
        return Refuse(why, "the link carries a user name before its host");
    std::string_view host = authority;
    // A port follows the last ':' unless that colon is inside an IPv6 address.
    const std::size_t portColon = authority.rfind(':');
    // front() is reached only once a colon was found, so the authority is not empty there. In
    // `[::1]:80` the bracket at index 4 comes before the last colon at 5, so 80 is the port; in
    // `[::1]` the last colon is at 2, inside the brackets, and the whole text stays the host.
    if (portColon != std::string_view::npos &&
        (authority.front() != '[' || authority.find(']') < portColon)) {
        host = authority.substr(0, portColon);
        if (!CheckPort(authority.substr(portColon + 1), why)) return false;
    }
    if (!CheckHost(host, why)) return false;

    for (std::size_t i = 0; i < tail.size(); ++i) {
        const char c = tail[i];
        if (c == '%') {
            // The length test must come first, as it guards both reads: `%4` at the end of the
            // tail is refused without reading past it.
            if (i + 2 >= tail.size() || !IsHex(tail[i + 1]) || !IsHex(tail[i + 2]))
                return Refuse(why, "the link holds a '%' that is not followed by two hex digits");
            // Together with the loop's own ++i this steps over all three characters of the escape.
            i += 2;
            continue;
        }
        if (!IsLinkChar(c)) return Refuse(why, "the link holds a character that must be percent-encoded");
    }
    return true;
}

}  // namespace engine

// The parts of the preference store common to every backend: listing keys
// and the `--prefs-dump` text.
#include "engine/prefs/prefs_store.h"

#include <fmt/format.h>

namespace engine {

// Builds key lists and dump text on top of the backend's Entries(), whose sorted order both lists
// keep. DumpLines passes each entry through FormatEntry.
std::vector<std::string> PrefsStore::Keys() const {
    std::vector<std::string> keys;
    // The loop owns the returned vector, so keys can be moved out rather than copied.
    for (PrefsEntry& entry : Entries()) keys.push_back(std::move(entry.key));
    return keys;
}

std::vector<std::string> PrefsStore::DumpLines() const {
    std::vector<std::string> lines;
    for (const PrefsEntry& entry : Entries()) lines.push_back(FormatEntry(entry));
    return lines;
}

std::string PrefsStore::FormatEntry(const PrefsEntry& entry) {
    if (entry.kind == PrefsKind::Int) return fmt::format("{}={}", entry.key, entry.intValue);
    std::string line = entry.key;
    line += "=\"";
    for (char c : entry.textValue) {
        switch (c) {
            // Escaping the backslash itself keeps a typed backslash followed by n distinct from a
            // real line feed, which is written as a single backslash and n.
            case '\\':
                line += "\\\\";
                break;
            case '"':
                line += "\\\"";
                break;
            case '\n':
                line += "\\n";
                break;
            case '\r':
                line += "\\r";
                break;
            default:
                line += c;
                break;
        }
    }
    line += '"';
    return line;
}

}  // namespace engine

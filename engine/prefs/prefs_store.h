// The interface of the preference store: the player's saved progress as
// keys holding one int or one string each. The game reaches it through the
// Prefs facade; the SQLite store keeps it across runs, the memory store
// serves tests and tools.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace engine {

/// What a key holds. A key holds exactly one kind at a time.
enum class PrefsKind { Int, String };

/// One stored key with its value, as listed by PrefsStore::Entries().
struct PrefsEntry {
    std::string key;
    PrefsKind kind = PrefsKind::Int;
    int intValue = 0;       // meaningful when kind is Int
    std::string textValue;  // meaningful when kind is String
};

/// A key-value store of ints and strings.
///
/// Reading a key that is absent, or that holds the other kind, gives the
/// caller's default and changes nothing. Writing a key replaces whatever it
/// held, of either kind. Keys are compared byte for byte (case matters).
/// Used from the main thread only.
class PrefsStore {
  public:
    virtual ~PrefsStore() = default;

    /// The int under `key`, or `defaultValue` when it is absent or holds a string.
    virtual int GetInt(std::string_view key, int defaultValue) const = 0;
    /// Stores `value` under `key`, replacing an int or a string.
    virtual void SetInt(std::string_view key, int value) = 0;
    /// The string under `key`, or `defaultValue` when it is absent or holds an int.
    virtual std::string GetString(std::string_view key, std::string_view defaultValue) const = 0;
    /// Stores `value` under `key`, replacing an int or a string. An empty string is a value.
    virtual void SetString(std::string_view key, std::string_view value) = 0;
    /// True when `key` holds a value of either kind.
    virtual bool HasKey(std::string_view key) const = 0;
    /// Removes `key`; nothing happens when it is absent.
    virtual void DeleteKey(std::string_view key) = 0;

    /// Every stored key with its value, sorted by key (byte order).
    virtual std::vector<PrefsEntry> Entries() const = 0;

    /// Every stored key, sorted by key (byte order).
    std::vector<std::string> Keys() const;

    /// The lines `--prefs-dump` prints, one per key, sorted by key, without
    /// newlines: `key=123` for ints, `key="text"` for strings. Inside the
    /// quotes `\` and `"` are escaped with a backslash, and a line feed or
    /// carriage return is written as `\n` or `\r` so that each key stays on
    /// one line.
    std::vector<std::string> DumpLines() const;

    /// One dump line for `entry` (see DumpLines()).
    static std::string FormatEntry(const PrefsEntry& entry);
};

}  // namespace engine

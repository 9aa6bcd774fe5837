// A preference store that lives only as long as the run: the store of tests
// and tools, the store the game falls back to when no file can be kept, and
// the read cache of the SQLite store.
#pragma once

#include <cstddef>
#include <functional>
#include <string>
#include <string_view>
#include <unordered_map>

#include "engine/prefs/prefs_store.h"

namespace engine {

/// Keys and values in a hash map. Reads do not allocate (except the string
/// GetString returns); rewriting an existing key reuses its slot.
class MemoryPrefsStore final : public PrefsStore {
  public:
    int GetInt(std::string_view key, int defaultValue) const override;
    void SetInt(std::string_view key, int value) override;
    std::string GetString(std::string_view key, std::string_view defaultValue) const override;
    void SetString(std::string_view key, std::string_view value) override;
    bool HasKey(std::string_view key) const override;
    void DeleteKey(std::string_view key) override;
    std::vector<PrefsEntry> Entries() const override;

    /// The number of stored keys.
    std::size_t Size() const { return values_.size(); }
    /// Removes every key.
    void Clear() { values_.clear(); }

  private:
    struct Value {
        PrefsKind kind = PrefsKind::Int;
        int intValue = 0;
        std::string textValue;
    };
    // Lets find() take a string_view without building a std::string.
    struct KeyHash {
        using is_transparent = void;
        std::size_t operator()(std::string_view key) const { return std::hash<std::string_view>{}(key); }
    };

    std::unordered_map<std::string, Value, KeyHash, std::equal_to<>> values_;
};

}  // namespace engine

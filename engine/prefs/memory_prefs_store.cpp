// The in-memory preference store: a hash map from key to value.
#include "engine/prefs/memory_prefs_store.h"

#include <algorithm>

namespace engine {

// Holds each preference in one map slot tagged with its kind. Setters find or create the slot,
// then rewrite the tag and both value fields; getters return the default unless the tag matches.
// Entries copies the map out in sorted order.
int MemoryPrefsStore::GetInt(std::string_view key, int defaultValue) const {
    auto it = values_.find(key);
    if (it == values_.end() || it->second.kind != PrefsKind::Int) return defaultValue;
    return it->second.intValue;
}

void MemoryPrefsStore::SetInt(std::string_view key, int value) {
    auto it = values_.find(key);
    // The key is copied into a std::string only when it is new; emplace returns a pair whose first
    // is the new slot's iterator.
    if (it == values_.end()) it = values_.emplace(std::string(key), Value{}).first;
    it->second.kind = PrefsKind::Int;
    it->second.intValue = value;
    // Clears text left from an earlier string value, so Entries() does not list it beside the int.
    it->second.textValue.clear();
}

std::string MemoryPrefsStore::GetString(std::string_view key, std::string_view defaultValue) const {
    auto it = values_.find(key);
    if (it == values_.end() || it->second.kind != PrefsKind::String) return std::string(defaultValue);
    return it->second.textValue;
}

void MemoryPrefsStore::SetString(std::string_view key, std::string_view value) {
    auto it = values_.find(key);
    if (it == values_.end()) it = values_.emplace(std::string(key), Value{}).first;
    it->second.kind = PrefsKind::String;
    it->second.intValue = 0;
    it->second.textValue.assign(value);
}

bool MemoryPrefsStore::HasKey(std::string_view key) const {
    return values_.find(key) != values_.end();
}

void MemoryPrefsStore::DeleteKey(std::string_view key) {
    auto it = values_.find(key);
    if (it != values_.end()) values_.erase(it);
}

std::vector<PrefsEntry> MemoryPrefsStore::Entries() const {
    std::vector<PrefsEntry> entries;
    entries.reserve(values_.size());
    for (const auto& [key, value] : values_)
        entries.push_back({key, value.kind, value.intValue, value.textValue});
    // The hash map has no useful order. Comparison is by byte, so "B" sorts before "a" and
    // "coins10" before "coins2".
    std::sort(entries.begin(), entries.end(),
              [](const PrefsEntry& a, const PrefsEntry& b) { return a.key < b.key; });
    return entries;
}

}  // namespace engine

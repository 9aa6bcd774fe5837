// Checked reads and notified writes of the player's settings.
#include "engine/prefs/settings.h"

#include <algorithm>
#include <vector>

#include "engine/core/log.h"
#include "engine/prefs/prefs.h"

namespace engine {
namespace {

// Listeners are held weakly: a Subscription that goes away takes its listener
// with it, also while a change is being told.
std::vector<std::weak_ptr<Settings::Listener>>& Listeners() {
    static std::vector<std::weak_ptr<Settings::Listener>> listeners;
    return listeners;
}

// PrefsStore has no query for the kind, so it is inferred from GetInt(), which returns the default
// for a string. Two different defaults are needed: a stored 0 answers 0 and 0, a stored 1 answers
// 1 and 1, and only a string echoes both. An absent key would echo them too, hence HasKey().
bool StoredAsString(std::string_view key) {
    return Prefs::HasKey(key) && Prefs::GetInt(key, 0) == 0 && Prefs::GetInt(key, 1) == 1;
}

// The window kept these under its own names before the settings had theirs.
struct MovedKey {
    std::string_view from;
    const SettingDef* to;
};
const MovedKey kMovedKeys[] = {
    {"Desktop.VSync", &settings::kVSync},
    {"Desktop.FrameRateCap", &settings::kFrameRateCap},
    {"Desktop.Fullscreen", &settings::kFullscreen},
};

}  // namespace

bool SettingDef::Valid(int value) const {
    // A list of choices replaces the range: for kFrameRateCap 45 lies within 0 to 120 but is
    // refused, while 0 is accepted.
    if (!choices.empty()) return std::find(choices.begin(), choices.end(), value) != choices.end();
    return value >= minValue && value <= maxValue;
}

namespace settings {

std::span<const SettingDef* const> All() {
    // CheckStored() walks this list, so a setting left out of it is first checked when something
    // reads it.
    static const SettingDef* const all[] = {
        &kMusicVolume,  &kEffectsVolume, &kLookSensitivity, &kScopeSensitivity, &kInvertY,  &kFieldOfView,
        &kFrameRateCap, &kVSync,         &kFullscreen,      &kRenderScale,      &kHudScale, &kZoomToggle,
        &kAutoRun,      &kShowFrameRate, &kTouchControls,   &kTouchOpacity,
    };
    return all;
}

}  // namespace settings

int Settings::Get(const SettingDef& setting) {
    if (!Prefs::HasKey(setting.key)) return setting.defaultValue;
    if (StoredAsString(setting.key)) {
        Log::Error("SETTINGS: {} holds text '{}' instead of a number; using the default {}", setting.key,
                   Prefs::GetString(setting.key, ""), setting.defaultValue);
        // With the key gone, the next read takes the early return above, so the same damage is
        // logged once and not on every read.
        Prefs::DeleteKey(setting.key);
        return setting.defaultValue;
    }
    const int value = Prefs::GetInt(setting.key, setting.defaultValue);
    if (setting.Valid(value)) return value;
    Log::Error("SETTINGS: {} = {} is out of range; using the default {}", setting.key, value,
               setting.defaultValue);
    Prefs::DeleteKey(setting.key);
    return setting.defaultValue;
}

void Settings::Set(const SettingDef& setting, int value) {
    if (!setting.Valid(value)) {
        Log::Error("SETTINGS: {} cannot be {}; left at {}", setting.key, value, Get(setting));
        return;
    }
    // Get() comes before the HasKey() test because it removes a damaged value; the key then counts
    // as absent and the new value is written.
    const int before = Get(setting);
    // An absent key is written even when `value` equals the default, so the player's choice stays
    // if the default changes later. Listeners hear nothing then, as the effective value is the
    // same.
    if (Prefs::HasKey(setting.key) && before == value) return;
    Prefs::SetInt(setting.key, value);
    if (before != value) Notify(setting.key);
}

void Settings::Reset(const SettingDef& setting) {
    // Read before the key is removed; afterwards Get() could only return the default.
    const int before = Get(setting);
    Prefs::DeleteKey(setting.key);
    if (before != setting.defaultValue) Notify(setting.key);
}

std::string Settings::GetString(std::string_view key, std::string_view defaultValue,
                                const std::function<bool(std::string_view)>& valid) {
    if (!Prefs::HasKey(key)) return std::string(defaultValue);
    if (!StoredAsString(key)) {
        Log::Error("SETTINGS: {} holds the number {} instead of a name; using the default {}", key,
                   Prefs::GetInt(key, 0), defaultValue);
        Prefs::DeleteKey(key);
        return std::string(defaultValue);
    }
    std::string value = Prefs::GetString(key, defaultValue);
    // An empty `valid` accepts any stored string.
    if (!valid || valid(value)) return value;
    Log::Error("SETTINGS: {} = '{}' is not usable; using the default {}", key, value, defaultValue);
    Prefs::DeleteKey(key);
    return std::string(defaultValue);
}

void Settings::SetString(std::string_view key, std::string_view value) {
    // The kind is tested too, so a number under `key` is replaced even when `value` is empty. An
    // absent key is always written and told, since the caller's default is not known here.
    if (StoredAsString(key) && Prefs::GetString(key, "") == value) return;
    Prefs::SetString(key, value);
    Notify(key);
}

int Settings::GetInt(std::string_view key, int defaultValue, int minValue, int maxValue) {
    // No choices are given, so the range applies, and Get() logs and removes a bad value just as
    // for the fixed settings.
    const SettingDef setting{key, defaultValue, minValue, maxValue};
    return Get(setting);
}

void Settings::SetInt(std::string_view key, int value) {
    if (Prefs::HasKey(key) && !StoredAsString(key) && Prefs::GetInt(key, value + 1) == value) return;
    Prefs::SetInt(key, value);
    Notify(key);
}

void Settings::Remove(std::string_view key) {
    if (!Prefs::HasKey(key)) return;
    Prefs::DeleteKey(key);
    Notify(key);
}

void Settings::CheckStored() {
    // Runs before the check below, so that moved values are validated too. A value already under
    // the new key wins, and the old key is removed either way, leaving nothing to move at the next
    // start.
    for (const MovedKey& moved : kMovedKeys) {
        if (!Prefs::HasKey(moved.from)) continue;
        if (!Prefs::HasKey(moved.to->key)) Prefs::SetInt(moved.to->key, Prefs::GetInt(moved.from, 0));
        Prefs::DeleteKey(moved.from);
    }
    // Called for its side effect: Get() logs and removes a bad value.
    for (const SettingDef* setting : settings::All()) (void)Get(*setting);
}

Settings::Subscription::~Subscription() {
    Reset();
}

void Settings::Subscription::Reset() {
    listener_.reset();
}

Settings::Subscription Settings::Subscribe(Listener listener) {
    Subscription s;
    // The Subscription holds the lasting strong reference and the list a weak one, so dropping or
    // resetting the Subscription ends the calls.
    s.listener_ = std::make_shared<Listener>(std::move(listener));
    auto& all = Listeners();
    // Expired entries are cleared out only here; Notify() merely skips them.
    all.erase(std::remove_if(all.begin(), all.end(), [](const auto& w) { return w.expired(); }), all.end());
    all.push_back(s.listener_);
    return s;
}

void Settings::Notify(std::string_view key) {
    // A copy: a listener may subscribe or let go while it is told.
    std::vector<std::weak_ptr<Listener>> now = Listeners();
    for (const auto& weak : now)
        if (std::shared_ptr<Listener> l = weak.lock()) (*l)(key);
}

}  // namespace engine

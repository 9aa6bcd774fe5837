// The player's settings: volumes, look, display, HUD and controls, kept in the
// preference store under keys of their own ("settings." followed by a name), so
// that they can never meet a key of the saved progress. Every read is checked:
// a value that is damaged (the wrong kind) or out of range is logged, replaced
// by its default in the store, and the default is used. Whoever applies a
// setting (the window, the sound, the player's controls, the HUD) subscribes
// and hears of each change the moment it is made.
#pragma once

#include <functional>
#include <memory>
#include <span>
#include <string>
#include <string_view>

namespace engine {

/// One numeric setting: its key, default and the values it may take (a range,
/// or a short list of choices when `choices` is not empty).
struct SettingDef {
    std::string_view key;
    int defaultValue = 0;
    int minValue = 0;
    int maxValue = 1;
    std::span<const int> choices{};  ///< when set, only these values are valid (min/max unused)

    bool Valid(int value) const;
};

namespace settings {

inline constexpr std::string_view kPrefix = "settings.";

inline constexpr int kFrameRateCaps[] = {30, 60, 120, 0};  // 0: uncapped

inline constexpr SettingDef kMusicVolume{"settings.musicVolume", 100, 0, 100};             // percent
inline constexpr SettingDef kEffectsVolume{"settings.effectsVolume", 100, 0, 100};         // percent
inline constexpr SettingDef kLookSensitivity{"settings.lookSensitivity", 100, 10, 400};    // percent
inline constexpr SettingDef kScopeSensitivity{"settings.scopeSensitivity", 100, 10, 400};  // percent, zoomed
inline constexpr SettingDef kInvertY{"settings.invertY", 0, 0, 1};
inline constexpr SettingDef kFieldOfView{"settings.fieldOfView", 65, 60, 100};  // vertical degrees
inline constexpr SettingDef kFrameRateCap{"settings.frameRateCap", 60, 0, 120, kFrameRateCaps};
inline constexpr SettingDef kVSync{"settings.vsync", 1, 0, 1};
inline constexpr SettingDef kFullscreen{"settings.fullscreen", 0, 0, 1};
inline constexpr SettingDef kRenderScale{"settings.renderScale", 100, 50, 100};  // percent of the window
inline constexpr SettingDef kHudScale{"settings.hudScale", 100, 75, 150};        // percent
inline constexpr SettingDef kZoomToggle{"settings.zoomToggle", 0, 0, 1};         // 0 hold, 1 toggle
inline constexpr SettingDef kAutoRun{"settings.autoRun", 0, 0, 1};
inline constexpr SettingDef kShowFrameRate{"settings.showFrameRate", 0, 0, 1};      // the read-out (F3)
inline constexpr SettingDef kTouchControls{"settings.touchControls", 0, 0, 2};      // see TouchControlsMode
inline constexpr SettingDef kTouchOpacity{"settings.touch.opacity", 100, 20, 100};  // percent

/// Values of kTouchControls.
enum class TouchControlsMode { Automatic = 0, Always = 1, Never = 2 };

/// Every numeric setting above, for the start-up check and the tests.
std::span<const SettingDef* const> All();

}  // namespace settings

class Settings {
  public:
    /// The checked value (see the top of this file).
    static int Get(const SettingDef& setting);
    static bool GetBool(const SettingDef& setting) { return Get(setting) != 0; }
    /// Stores a valid value and tells the listeners when it changed. An invalid one is
    /// logged and ignored.
    static void Set(const SettingDef& setting, int value);
    /// Back to the default (the key is removed), telling the listeners when it changed.
    static void Reset(const SettingDef& setting);

    /// A string setting under `key` (which must start with "settings."): key bindings.
    /// `valid` decides whether a stored value is usable; a stored value that is not (or an
    /// int) is logged, removed, and `defaultValue` used.
    static std::string GetString(std::string_view key, std::string_view defaultValue,
                                 const std::function<bool(std::string_view)>& valid);
    static void SetString(std::string_view key, std::string_view value);
    /// A numeric setting whose key is made at run time (the touch layout's controls).
    static int GetInt(std::string_view key, int defaultValue, int minValue, int maxValue);
    static void SetInt(std::string_view key, int value);
    /// Removes a run-time key (telling the listeners when one was there).
    static void Remove(std::string_view key);

    /// Checks every stored setting once (at start), so a damaged one is logged and
    /// replaced before anything reads it. Also moves the window's older keys over.
    static void CheckStored();

    /// Told the key of each setting that changed. Lives as long as the Subscription.
    using Listener = std::function<void(std::string_view key)>;
    class Subscription {
      public:
        Subscription() = default;
        Subscription(Subscription&&) noexcept = default;
        Subscription& operator=(Subscription&&) noexcept = default;
        ~Subscription();
        void Reset();

      private:
        friend class Settings;
        std::shared_ptr<Listener> listener_;
    };
    [[nodiscard]] static Subscription Subscribe(Listener listener);

  private:
    static void Notify(std::string_view key);
};

}  // namespace engine

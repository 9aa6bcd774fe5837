// The player's settings in the store: checked reads, told changes, the window's older keys.
#include "engine/prefs/settings.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/log.h"
#include "engine/prefs/prefs.h"

namespace {

using engine::LogCapture;
using engine::Prefs;
using engine::Settings;
namespace st = engine::settings;

// Settings are kept in the process-wide Prefs store, so each test starts with an empty one in
// memory and leaves an empty one behind.
class SettingsTest : public ::testing::Test {
  protected:
    void SetUp() override { Prefs::SetStore(nullptr); }
    void TearDown() override { Prefs::SetStore(nullptr); }
};

TEST_F(SettingsTest, EverySettingHasAKeyOfItsOwnAndAValidDefault) {
    for (const engine::SettingDef* setting : st::All()) {
        EXPECT_EQ(setting->key.substr(0, st::kPrefix.size()), st::kPrefix) << setting->key;
        EXPECT_TRUE(setting->Valid(setting->defaultValue)) << setting->key;
        // Nothing is stored yet, so Get has to fall back to the default, which the line above has
        // shown to be valid.
        EXPECT_EQ(Settings::Get(*setting), setting->defaultValue) << setting->key;
    }
}

TEST_F(SettingsTest, TheOfferedRangesAndChoices) {
    struct Row {
        const engine::SettingDef& setting;
        int value;
        bool valid;
    };
    // Rows sit on both sides of a limit: a field of view of 60 or 100 is accepted, 59 or 101 is
    // not. The frame rate cap is a set of choices, not a range: 0 and 120 are offered, but 90
    // between them is refused.
    const Row rows[] = {
        {st::kFieldOfView, 60, true},   {st::kFieldOfView, 100, true},  {st::kFieldOfView, 59, false},
        {st::kFieldOfView, 101, false}, {st::kFrameRateCap, 120, true}, {st::kFrameRateCap, 0, true},
        {st::kFrameRateCap, 90, false}, {st::kRenderScale, 50, true},   {st::kRenderScale, 49, false},
        {st::kHudScale, 75, true},      {st::kHudScale, 151, false},    {st::kTouchControls, 2, true},
        {st::kTouchControls, 3, false}, {st::kMusicVolume, 0, true},    {st::kMusicVolume, -1, false},
    };
    for (const Row& r : rows) EXPECT_EQ(r.setting.Valid(r.value), r.valid) << r.setting.key << " " << r.value;
}

TEST_F(SettingsTest, ASetIsStoredAndToldOnceAndAnInvalidOneIsRefused) {
    std::vector<std::string> told;
    // The callback writes into told by reference, so told is declared first and outlives the
    // subscription.
    Settings::Subscription watch = Settings::Subscribe([&](std::string_view key) { told.emplace_back(key); });
    Settings::Set(st::kFieldOfView, 80);
    Settings::Set(st::kFieldOfView, 80);  // no change: nobody is told
    EXPECT_EQ(Prefs::GetInt("settings.fieldOfView", 0), 80);
    EXPECT_EQ(told, std::vector<std::string>{"settings.fieldOfView"});
    LogCapture log;
    // A refused value must leave three things as they were or should be: 80 stays stored, the log
    // names the key and the value, and no subscriber is called.
    Settings::Set(st::kFieldOfView, 150);
    EXPECT_EQ(Settings::Get(st::kFieldOfView), 80);
    EXPECT_TRUE(log.Contains("settings.fieldOfView cannot be 150"));
    EXPECT_EQ(told.size(), 1u);
    watch.Reset();
    // This is a valid change from 80 to 70, so the count staying at 1 can only come from the ended
    // subscription.
    Settings::Set(st::kFieldOfView, 70);
    EXPECT_EQ(told.size(), 1u) << "a subscription let go hears nothing";
}

TEST_F(SettingsTest, ADamagedStoredValueIsLoggedRemovedAndTheDefaultUsed) {
    struct Bad {
        const char* what;
        // Writes through Prefs directly, because Settings::Set would refuse an invalid value
        // before it reached the store. The lambdas capture nothing, which lets them convert to
        // this plain function pointer.
        void (*store)();
        const char* logged;
    };
    const Bad bad[] = {
        {"above the range", [] { Prefs::SetInt("settings.hudScale", 400); }, "settings.hudScale = 400"},
        {"below the range", [] { Prefs::SetInt("settings.hudScale", 10); }, "settings.hudScale = 10"},
        {"text", [] { Prefs::SetString("settings.hudScale", "big"); }, "holds text 'big'"},
        {"not an offered cap", [] { Prefs::SetInt("settings.frameRateCap", 75); },
         "settings.frameRateCap = 75"},
    };
    for (const Bad& b : bad) {
        Prefs::SetStore(nullptr);
        b.store();
        LogCapture log;
        // A row does not carry its setting; it is picked from the logged text. Text without
        // frameRateCap, such as "holds text 'big'", means kHudScale, so a row for a third setting
        // needs this choice extended.
        const engine::SettingDef& setting = std::string(b.logged).find("frameRateCap") != std::string::npos
                                                ? st::kFrameRateCap
                                                : st::kHudScale;
        // The read itself does the repair, so it has to come before the checks that the key is
        // gone and the error logged.
        EXPECT_EQ(Settings::Get(setting), setting.defaultValue) << b.what;
        EXPECT_FALSE(Prefs::HasKey(setting.key)) << b.what;
        EXPECT_TRUE(log.Contains(engine::LogLevel::Error, b.logged)) << b.what;
    }
}

TEST_F(SettingsTest, TheStartUpCheckMovesTheWindowsOlderKeysAndRepairsTheRest) {
    // Two valid values under the older keys and one bad value under a current key, so a single
    // check has to do both the move and the repair.
    Prefs::SetInt("Desktop.VSync", 0);
    Prefs::SetInt("Desktop.FrameRateCap", 30);
    Prefs::SetInt("settings.musicVolume", 900);
    LogCapture log;
    Settings::CheckStored();
    // Read through the current settings: the older values 0 and 30 must have been carried over,
    // not merely deleted with their keys.
    EXPECT_EQ(Settings::Get(st::kVSync), 0);
    EXPECT_EQ(Settings::Get(st::kFrameRateCap), 30);
    EXPECT_FALSE(Prefs::HasKey("Desktop.VSync"));
    EXPECT_FALSE(Prefs::HasKey("Desktop.FrameRateCap"));
    EXPECT_FALSE(Prefs::HasKey("settings.musicVolume"));
    EXPECT_TRUE(log.Contains("settings.musicVolume = 900"));
}

TEST_F(SettingsTest, RunTimeKeysAreCheckedAndRemovedWithNotice) {
    std::vector<std::string> told;
    Settings::Subscription watch = Settings::Subscribe([&](std::string_view key) { told.emplace_back(key); });
    Settings::SetInt("settings.touch.FirePressed.size", 150);
    // The numbers are the default, the lowest and the highest value allowed. The stored 150 fits
    // 50 to 200, but with 50 to 120 the same key gives the default 100.
    EXPECT_EQ(Settings::GetInt("settings.touch.FirePressed.size", 100, 50, 200), 150);
    EXPECT_EQ(Settings::GetInt("settings.touch.FirePressed.size", 100, 50, 120), 100) << "out of this range";
    Settings::Remove("settings.touch.FirePressed.x");  // absent: nothing to tell
    Settings::SetString("settings.key.Jump", "J");
    Settings::Remove("settings.key.Jump");
    // The size key appears once, so the read that fell back to 100 told nobody. The Jump key
    // appears twice, once for being set and once for being removed.
    EXPECT_EQ(told, (std::vector<std::string>{"settings.touch.FirePressed.size", "settings.key.Jump",
                                              "settings.key.Jump"}));
}

}  // namespace

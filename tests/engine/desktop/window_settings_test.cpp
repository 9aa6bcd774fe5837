// The window's remembered state in the preference store.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>

#include "engine/core/log.h"
#include "engine/desktop/window_settings.h"
#include "engine/prefs/memory_prefs_store.h"
#include "engine/prefs/prefs.h"

using namespace engine;

namespace {

// Counts writes, so that saving an unchanged state can be seen to write nothing.
class CountingStore : public PrefsStore {
  public:
    // Reads pass straight through and leave the count alone, so a Load between two checks of
    // `writes` can't change the result.
    int GetInt(std::string_view k, int d) const override { return inner.GetInt(k, d); }
    // Counts the call even when the value equals the stored one. The store hides nothing, so a
    // count that stays put proves the caller compared first and did not call at all.
    void SetInt(std::string_view k, int v) override {
        ++writes;
        inner.SetInt(k, v);
    }
    std::string GetString(std::string_view k, std::string_view d) const override {
        return inner.GetString(k, d);
    }
    void SetString(std::string_view k, std::string_view v) override {
        ++writes;
        inner.SetString(k, v);
    }
    bool HasKey(std::string_view k) const override { return inner.HasKey(k); }
    void DeleteKey(std::string_view k) override { inner.DeleteKey(k); }
    std::vector<PrefsEntry> Entries() const override { return inner.Entries(); }
    MemoryPrefsStore inner;
    int writes = 0;
};

class WindowSettingsTest : public ::testing::Test {
  protected:
    void SetUp() override {
        Log::SetStderr(false);
        auto s = std::make_unique<CountingStore>();
        // The plain pointer has to be taken before the move, since `s` is empty afterwards. Prefs
        // is handed the store; the test keeps only this view of it to read `writes`.
        store = s.get();
        Prefs::SetStore(std::move(s));
    }
    // Takes this test's store out of Prefs again so its values can't reach a later test. `store`
    // must not be used from here on.
    void TearDown() override {
        Prefs::SetStore(nullptr);
        Log::SetStderr(true);
    }
    CountingStore* store = nullptr;
};

TEST_F(WindowSettingsTest, AFreshStoreGivesTheDefaults) {
    WindowSettings s = WindowSettings::Load();
    EXPECT_EQ(s.width, 1280);
    EXPECT_EQ(s.height, 720);
    EXPECT_FALSE(s.fullscreen);
    EXPECT_TRUE(s.vsync);
    EXPECT_EQ(s.frameRateCap, 60);
}

TEST_F(WindowSettingsTest, SavedStateComesBackAndUnchangedStateIsNotWrittenAgain) {
    WindowSettings s;
    s.width = 1600;
    s.height = 900;
    s.fullscreen = true;
    s.vsync = false;
    s.frameRateCap = 0;
    s.Save();
    // All five fields differ from the defaults and the store began empty, so each one costs
    // exactly one write.
    EXPECT_EQ(store->writes, 5);
    const WindowSettings back = WindowSettings::Load();
    EXPECT_EQ(back.width, 1600);
    EXPECT_EQ(back.height, 900);
    EXPECT_TRUE(back.fullscreen);
    EXPECT_FALSE(back.vsync);
    EXPECT_EQ(back.frameRateCap, 0);
    back.Save();
    EXPECT_EQ(store->writes, 5) << "nothing changed, nothing written";
    // Spells the key out instead of using the constant: changing the key's text would lose the
    // size players have already saved, and this line would catch it.
    EXPECT_EQ(Prefs::GetInt("Desktop.Width", 0), 1600);
}

// One stored number that Load must refuse. The key is only a view, so its text has to outlive the
// test run, as the class constants do.
struct BadValue {
    std::string_view key;
    int stored;
};

class WindowSettingsBadValueTest : public WindowSettingsTest,
                                   public ::testing::WithParamInterface<BadValue> {};

TEST_P(WindowSettingsBadValueTest, IsLoggedAndReplacedByTheDefault) {
    // Only this one key is set. The other four are absent, so every field must come out as its
    // default.
    Prefs::SetInt(GetParam().key, GetParam().stored);
    LogCapture log;
    const WindowSettings s = WindowSettings::Load();
    const WindowSettings defaults;
    EXPECT_EQ(s.width, defaults.width);
    EXPECT_EQ(s.height, defaults.height);
    EXPECT_EQ(s.fullscreen, defaults.fullscreen);
    EXPECT_EQ(s.vsync, defaults.vsync);
    EXPECT_EQ(s.frameRateCap, defaults.frameRateCap);
    EXPECT_TRUE(log.Contains(LogLevel::Error, std::string(GetParam().key)));
}

// The width is tried on both sides of its range. The two switches are stored as ints, so numbers
// other than 0 and 1, here 2 and -1, count as damaged rather than as true.
INSTANTIATE_TEST_SUITE_P(Values, WindowSettingsBadValueTest,
                         ::testing::Values(BadValue{WindowSettings::kWidthKey, 100},
                                           BadValue{WindowSettings::kWidthKey, 100000},
                                           BadValue{WindowSettings::kHeightKey, 0},
                                           BadValue{WindowSettings::kFullscreenKey, 2},
                                           BadValue{WindowSettings::kVSyncKey, -1},
                                           BadValue{WindowSettings::kFrameRateCapKey, 45}));

TEST_F(WindowSettingsTest, OnlyTheOfferedCapsAreValid) {
    for (int cap : {0, 30, 60, 120}) EXPECT_TRUE(WindowSettings::IsValidCap(cap)) << cap;
    for (int cap : {-1, 1, 59, 144}) EXPECT_FALSE(WindowSettings::IsValidCap(cap)) << cap;
}

}  // namespace

namespace {

TEST(WindowFit, TheFirstWindowFitsTheDisplayWithRoomForItsFrameAndKeepsItsShape) {
    struct Row {
        int usableWidth, usableHeight;
        int width, height;
    };
    // In the 1024 row the width decides: 16 less is 1008, and 1008 * 9 / 16 = 567. In the 1280x720
    // row the height decides: 64 less is 656, and 656 * 16 / 9 = 1166.2, cut to 1166.
    const Row rows[] = {
        {1920, 1080, 1280, 720},  // room to spare: the game's own size
        {1024, 768, 1008, 567},   // the 4:3 display: narrower than the game's window
        {1280, 720, 1166, 656},   // exactly the window's size: the title bar would not fit
        {0, 0, 1280, 720},        // no display known: the game's size
    };
    for (const Row& r : rows) {
        int w = 0, h = 0;
        engine::WindowSettings::FitToDisplay(r.usableWidth, r.usableHeight, w, h);
        EXPECT_EQ(w, r.width) << r.usableWidth << "x" << r.usableHeight;
        EXPECT_EQ(h, r.height) << r.usableWidth << "x" << r.usableHeight;
        // With no display known the usable width is 0, so the limit falls back to 1280, the width
        // the game then gets.
        EXPECT_LE(w, std::max(r.usableWidth, 1280));
    }
}

}  // namespace

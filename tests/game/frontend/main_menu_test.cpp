// The main menu, built as the game builds it and tapped by object name: the
// splash once per run, the sound switch and its inverted "Sound" rule, the
// exit prompt from the back key and the exit button, rate and more games,
// play, the cross-promotion buttons and the coin counter. The layout is in
// layout_fit_test.cpp with the other screens'.
#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <string>
#include <vector>

#include "engine/audio/audio_source.h"
#include "engine/core/random.h"
#include "engine/ui/text.h"
#include "engine/ui/toggle.h"
#include "game/frontend/main_menu_ui_manager.h"
#include "menu_test_fixture.h"
#include "scenes/front_end_promotions.h"

namespace {

using menu_test::MenuSceneTest;

// The menu itself: today's reward is claimed, so the calendar stays shut
// (the calendar has its tests in daily_reward_test.cpp).
class MainMenuTest : public MenuSceneTest {
  protected:
    MainMenuTest() { ClaimedToday(); }
    /// Opens the menu and lets the splash of a first start run out.
    void OpenPastSplash() {
        Open("MainMenu");
        ASSERT_EQ(Run("wait 3.1"), "");
    }
    MainMenuUIManager* manager() { return On<MainMenuUIManager>("UIManagers"); }
    engine::AudioSource* music() { return On<engine::AudioSource>("UIManagers"); }
    bool Active(const char* name) { return Named(name) && Named(name)->activeInHierarchy(); }
    size_t LogCount(const std::string& text) {
        size_t n = 0;
        for (const engine::LogLine& line : log.Lines()) n += line.text == text;
        return n;
    }
    /// The cross-promotion buttons that are showing.
    std::vector<int> ShownPromotions() {
        std::vector<int> shown;
        for (size_t i = 0; i < scenes::FrontEndPromotions().size(); ++i)
            if (Active(("OpenLink" + std::to_string(i)).c_str())) shown.push_back(static_cast<int>(i));
        return shown;
    }
};

TEST_F(MainMenuTest, SplashShowsOnFirstStartOnlyAndHidesAfterThreeSeconds) {
    Open("MainMenu");
    // The first start sets this flag, and the second Open below relies on it to skip the splash.
    EXPECT_TRUE(_Constants::once);
    EXPECT_TRUE(Active("splash"));
    EXPECT_EQ(LogCount("Splashed"), 1u);
    EXPECT_EQ(LogCount("Splashed Again"), 0u);
    // The splash covers the menu: nothing under it takes a tap.
    EXPECT_NE(Run("tap Play").find("splash"), std::string::npos);

    // The two waits bracket the three-second limit: the splash must still be up after about 2.8 s
    // and gone after about 3.1 s.
    ASSERT_EQ(Run("wait 2.8"), "");
    EXPECT_TRUE(Active("splash"));
    EXPECT_EQ(LogCount("Splashed Again"), 0u);
    ASSERT_EQ(Run("wait 0.3"), "");
    EXPECT_FALSE(Active("splash"));
    EXPECT_EQ(LogCount("Splashed Again"), 1u);

    // Back on the menu in the same run (home from a level): no splash, no log lines.
    Open("MainMenu");
    EXPECT_FALSE(Active("splash"));
    // Waits as long as a splash would last, so a countdown started by mistake would have written
    // its second line by now.
    ASSERT_EQ(Run("wait 3.1"), "");
    EXPECT_EQ(LogCount("Splashed"), 1u);
    EXPECT_EQ(LogCount("Splashed Again"), 1u);
    EXPECT_EQ(Run("tap MoreApps"), "");
}

TEST_F(MainMenuTest, SplashWaitsInGameTime) {
    Open("MainMenu");
    engine::Time::timeScale = 0;  // the splash counts game seconds, not frames or real time
    // 240 frames at 1/60 s are 4 s of real time, longer than the splash lasts, yet no game time
    // passes.
    Frames(240);
    EXPECT_TRUE(Active("splash"));
    engine::Time::timeScale = 1;
    // 185 frames give about 3.08 game seconds, just enough to end the splash.
    Frames(185);
    EXPECT_FALSE(Active("splash"));
}

// The music and the click follow the stored setting on every screen (sound_setting_test.cpp);
// the main menu also shows it on its toggle and stores what the toggle shows.
TEST_F(MainMenuTest, StoredSoundSettingDecidesTheToggle) {
    struct Case {
        std::optional<int> stored;  // "Sound" before the menu opens (none: a fresh install)
        bool toggleOn;              // on means sound off
        std::optional<int> after;   // "Sound" once the menu has started
    };
    const Case cases[] = {
        {std::nullopt, false, std::nullopt},
        {1, false, 1},
        {0, true, 0},
        // Anything but 1 counts as off; showing the toggle on stores the off state.
        {3, true, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.stored ? "Sound=" + std::to_string(*c.stored) : "Sound absent");
        engine::Prefs::SetStore(nullptr);
        ClaimedToday();
        _Constants::once = true;  // no splash in the way
        if (c.stored) engine::Prefs::SetInt("Sound", *c.stored);
        Open("MainMenu");
        EXPECT_EQ(On<engine::Toggle>("ToggleFunction")->isOn(), c.toggleOn);
        EXPECT_EQ(engine::Prefs::HasKey("Sound"), c.after.has_value());
        if (c.after) {
            EXPECT_EQ(engine::Prefs::GetInt("Sound", -1), *c.after);
        }
    }
}

TEST_F(MainMenuTest, SoundToggleOnStoresZeroAndStopsMusicOffStoresOneAndRestartsIt) {
    OpenPastSplash();
    ASSERT_TRUE(music()->isPlaying());
    ASSERT_EQ(Run("toggle ToggleFunction on"), "");
    EXPECT_EQ(engine::Prefs::GetInt("Sound", -1), 0);
    EXPECT_FALSE(music()->isPlaying());
    ASSERT_EQ(Run("tap RateUs"), "");
    EXPECT_EQ(music()->oneShotCount(), 0) << "no click while sound is off";

    ASSERT_EQ(Run("toggle ToggleFunction off"), "");
    EXPECT_EQ(engine::Prefs::GetInt("Sound", -1), 1);
    EXPECT_TRUE(music()->isPlaying());
    ASSERT_EQ(Run("tap RateUs"), "");
    // Still the same audio source as above, so the total is 1: the silent tap added nothing and
    // this one added a click.
    EXPECT_EQ(music()->oneShotCount(), 1);

    // The setting outlives the scene: the next visit starts silent.
    ASSERT_EQ(Run("toggle ToggleFunction on"), "");
    Open("MainMenu");
    EXPECT_FALSE(music()->isPlaying());
    EXPECT_TRUE(On<engine::Toggle>("ToggleFunction")->isOn());
}

TEST_F(MainMenuTest, BackKeyAndExitButtonEachAskForAVideoAdAndShowThePrompt) {
    for (const char* open : {"key Escape", "tap Exit"}) {
        SCOPED_TRACE(open);
        OpenPastSplash();
        EXPECT_FALSE(Active("_exitDialogue"));
        // The fake network's count runs on through both passes of the outer loop. The first pass
        // goes from 0 to 2 and the second from 2 to 4, so each is measured from its own start.
        const size_t adsBefore = VideoAdsShown();
        for (int time = 1; time <= 2; ++time) {
            // Readied before each opening, because the prompt shows a video only when one is
            // available and both openings must count.
            SetVideoReady();
            ASSERT_EQ(Run(open), "");
            EXPECT_TRUE(Active("_exitDialogue"));
            EXPECT_EQ(VideoAdsShown() - adsBefore, static_cast<size_t>(time));
            EXPECT_FALSE(Tappable("Play")) << "the prompt covers the menu";
            // Closing the prompt uncovers the menu, without which the next "tap Exit" could not
            // reach its button.
            ASSERT_EQ(Run("tap No"), "");
            EXPECT_FALSE(Active("_exitDialogue"));
        }
        EXPECT_FALSE(engine::Application::IsQuitRequested());
    }
}

TEST_F(MainMenuTest, BackKeyWithNoAdReadyStillShowsThePrompt) {
    OpenPastSplash();
    ASSERT_EQ(Run("key Escape"), "");
    EXPECT_TRUE(Active("_exitDialogue"));
    // The prompt must not depend on the ad: with no video readied, none is shown and the dialogue
    // opens all the same.
    EXPECT_EQ(VideoAdsShown(), 0u);
}

TEST_F(MainMenuTest, YesQuitsTheApp) {
    OpenPastSplash();
    ASSERT_EQ(Run("key Escape\ntap Yes"), "");
    // The quit request is a global flag; the fixture clears it before and after each test, so it
    // cannot leak into another one.
    EXPECT_TRUE(engine::Application::IsQuitRequested());
}

TEST_F(MainMenuTest, RateWritesRateGameBeforeOpeningTheRatingPageMoreGamesOpensItsPage) {
    struct Case {
        const char* button;
        const char* url;
        int rateGameWhenOpened;  // -1: absent
    };
    const Case cases[] = {
        {"RateUs", "https://ridgefire.example/rate", 1},
        {"MoreApps", "https://ridgefire.example/games", -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.button);
        engine::Prefs::SetStore(nullptr);
        ClaimedToday();
        links->opened.clear();
        OpenPastSplash();
        ASSERT_EQ(Run(std::string("tap ") + c.button), "");
        ASSERT_EQ(links->opened.size(), 1u);
        EXPECT_EQ(links->opened[0].url, c.url);
        EXPECT_EQ(links->opened[0].rateGame, c.rateGameWhenOpened);
        EXPECT_EQ(engine::SceneManager::GetActiveScene().name(), "MainMenu");
    }
}

TEST_F(MainMenuTest, PlayAsksForAVideoAdAndTheGunShop) {
    OpenPastSplash();
    SetVideoReady();
    // LoadAsked also accepts a logged refusal, so lines from before the tap must not be there to
    // satisfy it.
    log.Clear();
    ASSERT_EQ(Run("tap Play"), "");
    EXPECT_EQ(VideoAdsShown(), 1u);
    EXPECT_TRUE(LoadAsked("GunSelection"));
}

TEST_F(MainMenuTest, OpeningTheMenuRestartsGameTime) {
    engine::Time::timeScale = 0;  // home from a paused level
    Open("MainMenu");
    // The splash counts game seconds, so it would never end if the menu kept a scale of 0.
    EXPECT_EQ(engine::Time::timeScale, 1.0f);
}

TEST_F(MainMenuTest, PromotionsShownStayShownWhenTheMenuIsEnabledAgainAndOpenTheirPage) {
    for (uint64_t seed : {1u, 2u, 3u, 4u}) {
        SCOPED_TRACE(seed);
        engine::Random::InitState(seed);
        links->opened.clear();
        OpenPastSplash();
        std::vector<int> shown = ShownPromotions();
        ASSERT_EQ(shown.size(), 1u);
        ASSERT_EQ(Run("tap OpenLink" + std::to_string(shown[0])), "");
        ASSERT_EQ(links->opened.size(), 1u);
        EXPECT_EQ(links->opened[0].url, scenes::FrontEndPromotions()[static_cast<size_t>(shown[0])].url);

        engine::GameObject* managers = Named("UIManagers");
        for (int again = 0; again < 4; ++again) {
            managers->SetActive(false);
            managers->SetActive(true);
            std::vector<int> now = ShownPromotions();
            EXPECT_GE(now.size(), shown.size()) << "a promotion was hidden";
            EXPECT_LE(now.size(), shown.size() + 1);
            for (int i : shown) EXPECT_NE(std::find(now.begin(), now.end(), i), now.end());
            shown = now;
        }
    }
}

// With every promotion hidden before it, each enable brings up exactly one, and the
// random choice reaches every promotion of the menu.
TEST_F(MainMenuTest, EachEnableShowsOnePromotionChosenAmongAllOfThem) {
    engine::Random::InitState(11);
    OpenPastSplash();
    engine::GameObject* managers = Named("UIManagers");
    const size_t total = scenes::FrontEndPromotions().size();
    ASSERT_GE(total, 2u);
    std::vector<int> picked;
    for (int enable = 0; enable < 40; ++enable) {
        SCOPED_TRACE(enable);
        managers->SetActive(false);
        for (size_t i = 0; i < total; ++i) Named("OpenLink" + std::to_string(i))->SetActive(false);
        managers->SetActive(true);
        const std::vector<int> now = ShownPromotions();
        ASSERT_EQ(now.size(), 1u);
        if (std::find(picked.begin(), picked.end(), now[0]) == picked.end()) picked.push_back(now[0]);
    }
    EXPECT_EQ(picked.size(), total) << "some promotion is never chosen";
}

TEST_F(MainMenuTest, MenuWithoutPromotionsLogsAndGoesOn) {
    OpenPastSplash();
    manager()->CrossPromoButtons.clear();
    Named("UIManagers")->SetActive(false);
    // Named finds inactive objects too, so this lookup works although the line before switched the
    // object off. Enabling it makes the menu pick from the emptied list.
    Named("UIManagers")->SetActive(true);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "no cross-promotion buttons"));
    EXPECT_EQ(Run("tap MoreApps"), "");
}

TEST_F(MainMenuTest, CoinCounterFollowsTheStoredCoins) {
    engine::Prefs::SetInt("totalCoins", 1250);
    OpenPastSplash();
    EXPECT_EQ(On<engine::Text>("totalCoins")->text, "1250");
    // A finished rewarded video on the main menu pays 300 coins.
    AdsManager::HandleShowResult(ads::ShowResult::Finished);
    // One frame lets the counter pick up the new total, 1250 + 300 = 1550.
    Frames(1);
    EXPECT_EQ(On<engine::Text>("totalCoins")->text, "1550");
}

}  // namespace

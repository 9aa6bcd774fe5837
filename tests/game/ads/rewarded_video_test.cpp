// What a rewarded video pays, through the video network's result handler:
// coins in the first front end's main menu, else the second front end's cash
// or the level unlock the classic main menu asked for, and nothing for a
// skipped or failed video. The unlock request is spent once granted.
#include <gtest/gtest.h>

#include <climits>

#include <map>
#include <optional>
#include <string>
#include <vector>

#include "ads_test_scene.h"
#include "engine/core/behaviour.h"
#include "game/ads/cash_display.h"

namespace {

using ads::ShowResult;
using ads_test::AdsSceneTest;
using Store = std::map<std::string, int>;

class RewardedVideoTest : public AdsSceneTest {
  protected:
    /// Asks for the rewarded video as the screens do and lets the player end it with `result`.
    void WatchVideo(ShowResult result) {
        fakes.video->SetReady("rewardedVideo", true);
        AdsManager::instance->ShowRewardedVideo_Unity_Callback();
        ASSERT_TRUE(fakes.video->Finish(result));
    }
};

TEST_F(RewardedVideoTest, PayOutBySceneRequestAndResult) {
    const struct {
        const char* scene;
        Store before;  // keys in the store before the video
        ShowResult result;
        Store after;
        bool l2unlock;
    } cases[] = {
        // The first front end's main menu: coins, whatever the request holds.
        {"MainMenu", {}, ShowResult::Finished, {{"totalCoins", 300}}, false},
        {"MainMenu",
         {{"totalCoins", 1000}, {"LevelUnlockRequest", 5}},
         ShowResult::Finished,
         {{"totalCoins", 1300}, {"LevelUnlockRequest", 5}},
         false},
        {"MainMenu",
         {{"LevelUnlockRequest", 2}},
         ShowResult::Finished,
         {{"totalCoins", 300}, {"LevelUnlockRequest", 2}},
         false},
        // Anywhere else with no request: cash, counted from 200 when absent.
        {"LevelSelection", {}, ShowResult::Finished, {{"TotalCash", 500}}, false},
        {"LevelSelection", {{"TotalCash", 1000}}, ShowResult::Finished, {{"TotalCash", 1300}}, false},
        // Near the top of int the balance stops there rather than wrapping below zero.
        {"MainMenu", {{"totalCoins", INT_MAX - 1}}, ShowResult::Finished, {{"totalCoins", INT_MAX}}, false},
        {"LevelSelection", {{"TotalCash", INT_MAX}}, ShowResult::Finished, {{"TotalCash", INT_MAX}}, false},
        {"Main_Menu",
         {{"LevelUnlockRequest", 0}},
         ShowResult::Finished,
         {{"TotalCash", 500}, {"LevelUnlockRequest", 0}},
         false},
        {"GamePlay",
         {{"totalCoins", 40}},
         ShowResult::Finished,
         {{"totalCoins", 40}, {"TotalCash", 500}},
         false},
        // A pending unlock request: the level instead of cash, and the request is spent.
        {"Main_Menu", {{"LevelUnlockRequest", 2}}, ShowResult::Finished, {{"Level_2", 1}}, true},
        {"GamePlay",
         {{"LevelUnlockRequest", 3}, {"TotalCash", 900}},
         ShowResult::Finished,
         {{"Level_3", 1}, {"TotalCash", 900}},
         false},
        {"LevelSelection", {{"LevelUnlockRequest", 25}}, ShowResult::Finished, {{"Level_25", 1}}, false},
        // Requests outside 2..25 unlock nothing and pay nothing.
        {"Main_Menu", {{"LevelUnlockRequest", 1}}, ShowResult::Finished, {{"LevelUnlockRequest", 1}}, false},
        {"Main_Menu",
         {{"LevelUnlockRequest", 26}},
         ShowResult::Finished,
         {{"LevelUnlockRequest", 26}},
         false},
        {"Main_Menu",
         {{"LevelUnlockRequest", -3}},
         ShowResult::Finished,
         {{"LevelUnlockRequest", -3}},
         false},
        // Skipped and failed change nothing.
        {"MainMenu", {{"totalCoins", 10}}, ShowResult::Skipped, {{"totalCoins", 10}}, false},
        {"LevelSelection", {}, ShowResult::Skipped, {}, false},
        {"Main_Menu", {{"LevelUnlockRequest", 2}}, ShowResult::Skipped, {{"LevelUnlockRequest", 2}}, false},
        {"MainMenu", {}, ShowResult::Failed, {}, false},
        {"GamePlay",
         {{"LevelUnlockRequest", 7}, {"TotalCash", 50}},
         ShowResult::Failed,
         {{"LevelUnlockRequest", 7}, {"TotalCash", 50}},
         false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.scene << " " << static_cast<int>(c.result) << " before "
                                        << testing::PrintToString(c.before));
        engine::Prefs::SetStore(nullptr);
        for (const auto& [key, value] : c.before) engine::Prefs::SetInt(key, value);
        ASSERT_NE(Load(c.scene), nullptr);
        log.Clear();

        WatchVideo(c.result);

        EXPECT_EQ(ads_test::StoreInts(), c.after);
        EXPECT_EQ(log.Contains(engine::LogLevel::Info, "l2unlock"), c.l2unlock);
        switch (c.result) {
            case ShowResult::Finished:
                EXPECT_TRUE(
                    log.Contains(engine::LogLevel::Info, "Video completed - Offer a reward to the player"));
                break;
            case ShowResult::Skipped:
                EXPECT_TRUE(
                    log.Contains(engine::LogLevel::Warning, "Video was skipped - Do NOT reward the player"));
                break;
            case ShowResult::Failed:
                EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "Video failed to show"));
                break;
        }
    }
}

TEST_F(RewardedVideoTest, AnUnknownResultValueDoesNothing) {
    Load("LevelSelection");
    engine::Prefs::SetInt("LevelUnlockRequest", 4);
    log.Clear();
    AdsManager::HandleShowResult(static_cast<ShowResult>(7));
    EXPECT_EQ(ads_test::StoreInts(), (Store{{"LevelUnlockRequest", 4}}));
    EXPECT_TRUE(log.Lines().empty());
}

TEST_F(RewardedVideoTest, AfterAGrantedUnlockTheNextFinishedVideoPaysCashAgain) {
    Load("Main_Menu");
    engine::Prefs::SetInt("LevelUnlockRequest", 4);
    WatchVideo(ShowResult::Finished);
    EXPECT_EQ(ads_test::StoreInts(), (Store{{"Level_4", 1}}));

    WatchVideo(ShowResult::Finished);
    EXPECT_EQ(ads_test::StoreInts(), (Store{{"Level_4", 1}, {"TotalCash", 500}}));
    WatchVideo(ShowResult::Finished);
    EXPECT_EQ(engine::Prefs::GetInt("TotalCash", 200), 800);
}

// A screen that shows the cash, as the gun showcase does.
class CashLabel final : public engine::Behaviour, public CashDisplay {
  public:
    void UpdateCash() override {
        ++refreshes;
        shown = engine::Prefs::GetInt("TotalCash", 200);
    }
    int refreshes = 0;
    int shown = -1;
};

TEST_F(RewardedVideoTest, PaidCashRefreshesEveryCashDisplayShownOrHidden) {
    Load("Main_Menu");
    auto* shownPanel = engine::GameObject::Create("GunPanel")->AddComponent<CashLabel>();
    engine::GameObject* hidden = engine::GameObject::Create("HiddenGunPanel");
    auto* hiddenPanel = hidden->AddComponent<CashLabel>();
    hidden->SetActive(false);

    WatchVideo(ShowResult::Finished);
    EXPECT_EQ(shownPanel->refreshes, 1);
    EXPECT_EQ(shownPanel->shown, 500);
    EXPECT_EQ(hiddenPanel->refreshes, 1);

    // An unlock pays no cash and so refreshes nothing; nor does a skipped video.
    engine::Prefs::SetInt("LevelUnlockRequest", 9);
    WatchVideo(ShowResult::Finished);
    WatchVideo(ShowResult::Skipped);
    EXPECT_EQ(shownPanel->refreshes, 1);
}

TEST_F(RewardedVideoTest, TheMainMenuPaysCoinsWithoutTouchingTheCashDisplays) {
    Load("MainMenu");
    auto* panel = engine::GameObject::Create("Panel")->AddComponent<CashLabel>();
    WatchVideo(ShowResult::Finished);
    EXPECT_EQ(panel->refreshes, 0);
}

TEST_F(RewardedVideoTest, AVideoFinishedAfterItsSceneIsGoneStillPays) {
    Load("LevelSelection");
    fakes.video->SetReady("rewardedVideo", true);
    AdsManager::instance->ShowRewardedVideo_Unity_Callback();
    Load("GamePlay");  // the manager that asked is destroyed with its scene
    ASSERT_TRUE(fakes.video->Finish(ShowResult::Finished));
    EXPECT_EQ(engine::Prefs::GetInt("TotalCash", 200), 500);
}

}  // namespace

// The layout of every front-end screen, in one table, on a wide, a 4:3 and an
// ultra-wide screen: in each state a player meets (a prompt open, a panel
// closed), the widgets stay on screen without overlapping and the buttons
// can be tapped.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "menu_test_fixture.h"
#include "scenes/front_end_promotions.h"

namespace {

using menu_test::MenuSceneTest;

// One state of a screen: reached by `script` from the state before it.
struct LayoutState {
    const char* script;
    std::vector<std::string> fit;       // on screen, none over another
    std::vector<std::string> tappable;  // a tap at the centre presses it
    bool withShownPromotions = false;   // the cross-promotion buttons shown take part in `fit`
};

struct LayoutScreen {
    const char* scene;
    std::vector<LayoutState> states;
};

class LayoutFitTest : public MenuSceneTest {
  protected:
    std::vector<std::string> ShownPromotions() {
        std::vector<std::string> shown;
        for (size_t i = 0; i < scenes::FrontEndPromotions().size(); ++i) {
            const std::string name = "OpenLink" + std::to_string(i);
            if (Named(name) && Named(name)->activeInHierarchy()) shown.push_back(name);
        }
        return shown;
    }
};

TEST_F(LayoutFitTest, EveryScreenFitsAndCanBeTappedOnWideAndSquareScreens) {
    const LayoutScreen kScreens[] = {
        {"MainMenu",
         {
             // A fresh install: the daily reward calendar opens over the menu.
             {"wait 3.1",
              {"DailyRewardAdded1", "DailyRewardAdded2", "DailyRewardAdded3", "DailyRewardAdded4",
               "DailyRewardAdded5", "DailyRewardAdded6", "DailyRewardAdded7", "WatchvideoBtn",
               "CloseDailyReward", "CalendarTitle", "CalendarExplanation"},
              {"DailyRewardAdded1", "CloseDailyReward"}},
             {"tap DailyRewardAdded1",
              {"CongratulationsTitle", "CongratulationsLine", "rewardText", "ComeBack", "OK"},
              {"OK"}},
             {"tap OK",
              {"Play", "RateUs", "MoreApps", "Exit", "ToggleFunction", "CoinCounter", "TitleFrame",
               "Tagline"},
              {"Play", "RateUs", "MoreApps", "Exit", "ToggleFunction"},
              true},
             {"key Escape", {"Yes", "No", "Title", "Question", "Promotion", "PromotionLine"}, {"Yes", "No"}},
             {"tap No", {}, {}},
         }},
        {"ModeSelection",
         {
             {"wait 3.1", {"Heading", "OpenUrl", "Hint", "Cross"}, {"OpenUrl", "Cross"}},
             {"tap Cross",
              {"Title", "Subtitle", "Classic", "Challenge", "SpaceMode", "Back"},
              {"Classic", "Challenge", "SpaceMode", "Back"}},
         }},
        {"GunSelection",
         {
             {"frames 1",
              {"Back", "PistolsSelect", "SniperSelect", "RiflesSelect", "CoinCounter", "sniperSprcs0",
               "PrevGun", "NextGun", "lockImage", "priceText", "buyButton"},
              {"Back", "PistolsSelect", "SniperSelect", "RiflesSelect", "PrevGun", "NextGun",
               "NextWeaponSelection"}},
             // The owned state sits where the buy button does, never over the arrows or the card.
             {"frames 1", {"nextButton", "NextGun", "sniperSprcs0", "CoinCounter"}, {}},
         }},
    };
    for (const LayoutScreen& screen : kScreens) {
        for (const auto& [w, h] : menu_test::kScreens) {
            SCOPED_TRACE(std::string(screen.scene) + " " + std::to_string(w) + "x" + std::to_string(h));
            engine::Prefs::SetStore(nullptr);
            engine::Screen::width = w;
            engine::Screen::height = h;
            Open(screen.scene);
            for (const LayoutState& state : screen.states) {
                SCOPED_TRACE(state.script);
                ASSERT_EQ(Run(state.script), "");
                std::vector<std::string> fit = state.fit;
                if (state.withShownPromotions)
                    for (const std::string& promotion : ShownPromotions()) fit.push_back(promotion);
                EXPECT_EQ(LayoutFaults(fit), std::vector<std::string>{});
                for (const std::string& button : state.tappable) EXPECT_TRUE(Tappable(button)) << button;
            }
        }
    }
}

}  // namespace

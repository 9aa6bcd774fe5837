// The bot on the menus: the main menu (claiming the daily reward), the gun shop (it looks at every gun,
// then buys the best it can afford; the best sniper rifle once the levels are
// fought at long range), mode selection, level selection (the next open level,
// a trip back to the shop when a better rifle is affordable, or the first level
// again for its coins when its rifle has run dry on a level) and the loading
// overlay, plus the pop-ups any menu may raise (the house ad, the exit prompt);
// the second front end's menu scene has a pilot of its own (ClassicMenuPilot).
// It decides from what is on the screen, one tap at a time.
#pragma once

#include <string>
#include <vector>

#include "app/autoplay/classic_menu_pilot.h"

namespace ridgefire {

class BotHands;
struct PlayContext;

class MenuPilot {
  public:
    /// Both must outlive the pilot.
    MenuPilot(BotHands& hands, PlayContext& context)
        : hands_(hands), context_(context), classic_(hands, context) {}

    /// A menu scene began: forget what was seen on the last one.
    void SceneStarted();
    /// One look at the screen; taps at most one widget. Call only while the hands are free.
    void Step(const std::string& scene);
    /// Closes the house ad (close or skip) and the exit prompt (no); true if it tapped something.
    static bool DismissPopups(BotHands& hands);
    /// The loading overlay of level selection has been seen.
    bool loadingSeen() const { return loadingSeen_; }

  private:
    // A gun as the shop showed it.
    struct GunSeen {
        int category = 0;
        int steps = 0;  // NextGun taps from the category's first gun
        std::string name;
        long long price = 0;
        bool owned = false;
    };
    enum class Shop { Start, Survey, Choose, Walk, Buy };

    void MainMenu();
    void GunShop();
    void ModeSelection();
    void LevelSelection();
    static std::string ShownGun();
    /// The calendar's day whose claim-now marker shows; empty when none does.
    static std::string ClaimableDay();
    /// Level `level` is fought at long range and the coins buy a better sniper rifle than the one carried.
    bool BetterRifleAffordable(int level) const;

    BotHands& hands_;
    PlayContext& context_;
    ClassicMenuPilot classic_;  // the second front end's menu scene
    Shop shop_ = Shop::Start;
    int category_ = 0;
    int steps_ = 0;
    long long coins_ = 0;
    std::vector<GunSeen> seen_;
    GunSeen target_;
    bool buyTried_ = false;
    bool loadingSeen_ = false;
    // Frames to go before "continue" on the loading overlay may be tapped again.
    int framesBeforeRetap_ = 0;
    int loadingFrames_ = 0;                        // frames the loading overlay has been looked at
    static constexpr int kLoadWindowFrames = 300;  // with a 2 ms nap each, well over half a second
    static constexpr int kRetapFrames = 600;
};

}  // namespace ridgefire

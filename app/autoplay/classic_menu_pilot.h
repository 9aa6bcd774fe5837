// The bot on the second front end's menu scene "Main_Menu": past the splash,
// play, the soldier shown, the missions mode, the gun panel (it looks at every
// gun, buys the best it can afford and equips the best it owns), and the level
// panel, where it takes the highest open mission and starts it. Back from a
// mission (the menu opens on the level panel) it looks in at the armory first. It decides
// from what is on the screen, one tap at a time.
#pragma once

#include <string>
#include <vector>

namespace ridgefire {

class BotHands;
struct PlayContext;

class ClassicMenuPilot {
  public:
    /// Both must outlive the pilot.
    ClassicMenuPilot(BotHands& hands, PlayContext& context) : hands_(hands), context_(context) {}

    /// The scene began: forget what the gun panel showed.
    void SceneStarted();
    /// One look at the screen; taps at most one widget.
    void Step();

  private:
    struct GunSeen {
        long long price = 0;
        bool owned = false;
    };
    enum class Armory { Survey, Choose, Buy, Equip };

    void GunPanel();
    void LevelPanel();

    BotHands& hands_;
    PlayContext& context_;
    Armory armory_ = Armory::Survey;
    int surveyed_ = -1;  // the gun last asked for on the row
    std::vector<GunSeen> seen_;
    int target_ = 0;
    bool loadingSeen_ = false;
    bool armoryVisited_ = false;  // in this start of the scene
};

}  // namespace ridgefire

// What the bot remembers between screens: the level and mode it chose, so the
// level's outcome line can name them, what the gun shop's sniper rifles cost and
// which gun it carries, so it knows when to go back and buy a better one (and when
// it must earn the coins for one first), whether it is on its way to the next
// mode, and the lines it prints.
#pragma once

#include <functional>
#include <string>
#include <vector>

namespace ridgefire {

struct PlayContext {
    int level = 0;                 ///< the level chosen on level selection, 1-based; 0 before
    std::string mode = "classic";  ///< the mode chosen, lower case ("classic", "challenge", "space")
    /// Prints one progress line (no newline).
    std::function<void(const std::string&)> say;
    float thinkSeconds = 0.3f;  ///< the pause after each tap
    /// The sniper rifles of the shop's last visit: price, and whether owned then.
    struct Rifle {
        long long price = 0;
        bool owned = false;
    };
    std::vector<Rifle> snipers;
    bool sniperInHand = false;  ///< the gun taken from the shop is a sniper rifle
    long long gunPrice = 0;     ///< the shop price of the gun taken from the shop
    bool shopping = false;      ///< on the way back to the gun shop to buy a better rifle
    /// A level the gun in hand ran out of rounds on (0: none): until a better rifle is
    /// bought, the bot wins an easy level again and again for the coins.
    int outgunnedAt = 0;
    /// On the way back to mode selection to start the next mode (one mode is played
    /// through: classic, then challenge, then space).
    bool changingMode = false;
};

}  // namespace ridgefire

// The small values the AdMob client passes around: the ad request (the game
// never targets its ads), the banner's size and place on the screen, and the
// arguments of the ad events whose text the ad manager writes to the log.
#pragma once

#include <string>
#include <vector>

namespace ads {

/// What to ask the network for. The game builds every request empty: no
/// keywords, no test devices, so no targeting of any kind.
struct AdRequest {
    std::vector<std::string> keywords;
    std::vector<std::string> testDevices;
    bool HasTargeting() const { return !keywords.empty() || !testDevices.empty(); }
};

/// Banner sizes; the game only uses the smart banner (the full width of the screen).
enum class AdSize { Banner, SmartBanner };

enum class AdPosition { Top, Bottom };

/// The arguments of the loaded, opening, closed and leaving events.
struct AdEventArgs {
    std::string text;  ///< what the network says about the event (logged by the ad manager)
};

/// The arguments of the failed-to-load event.
struct AdFailedToLoadEventArgs {
    std::string Message;  ///< why the ad did not load
};

}  // namespace ads

// How the ad networks behave on this machine: for each house network whether
// it has an ad to give (fill), how long a load takes in real seconds and how
// long its ads run, plus the AppLovin SDK key. Read from "ads.conf" in the
// data folder at start. By default the formats a player did not ask for
// (interstitials, banners, skippable videos) never fill on the desktop, and
// the rewarded videos a player asks for fill after 0.5 s.

// A key=value text file:
//   forced_ads = true             (every network fills its forced formats)
//   # the video network never fills its rewarded placement
//   video.rewarded_fill = false
//   admob.latency = 2.5
//   applovin.sdk_key = ...        (a secret: never logged, never written back)
// Later lines win over earlier ones: "forced_ads = true" then
// "chartboost.fill = false" leaves Chartboost alone without ads.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace ads {

struct NetworkSettings {
    bool fill = false;                 ///< a forced-format load ends with an ad (true) or with "no fill"
    std::optional<bool> rewardedFill;  ///< the rewarded format's fill; unset: same as `fill`
    float latencySeconds = 0.5f;       ///< real seconds from a load to the ad being ready
    float countdownSeconds = 5.0f;     ///< real seconds an ad runs before it may be closed or is finished

    bool RewardedFills() const { return rewardedFill.value_or(fill); }
};

struct AdSettings {
    static constexpr std::string_view kFileName = "ads.conf";

    NetworkSettings admob{false, std::nullopt, 0.5f, 3.0f};
    NetworkSettings chartboost{false, std::nullopt, 0.5f, 3.0f};
    NetworkSettings applovin{false, true, 0.5f, 5.0f};
    NetworkSettings video{false, true, 0.5f, 5.0f};
    /// AppLovin's SDK key; empty unless configured. Never log or store it.
    std::string appLovinSdkKey;
    /// The keys the file set, each with its line ("forced_ads (line 1)"), for the log.
    std::vector<std::string> keysRead;

    /// Every network's forced formats fill (the `forced_ads = true` line).
    void SetForcedAds(bool fill);

    /// Reads settings from `text`, starting from the defaults. Lines are
    /// `network.setting = value`, `#` starts a comment. A bad line is logged
    /// ("ADS: <source> line N: ...", never with its value) and skipped.
    static AdSettings Parse(std::string_view text, std::string_view source = kFileName);
    /// Reads `folder`/ads.conf and logs the keys it set (never their values); the
    /// defaults when there is no such file (logged as information) or it cannot
    /// be read (logged as an error).
    static AdSettings LoadFrom(const std::filesystem::path& folder);

    /// The settings of the network called `name` ("admob", "chartboost", "applovin", "video"), or null.
    NetworkSettings* Find(std::string_view name);
};

}  // namespace ads

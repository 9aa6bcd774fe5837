// How the ad networks behave on this machine: for each house network whether
// it has an ad to give (fill), how long a load takes in real seconds and how
// long its ads run, plus the AppLovin SDK key. Read from "ads.conf" in the
// data folder; without the file every network fills after 0.5 s.

// A key=value text file:
//   # the video network never fills its rewarded placement
//   video.rewarded_fill = false
//   admob.latency = 2.5
//   applovin.sdk_key = ...        (a secret: never logged, never written back)
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace ads {

struct NetworkSettings {
    bool fill = true;                  ///< a load ends with an ad (true) or with "no fill"
    std::optional<bool> rewardedFill;  ///< the rewarded format's fill; unset: same as `fill`
    float latencySeconds = 0.5f;       ///< real seconds from a load to the ad being ready
    float countdownSeconds = 5.0f;     ///< real seconds an ad runs before it may be closed or is finished

    bool RewardedFills() const { return rewardedFill.value_or(fill); }
};

struct AdSettings {
    static constexpr std::string_view kFileName = "ads.conf";

    NetworkSettings admob{true, std::nullopt, 0.5f, 3.0f};
    NetworkSettings chartboost{true, std::nullopt, 0.5f, 3.0f};
    NetworkSettings applovin{true, std::nullopt, 0.5f, 5.0f};
    NetworkSettings video{true, std::nullopt, 0.5f, 5.0f};
    /// AppLovin's SDK key; empty unless configured. Never log or store it.
    std::string appLovinSdkKey;

    /// Reads settings from `text`, starting from the defaults. Lines are
    /// `network.setting = value`, `#` starts a comment. A bad line is logged
    /// ("ADS: <source> line N: ...", never with its value) and skipped.
    static AdSettings Parse(std::string_view text, std::string_view source = kFileName);
    /// Reads `folder`/ads.conf; the defaults when there is no such file
    /// (logged as information) or it cannot be read (logged as an error).
    static AdSettings LoadFrom(const std::filesystem::path& folder);

    /// The settings of the network called `name` ("admob", "chartboost", "applovin", "video"), or null.
    NetworkSettings* Find(std::string_view name);
};

}  // namespace ads

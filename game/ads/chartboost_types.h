// Chartboost's names for where an ad shows (the game only uses "Default") and
// why an impression failed; the ad manager logs both by name.
#pragma once

#include <string>
#include <string_view>

namespace ads {

/// A named place in the game where an interstitial may show.
struct CBLocation {
    std::string name;
    bool operator==(const CBLocation&) const = default;
    /// The predefined location the game shows its interstitials at.
    static CBLocation Default() { return CBLocation{"Default"}; }
};

/// Why Chartboost could not load or show an impression.
enum class CBImpressionError {
    Internal,
    InternetUnavailable,
    TooManyConnections,
    WrongOrientation,
    FirstSessionInterstitialsDisabled,
    NetworkFailure,
    NoAdFound,
    SessionNotStarted,
    ImpressionAlreadyVisible,
    NoHostActivity,
    UserCancellation,
    InvalidLocation,
    VideoUnAvailable,
    VideoIdMissing,
    ErrorPlayingVideo,
    InvalidResponse,
    AssetsDownloadFailure,
    ErrorCreatingView,
    ErrorDisplayingView,
    IncompatibleAPIVersion,
    ErrorLoadingWebView,
    AssetPrefetchInProgress,
    ActivityMissingInManifest,
    EmptyLocalVideoList,
    EndPointDisabled,
    HardwareAccelerationDisabled,
    PendingImpressionError,
    VideoUnavailableForCurrentOrientation,
    AssetMissing,
    WebViewScriptError,
    InvalidUserAgentString,
};

/// The error's name as written in the log ("NoAdFound"); "Unknown" for a value outside the list.
std::string_view CBImpressionErrorName(CBImpressionError error);

}  // namespace ads

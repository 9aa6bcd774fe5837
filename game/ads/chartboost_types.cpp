// The names of Chartboost's impression errors, in the order of the enumeration.
#include "game/ads/chartboost_types.h"

#include <array>
#include <cstddef>

namespace ads {
namespace {

// Turns a Chartboost impression error into text for the log by using the enumerator's numeric
// value as an index into a fixed table.
constexpr std::array<std::string_view, 31> kNames = {
    "Internal",
    "InternetUnavailable",
    "TooManyConnections",
    "WrongOrientation",
    "FirstSessionInterstitialsDisabled",
    "NetworkFailure",
    "NoAdFound",
    "SessionNotStarted",
    "ImpressionAlreadyVisible",
    "NoHostActivity",
    "UserCancellation",
    "InvalidLocation",
    "VideoUnAvailable",
    "VideoIdMissing",
    "ErrorPlayingVideo",
    "InvalidResponse",
    "AssetsDownloadFailure",
    "ErrorCreatingView",
    "ErrorDisplayingView",
    "IncompatibleAPIVersion",
    "ErrorLoadingWebView",
    "AssetPrefetchInProgress",
    "ActivityMissingInManifest",
    "EmptyLocalVideoList",
    "EndPointDisabled",
    "HardwareAccelerationDisabled",
    "PendingImpressionError",
    "VideoUnavailableForCurrentOrientation",
    "AssetMissing",
    "WebViewScriptError",
    "InvalidUserAgentString",
};
// Holds as 30 + 1 == 31. An enumerator inserted before the last one stops the build until the
// table grows; the order of the names is not checked and has to be kept by hand.
static_assert(static_cast<size_t>(CBImpressionError::InvalidUserAgentString) + 1 == kNames.size(),
              "every impression error needs a name");

}  // namespace

std::string_view CBImpressionErrorName(CBImpressionError error) {
    // NoAdFound is 6 and picks the seventh name. A negative value turns into a huge size_t, so the
    // one upper bound covers it too.
    const auto index = static_cast<size_t>(error);
    return index < kNames.size() ? kNames[index] : std::string_view("Unknown");
}

}  // namespace ads

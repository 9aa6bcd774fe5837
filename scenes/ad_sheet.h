// The one ad sheet of the game: the app's ids and pages, the same on every
// screen, and the banner and interstitial units of each screen that holds an
// ad manager. Every screen makes its ad manager from here (MakeAdsManager), so
// an id, a unit or a page is changed in one place.
#pragma once

class AdsManager;

namespace scenes {

/// The ad units one screen shows its banner and interstitials in.
struct AdUnits {
    const char* banner = "";
    const char* interstitial = "";
};

struct AdSheet {
    const char* appId;        ///< the AdMob application id
    const char* videoGameId;  ///< the video network's game id
    const char* rateUsLink;
    const char* moreAppsLink;
    const char* privacyPolicyLink;
    // The AppLovin SDK key is not here: the ad manager takes it from the ad settings.

    AdUnits menus;           ///< the main menu and the mode selection
    AdUnits levelSelection;  ///< the level selection
    AdUnits outpost;         ///< the level scene "GamePlay"
    AdUnits mars;            ///< the level scene "GamePlayMars"
    AdUnits survival;        ///< the second front end's "SurvivalMode"
};

inline constexpr AdSheet kAdSheet{
    .appId = "ridgefire-android-app",
    .videoGameId = "ridgefire-video",
    .rateUsLink = "https://ridgefire.example/rate",
    .moreAppsLink = "https://ridgefire.example/games",
    .privacyPolicyLink = "https://ridgefire.example/privacy",

    .menus = {.banner = "ridgefire-admob-banner", .interstitial = "ridgefire-admob-interstitial"},
    .levelSelection = {.banner = "ridgefire-banner-menus", .interstitial = "ridgefire-interstitial-menus"},
    .outpost = {.banner = "ridgefire-banner-levels", .interstitial = "ridgefire-interstitial-outpost"},
    .mars = {.banner = "ridgefire-banner-levels", .interstitial = "ridgefire-interstitial-mars"},
    .survival = {.banner = "ridgefire-banner-levels", .interstitial = "ridgefire-interstitial-survival"},
};

/// Creates the scene object "AdsManager" with the sheet's app ids and pages and the
/// screen's own ad units.
AdsManager* MakeAdsManager(const AdUnits& units);

}  // namespace scenes

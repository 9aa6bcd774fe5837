// Fills a screen's ad manager from the ad sheet.
#include "scenes/ad_sheet.h"

#include "engine/core/game_object.h"
#include "game/ads/ads_manager.h"

namespace scenes {

AdsManager* MakeAdsManager(const AdUnits& units) {
    auto* ads = engine::GameObject::Create("AdsManager")->AddComponent<AdsManager>();
    ads->AppAndroidId = kAdSheet.appId;
    ads->BannerAndroidId = units.banner;
    ads->InterstitialAndroidId = units.interstitial;
    ads->UnityAd_AndroidId = kAdSheet.videoGameId;
    // applovinAndroidKey stays empty: the ad manager takes it from the ad settings.
    ads->rateUsLink = kAdSheet.rateUsLink;
    ads->moreAppsLink = kAdSheet.moreAppsLink;
    ads->privacyPolicyLink = kAdSheet.privacyPolicyLink;
    return ads;
}

}  // namespace scenes

// The promotions table and the menus' ad manager values.
#include "scenes/front_end_promotions.h"

#include "engine/core/game_object.h"
#include "game/ads/ads_manager.h"

namespace scenes {

const std::vector<Promotion>& FrontEndPromotions() {
    static const std::vector<Promotion> promotions = {
        {Artwork::SpaceMode, "Space mode on Mars", "https://ridgefire.example/space-mode"},
        {Artwork::Snipers, "Thirteen sniper rifles", "https://ridgefire.example/sniper-arsenal"},
        {Artwork::Challenge, "Challenge: beat the clock", "https://ridgefire.example/challenge"},
    };
    return promotions;
}

AdsManager* MakeAdsManager() {
    auto* ads = engine::GameObject::Create("AdsManager")->AddComponent<AdsManager>();
    ads->AppAndroidId = "ridgefire-admob-app";
    ads->BannerAndroidId = "ridgefire-admob-banner";
    ads->InterstitialAndroidId = "ridgefire-admob-interstitial";
    ads->UnityAd_AndroidId = "ridgefire-video";
    // applovinAndroidKey stays empty: the ad manager takes it from the ad settings.
    ads->rateUsLink = "https://ridgefire.example/rate";
    ads->moreAppsLink = "https://ridgefire.example/games";
    ads->privacyPolicyLink = "https://ridgefire.example/privacy";
    return ads;
}

}  // namespace scenes

// The registry of the current ad networks.
#include "game/ads/ad_networks.h"

#include <utility>

#include "game/ads/house_ad_screen.h"
#include "game/ads/house_admob_network.h"
#include "game/ads/house_applovin_network.h"
#include "game/ads/house_chartboost_network.h"
#include "game/ads/house_video_network.h"

namespace ads {
namespace {

// Keeps one current object per ad network in a single process-wide registry and hands out
// references to it. A slot starts empty and gets a house network, built from the stored settings,
// the first time it is asked for. The Install calls swap one slot and give the old object back,
// while UseHouse replaces the settings and all four networks together. Both take down the house ad
// on screen before they touch a slot.
struct Registry {
    // Declared before the networks, so at exit it is destroyed after them.
    AdSettings settings;
    std::unique_ptr<AdMobNetwork> admob;
    std::unique_ptr<ChartboostNetwork> chartboost;
    std::unique_ptr<AppLovinNetwork> applovin;
    std::unique_ptr<VideoAdNetwork> video;
};

// The registry is built on the first call, so code that runs during static initialisation can
// already use it.
Registry& R() {
    static Registry r;
    return r;
}

// Both types are named by the caller: Base is the interface the slot holds, House the class built
// when it is empty. A slot that was installed or used before is returned untouched.
template <typename Base, typename House>
Base& Current(std::unique_ptr<Base>& slot, const NetworkSettings& settings) {
    if (!slot) slot = std::make_unique<House>(settings);
    return *slot;
}

template <typename Base, typename House>
std::unique_ptr<Base> Replace(std::unique_ptr<Base>& slot, std::unique_ptr<Base> network,
                              const NetworkSettings& settings) {
    // Must come before the exchange: afterwards the caller owns the old network and may destroy it
    // at once.
    HouseAdScreen::Reset();
    if (!network) network = std::make_unique<House>(settings);
    // The result is null when the slot was never used or filled, since installing does not first
    // create a house network just to return it.
    return std::exchange(slot, std::move(network));
}

}  // namespace

AdMobNetwork& AdNetworks::AdMob() {
    return Current<AdMobNetwork, HouseAdMobNetwork>(R().admob, R().settings.admob);
}

ChartboostNetwork& AdNetworks::Chartboost() {
    return Current<ChartboostNetwork, HouseChartboostNetwork>(R().chartboost, R().settings.chartboost);
}

AppLovinNetwork& AdNetworks::AppLovin() {
    return Current<AppLovinNetwork, HouseAppLovinNetwork>(R().applovin, R().settings.applovin);
}

VideoAdNetwork& AdNetworks::Video() {
    return Current<VideoAdNetwork, HouseVideoNetwork>(R().video, R().settings.video);
}

std::unique_ptr<AdMobNetwork> AdNetworks::InstallAdMob(std::unique_ptr<AdMobNetwork> network) {
    return Replace<AdMobNetwork, HouseAdMobNetwork>(R().admob, std::move(network), R().settings.admob);
}

std::unique_ptr<ChartboostNetwork> AdNetworks::InstallChartboost(std::unique_ptr<ChartboostNetwork> network) {
    return Replace<ChartboostNetwork, HouseChartboostNetwork>(R().chartboost, std::move(network),
                                                              R().settings.chartboost);
}

std::unique_ptr<AppLovinNetwork> AdNetworks::InstallAppLovin(std::unique_ptr<AppLovinNetwork> network) {
    return Replace<AppLovinNetwork, HouseAppLovinNetwork>(R().applovin, std::move(network),
                                                          R().settings.applovin);
}

std::unique_ptr<VideoAdNetwork> AdNetworks::InstallVideo(std::unique_ptr<VideoAdNetwork> network) {
    return Replace<VideoAdNetwork, HouseVideoNetwork>(R().video, std::move(network), R().settings.video);
}

void AdNetworks::UseHouse(AdSettings settings) {
    HouseAdScreen::Reset();
    Registry& r = R();
    // Stored first, because the four constructors below read from the registry's copy; the
    // parameter has been moved from. Each assignment destroys the network it replaces, installed
    // doubles included.
    r.settings = std::move(settings);
    r.admob = std::make_unique<HouseAdMobNetwork>(r.settings.admob);
    r.chartboost = std::make_unique<HouseChartboostNetwork>(r.settings.chartboost);
    r.applovin = std::make_unique<HouseAppLovinNetwork>(r.settings.applovin);
    r.video = std::make_unique<HouseVideoNetwork>(r.settings.video);
}

const AdSettings& AdNetworks::Settings() {
    return R().settings;
}

void AdNetworks::Poll(double now) {
    // Going through the accessors creates any network still missing, so after the first poll all
    // four slots are filled.
    AdMob().Poll(now);
    Chartboost().Poll(now);
    AppLovin().Poll(now);
    Video().Poll(now);
    HouseAdScreen::Tick(now);
}

void AdNetworks::Reset() {
    UseHouse(AdSettings{});
}

}  // namespace ads

// Polling the ad networks once per frame.
#include "game/ads/ad_networks_system.h"

#include "engine/core/engine.h"
#include "engine/core/time.h"
#include "game/ads/ad_networks.h"
#include "game/ads/house_ad_screen.h"

namespace ads {

// Ties the ad networks to the engine's frame: PollInput passes them the real-time clock, and the
// destructor clears the house ad screen but leaves the networks registered.
AdNetworksSystem::~AdNetworksSystem() {
    HouseAdScreen::Reset();
}

void AdNetworksSystem::PollInput() {
    AdNetworks::Poll(engine::Time::realtimeSinceStartup);
}

void AdNetworksSystem::Ensure() {
    if (engine::Engine::Exists()) engine::Engine::Get().GetOrAddSystem<AdNetworksSystem>();
}

}  // namespace ads

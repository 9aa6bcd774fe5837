// The cross-promotion panel's pick, wait and buttons.
#include "game/ads/custom_ads_controller.h"

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/core/time.h"
#include "engine/services/application.h"
#include "engine/ui/image.h"

engine::Ref<CustomAdsController> CustomAdsController::instance;

void CustomAdsController::OnEnable() {
    instance = this;
}

void CustomAdsController::OnDestroy() {
    if (instance.get() == this) instance = nullptr;
}

void CustomAdsController::ShowCustomAds() {
    if (AdSprites.empty()) {
        // Nothing to promote: the panel stays hidden and the game keeps running.
        engine::Log::Error("ADS: the cross-promotion panel '{}' has no pictures; nothing shown", name());
        return;
    }
    rand = engine::Random::Range(0, static_cast<int>(AdSprites.size()));
    engine::Log::Info("ADS: the cross-promotion panel shows picture {}", rand);

    engine::GameObject* panel = CustomAdsPanel.get();
    // A panel shown again while up keeps the time scale it found the first time.
    if (!panel || !panel->activeSelf()) timeScaleFound = engine::Time::timeScale;
    if (panel)
        panel->SetActive(true);
    else
        engine::Log::Error("ADS: the cross-promotion panel '{}' has no CustomAdsPanel", name());
    if (engine::Image* image = BannerAdImage.get())
        image->sprite = AdSprites[static_cast<size_t>(rand)];
    else
        engine::Log::Error("ADS: the cross-promotion panel '{}' has no BannerAdImage", name());

    StartSequence(CrossWait());
    engine::Time::timeScale = 0;
}

engine::Sequence CustomAdsController::CrossWait() {
    // Real time: game time is stopped while the panel is up.
    co_await engine::WaitForSecondsRealtime(kCrossDelaySeconds);
    if (engine::GameObject* cross = CrossBtn.get()) cross->SetActive(true);
}

void CustomAdsController::Cross() {
    engine::Time::timeScale = timeScaleFound;
    if (engine::GameObject* panel = CustomAdsPanel.get()) panel->SetActive(false);
}

void CustomAdsController::OpenUrl() {
    // The addresses are a list of their own, filled by hand next to the
    // pictures: a picture may have none, and then only the panel closes.
    if (rand >= 0 && static_cast<size_t>(rand) < AdsUrl.size())
        engine::Application::OpenURL(AdsUrl[static_cast<size_t>(rand)]);
    else
        engine::Log::Error("ADS: the cross-promotion panel '{}' has no address for picture {} ({} addresses)",
                           name(), rand, AdsUrl.size());
    if (engine::GameObject* panel = CustomAdsPanel.get()) panel->SetActive(false);
    engine::Time::timeScale = timeScaleFound;
}

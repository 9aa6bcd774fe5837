// The house ad that is up and the banner strip.
#include "game/ads/house_ad_screen.h"

#include <utility>

#include "engine/core/log.h"
#include "engine/core/time.h"
#include "game/ads/house_ad_overlay.h"

namespace ads {
namespace {

struct ScreenState {
    std::shared_ptr<HouseAd> current;
    float savedTimeScale = 1;
    std::unique_ptr<HouseAdView> view = std::make_unique<HouseAdOverlay>();  // widgets, headless or not
    const void* bannerOwner = nullptr;
    HouseBannerInfo banner;
};

// Never destroyed: banners held in statics elsewhere take their strip down
// in their destructors, which may run after this file's statics at exit.
ScreenState& S() {
    static ScreenState* state = new ScreenState;
    return *state;
}

}  // namespace

bool HouseAdScreen::Show(std::shared_ptr<HouseAd> ad) {
    ScreenState& s = S();
    if (!ad) return false;
    if (s.current) {
        engine::Log::Warning("ADS: {} ad not shown: the {} ad is still up", ad->def().network,
                             s.current->def().network);
        return false;
    }
    s.current = ad;
    s.savedTimeScale = engine::Time::timeScale;
    engine::Time::timeScale = 0;
    ad->Begin(engine::Time::realtimeSinceStartup);
    if (s.view) s.view->OpenAd(*ad);
    if (ad->onOpened) ad->onOpened();
    return true;
}

HouseAd* HouseAdScreen::Current() {
    return S().current.get();
}

bool HouseAdScreen::PressClose() {
    ScreenState& s = S();
    if (!s.current) return false;
    s.current->Advance(engine::Time::realtimeSinceStartup);
    if (!s.current->canClose()) return false;
    // Take the ad down and give game time back before the network hears the
    // result: a result handler may show the next ad or load a scene.
    std::shared_ptr<HouseAd> ad = std::exchange(s.current, nullptr);
    const bool finished = ad->countdownDone();
    if (s.view) s.view->CloseAd();
    engine::Time::timeScale = s.savedTimeScale;
    if (ad->onClosed) ad->onClosed(finished);
    return true;
}

void HouseAdScreen::PressPicture() {
    ScreenState& s = S();
    if (!s.current) return;
    // Held: the click handler may close the ad.
    std::shared_ptr<HouseAd> ad = s.current;
    ad->NoteClick();
    if (ad->onClicked) ad->onClicked();
}

void HouseAdScreen::Tick(double now) {
    ScreenState& s = S();
    if (!s.current) return;
    s.current->Advance(now);
    // Something of the game may have started time again under the ad (a scene's
    // start-up): the ad keeps it stopped until it closes.
    engine::Time::timeScale = 0;
    if (s.view) s.view->RefreshAd(*s.current);
}

void HouseAdScreen::ShowBanner(const void* owner, HouseBannerInfo banner) {
    ScreenState& s = S();
    s.bannerOwner = owner;
    s.banner = std::move(banner);
    if (s.view) s.view->ShowBanner(s.banner);
}

void HouseAdScreen::HideBanner(const void* owner) {
    ScreenState& s = S();
    if (!s.bannerOwner || s.bannerOwner != owner) return;
    s.bannerOwner = nullptr;
    if (s.view) s.view->HideBanner();
}

bool HouseAdScreen::BannerShown() {
    return S().bannerOwner != nullptr;
}

const void* HouseAdScreen::BannerOwner() {
    return S().bannerOwner;
}

std::unique_ptr<HouseAdView> HouseAdScreen::SetView(std::unique_ptr<HouseAdView> view) {
    ScreenState& s = S();
    std::unique_ptr<HouseAdView> previous = std::exchange(s.view, std::move(view));
    if (previous) {
        if (s.current) previous->CloseAd();
        if (s.bannerOwner) previous->HideBanner();
    }
    if (s.view) {
        if (s.current) s.view->OpenAd(*s.current);
        if (s.bannerOwner) s.view->ShowBanner(s.banner);
    }
    return previous;
}

HouseAdView* HouseAdScreen::View() {
    return S().view.get();
}

void HouseAdScreen::Reset() {
    ScreenState& s = S();
    if (s.current) {
        s.current.reset();
        if (s.view) s.view->CloseAd();
        engine::Time::timeScale = s.savedTimeScale;
    }
    if (s.bannerOwner) {
        s.bannerOwner = nullptr;
        if (s.view) s.view->HideBanner();
    }
}

}  // namespace ads

// Test doubles of the four ad networks, for every game test that meets the ad
// manager (level dialogs, menus, level selection): ready states and results
// are set directly, nothing loads by itself, and every call is recorded in
// one shared list so a test can check the order the game asked in.
//
//   ads::FakeAdNetworks fakes;         // before the Engine member: it outlives the scene
//   fakes.video->SetReady("rewardedVideo", true);
//   AdsManager::instance->ShowRewardedVideo_Unity_Callback();
//   fakes.video->Finish(ads::ShowResult::Finished);
#pragma once

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "game/ads/admob_network.h"
#include "game/ads/applovin_network.h"
#include "game/ads/chartboost_network.h"
#include "game/ads/video_ad_network.h"

namespace ads {

/// The calls the game made on the doubles, oldest first ("AppLovin.InitializeSdk").
struct FakeCallRecord {
    std::vector<std::string> calls;
    /// Called just before each call is recorded (a test may add its own marks, such as log lines).
    std::function<void(const std::string&)> onCall;
    void Record(std::string call) {
        if (onCall) onCall(call);
        calls.push_back(std::move(call));
    }
};
using FakeCallLog = std::shared_ptr<FakeCallRecord>;

class FakeAdMobInterstitial final : public AdMobInterstitial {
  public:
    FakeAdMobInterstitial(FakeCallLog log, std::string unitId, int serial)
        : unitId(std::move(unitId)), serial(serial), log_(std::move(log)) {}

    void LoadAd(const AdRequest& request) override;
    bool IsLoaded() const override;
    void Show() override;
    void Destroy() override;

    // Raise the events as the network would.
    void RaiseLoaded(const std::string& text = "loaded");
    void RaiseFailedToLoad(const std::string& message);
    void RaiseOpening(const std::string& text = "opening");
    void RaiseClosed(const std::string& text = "closed");
    void RaiseLeavingApplication(const std::string& text = "leaving");

    const std::string unitId;
    const int serial;     ///< 1 for the first interstitial the network made, then 2, ...
    bool loaded = false;  ///< what IsLoaded answers (Show clears it)
    int loadCount = 0;
    int showCount = 0;
    bool destroyed = false;
    std::optional<AdRequest> lastRequest;

  private:
    FakeCallLog log_;
};

class FakeAdMobBanner final : public AdMobBanner {
  public:
    FakeAdMobBanner(FakeCallLog log, std::string unitId, AdSize size, AdPosition position)
        : unitId(std::move(unitId)), size(size), position(position), log_(std::move(log)) {}

    void LoadAd(const AdRequest& request) override;
    void Show() override;
    void Hide() override;
    void Destroy() override;

    const std::string unitId;
    const AdSize size;
    const AdPosition position;
    int loadCount = 0;
    bool visible = true;  ///< AdMob shows a banner when it loads, until hidden
    bool destroyed = false;
    std::optional<AdRequest> lastRequest;

  private:
    FakeCallLog log_;
};

class FakeAdMobNetwork final : public AdMobNetwork {
  public:
    explicit FakeAdMobNetwork(FakeCallLog log) : log_(std::move(log)) {}

    void Initialize(const std::string& appId) override;
    std::shared_ptr<AdMobBanner> CreateBanner(const std::string& unitId, AdSize size,
                                              AdPosition position) override;
    std::shared_ptr<AdMobInterstitial> CreateInterstitial(const std::string& unitId) override;

    /// Every interstitial and banner made, oldest first.
    std::vector<std::shared_ptr<FakeAdMobInterstitial>> interstitials;
    std::vector<std::shared_ptr<FakeAdMobBanner>> banners;
    std::vector<std::string> initializedWith;  ///< the app ids of every Initialize
    /// Whether each new interstitial starts loaded (so ShowAdMobInterstitial finds it ready).
    bool newInterstitialsLoaded = false;

  private:
    FakeCallLog log_;
};

class FakeChartboostNetwork final : public ChartboostNetwork {
  public:
    explicit FakeChartboostNetwork(FakeCallLog log) : log_(std::move(log)) {}

    void SetAutoCacheAds(bool on) override;
    bool GetAutoCacheAds() const override { return autoCache; }
    void CacheInterstitial(const CBLocation& location) override;
    bool HasInterstitial(const CBLocation& location) const override;
    void ShowInterstitial(const CBLocation& location) override;

    void SetCached(const CBLocation& location, bool cached) { this->cached[location.name] = cached; }

    bool autoCache = false;
    std::map<std::string, bool> cached;
    std::vector<std::string> shownAt;  ///< the location of every ShowInterstitial

  private:
    FakeCallLog log_;
};

class FakeAppLovinNetwork final : public AppLovinNetwork {
  public:
    explicit FakeAppLovinNetwork(FakeCallLog log) : log_(std::move(log)) {}

    void InitializeSdk() override;
    void PreloadInterstitial() override;
    bool HasPreloadedInterstitial() const override;
    void ShowPreloadedInterstitial() override;
    void LoadRewardedInterstitial() override;
    bool IsIncentInterstitialReady() const override;
    void ShowRewardedInterstitial() override;

    bool interstitialReady = false;  ///< what HasPreloadedInterstitial answers (a show clears it)
    bool rewardedReady = false;      ///< what IsIncentInterstitialReady answers (a show clears it)
    int initializeCount = 0;
    int interstitialShows = 0;
    int rewardedShows = 0;

  private:
    FakeCallLog log_;
};

class FakeVideoNetwork final : public VideoAdNetwork {
  public:
    explicit FakeVideoNetwork(FakeCallLog log) : log_(std::move(log)) {}

    void Initialize(const std::string& gameId, bool testMode) override;
    bool isInitialized() const override { return initialized; }
    bool IsReady(std::string_view placementId) const override;
    void Show(std::string_view placementId, ShowOptions options) override;

    void SetReady(std::string_view placementId, bool ready) { this->ready[std::string(placementId)] = ready; }
    /// Gives the latest show that is still waiting for its result `result` (the player
    /// finished, skipped, or the network failed). False when no show is waiting.
    bool Finish(ShowResult result);

    struct ShownVideo {
        std::string placement;
        bool hasResultHandler = false;
    };
    std::vector<ShownVideo> shows;
    std::map<std::string, bool, std::less<>> ready;
    bool initialized = false;
    std::string gameId;
    std::optional<bool> testMode;
    /// When set, every show hears this result at once (else the test calls Finish).
    std::optional<ShowResult> autoResult;

  private:
    FakeCallLog log_;
    std::vector<std::function<void(ShowResult)>> waiting_;  // result handlers of shows not yet finished
};

/// Installs the four doubles on construction and puts the previous networks back
/// when it goes. Declare it before the test's Engine, so it outlives the scene.
class FakeAdNetworks {
  public:
    FakeAdNetworks();
    ~FakeAdNetworks();
    FakeAdNetworks(const FakeAdNetworks&) = delete;
    FakeAdNetworks& operator=(const FakeAdNetworks&) = delete;

    /// The recorded calls, oldest first.
    const std::vector<std::string>& calls() const { return log->calls; }
    void ClearCalls() { log->calls.clear(); }

    FakeCallLog log;
    // Owned by the registry while this object lives.
    FakeAdMobNetwork* admob = nullptr;
    FakeChartboostNetwork* chartboost = nullptr;
    FakeAppLovinNetwork* applovin = nullptr;
    FakeVideoNetwork* video = nullptr;

  private:
    std::unique_ptr<AdMobNetwork> previousAdMob_;
    std::unique_ptr<ChartboostNetwork> previousChartboost_;
    std::unique_ptr<AppLovinNetwork> previousAppLovin_;
    std::unique_ptr<VideoAdNetwork> previousVideo_;
};

}  // namespace ads

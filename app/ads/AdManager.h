// The app's single owner of advertising: configures the ad network for a child audience, keeps
// one banner view and one loaded interstitial, shows them on request, reports impressions and
// clicks, and reloads after failures. Ad callbacks arrive on the network's threads and are
// handed to the MainThreadDispatcher, where every field is touched.
#pragma once

#include <memory>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Handle.h"
#include "engine/services/ContinuationQueue.h"

namespace pb {
class BannerView;
class InterstitialAd;
class Analytics;
class AdNetwork;
}  // namespace pb

class AdManager : public pb::Component {
    PB_COMPONENT(AdManager)
  public:
    static constexpr const char* TestBannerAdUnitId = "ca-app-pub-3940256099942544/6300978111";
    static constexpr const char* TestInterstitialAdUnitId = "ca-app-pub-3940256099942544/1033173712";

    static AdManager* Instance();

    std::string currentScene = "default";
    bool useTestAds = true;
    std::string androidBannerAdUnitId;
    std::string androidInterstitialAdUnitId;

    pb::Event<> OnInterstitialClosed;
    pb::Event<> OnInterstitialFailed;

    void ShowBannerAd();
    void HideBannerAd();
    void PushBannerSuppression();
    void PopBannerSuppression();
    bool IsBannerSuppressed() const { return bannerSuppressionCount > 0; }
    bool IsBannerAdShowing() const { return isBannerAdShowing; }
    void SetCurrentScene(const std::string& sceneName) { currentScene = sceneName; }
    void LoadBannerAd();
    void LoadInterstitialAd();
    void ShowInterstitialAd();
    bool IsInterstitialAdReady() const { return interstitialAd && isInterstitialAdReady; }
    void RefreshAdStatus();

    std::string GetBannerAdUnitId() const;
    std::string GetInterstitialAdUnitId() const;
    int suppressionCount() const { return bannerSuppressionCount; }
    pb::BannerView* banner() const { return bannerView.get(); }

  protected:
    void Awake() override;
    void OnDestroy() override;

  private:
    void InitializeAds();
    void RegisterInterstitialEvents();

  public:
    // Runs `work` on the main thread in the next dispatcher drain (safe from any thread).
    void Dispatch(std::function<void()> work) const;

  private:
    void LogAnalytics(const char* event) const;

    std::shared_ptr<pb::BannerView> bannerView;
    std::shared_ptr<pb::InterstitialAd> interstitialAd;
    bool isBannerAdShowing = false;
    bool isInterstitialAdReady = false;
    int bannerSuppressionCount = 0;
    std::shared_ptr<pb::ContinuationQueue::Inbox> inbox_;  // what ad threads post to
    pb::Analytics* analytics_ = nullptr;
    pb::AdNetwork* ads_ = nullptr;
    bool isAndroid_ = false;
    std::string interstitialUnitId_;
};

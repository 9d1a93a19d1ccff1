/*
 * Drives one banner view and one interstitial through the ad network's load, show and close cycle.
 * Awake sets up the network, and its completion callback starts the first interstitial load; a
 * banner loads on request, and its loaded handler then shows or hides it. Network events are
 * queued to the main thread, so handlers change the fields there, one queued item at a time. A
 * closed or failed interstitial raises an event for its listeners and then loads its successor.
 * Banner suppression is counted, so overlapping callers can each ask for it.
 */
#include "app/ads/AdManager.h"

#include "app/ads/MainThreadDispatcher.h"
#include "app/grownups/GrownUpSettings.h"
#include "engine/core/Engine.h"
#include "engine/core/Format.h"
#include "engine/core/Log.h"
#include "engine/core/SceneNode.h"
#include "engine/core/Screen.h"
#include "engine/core/Singleton.h"
#include "engine/platform/Platform.h"
#include "engine/services/Services.h"

namespace {
struct AdManagerState {
    pb::Handle<AdManager> instance;
};
AdManagerState& S() {
    return pb::Engine::Current().Service<AdManagerState>();
}
}  // namespace

// An ad event handler (any thread) that runs fn(manager, args...) in the next dispatcher drain,
// while the manager lives. The calling thread only posts to the inbox: the handle is read on the
// main thread.
template <class F>
auto OnMainThread(pb::Handle<AdManager> self, MainThreadDispatcher::Inbox inbox, F fn) {
    // Arguments are copied into the queued closure, because a reference passed by the network need
    // not outlive its callback. With a dead handle the work does nothing.
    return [self, inbox, fn](auto... args) {
        MainThreadDispatcher::EnqueueTo(inbox, [self, fn, args...] {
            if (AdManager* live = self.Get()) fn(live, args...);
        });
    };
}

AdManager* AdManager::Instance() {
    pb::Engine* e = pb::Engine::CurrentOrNull();
    return e ? S().instance.Get() : nullptr;
}

void AdManager::Awake() {
    if (!pb::ClaimSingleton(S().instance, this, true)) return;
    MainThreadDispatcher::Instance();
    // Ad threads post to this inbox, so it must be set before InitializeAds registers the first
    // callback.
    inbox_ = MainThreadDispatcher::MainInbox();
    analytics_ = &pb::Services::Get().analytics();
    ads_ = &pb::Services::Get().ads();
    isAndroid_ = pb::Platform::Get().isAndroid();
    // Resolved once, so test mode and the Android interstitial id have to be set before Awake; the
    // banner id is worked out again at each load.
    interstitialUnitId_ = GetInterstitialAdUnitId();
    InitializeAds();
}

void AdManager::OnDestroy() {
    if (bannerView) bannerView->Destroy();
    if (interstitialAd) interstitialAd->Destroy();
    bannerView.reset();
    interstitialAd.reset();
    // A duplicate that is destroyed must leave the slot of the live instance alone.
    if (S().instance.Get() == this) S().instance.Reset();
}

void AdManager::Dispatch(std::function<void()> work) const {
    MainThreadDispatcher::EnqueueTo(inbox_, std::move(work));
}

void AdManager::LogAnalytics(const char* event) const {
    if (analytics_) analytics_->LogEvent(event, "section_name", currentScene);
}

std::string AdManager::GetBannerAdUnitId() const {
    if (!isAndroid_) return "unused";
    return useTestAds ? TestBannerAdUnitId : androidBannerAdUnitId;
}

std::string AdManager::GetInterstitialAdUnitId() const {
    if (!isAndroid_) return "unused";
    return useTestAds ? TestInterstitialAdUnitId : androidInterstitialAdUnitId;
}

void AdManager::InitializeAds() {
    pb::Log::Info("Initializing mobile ads...");
    pb::AdNetwork& ads = *ads_;
    pb::RequestConfiguration config;
    config.tagForChildDirectedTreatment = true;
    config.tagForUnderAgeOfConsent = true;
    config.maxAdContentRating = pb::MaxAdContentRating::G;
    // The child-audience settings go in before Initialize, and the interstitial is requested only
    // after initialization reports back, so that first load already runs under them.
    ads.SetRequestConfiguration(config);
    ads.Initialize(OnMainThread(this, inbox_, [](AdManager* m, const pb::InitializationStatus&) {
        pb::Log::Info("Mobile ads initialization complete!");
        m->LoadInterstitialAd();
    }));
}

void AdManager::ShowBannerAd() {
    if (!GrownUpSettings::ShowAds()) {  // a grown-up turned ads off
        HideBannerAd();
        return;
    }
    if (bannerSuppressionCount > 0) {
        pb::Log::Info("Banner display is currently suppressed.");
        return;
    }
    if (!bannerView) {
        pb::Log::Warning("Banner ad not loaded. Loading a new one...");
        // No Show call here: the view does not exist until loading creates it, and the loaded
        // handler shows it.
        LoadBannerAd();
        return;
    }
    bannerView->Show();
    isBannerAdShowing = true;
}

void AdManager::HideBannerAd() {
    if (!bannerView) return;
    bannerView->Hide();
    isBannerAdShowing = false;
}

void AdManager::PushBannerSuppression() {
    // Each push needs its own pop. The count rises even without a banner, so one that finishes
    // loading later stays hidden.
    ++bannerSuppressionCount;
    if (bannerView) {
        bannerView->Hide();
        isBannerAdShowing = false;
    }
}

void AdManager::PopBannerSuppression() {
    // From 2 the count drops to 1 and the banner stays hidden; from 1 it becomes 0 and the banner
    // is requested. An extra pop at 0 stays at 0 rather than going negative, and also requests the
    // banner.
    if (bannerSuppressionCount >= 2) {
        --bannerSuppressionCount;
        return;
    }
    bannerSuppressionCount = 0;
    ShowBannerAd();
}

void AdManager::LoadBannerAd() {
    pb::Log::Info("Loading banner ad...");
    if (bannerView) {
        bannerView->Destroy();
        bannerView.reset();
    }
    auto size = pb::AdSize::LandscapeAnchoredAdaptive(pb::Screen::width());
    bannerView = ads_->CreateBannerView(GetBannerAdUnitId(), size, pb::AdPosition::Top);
    pb::Handle<AdManager> self(this);
    auto onMain = [self, inbox = inbox_](auto fn) { return OnMainThread(self, inbox, fn); };
    // The handler is stored in the view's own event, so capturing a shared_ptr would make the view
    // keep itself alive. The weak pointer also tells which view the event belongs to.
    std::weak_ptr<pb::BannerView> weakView = bannerView;
    bannerView->OnBannerAdLoaded.Add(onMain([weakView](AdManager* m) {
        pb::Log::Info("Banner ad loaded successfully!");
        auto view = weakView.lock();
        if (!view || view != m->bannerView) return;  // a newer view replaced this one
        // Suppression may have begun while the ad was loading.
        if (m->bannerSuppressionCount > 0) {
            view->Hide();
            m->isBannerAdShowing = false;
        } else {
            view->Show();
            m->isBannerAdShowing = true;
        }
    }));
    bannerView->OnBannerAdLoadFailed.Add(onMain([](AdManager* m, pb::AdError error) {
        pb::Log::Error("Banner ad failed to load: " + error.message);
        // Tries again 60 seconds after each failure; the handle covers the manager going away
        // during the wait.
        m->Invoke(
            [h = pb::Handle<AdManager>(m)] {
                if (h) h->LoadBannerAd();
            },
            60.0f);
    }));
    bannerView->OnAdPaid.Add(onMain([](AdManager*, pb::AdValue value) {
        pb::Log::Info(pb::Format("Banner ad paid: {0} {1}", value.value, value.currencyCode));
    }));
    // Analytics are logged in the dispatched work, where the section name is read safely.
    bannerView->OnAdImpressionRecorded.Add(onMain([](AdManager* m) {
        m->LogAnalytics("banner_ad_impression");
        pb::Log::Info("Banner ad impression recorded");
    }));
    bannerView->OnAdClicked.Add(onMain([](AdManager* m) {
        m->LogAnalytics("banner_ad_clicked");
        pb::Log::Info("Banner ad clicked");
    }));
    bannerView->OnAdFullScreenContentOpened.Add(
        onMain([](AdManager*) { pb::Log::Info("Banner ad full screen content opened"); }));
    bannerView->OnAdFullScreenContentClosed.Add(
        onMain([](AdManager*) { pb::Log::Info("Banner ad full screen content closed"); }));
    // Comes last, so that no event of this load can fire before its handler is attached.
    bannerView->LoadAd(pb::AdRequest{});
}

void AdManager::LoadInterstitialAd() {
    pb::Log::Info("Loading interstitial ad...");
    pb::Handle<AdManager> self(this);
    ads_->LoadInterstitial(
        interstitialUnitId_, pb::AdRequest{},
        [self, inbox = inbox_](std::shared_ptr<pb::InterstitialAd> ad, std::optional<pb::AdError> error) {
            MainThreadDispatcher::EnqueueTo(inbox, [self, ad, error] {
                AdManager* live = self.Get();
                if (!live) return;
                if (error) {
                    pb::Log::Error("Interstitial ad failed to load: " + error->message);
                    live->isInterstitialAdReady = false;
                    // One failure schedules one new attempt 30 seconds later, so a lasting outage
                    // gives a slow retry loop.
                    live->Invoke(
                        [self] {
                            if (self) self->LoadInterstitialAd();
                        },
                        30.0f);
                    return;
                }
                if (!ad) {
                    pb::Log::Error("Interstitial ad loaded but is null.");
                    return;
                }
                live->interstitialAd = ad;
                live->isInterstitialAdReady = true;
                pb::Log::Info("Interstitial ad loaded successfully!");
                // Handlers belong to the ad object, not to the manager, so every newly loaded ad
                // needs its own set.
                live->RegisterInterstitialEvents();
            });
        });
}

void AdManager::RegisterInterstitialEvents() {
    if (!interstitialAd) return;
    pb::Handle<AdManager> self(this);
    auto onMain = [self, inbox = inbox_](auto fn) { return OnMainThread(self, inbox, fn); };
    pb::InterstitialAd& ad = *interstitialAd;
    ad.OnAdPaid.Add(onMain([](AdManager*, pb::AdValue value) {
        pb::Log::Info(pb::Format("Interstitial ad paid: {0} {1}", value.value, value.currencyCode));
    }));
    ad.OnAdImpressionRecorded.Add(onMain([](AdManager* m) {
        m->LogAnalytics("interstitial_ad_impression");
        pb::Log::Info("Interstitial ad impression recorded");
    }));
    ad.OnAdClicked.Add(onMain([](AdManager* m) {
        m->LogAnalytics("interstitial_ad_clicked");
        pb::Log::Info("Interstitial ad clicked");
    }));
    ad.OnAdFullScreenContentOpened.Add(
        onMain([](AdManager*) { pb::Log::Info("Interstitial ad full screen content opened"); }));
    ad.OnAdFullScreenContentClosed.Add(onMain([](AdManager* m) {
        pb::Log::Info("Interstitial ad full screen content closed");
        // Listeners hear of the close first; the ad that was shown is spent, so a new one is then
        // loaded for the next request.
        m->OnInterstitialClosed.Invoke();
        m->LoadInterstitialAd();
    }));
    ad.OnAdFullScreenContentFailed.Add(onMain([](AdManager* m, pb::AdError error) {
        pb::Log::Error("Interstitial ad failed to show: " + error.message);
        m->OnInterstitialFailed.Invoke();
        m->LoadInterstitialAd();
    }));
}

void AdManager::ShowInterstitialAd() {
    if (interstitialAd && isInterstitialAdReady) {
        interstitialAd->Show();
        // The ad object stays in place for its closing events, but the cleared flag keeps it from
        // being shown twice.
        isInterstitialAdReady = false;
        return;
    }
    pb::Log::Warning("Interstitial ad not ready. Loading a new one...");
    LoadInterstitialAd();
    // Raised although nothing was shown, so that a caller waiting for the close goes on at once.
    // It fires inside this call, so listeners must be added beforehand.
    OnInterstitialClosed.Invoke();
}

void AdManager::RefreshAdStatus() {
    if (!bannerView) LoadBannerAd();
    // Fills only the gaps: an existing banner view and a ready interstitial are kept.
    if (!interstitialAd || !isInterstitialAdReady) LoadInterstitialAd();
}

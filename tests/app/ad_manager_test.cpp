// The ad manager over the local ad network: child-directed set-up, banner visibility and its
// suppression counter, interstitial readiness, retries, analytics, and main-thread hand-over.
#include <gtest/gtest.h>

#include "app/ads/AdManager.h"
#include "engine/services/BannerView.h"
#include "tests/support/AdFixture.h"

namespace pb::test {
namespace {

class Ads : public AdTest {
  protected:
    // The manager starts its set-up as soon as it is added: the first test finds the log line and
    // the request configuration without running a frame.
    AdManager* Make() {
        auto* node = SceneNode::Create("Ads");
        return node->AddComponent<AdManager>();
    }
    // Asks the ad network what is on display, not the manager, so tests can hold the manager's own
    // answer against it.
    bool BannerVisible() { return ads->displayedBanner() != nullptr; }
};

TEST_F(Ads, StartsChildDirectedAndLoadsAnInterstitialWithUnusedUnitsOnTheDesktop) {
    AdManager* m = Make();
    EXPECT_TRUE(log.Contains("Initializing mobile ads..."));
    RequestConfiguration c = ads->requestConfiguration();
    EXPECT_EQ(c.tagForChildDirectedTreatment, true);
    EXPECT_EQ(c.tagForUnderAgeOfConsent, true);
    EXPECT_EQ(c.maxAdContentRating, MaxAdContentRating::G);
    Settle();
    EXPECT_TRUE(log.Contains("Mobile ads initialization complete!"));
    EXPECT_TRUE(log.Contains("Interstitial ad loaded successfully!"));
    EXPECT_TRUE(m->IsInterstitialAdReady());
    // Guards the loop below, which would pass without checking anything if no request had been
    // made.
    ASSERT_FALSE(ads->requests().empty());
    for (auto& r : ads->requests()) EXPECT_EQ(r.unitId, "unused");
    EXPECT_EQ(m->currentScene, "default");
}

TEST_F(Ads, BannerLoadsOnFirstShowAndALateLoadStaysHiddenOnlyWhileSuppressed) {
    AdManager* m = Make();
    Settle();
    // The first show only starts a load. The banner appears by itself when that load ends, without
    // a second call.
    m->ShowBannerAd();
    EXPECT_TRUE(log.Contains("Banner ad not loaded. Loading a new one..."));
    EXPECT_FALSE(m->IsBannerAdShowing());
    Settle();
    EXPECT_TRUE(BannerVisible());
    EXPECT_TRUE(m->IsBannerAdShowing());

    m->HideBannerAd();
    EXPECT_FALSE(BannerVisible());
    m->LoadBannerAd();
    // Hiding is not remembered for a load still under way; only the suppression counter is
    // consulted when it ends.
    m->HideBannerAd();  // the section left before the load ended
    Settle();
    EXPECT_TRUE(BannerVisible()) << "a late banner shows unless suppressed";

    m->LoadBannerAd();
    // The same late load with the counter at 1: the banner arrives but stays hidden.
    m->PushBannerSuppression();
    Settle();
    EXPECT_FALSE(BannerVisible());
    EXPECT_FALSE(m->IsBannerAdShowing());
}

TEST_F(Ads, SuppressionCounterNestsAndPopAtZeroShows) {
    AdManager* m = Make();
    m->ShowBannerAd();
    Settle();
    m->PushBannerSuppression();
    m->PushBannerSuppression();
    // Two pushes and one pop leave the counter at 1, so the banner is still held back.
    m->PopBannerSuppression();
    EXPECT_FALSE(BannerVisible());
    EXPECT_TRUE(m->IsBannerSuppressed());
    m->ShowBannerAd();
    EXPECT_TRUE(log.Contains("Banner display is currently suppressed."));
    // The pop that reaches zero shows the banner itself; the show requested during suppression was
    // only logged.
    m->PopBannerSuppression();
    EXPECT_TRUE(BannerVisible());
    m->HideBannerAd();
    // The counter is already 0. This pop does not take it to -1, which would let a later push go
    // without effect, but it still brings the hidden banner back.
    m->PopBannerSuppression();
    EXPECT_TRUE(BannerVisible());
    EXPECT_EQ(m->suppressionCount(), 0);
}

TEST_F(Ads, ShowWithNothingReadyRaisesClosedAtOnceAndClosingRaisesItOnceAndReloads) {
    AdManager* m = Make();
    int closed = 0;
    m->OnInterstitialClosed.AddListener([&] { ++closed; });
    m->ShowInterstitialAd();  // nothing has loaded yet
    // The event is raised inside the call, with no frame in between, so a flow waiting for the ad
    // to close goes on even when there was none.
    EXPECT_EQ(closed, 1);
    EXPECT_TRUE(log.Contains("Interstitial ad not ready. Loading a new one..."));
    Settle();
    ASSERT_TRUE(m->IsInterstitialAdReady());

    // Cleared so that the count further down sees only the load started after closing.
    log.Clear();
    m->ShowInterstitialAd();
    EXPECT_FALSE(m->IsInterstitialAdReady());
    Settle();
    ASSERT_NE(ads->showingInterstitial(), nullptr);
    ads->CloseInterstitial();
    // Waits for the network without running a frame, so the close has been reported but still sits
    // in the queue to the main thread.
    ads->WaitIdle();
    EXPECT_EQ(closed, 1) << "the close reaches the manager only in the next frame's drain";
    runner.Step();
    EXPECT_EQ(closed, 2);
    EXPECT_EQ(log.Count("Loading interstitial ad..."), 1);
    Settle();
    EXPECT_TRUE(m->IsInterstitialAdReady());
    // The reload must not raise the event again.
    EXPECT_EQ(closed, 2);
}

TEST_F(Ads, ImpressionsAndClicksCarryTheSectionName) {
    AdManager* m = Make();
    m->currentScene = "Instruments";
    m->ShowBannerAd();
    Settle(4);
    ads->ClickBanner();
    Settle();
    EXPECT_EQ(CountEvents("banner_ad_impression"), 1);
    EXPECT_EQ(CountEvents("banner_ad_clicked"), 1);
    // The two counts above prove that the list is not empty, so this loop does check something.
    for (auto& e : analytics->events()) EXPECT_EQ(e.Param("section_name"), "Instruments");
    EXPECT_TRUE(log.Contains("Banner ad clicked"));
}

TEST_F(Ads, FailedLoadsRetryAfterThirtyAndSixtySeconds) {
    auto s = ads->settings();
    s.fillRate = 0;
    // The settings are a copy and must be handed back, and this must happen before Make, because
    // the manager starts loading on creation.
    ads->SetSettings(s);
    AdManager* m = Make();
    m->ShowBannerAd();
    Settle();
    EXPECT_TRUE(log.Contains("Interstitial ad failed to load: No fill."));
    EXPECT_TRUE(log.Contains("Banner ad failed to load: No fill."));
    log.Clear();
    // Just past 30 seconds only the interstitial has been retried. The banner follows after 60,
    // which the next run passes at about 60.1.
    runner.RunFor(30.1);
    Settle();
    EXPECT_EQ(log.Count("Loading interstitial ad..."), 1);
    EXPECT_EQ(log.Count("Loading banner ad..."), 0);
    runner.RunFor(30);
    EXPECT_EQ(log.Count("Loading banner ad..."), 1);
}

TEST_F(Ads, ASecondManagerRemovesItsOwnNode) {
    AdManager* first = Make();
    SceneNode::Create("Ads 2")->AddComponent<AdManager>();
    // The duplicate is gone after one frame, and the first manager remains the instance.
    runner.Step();
    EXPECT_EQ(SceneNode::Find("Ads 2"), nullptr);
    EXPECT_EQ(AdManager::Instance(), first);
}

}  // namespace
}  // namespace pb::test

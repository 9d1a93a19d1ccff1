// The ad network that needs no network and no account: it answers loads after a delay on a
// worker thread of its own (so the app's main-thread dispatching runs for real), honours the
// child-directed request configuration (no personalised ads, content capped at the configured
// rating, G when none is set for a child-directed request) and records every request.
//
// Fill rate, delays and failures are settings. The app draws what is on screen: the banner
// strip from displayedBanner() and the full-screen card while showingInterstitial() is set; a
// person's taps on them come back through ClickBanner, ClickInterstitial and CloseInterstitial.
// A shown banner or interstitial records one impression and one paid event per load.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/services/AdNetwork.h"

namespace pb {

class Engine;

struct LocalAdSettings {
    double initializeDelay = 0.2;  // seconds before each answer (real time, or see AnswerOnFrames)
    double loadDelay = 0.5;
    double impressionDelay = 0.2;  // from being on screen to the impression
    double fillRate = 1.0;         // share of loads that get an ad, 0 to 1
    std::string noFillMessage = "No fill.";
    bool failShows = false;  // every interstitial fails to show
    std::string showFailureMessage = "The ad failed to show.";
    double autoCloseAfter = -1;  // an interstitial closes itself after this long; < 0: never
    int64_t paidValue = 1500;    // millionths of the currency
    std::string currencyCode = "USD";
    unsigned seed = 1;  // for the fill-rate draws
};

struct AdRequestRecord {
    std::string format;  // "banner" or "interstitial"
    std::string unitId;
    RequestConfiguration configuration;  // in force when the request was made
};

class LocalAdNetwork : public AdNetwork {
  public:
    explicit LocalAdNetwork(LocalAdSettings settings = {});
    ~LocalAdNetwork() override;  // stops the worker: answers not yet given never come

    LocalAdSettings settings() const;
    void SetSettings(const LocalAdSettings& settings);

    void SetRequestConfiguration(const RequestConfiguration& config) override;
    RequestConfiguration requestConfiguration() const override;
    void Initialize(InitializeCallback done) override;
    std::shared_ptr<BannerView> CreateBannerView(const std::string& unitId, AdSize size,
                                                 AdPosition position) override;
    void LoadInterstitial(const std::string& unitId, const AdRequest& request,
                          InterstitialCallback done) override;

    bool initialized() const;
    std::vector<AdRequestRecord> requests() const;

    // The newest banner the screen shows, or null.
    std::shared_ptr<BannerView> displayedBanner() const;
    // The interstitial on screen, or null.
    std::shared_ptr<InterstitialAd> showingInterstitial() const;
    void ClickBanner();
    void ClickInterstitial();
    void CloseInterstitial();

    // Blocks until every answer due has been given (for tests; waits out the delays).
    void WaitIdle();

    // For headless runs: delays count in the engine's simulated time (WallClock), and the first
    // phase of every frame gives each answer due by then and hands it to the main thread, so a
    // scripted run sees its ads in the same frames however fast the machine is.
    void AnswerOnFrames(Engine& engine);

    struct Core;

  private:
    std::shared_ptr<Core> core_;
};

}  // namespace pb

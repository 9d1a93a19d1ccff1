// The ad network: request configuration, start-up, banner views and interstitials. Completion
// callbacks and ad events may arrive on a thread of the network's own; the app moves them onto
// the main thread itself.
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "engine/services/AdTypes.h"
#include "engine/services/BannerView.h"
#include "engine/services/InterstitialAd.h"

namespace pb {

class AdNetwork {
  public:
    using InitializeCallback = std::function<void(const InitializationStatus&)>;
    // Exactly one of the ad and the error is set... or neither, when a network misbehaves.
    using InterstitialCallback = std::function<void(std::shared_ptr<InterstitialAd>, std::optional<AdError>)>;

    virtual ~AdNetwork() = default;

    virtual void SetRequestConfiguration(const RequestConfiguration& config) = 0;
    virtual RequestConfiguration requestConfiguration() const = 0;
    virtual void Initialize(InitializeCallback done) = 0;
    virtual std::shared_ptr<BannerView> CreateBannerView(const std::string& unitId, AdSize size,
                                                         AdPosition position) = 0;
    virtual void LoadInterstitial(const std::string& unitId, const AdRequest& request,
                                  InterstitialCallback done) = 0;
};

}  // namespace pb

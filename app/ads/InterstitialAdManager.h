// Decides whether an interstitial is shown at a transition and guarantees that the caller's
// continuation runs afterwards: a first-ad delay and a minimum spacing (both remotely
// configured), an optional celebration first, and a 5-second watchdog for ads that never report
// their end.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"

namespace pb {
class SceneNode;
}

class InterstitialAdManager : public pb::Component {
    PB_COMPONENT(InterstitialAdManager)
  public:
    static InterstitialAdManager* Instance();

    float defaultAdFrequency = 300;
    std::string adFrequencyRemoteConfigKey = "ad_frequency";
    float defaultAdFirstTime = 90;
    std::string adFirstTimeRemoteConfigKey = "ad_first_time";
    float templateDisplayDuration = 4.8f;
    std::vector<pb::Handle<pb::SceneNode>> celebrationTemplates;

    void ShowTemplateThenAd(std::function<void()> onComplete, bool forceShowAd, bool showTemplate);
    void ShowInterstitialAdWithCallback(std::function<void()> onComplete);
    void ResetAdTimer() { lastInterstitialAdTime = -1; }
    void SetAdFrequency(float frequency) { adFrequency = frequency; }

    float lastAdTime() const { return lastInterstitialAdTime; }
    float frequency() const { return adFrequency; }
    float firstTime() const { return adFirstTime; }

  protected:
    void Awake() override;

  private:
    struct Flow;
    void InitializeRemoteConfig();
    // The remote number of seconds, or the fallback for a value that is not a usable number;
    // false when the value can't be read as a number at all (error set).
    bool GetRemoteConfigSeconds(const std::string& key, float fallbackValue, float& out, std::string& error);
    void TryShowInterstitial(std::function<void()> onComplete, bool forceShowAd);
    pb::Routine Celebrate(pb::Handle<pb::SceneNode> templ, std::function<void()> onComplete,
                          bool forceShowAd);
    pb::Routine Fallback(std::shared_ptr<Flow> flow);
    static void Finish(const std::shared_ptr<Flow>& flow);
    static void Complete(const std::shared_ptr<Flow>& flow, bool fallback);

    float lastInterstitialAdTime = -1;
    float adFrequency = 300;
    float adFirstTime = 90;
};

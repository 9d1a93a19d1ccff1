/*
 * Paces interstitials and holds the caller's continuation until the transition may go on.
 * ShowTemplateThenAd optionally plays a celebration, then TryShowInterstitial either runs the
 * continuation at once or shows the ad through AdManager. For a shown ad, a shared Flow ties
 * together the closed event, the failed event and a five-second timer; whichever comes first
 * finishes it through the MainThreadDispatcher. The spacing values start from local defaults and
 * are replaced when the remote configuration arrives.
 */
#include "app/ads/InterstitialAdManager.h"

#include <limits>

#include <cmath>
#include <exception>

#include "app/ads/AdManager.h"
#include "app/ads/MainThreadDispatcher.h"
#include "app/grownups/GrownUpSettings.h"
#include "engine/core/Engine.h"
#include "engine/core/Format.h"
#include "engine/core/Log.h"
#include "engine/core/Mathf.h"
#include "engine/core/Random.h"
#include "engine/core/SceneNode.h"
#include "engine/core/Singleton.h"
#include "engine/core/Time.h"
#include "engine/services/Services.h"
#include "engine/ui/UiTemplate.h"

namespace {
struct PacingState {
    pb::Handle<InterstitialAdManager> instance;
};
PacingState& S() {
    return pb::Engine::Current().Service<PacingState>();
}
constexpr const char* kTag = "[InterstitialAdManager] ";
}  // namespace

// One shown interstitial: its continuation, whether it ran, and the two handlers on the ad manager.
struct InterstitialAdManager::Flow {
    std::function<void()> onComplete;
    // Tested and set only inside work queued by Complete, which runs on the main thread, so it
    // needs no lock.
    bool callbackExecuted = false;
    pb::ListenerToken closed = 0;
    pb::ListenerToken failed = 0;
};

InterstitialAdManager* InterstitialAdManager::Instance() {
    return pb::Engine::CurrentOrNull() ? S().instance.Get() : nullptr;
}

void InterstitialAdManager::Awake() {
    if (!pb::ClaimSingleton(S().instance, this, true)) return;
    // Pacing has to work before the fetch ends, and goes on with these values if it fails.
    adFrequency = defaultAdFrequency;
    adFirstTime = defaultAdFirstTime;
    InitializeRemoteConfig();
}

void InterstitialAdManager::InitializeRemoteConfig() {
    pb::Handle<InterstitialAdManager> self(this);
    auto fail = [self](const std::string& message) {
        if (!self) return;
        pb::Log::Warning(
            pb::Format("[InterstitialAdManager] Remote Config initialization failed: {0}. Using default ad "
                       "frequency: {1} "
                       "seconds, first ad delay: {2} seconds",
                       message, self->adFrequency, self->adFirstTime));
    };
    pb::RemoteConfig& config = pb::Services::Get().remoteConfig();
    std::map<std::string, pb::ConfigDefault> defaults{
        {adFrequencyRemoteConfigKey, static_cast<int64_t>(pb::Mathf::RoundToEven(defaultAdFrequency))},
        {adFirstTimeRemoteConfigKey, static_cast<int64_t>(pb::Mathf::RoundToEven(defaultAdFirstTime))}};
    // Defaults are registered before the fetch, so a key missing on the server still has a value
    // to read. Each step checks the handle again, since the component may be destroyed while a
    // task is pending.
    config.SetDefaultsAsync(defaults).ContinueWithOnMainThread(
        [self, fail, &config](const pb::Task<pb::Done>& t) {
            if (!self) return;
            if (t.isFaulted() || t.isCanceled()) return fail(t.isFaulted() ? t.exception() : "canceled");
            config.FetchAndActivateAsync().ContinueWithOnMainThread([self, fail](const pb::Task<bool>& f) {
                InterstitialAdManager* m = self.Get();
                if (!m) return;
                if (f.isFaulted() || f.isCanceled()) return fail(f.isFaulted() ? f.exception() : "canceled");
                std::string error;
                float value = 0;
                if (!m->GetRemoteConfigSeconds(m->adFrequencyRemoteConfigKey, m->defaultAdFrequency, value,
                                               error))
                    return fail(error);
                m->adFrequency = value;
                if (!m->GetRemoteConfigSeconds(m->adFirstTimeRemoteConfigKey, m->defaultAdFirstTime, value,
                                               error))
                    return fail(error);
                m->adFirstTime = value;
                pb::Log::Info(
                    pb::Format("[InterstitialAdManager] Initialized with ad frequency: {0} seconds, first ad "
                               "delay: {1} seconds",
                               m->adFrequency, m->adFirstTime));
            });
        });
}

bool InterstitialAdManager::GetRemoteConfigSeconds(const std::string& key, float fallbackValue, float& out,
                                                   std::string& error) {
    auto read = pb::Services::Get().remoteConfig().GetValue(key).DoubleValue();
    if (!read.ok()) {
        error = read.error();
        return false;
    }
    double v = read.value();
    // Readable but unusable numbers such as -5 give the fallback and still count as success, so
    // the caller goes on to the next key.
    if (std::isnan(v) || std::isinf(v) || v < 0) {
        pb::Log::Warning(
            pb::Format("[InterstitialAdManager] Invalid value for '{0}': {1}. Using fallback: {2}", key, v,
                       fallbackValue));
        out = fallbackValue;
        return true;
    }
    // Whole seconds; anything beyond the integer range means "very long" (a wrapped value would mean
    // "always").
    constexpr int32_t longest = std::numeric_limits<int32_t>::max();
    // 90.4 gives 90. A value just below the limit can round up when cast to float: 2147483600
    // becomes 2147483648, which does not fit int32_t, so the second comparison caps it before the
    // cast.
    const double rounded = v >= longest ? longest : pb::Mathf::RoundToEven(static_cast<float>(v));
    out = static_cast<float>(rounded >= longest ? longest : static_cast<int32_t>(rounded));
    return true;
}

void InterstitialAdManager::ShowTemplateThenAd(std::function<void()> onComplete, bool forceShowAd,
                                               bool showTemplate) {
    pb::Log::Info(pb::Format(
        "[InterstitialAdManager] ShowTemplateThenAd called. Force show ad: {0}, Show template: {1}",
        forceShowAd, showTemplate));
    if (showTemplate) {
        if (celebrationTemplates.empty()) {
            pb::Log::Warning(
                std::string(kTag) +
                "showTemplate=true but celebrationTemplates is empty. Continuing without template.");
        } else {
            auto& chosen =
                celebrationTemplates[pb::Random::Range(0, static_cast<int>(celebrationTemplates.size()))];
            if (!chosen) {
                pb::Log::Warning(std::string(kTag) +
                                 "Selected celebration template is null. Continuing without template.");
            } else {
                // The continuation is moved only on this path; in the other cases it is still
                // whole for the direct call below.
                StartRoutine(Celebrate(chosen, std::move(onComplete), forceShowAd));
                return;
            }
        }
    }
    TryShowInterstitial(std::move(onComplete), forceShowAd);
}

// Parameters are taken by value because the routine outlives the call that started it.
pb::Routine InterstitialAdManager::Celebrate(pb::Handle<pb::SceneNode> templ,
                                             std::function<void()> onComplete, bool forceShowAd) {
    pb::SceneNode* canvas = pb::SceneNode::FindWithTag("MainCanvas");
    pb::SceneNode* instance = pb::UiTemplate::InstantiateAtOrigin(*templ, canvas);
    // The node can be destroyed during the wait, for instance with its scene, so the handle is
    // tested before Destroy.
    pb::Handle<pb::SceneNode> shown(instance);
    co_await pb::WaitForSeconds(templateDisplayDuration);
    if (shown) pb::Destroy(shown.Get());
    TryShowInterstitial(std::move(onComplete), forceShowAd);
}

void InterstitialAdManager::TryShowInterstitial(std::function<void()> onComplete, bool forceShowAd) {
    // The grown-up switch comes before the pacing, so forceShowAd can't override it; forcing skips
    // only the time limits.
    if (!GrownUpSettings::ShowAds()) {
        pb::Log::Info(std::string(kTag) + "Ads are turned off. Executing callback directly.");
        if (onComplete) onComplete();
        return;
    }
    float now = pb::Time::time();
    // A negative time means no ad since the start or the last ResetAdTimer; the first-ad delay
    // then applies instead of the spacing.
    if (lastInterstitialAdTime >= 0) {
        float elapsed = now - lastInterstitialAdTime;
        // With a frequency of 300 and the last ad at 100, a request at 350 has 250 elapsed and is
        // skipped with 50 to go; at 400 it passes.
        if (forceShowAd || elapsed >= adFrequency) {
            pb::Log::Info(pb::Format(
                "[InterstitialAdManager] Showing interstitial ad. Time since last ad: {0}s", elapsed));
        } else {
            pb::Log::Info(pb::Format(
                "[InterstitialAdManager] Skipping interstitial ad (last shown {0}s ago). Next ad in {1}s",
                elapsed, std::max(adFrequency - elapsed, 0.0f)));
            if (onComplete) onComplete();
            return;
        }
    } else if (forceShowAd || now >= adFirstTime) {
        pb::Log::Info(pb::Format("[InterstitialAdManager] Showing first interstitial ad after {0}s", now));
    } else {
        pb::Log::Info(pb::Format("[InterstitialAdManager] Skipping first interstitial ad. First ad in {0}s",
                                 std::max(adFirstTime - now, 0.0f)));
        if (onComplete) onComplete();
        return;
    }
    AdManager* ads = AdManager::Instance();
    if (ads && ads->IsInterstitialAdReady()) {
        // Stamped only when an ad is ready, so a miss doesn't start a new waiting period and the
        // next transition tries again.
        lastInterstitialAdTime = now;
        ShowInterstitialAdWithCallback(std::move(onComplete));
        return;
    }
    pb::Log::Warning(std::string(kTag) + "Interstitial ad not ready. Executing callback directly.");
    if (onComplete) onComplete();
}

void InterstitialAdManager::Finish(const std::shared_ptr<Flow>& flow) {
    // Queued rather than called, so the continuation runs outside the code that finished the flow,
    // and an exception from it is logged by the dispatcher.
    MainThreadDispatcher::Instance().Enqueue([flow] {
        if (flow->onComplete) flow->onComplete();
    });
}

void InterstitialAdManager::Complete(const std::shared_ptr<Flow>& flow, bool fallback) {
    // Event listeners call this from inside the event's own Invoke; queuing puts off
    // RemoveListener until that call is over.
    MainThreadDispatcher::Instance().Enqueue([flow, fallback] {
        // A close, a failure and the timer can each arrive; the first one wins.
        if (flow->callbackExecuted) return;
        flow->callbackExecuted = true;
        if (fallback) pb::Log::Warning(std::string(kTag) + "Ad callback fallback triggered");
        if (AdManager* ads = AdManager::Instance()) {
            ads->OnInterstitialClosed.RemoveListener(flow->closed);
            ads->OnInterstitialFailed.RemoveListener(flow->failed);
        }
        Finish(flow);
    });
}

void InterstitialAdManager::ShowInterstitialAdWithCallback(std::function<void()> onComplete) {
    auto flow = std::make_shared<Flow>();
    flow->onComplete = std::move(onComplete);
    try {
        AdManager* ads = AdManager::Instance();
        if (!ads) throw std::runtime_error("no AdManager");
        // Listeners go in before the show, because ShowInterstitialAd can raise the closed event
        // before it returns. Complete only queues, so both tokens are stored by the time they are
        // used.
        flow->closed = ads->OnInterstitialClosed.AddListener([flow] { Complete(flow, false); });
        flow->failed = ads->OnInterstitialFailed.AddListener([flow] { Complete(flow, false); });
        ads->ShowInterstitialAd();
        StartRoutine(Fallback(flow));
    } catch (const std::exception& e) {
        pb::Log::Error(std::string(kTag) + "Error showing interstitial ad: " + e.what());
        Finish(flow);
    }
}

pb::Routine InterstitialAdManager::Fallback(std::shared_ptr<Flow> flow) {
    co_await pb::WaitForSeconds(5.0);
    // After a normal close this finds callbackExecuted set and does nothing. The routine's own
    // shared_ptr keeps the flow alive until then.
    Complete(flow, true);
}

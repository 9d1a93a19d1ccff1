/*
 * Keeps a running verdict on whether the device is online. Awake claims the single instance slot
 * held in the engine's service and starts CheckLoop, which awaits one probe at a time and hands
 * its result to ApplyProbeResult. That method alone changes the stored state and raises the event.
 * CheckConnectionNow runs the same probe on the side, so the two share only the time of the last
 * success, which feeds the grace period in ShouldProceedWithOnlineOperations.
 */
#include "app/cloud/NetworkConnectionChecker.h"

#include <algorithm>
#include <memory>

#include "app/ads/AdManager.h"
#include "app/grownups/GrownUpSettings.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/SceneNode.h"
#include "engine/core/Singleton.h"
#include "engine/net/HttpClient.h"
#include "engine/net/InternetReachability.h"

namespace {
struct CheckerState {
    pb::Handle<NetworkConnectionChecker> instance;
};
CheckerState& S() {
    return pb::Engine::Current().Service<CheckerState>();
}
}  // namespace

NetworkConnectionChecker* NetworkConnectionChecker::Instance() {
    return pb::Engine::CurrentOrNull() ? S().instance.Get() : nullptr;
}

void NetworkConnectionChecker::Awake() {
    if (!pb::ClaimSingleton(S().instance, this, true)) return;
    // The start counts as a success, so the grace period runs from here even before a probe has
    // answered.
    lastSuccessfulPingTime_ = pb::WallClock::Now();
    StartChecking();
}

void NetworkConnectionChecker::OnEnable() {
    // Routines stop with the node; a checker switched back on checks again.
    if (S().instance.Get() == this && !connectionCheckRoutine.running()) StartChecking();
}

void NetworkConnectionChecker::OnDestroy() {
    // Only the registered checker clears the slot; a duplicate being destroyed must leave the
    // first one in place.
    if (S().instance.Get() == this) S().instance.Reset();
}

void NetworkConnectionChecker::StartChecking() {
    // Stopping the old loop first keeps a single loop per checker.
    if (connectionCheckRoutine.running()) StopRoutine(connectionCheckRoutine);
    connectionCheckRoutine = StartRoutine(CheckLoop());
}

pb::Routine NetworkConnectionChecker::CheckLoop() {
    // Awaited objects are named locals: GCC 12 mishandles temporaries with captures inside a
    // co_await expression in a loop.
    while (true) {
        // With the internet turned off by a grown-up nothing is sent and the state stays.
        if (GrownUpSettings::UseInternet()) {
            // The probe writes to this local by reference, which holds because the loop stays in
            // this scope until the probe has ended.
            bool connected = false;
            pb::Routine probe = CheckInternetConnection([&connected](bool r) { connected = r; });
            co_await probe;
            ApplyProbeResult(connected);
        }
        pb::WaitForSeconds pause(checkInterval);
        co_await pause;
    }
}

void NetworkConnectionChecker::CheckConnectionNow(std::function<void(bool)> callback) {
    StartRoutine(CheckInternetConnection(std::move(callback)));
}

pb::Routine NetworkConnectionChecker::CheckInternetConnection(std::function<void(bool)> callback) {
    auto report = [&callback](bool r) {
        if (callback) callback(r);
    };
    if (!GrownUpSettings::UseInternet() ||
        pb::InternetReachability::Get() == pb::NetworkReachability::NotReachable) {
        report(false);
        co_return;
    }
    // The client treats 0 as "no time-out", which would let one silent server stall the checks.
    const int timeout = std::max(1, static_cast<int>(timeoutSeconds));
    // The list is copied because the routine suspends inside the loop, and a change to the public
    // pingUrls meanwhile would invalidate the iteration.
    const std::vector<std::string> urls = pingUrls;
    for (const std::string& url : urls) {
        std::shared_ptr<pb::HttpRequest> request = pb::HttpClient::Current().Get(url, timeout);
        pb::WaitUntil answered([request] { return request->isDone(); });
        co_await answered;
        if (request->response().ok()) {
            lastSuccessfulPingTime_ = pb::WallClock::Now();
            report(true);
            co_return;
        }
    }
    report(false);
}

void NetworkConnectionChecker::ApplyProbeResult(bool connected) {
    // The state starts as connected, so a first probe that succeeds raises nothing, while one that
    // fails does.
    if (connected == isConnected_) return;
    isConnected_ = connected;
    OnConnectionStateChanged.Invoke(connected);
    if (!connected) {
        pb::Log::Warning("Internet connection lost");
        return;
    }
    pb::Log::Info("Internet connection restored");
    if (AdManager* ads = AdManager::Instance()) ads->RefreshAdStatus();
}

bool NetworkConnectionChecker::HadRecentSuccessfulConnection(float withinMinutes) const {
    double seconds = pb::WallClock::SecondsBetween(lastSuccessfulPingTime_, pb::WallClock::Now());
    // The limit is exclusive: for 5 minutes, 299 seconds ago counts as recent and 300 does not.
    return seconds < withinMinutes * 60.0;
}

bool NetworkConnectionChecker::ShouldProceedWithOnlineOperations() const {
    // A lost connection is tolerated for a while: with the last success at 12:00 and a failed
    // probe at 12:01, this stays true until 12:05.
    return isConnected_ || HadRecentSuccessfulConnection(5);
}

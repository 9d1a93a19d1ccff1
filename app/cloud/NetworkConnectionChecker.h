// Knows whether the device is online: every `checkInterval` seconds of game time it fetches the
// `pingUrls` in order until one answers, raises OnConnectionStateChanged when the state flips,
// and asks the AdManager to reload missing ads when the connection comes back. One persistent
// checker per run; a second one removes its own object.
//
// Probes never fail loudly: an unreachable network, time-outs and error answers all mean offline.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/WallClock.h"

class NetworkConnectionChecker : public pb::Component {
    PB_COMPONENT(NetworkConnectionChecker)
  public:
    NetworkConnectionChecker() = default;
    // A copy keeps the settings and builder bindings; the running check stays with the original.
    NetworkConnectionChecker(const NetworkConnectionChecker& o)
        : pb::Component(o),
          checkInterval(o.checkInterval),
          pingUrls(o.pingUrls),
          timeoutSeconds(o.timeoutSeconds),
          OnConnectionStateChanged(o.OnConnectionStateChanged) {}

    static NetworkConnectionChecker* Instance();

    float checkInterval = DefaultCheckInterval;  // seconds from the end of one probe to the next
    // The probe addresses a new checker starts with (the consent card names them).
    static inline const std::vector<std::string> DefaultPingUrls = {"https://www.google.com/",
                                                                    "https://www.wikipedia.org/"};
    static constexpr float DefaultCheckInterval = 30;

    // Tried in order; the first success decides.
    std::vector<std::string> pingUrls = DefaultPingUrls;
    float timeoutSeconds = 5;  // per request, whole seconds (at least 1)

    bool IsConnected() const { return isConnected_; }
    pb::Event<bool> OnConnectionStateChanged;

    // One probe whose result goes to `callback` only; IsConnected stays as it is.
    void CheckConnectionNow(std::function<void(bool)> callback);
    // The probe itself, as a routine: reports true at the first address that answers.
    pb::Routine CheckInternetConnection(std::function<void(bool)> callback);
    // True when the last successful probe (or the start) is less than `withinMinutes` ago.
    bool HadRecentSuccessfulConnection(float withinMinutes) const;
    bool ShouldProceedWithOnlineOperations() const;

    pb::WallClock::TimePoint lastSuccessfulPingTime() const { return lastSuccessfulPingTime_; }
    bool isChecking() const { return connectionCheckRoutine.running(); }

  protected:
    void Awake() override;
    void OnEnable() override;
    void OnDestroy() override;

  private:
    pb::Routine CheckLoop();
    void StartChecking();
    void ApplyProbeResult(bool connected);

    bool isConnected_ = true;
    pb::WallClock::TimePoint lastSuccessfulPingTime_{};
    pb::RoutineHandle connectionCheckRoutine;
};

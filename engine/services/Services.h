// The outside services of one engine (Engine::Service<Services>()), each behind its interface,
// with the local stand-ins as defaults (made on first use). Tests and the command line install
// others:
//
//   auto& ads = Services::Get().Use(std::make_unique<LocalAdNetwork>(LocalAdSettings{.fillRate = 0}));
#pragma once

#include <memory>
#include <type_traits>

#include "engine/services/AdNetwork.h"
#include "engine/services/Analytics.h"
#include "engine/services/PushMessaging.h"
#include "engine/services/RemoteConfig.h"

namespace pb {

class Services {
  public:
    Services();
    ~Services();

    static Services& Get();  // the current engine's

    AdNetwork& ads();
    Analytics& analytics();
    RemoteConfig& remoteConfig();
    PushMessaging& push();

    void SetAds(std::unique_ptr<AdNetwork> s) { ads_ = std::move(s); }
    void SetAnalytics(std::unique_ptr<Analytics> s) { analytics_ = std::move(s); }
    void SetRemoteConfig(std::unique_ptr<RemoteConfig> s) { remoteConfig_ = std::move(s); }
    void SetPush(std::unique_ptr<PushMessaging> s) { push_ = std::move(s); }

    // Installs a service and returns it typed, to script it.
    template <class T>
    T& Use(std::unique_ptr<T> s) {
        T& ref = *s;
        if constexpr (std::is_base_of_v<AdNetwork, T>)
            SetAds(std::move(s));
        else if constexpr (std::is_base_of_v<Analytics, T>)
            SetAnalytics(std::move(s));
        else if constexpr (std::is_base_of_v<RemoteConfig, T>)
            SetRemoteConfig(std::move(s));
        else
            SetPush(std::move(s));
        return ref;
    }

  private:
    std::unique_ptr<AdNetwork> ads_;
    std::unique_ptr<Analytics> analytics_;
    std::unique_ptr<RemoteConfig> remoteConfig_;
    std::unique_ptr<PushMessaging> push_;
};

}  // namespace pb

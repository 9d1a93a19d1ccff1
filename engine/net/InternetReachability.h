// Whether the device can reach the internet, and how. On a desktop an interface that is up with an
// address (other than loopback) counts as a local network, a mobile-broadband one ("ww*") as a
// carrier network. Tests and scripted runs set the state instead (per engine).
#pragma once

#include <optional>

namespace pb {

enum class NetworkReachability { NotReachable, ReachableViaCarrierDataNetwork, ReachableViaLocalAreaNetwork };

class InternetReachability {
  public:
    // The current engine's state: the one set, else what the interfaces show.
    static NetworkReachability Get();
    static void Set(NetworkReachability state);
    static void ClearOverride();

    // What the network interfaces show right now.
    static NetworkReachability Detect();

  private:
    std::optional<NetworkReachability> override_;
};

}  // namespace pb

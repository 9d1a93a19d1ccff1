/*
 * Answers how this machine is connected from a per-engine override when one is set, else from a
 * fresh scan of the network interfaces.
 */
#include "engine/net/InternetReachability.h"

#include <ifaddrs.h>
#include <net/if.h>
#include <sys/socket.h>

#include <cstring>

#include "engine/core/Engine.h"

namespace pb {

NetworkReachability InternetReachability::Get() {
    auto& self = Engine::Current().Service<InternetReachability>();
    return self.override_ ? *self.override_ : Detect();
}

void InternetReachability::Set(NetworkReachability state) {
    Engine::Current().Service<InternetReachability>().override_ = state;
}

void InternetReachability::ClearOverride() {
    Engine::Current().Service<InternetReachability>().override_.reset();
}

NetworkReachability InternetReachability::Detect() {
    ifaddrs* list = nullptr;
    if (getifaddrs(&list) != 0) return NetworkReachability::NotReachable;
    NetworkReachability best = NetworkReachability::NotReachable;
    for (ifaddrs* i = list; i; i = i->ifa_next) {
        // ifa_addr is null for an interface without an address, so that test must precede the
        // family check.
        if (!i->ifa_addr || (i->ifa_flags & IFF_LOOPBACK) || !(i->ifa_flags & IFF_UP) ||
            !(i->ifa_flags & IFF_RUNNING))
            continue;
        int family = i->ifa_addr->sa_family;
        if (family != AF_INET && family != AF_INET6) continue;
        if (std::strncmp(i->ifa_name, "ww", 2) == 0) {
            // A carrier interface counts only while nothing better is found, so a local one wins
            // in either order: wwan0 then eth0, or eth0 then wwan0, gives
            // ReachableViaLocalAreaNetwork.
            if (best == NetworkReachability::NotReachable)
                best = NetworkReachability::ReachableViaCarrierDataNetwork;
        } else {
            best = NetworkReachability::ReachableViaLocalAreaNetwork;
        }
    }
    freeifaddrs(list);
    return best;
}

}  // namespace pb

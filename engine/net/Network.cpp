/*
 * Answers from the override when one is set, otherwise by scanning the system's interface list
 * anew on each call. The override is one process-wide value without a lock.
 */
#include "engine/net/Network.h"

#include <ifaddrs.h>
#include <net/if.h>
#include <sys/socket.h>

namespace engine::net {
namespace {

std::optional<NetworkReachability>& Override() {
    static std::optional<NetworkReachability> value;
    return value;
}

bool HasNetworkInterface() {
    ifaddrs* list = nullptr;
    // A failed query counts as having no network.
    if (getifaddrs(&list) != 0) return false;
    bool found = false;
    for (ifaddrs* entry = list; entry && !found; entry = entry->ifa_next) {
        // An entry may come without an address, so this must precede the read of sa_family.
        if (!entry->ifa_addr) continue;
        const int family = entry->ifa_addr->sa_family;
        if (family != AF_INET && family != AF_INET6) continue;
        const unsigned flags = entry->ifa_flags;
        found = (flags & IFF_UP) && (flags & IFF_RUNNING) && !(flags & IFF_LOOPBACK);
    }
    freeifaddrs(list);
    return found;
}

}  // namespace

NetworkReachability Network::Reachability() {
    if (Override()) return *Override();
    // The scan does not tell carrier data from other links; only an override can report
    // ReachableViaCarrierDataNetwork.
    return HasNetworkInterface() ? NetworkReachability::ReachableViaLocalAreaNetwork : NetworkReachability::NotReachable;
}

void Network::SetReachabilityForTesting(std::optional<NetworkReachability> reachability) { Override() = reachability; }

}  // namespace engine::net

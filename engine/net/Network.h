#pragma once
// Whether the device has a network: a local network interface that is up
// and has an address. No request is sent, so "reachable" does not mean that
// any server answers. Tests set the answer.

#include <optional>

namespace engine::net {

enum class NetworkReachability { NotReachable, ReachableViaCarrierDataNetwork, ReachableViaLocalAreaNetwork };

class Network {
public:
    static NetworkReachability Reachability();
    // Fixes the answer (tests); nullopt goes back to the real test.
    static void SetReachabilityForTesting(std::optional<NetworkReachability> reachability);
};

}  // namespace engine::net

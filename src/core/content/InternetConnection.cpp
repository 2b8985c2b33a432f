/*
 * Asks the engine for the current reachability at each call, keeping no state.
 */
#include "src/core/content/InternetConnection.h"

#include "engine/net/Network.h"

namespace tesselka {

bool InternetConnection::IsAvailable() {
    return engine::net::Network::Reachability() != engine::net::NetworkReachability::NotReachable;
}

}  // namespace tesselka

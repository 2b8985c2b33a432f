#pragma once
// The network test of the Tesselka game: true when the platform reports the
// network as reachable, by carrier data or by local network. No request is
// sent, so "reachable" does not mean that the content host answers.

namespace tesselka {

class InternetConnection {
public:
    static bool IsAvailable();
};

}  // namespace tesselka

#pragma once
// The wrapper of a push-notification service whose native side is absent.

#include <string>

namespace tesselka {

class OneSignalWrapper {
public:
    static std::string UserId() { return std::string(); }
    static void Init(const std::string& appId, const std::string& googleProjectId) {}
};

}  // namespace tesselka

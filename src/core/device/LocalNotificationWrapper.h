#pragma once
// The local-notification keeper, one per process. The platform side is
// empty: nothing is ever scheduled; the keeper only forgets the identifiers
// an earlier version stored under "local_notifs".

#include <cstdint>
#include <string>
#include <vector>

#include "engine/runtime/Component.h"
#include "engine/runtime/DateTime.h"
#include "engine/runtime/Object.h"

namespace tesselka {

class LocalNotificationWrapper : public engine::Component {
public:
    // The keeper: made on first use on a new object "LocalNotificationWrapper"
    // that survives scene loads.
    static LocalNotificationWrapper* Instance();

    // Start-up: CancelAll.
    void Init();
    // When no identifier is held, takes over the stored ones and clears the
    // stored list; then forgets every identifier.
    void CancelAll();

    // None of these schedules anything.
    void Create(std::int32_t id, const engine::DateTime& when, const std::string& title, const std::string& message,
                bool repeat, const std::string& extraData) {}
    void Create(std::int32_t id, const engine::DateTime& when, float delaySeconds, const std::string& title,
                const std::string& message, bool repeat, const std::string& extraData) {}
    void Create(std::int32_t id, float delaySeconds, const std::string& title, const std::string& message, bool repeat,
                const std::string& extraData) {}

    const std::vector<std::int32_t>& CurrentNotifications() const { return m_currentNotifications; }
    bool NotificationsCreated() const { return notificationsCreated; }

    void OnApplicationPause(bool paused) override;

private:
    static inline engine::Ref<LocalNotificationWrapper> s_instance;
    std::vector<std::int32_t> m_currentNotifications;
    bool notificationsCreated = false;
};

}  // namespace tesselka

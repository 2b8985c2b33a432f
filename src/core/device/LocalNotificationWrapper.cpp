/*
 * Keeps one component alive across scenes, whose work is to empty the stored list of notification
 * identifiers. Both start-up and the return from a pause go through CancelAll.
 */
#include "src/core/device/LocalNotificationWrapper.h"

#include "engine/runtime/GameObject.h"
#include "engine/runtime/Runtime.h"
#include "src/core/settings/AppData.h"

namespace tesselka {

LocalNotificationWrapper* LocalNotificationWrapper::Instance() {
    // A new keeper is made only when the reference no longer gives a live one.
    if (LocalNotificationWrapper* live = s_instance.Get()) return live;
    engine::GameObject* holder = engine::GameObject::Create("LocalNotificationWrapper");
    engine::DontDestroyOnLoad(holder);
    s_instance = holder->AddComponent<LocalNotificationWrapper>();
    return s_instance.Get();
}

void LocalNotificationWrapper::Init() { CancelAll(); }

void LocalNotificationWrapper::CancelAll() {
    if (m_currentNotifications.empty()) {
        // The stored list is read before the empty one overwrites it.
        m_currentNotifications = AppData::LocalNotifications();
        AppData::SetLocalNotifications({});
    }
    // No platform notification exists to cancel.
    m_currentNotifications.clear();
}

void LocalNotificationWrapper::OnApplicationPause(bool paused) {
    if (paused) {
        // The flag only marks the time between pause and resume.
        notificationsCreated = true;
    } else {
        CancelAll();
        notificationsCreated = false;
    }
}

}  // namespace tesselka

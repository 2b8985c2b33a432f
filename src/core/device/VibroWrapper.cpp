/*
 * Checks the vibration settings at each call and passes the request to the device class.
 */
#include "src/core/device/VibroWrapper.h"

#include "engine/host/ClassRef.h"
#include "src/core/device/DeviceClass.h"
#include "src/core/settings/AppData.h"

namespace tesselka {

void VibroWrapper::PlayVibro() {
    // With both settings on there is still a single vibration.
    if (AppData::VibroRightEnabled() || AppData::VibroWrongEnabled()) Vibrate();
}

void VibroWrapper::PlayVibroRight() {
    if (AppData::VibroRightEnabled()) Vibrate();
}

void VibroWrapper::PlayVibroWrong() {
    if (AppData::VibroWrongEnabled()) Vibrate();
}

void VibroWrapper::Vibrate() { engine::host::ClassRef(device::kClassName).CallStaticVoid(device::kVibrate); }

}  // namespace tesselka

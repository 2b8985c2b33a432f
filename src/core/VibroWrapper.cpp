/*
 * Vibrates the device through a static call on a host class, with each public method first
 * consulting its AppData switches.
 */
#include "src/core/VibroWrapper.h"

#include "engine/host/ClassRef.h"
#include "src/core/AppData.h"
#include "src/core/DeviceClass.h"

namespace tesselka {

// Not tied to an answer, so either switch is enough; it stays still only when both are off.
void VibroWrapper::PlayVibro() {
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

/*
 * Builds the store address from the application identifier and hands it to the device class, whose
 * call result is returned unchanged.
 */
#include "src/core/device/RateUsTool.h"

#include "engine/host/ClassRef.h"
#include "engine/storage/Paths.h"
#include "src/core/device/DeviceClass.h"

namespace tesselka {

std::string RateUsTool::StorePageUrl() {
    return "market://details?id=" + engine::storage::Paths::ApplicationIdentifier();
}

bool RateUsTool::OpenRateUs() {
    return engine::host::ClassRef(device::kClassName).CallStaticVoid(device::kOpenUrl, StorePageUrl());
}

}  // namespace tesselka

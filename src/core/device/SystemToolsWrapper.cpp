/*
 * Passes each request to the host by name and turns a missing answer into a plain value, so
 * callers need not handle an absent one. Leaving goes to the current activity object, while
 * permission and identifier go to static methods of the device class.
 */
#include "src/core/device/SystemToolsWrapper.h"

#include "engine/host/ClassRef.h"
#include "engine/host/DeviceInfo.h"
#include "engine/host/HostRegistry.h"
#include "engine/host/ObjectRef.h"
#include "engine/runtime/Time.h"
#include "src/core/device/DeviceClass.h"

namespace tesselka {

bool SystemToolsWrapper::Minimize() {
    return engine::host::ObjectRef(engine::host::HostRegistry::CurrentActivity()).CallVoid("DoExit");
}

bool SystemToolsWrapper::CheckWritePermission() {
    // No answer counts as not permitted, the same as a refusal.
    return engine::host::ClassRef(device::kClassName)
        .CallStatic<bool>(device::kHasPermission, device::kWriteExternalStorage)
        .value_or(false);
}

void SystemToolsWrapper::RequestWritePermission() {
    // A caller learns the outcome only by asking CheckWritePermission again later.
    engine::host::ClassRef(device::kClassName).CallStaticVoid(device::kRequestPermission, device::kWriteExternalStorage);
}

std::string SystemToolsWrapper::GetUid() {
    return engine::host::ClassRef(device::kClassName)
        .CallStatic<std::string>(device::kGetUniqueIdentifier)
        .value_or(std::string());
}

engine::DateTime SystemToolsWrapper::GetInstallDate() { return engine::Time::Now(); }

std::string LocaleForLanguage(engine::host::SystemLanguage language) {
    using engine::host::SystemLanguage;
    // The comparisons bind tighter than the conditional, so either language selects "zh-Hans".
    return language == SystemLanguage::Chinese || language == SystemLanguage::ChineseSimplified ? "zh-Hans" : "en-US";
}

std::string SystemToolsWrapper::GetLocale() { return LocaleForLanguage(engine::host::DeviceInfo::Language()); }

}  // namespace tesselka

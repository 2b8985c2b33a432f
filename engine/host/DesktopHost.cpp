/*
 * Fills the host registry with the desktop classes and installs the activity.
 */
#include "engine/host/DesktopHost.h"

#include "engine/host/DesktopAndroidClasses.h"
#include "engine/host/DesktopAndroidUtils.h"
#include "engine/host/DesktopGallery.h"
#include "engine/host/DesktopJavaClasses.h"
#include "engine/host/DesktopPermissions.h"
#include "engine/host/HostRegistry.h"

namespace engine::host {

// Registers eight newly made class objects, then installs the activity and returns it. Since a
// repeated call builds new objects, state kept in the earlier ones, such as the refreshed gallery
// paths, does not carry over.
std::shared_ptr<DesktopActivity> RegisterDesktopHost() {
    HostRegistry::RegisterClass(std::make_shared<DesktopIntentClass>());
    HostRegistry::RegisterClass(std::make_shared<DesktopUriClass>());
    HostRegistry::RegisterClass(std::make_shared<DesktopBitmapFactoryClass>());
    HostRegistry::RegisterClass(std::make_shared<DesktopMediaGallery>());
    HostRegistry::RegisterClass(std::make_shared<DesktopPermissions>());
    HostRegistry::RegisterClass(std::make_shared<DesktopAndroidUtils>());
    HostRegistry::RegisterClass(std::make_shared<DesktopLocaleClass>());
    HostRegistry::RegisterClass(std::make_shared<DesktopBuildClass>());
    return DesktopActivity::Install();
}

}  // namespace engine::host

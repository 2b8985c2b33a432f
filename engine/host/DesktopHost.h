#pragma once
// Puts the desktop's host platform in place: the host activity with the
// share support, the Android framework stand-ins, the media-gallery,
// runtime-permission and utility plug-ins. Called once at start-up (again
// after HostRegistry::Reset). The ads stand-in is registered apart, under
// the class name the games form.

#include <memory>

#include "engine/host/DesktopActivity.h"

namespace engine::host {

// Registers every desktop class and installs a DesktopActivity as the
// current activity; returns it, for its exit and quit handlers.
std::shared_ptr<DesktopActivity> RegisterDesktopHost();

}  // namespace engine::host

#pragma once
// The events of the device bridges.

#include "engine/runtime/Event.h"

namespace tesselka {

template <class... Args>
using PlatformEvent = engine::Event<Args...>;

}  // namespace tesselka

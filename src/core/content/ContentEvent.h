#pragma once
// The event the content services raise when the network comes back.

#include "engine/runtime/Event.h"

namespace tesselka {

using ContentEvent = engine::Event<>;

}  // namespace tesselka

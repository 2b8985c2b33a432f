#pragma once
// Marks an object of a scene as one that blocks input; it has no behaviour.

#include "engine/runtime/Component.h"

namespace tesselka {

class InputBlocker : public engine::Component {};

}  // namespace tesselka

#pragma once
// Marks a title object of a scene; it has no behaviour.

#include "engine/runtime/Component.h"

namespace tesselka {

class iPhoneXTitle : public engine::Component {};

}  // namespace tesselka

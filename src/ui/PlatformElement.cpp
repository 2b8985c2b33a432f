/*
 * Compares the running platform's name with the list once, on waking; the match is exact, and an
 * empty list hides the object everywhere.
 */
#include "src/ui/PlatformElement.h"

#include <algorithm>

#include "engine/host/DeviceInfo.h"
#include "engine/runtime/GameObject.h"

namespace tesselka {

void PlatformElement::Awake() {
    const std::string running = engine::host::DeviceInfo::PlatformName();
    if (std::find(platforms.begin(), platforms.end(), running) != platforms.end()) {
        if (target) target->SetActive(true);
    } else {
        gameObject().SetActive(false);
    }
}

}  // namespace tesselka

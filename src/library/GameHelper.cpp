#include "src/library/GameHelper.h"

#include "src/platform/CameraPlugin.h"

namespace tesselka {

// One rotation for the camera's snapshots and the library's pictures.
std::shared_ptr<engine::Texture2D> GameHelper::Rotate(const engine::Texture2D& texture, bool clockwise) {
    return CameraPlugin::Rotate(texture, clockwise);
}

}  // namespace tesselka

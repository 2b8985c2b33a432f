#include "src/library/GameHelper.h"

#include <cmath>
#include <limits>

#include "engine/render/TextureScale.h"
#include "src/platform/CameraPlugin.h"

namespace tesselka {
namespace {

// The integer part of a float product; 0 for a value that has none (NaN)
// or one beyond any texture.
int Truncated(float value) {
    if (!std::isfinite(value) || value <= 0.0f) return 0;
    if (value >= static_cast<float>(engine::kMaxTextureSize + 1)) return engine::kMaxTextureSize + 1;
    return static_cast<int>(value);
}

}  // namespace

// One rotation for the camera's snapshots and the library's pictures.
std::shared_ptr<engine::Texture2D> GameHelper::Rotate(const engine::Texture2D& texture, bool clockwise) {
    return CameraPlugin::Rotate(texture, clockwise);
}

int GameHelper::ScaledWidth(float height, float ratio, float quality) { return Truncated(height * ratio * quality); }

int GameHelper::ScaledHeight(float height, float quality) { return Truncated(height * quality); }

bool GameHelper::CamScaleTexture(engine::Texture2D& texture, float height, float ratio, float quality) {
    return engine::PointScale(texture, ScaledWidth(height, ratio, quality), ScaledHeight(height, quality));
}

}  // namespace tesselka

#pragma once

#include <memory>

#include "engine/render/Texture2D.h"

namespace tesselka {

class GameHelper {
public:
    // A new 32-bit RGBA texture holding the source turned by 90 degrees,
    // clockwise when the flag is set, as seen with row 0 at the bottom.
    // The source is left unchanged.
    static std::shared_ptr<engine::Texture2D> Rotate(const engine::Texture2D& texture, bool clockwise);

    // Resizes the texture in place by point sampling to
    // int(height * ratio * quality) x int(height * quality), each product
    // computed in float and truncated. False, the texture unchanged
    // (logged), when a side comes out below 1.
    static bool CamScaleTexture(engine::Texture2D& texture, float height, float ratio, float quality);
    // The sides CamScaleTexture gives.
    static int ScaledWidth(float height, float ratio, float quality);
    static int ScaledHeight(float height, float quality);
};

}  // namespace tesselka

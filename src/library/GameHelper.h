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
};

}  // namespace tesselka

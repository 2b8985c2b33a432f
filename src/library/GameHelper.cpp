#include "src/library/GameHelper.h"

namespace tesselka {

std::shared_ptr<engine::Texture2D> GameHelper::Rotate(const engine::Texture2D& texture, bool clockwise) {
    const int w = texture.Width();
    const int h = texture.Height();
    auto rotated = std::make_shared<engine::Texture2D>(h, w, engine::TextureFormat::RGBA32);
    const auto source = texture.Pixels32();
    auto target = rotated->MutablePixels32();
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            // Clockwise: (x, y) goes to (y, w - 1 - x); counterclockwise to (h - 1 - y, x).
            const int nx = clockwise ? y : h - 1 - y;
            const int ny = clockwise ? w - 1 - x : x;
            target[static_cast<std::size_t>(nx + ny * h)] = source[static_cast<std::size_t>(x + y * w)];
        }
    }
    rotated->Apply();
    return rotated;
}

}  // namespace tesselka

#pragma once
// What the UI toolkit hands the renderer each frame: screen-space triangles
// grouped by texture, material and clip rectangle, in drawing order (first
// drawn first). The UI fills it in the layout phase; the renderer draws it
// over the cameras' output in the render phase.

#include <cstdint>
#include <functional>
#include <vector>

#include <glm/glm.hpp>

#include "engine/render/Texture2D.h"

namespace engine {

class Camera;
class Material;

struct UiVertex {
    glm::vec2 position;  // pixels, origin at the bottom-left of the screen
    glm::vec2 uv;
    Color32 color;
};

struct UiDrawCommand {
    const Texture2D* texture = nullptr;  // none: plain white
    Material* material = nullptr;        // none: the default UI material
    bool clip = false;
    glm::ivec4 clipRect{0};               // x, y, width, height in pixels (bottom-left origin)
    // Alpha mask: fragments are kept where the mask texture's alpha is above zero.
    const Texture2D* maskTexture = nullptr;
    glm::vec4 maskRect{0};                // the mask's screen rectangle: x, y, width, height
    std::vector<UiVertex> vertices;
    std::vector<std::uint32_t> indices;  // triangles
};

struct UiDrawList {
    std::vector<UiDrawCommand> commands;
    void Clear() { commands.clear(); }
};

// The list the UI fills for the current frame (one per process).
UiDrawList& CurrentUiDrawList();

// Canvases drawn by a camera rather than over the screen. Whenever a camera
// draws (each frame or Camera::Render), the renderer asks the source for
// the commands of the canvases that camera draws, with positions in pixels
// from the lower-left corner of the camera's viewport, and draws them into
// the camera's viewport after its objects. The UI sets the source; none:
// cameras draw no canvases.
using CameraUiSource = std::function<void(const Camera& camera, UiDrawList& list)>;
void SetCameraUiSource(CameraUiSource source);
const CameraUiSource& GetCameraUiSource();

}  // namespace engine

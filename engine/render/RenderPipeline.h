#pragma once
// What a camera draws and in which order, and the UI over the screen.
// Internal to engine/render: shared by both back ends, only the last step
// (handing batches to the GL device) differs.

#include "engine/render/Graphics.h"
#include "engine/render/UiDrawList.h"

namespace engine {
class Camera;
}

namespace engine::detail {

// Collects, culls, sorts and batches what the camera sees and draws it.
// Adds to the stats when given.
void RenderCamera(Camera& camera, FrameStats* stats);
// Draws the UI list over the screen.
void RenderUi(const UiDrawList& list, int screenWidth, int screenHeight, FrameStats* stats);
// Draws the UI list into a viewport of a target (none: the screen), its
// positions taken from the viewport's lower-left corner.
void RenderUi(const UiDrawList& list, RenderTexture* target, const IntRect& viewport, FrameStats* stats);

}  // namespace engine::detail

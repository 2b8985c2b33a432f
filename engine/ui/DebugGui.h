#pragma once
// An immediate-mode drawing pass for developer overlays. A pass registered
// here runs every frame in the layout phase; inside it, Button and Label
// draw on top of every canvas. Rectangles are in pixels from the top-left
// corner of the screen. Button answers true in the frame a pointer that
// went down inside it is released inside it.

#include <functional>
#include <string_view>
#include <vector>

#include "engine/render/UiDrawList.h"
#include "engine/ui/PointerInput.h"
#include "engine/ui/UiTypes.h"

namespace engine::ui {

class DebugGui {
public:
    // Returns a token for RemovePass.
    static int AddPass(std::function<void()> pass);
    static void RemovePass(int token);

    static bool Button(Rect rect, std::string_view label);
    static void Label(Rect rect, std::string_view text, int fontSize, Color color);

    // Internal: the frame around the passes.
    static void BeginFrame(const std::vector<PointerEvent>& events);
    static std::vector<UiDrawCommand> EndFrame();
};

}  // namespace engine::ui

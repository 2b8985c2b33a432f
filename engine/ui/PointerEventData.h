#pragma once
// What a pointer handler learns about the pointer: its id, where it is and
// how far it moved since the last event, where it went down, what it hit,
// and which objects took its press and its drag.

#include <glm/glm.hpp>

#include "engine/render/Camera.h"
#include "engine/runtime/GameObject.h"
#include "engine/runtime/Object.h"
#include "engine/ui/CanvasBuilder.h"

namespace engine::ui {

struct PointerEventData {
    enum class InputButton { Left, Right, Middle };

    int pointerId = 0;
    InputButton button = InputButton::Left;
    glm::vec2 position{0.0f};
    glm::vec2 delta{0.0f};
    glm::vec2 pressPosition{0.0f};
    glm::vec2 scrollDelta{0.0f};
    bool pressed = false;
    bool dragging = false;
    bool eligibleForClick = false;
    bool useDragThreshold = true;
    int clickCount = 0;
    float clickTime = 0;
    bool used = false;

    UiRaycastHit pointerCurrentRaycast;
    UiRaycastHit pointerPressRaycast;
    Ref<GameObject> pointerPress;
    Ref<GameObject> rawPointerPress;
    Ref<GameObject> pointerDrag;
    Ref<GameObject> lastPress;

    // The overlay canvases need no camera.
    const Camera* pressEventCamera() const { return nullptr; }
    const Camera* enterEventCamera() const { return nullptr; }
    bool IsPointerMoving() const { return delta != glm::vec2(0.0f); }
    void Use() { used = true; }
};

}  // namespace engine::ui

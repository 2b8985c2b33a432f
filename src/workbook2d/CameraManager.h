#pragma once
// The orthographic camera that shows the 2D picture. The board is drawn
// centred on the origin with the picture's longer side spanning -1..1; for
// a picture of w x h cells let s = max(w, h) / 2, so the picture covers
// w / s by h / s world units.
//
// This is the part of the workbook camera that frames the board: the zoom
// range, the zoom itself and the view kept inside the picture's bounds.
// Until the workbook window exists the viewport is the whole screen; pan,
// the loupe and the gestures come with the touch input. Meanwhile the view
// can be moved by the messages "ChangeZoom" (text: the factor) and
// "MoveView" (text: "DX DY" in cells), which scripts use to look at the
// board up close.

#include "engine/render/Camera.h"
#include "engine/render/Rect.h"
#include "engine/runtime/Component.h"

namespace tesselka {

class CameraManager : public engine::Component {
public:
    // The canvas height the zoom range is measured against (the canvas's
    // reference height while the workbook has no canvas of its own).
    static constexpr float kCanvasHeight = 1920.0f;

    // Registers the two messages.
    void Awake() override;

    // Once the picture of width x height cells is on the board.
    void Init(float width, float height);
    // Switches the background camera's object on.
    void EnableBackCamera();
    // Multiplies the zoom, kept within 1..MaxZoom.
    void ChangeZoom(float koef);
    // Moves the view by whole or fractional cells, kept inside the bounds.
    void MoveView(glm::vec2 cells);

    float Zoom() const { return m_zoom; }
    float MaxZoom() const { return m_maxZoom; }
    float RecommendMaxZoom() const { return m_maxZoom + 0.5f; }
    float DefaultOrtoSize() const { return m_defaultOrtoSize; }
    const engine::Rect& DefaultRect() const { return m_defaultRect; }
    const engine::Rect& Bounds() const { return m_bounds; }
    const engine::Rect& ZeroBounds() const { return m_zeroBounds; }
    float Precision() const { return m_precision; }

    // Set in the scene.
    engine::Ref<engine::Camera> m_camera;
    engine::Ref<engine::GameObject> m_backCamera;

private:
    engine::Routine DelayedUpdate();
    // Recomputes the viewport, the orthographic size and the zoom range and
    // moves the view by deltaPos (world units), clamped to the bounds.
    void UpdateView(glm::vec2 deltaPos);

    engine::Rect m_bounds{0, 0, 0, 0};
    engine::Rect m_zeroBounds{0, 0, 0, 0};
    float m_zoom = 1.0f;
    float m_maxZoom = 1.0f;
    float m_precision = 1.0f;
    float m_unitsPerCell = 0.0f;  // none until Init
    float m_defaultOrtoSize = 1.2f;
    engine::Rect m_defaultRect{0, 0, 1, 1};
};

}  // namespace tesselka

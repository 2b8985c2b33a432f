#pragma once
// The orthographic camera that shows the 2D picture. The board is drawn
// centred on the origin with the picture's longer side spanning -1..1; for
// a picture of w x h cells let s = max(w, h) / 2, so the picture covers
// w / s by h / s world units.
//
// The camera's viewport follows the workspace rectangle of the workbook
// window (the band between its top and bottom panels): its bottom is the
// workspace's bottom and it reaches 150 canvas units above the workspace's
// top. The workspace and its ancestors below the object named "Canvas" are
// expected anchored to the top of their parents, pivots at their top edges,
// so the sum of their anchored y positions is the workspace top's offset
// from the canvas top. Until a scene gives a workspace the viewport is the
// whole screen and the zoom range is measured against a canvas 1920 high.
//
// The view pans with a finger one to one, zooms from 1 to MaxZoom (where a
// cell is as large as the loupe shows it) and is kept inside the picture at
// zoom 1 and within 0.9 world units around it (0.7 below, 1.1 above) once
// zoomed in. Scripts move it with the messages "ChangeZoom" (text: the
// factor) and "MoveView" (text: "DX DY" in cells).

#include "engine/render/Camera.h"
#include "engine/render/Rect.h"
#include "engine/runtime/Component.h"
#include "engine/ui/RectTransform.h"

namespace tesselka {

class Loupe;

class CameraManager : public engine::Component {
public:
    // The canvas height the zoom range is measured against while the scene
    // gives no canvas (the canvas's reference height).
    static constexpr float kCanvasHeight = 1920.0f;

    // Registers the two messages.
    void Awake() override;

    // Once the picture of width x height cells is on the board: the bounds,
    // the loupe's precision and the view (again a frame later, when the
    // layout has settled).
    void Init(float width, float height);
    // Switches the background camera's object on.
    void EnableBackCamera();

    // The touch input's calls. Virtual so that a stand-in can record them.
    // Pans by a pointer movement in screen pixels: the picture follows the
    // finger.
    virtual void Move(glm::vec2 deltaPos);
    // Multiplies the zoom, kept within 1..MaxZoom; a factor that is not a
    // positive finite number changes nothing.
    virtual void ChangeZoom(float koef);
    // Wheel zoom: 1.1 to the power of the wheel steps.
    virtual void Scroll(float delta);
    // End of a two-finger gesture: a zoom past RecommendMaxZoom springs
    // back to it in three steps, one a frame.
    virtual void EndZoom();
    // Shows or hides the loupe (as its setting allows).
    virtual void SwitchLoupeOnOff(bool value);
    // Moves the loupe to the board point under a screen point; over empty
    // space the loupe stays where it is.
    virtual void UpdateLoupe(glm::vec2 screenPos);

    // An animated zoom from 1 to MaxZoom toward a world point, over 0.3 s.
    void ZoomTo(glm::vec2 worldPoint);

    // Moves the view by whole or fractional cells, kept inside the bounds.
    void MoveView(glm::vec2 cells);

    float Zoom() const { return m_zoom; }
    float MaxZoom() const { return m_maxZoom; }
    float RecommendMaxZoom() const { return m_maxZoom + 0.5f; }
    float DefaultOrtoSize() const { return m_defaultOrtoSize; }
    const engine::Rect& DefaultRect() const { return m_defaultRect; }
    const engine::Rect& Bounds() const { return m_bounds; }
    const engine::Rect& ZeroBounds() const { return m_zeroBounds; }
    // The loupe's precision (its camera's orthographic size), world units.
    float Precision() const;
    glm::vec2 CameraPos() const;
    engine::ui::RectTransform* WorkspaceRect() const { return m_cameraSpace.Get(); }
    tesselka::Loupe* Loupe() const { return m_loupe.Get(); }

    // Set in the scene.
    engine::Ref<engine::Camera> m_camera;
    engine::Ref<engine::GameObject> m_backCamera;
    engine::Ref<engine::ui::RectTransform> m_canvasRectTransform;
    engine::Ref<engine::ui::RectTransform> m_cameraSpace;
    engine::Ref<tesselka::Loupe> m_loupe;

private:
    engine::Routine DelayedUpdate();
    engine::Routine SpringBackRoutine(float step);
    engine::Routine ZoomToRoutine(glm::vec2 worldPoint);
    // Recomputes the viewport, the orthographic size and the zoom range and
    // moves the view by deltaPos (world units), clamped to the bounds.
    void UpdateView(glm::vec2 deltaPos);
    float CanvasHeight() const;
    // The normalized viewport from the workspace rectangle (the whole
    // screen without one).
    engine::Rect Viewport(float canvasHeight) const;

    engine::Rect m_bounds{0, 0, 0, 0};
    engine::Rect m_zeroBounds{0, 0, 0, 0};
    float m_zoom = 1.0f;
    float m_maxZoom = 1.0f;
    float m_precision = 1.0f;  // kept here too while the scene has no loupe
    float m_unitsPerCell = 0.0f;  // none until Init
    float m_defaultOrtoSize = 1.2f;
    engine::Rect m_defaultRect{0, 0, 1, 1};
    engine::RoutineHandle m_springBack;
    engine::RoutineHandle m_zoomTo;
};

}  // namespace tesselka

#pragma once
// The touch input of the voxel workbook: one finger orbits the main camera,
// two fingers pinch its orthographic size, the wheel zooms, a short tap
// colors the cube under it, and a finger held still for more than 0.15 s
// enters brush mode, in which every cube it passes over is tried.
//
//   state       event                          next        effect
//   any         pointer down, two touches      Multitouch  finger distance taken (Singular when brushing)
//   any         pointer down, one touch        Down        timing starts (Singular when brushing)
//   Down        frame, two touches             Multitouch  finger distance taken
//   Down        frame, held over 0.15 s        BrushMode   Plural
//   None/Drag/  frame, two touches             Multitouch  finger distance taken (Singular when brushing)
//     BrushMode
//   Multitouch  frame with no touch down       None
//   Down        first drag event               Drag        (nothing moves yet)
//   Drag        drag                           Drag        orbit step
//   Multitouch  drag                           Multitouch  pinch step
//   BrushMode   drag                           BrushMode   brush step
//   Down        pointer up                     None        the cube under the pointer is tapped (vibrating)
//   any other   pointer up                     None
//   any         wheel                          (same)      wheel step
//   BrushMode   application paused             None        Singular
//
// The brush type stays Plural after a stroke; only a second finger or a
// pause during a stroke returns it to Singular (or the brush switch).
//
// Zooming keeps the world point under the pointer where it is: the camera
// moves by the difference of the points under the pointer before and after
// the size change, in world axes. A pinch step with a finger distance of 0
// (now or at the step before) is skipped, since its factor is infinite or
// undefined.
//
// The taps and brush samples go to the TouchManager; the depth transparency
// after each zoom step goes to the scene's sink (the controller's
// ChangeCamDepthPosition).

#include <functional>
#include <limits>
#include <vector>

#include <glm/glm.hpp>

#include "engine/render/Camera.h"
#include "engine/runtime/Component.h"
#include "engine/runtime/DateTime.h"
#include "engine/runtime/Object.h"
#include "engine/ui/EventHandlers.h"
#include "src/workbook3d/TouchManager.h"

namespace tesselka {

class InputReceiver3D : public engine::Component,
                        public engine::ui::IPointerDownHandler,
                        public engine::ui::IPointerUpHandler,
                        public engine::ui::IDragHandler,
                        public engine::ui::IScrollHandler {
public:
    enum class TapState { None = 0, Down = 1, Drag = 2, Multitouch = 3, BrushMode = 4 };

    // The orthographic sizes the pinch and the wheel keep to.
    static constexpr float kMinSize = 3.0f;
    static constexpr float kMaxSize = 25.0f;
    // The pitch the orbit keeps to, in degrees.
    static constexpr float kMaxPitch = 80.0f;
    // How far the camera drifts back to the model's centre per orbit step.
    static constexpr float kDriftStep = 0.2f;

    // The number faces' opacity at an orthographic size: InverseLerp(15, 5,
    // size), so 0 at 15 and above, 1 at 5 and below.
    static float DepthForSize(float size);

    void OnPointerDown(engine::ui::PointerEventData& data) override;
    void OnPointerUp(engine::ui::PointerEventData& data) override;
    void OnDrag(engine::ui::PointerEventData& data) override;
    void OnScroll(engine::ui::PointerEventData& data) override;
    void Update() override;
    void OnApplicationPause(bool paused) override;

    TapState CurrentTapState() const { return m_state; }
    void SetCurrentTapState(TapState state) { m_state = state; }

    // Set in the scene: the camera it moves (none: the main camera), the
    // cube picker, and the depth sink.
    engine::Ref<engine::Camera> m_camera;
    engine::Ref<TouchManager> m_touchManager;
    std::function<void(float)> m_changeCamDepthPosition;
    float m_longTapTime = 0.15f;

protected:
    // Taps the cube under a screen point. Virtual so that a stand-in can
    // record the samples.
    virtual void CheckCube(glm::vec2 screenPosition, bool vibrate);

private:
    engine::Camera* Camera() const;
    bool CheckMultitouch();
    void CheckLongTap();
    void OrbitStep();
    void PinchStep();
    void WheelStep(glm::vec2 position, float wheel);
    // Sets the size and moves the camera so that the world point under
    // `after` at the new size is the one under `before` at the old size.
    void ZoomKeeping(engine::Camera& camera, glm::vec2 before, glm::vec2 after, float size);
    void ChangeDepth(float size);

    engine::DateTime m_downTime = engine::DateTime::MinValue();
    glm::vec2 m_mousePrev{0.0f};
    float m_touchesDelta = -std::numeric_limits<float>::max();
    glm::vec2 m_tapPosition{0.0f};
    TapState m_state = TapState::None;
};

}  // namespace tesselka

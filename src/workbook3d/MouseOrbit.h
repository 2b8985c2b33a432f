#pragma once
// An orbit, pan and zoom camera driven straight from the touch state every
// frame: one finger turns the component's object about the origin (yaw x,
// pitch y), two fingers either pan it or zoom the selected camera, the
// wheel changes the orbit distance. It stands beside InputReceiver3D; the
// scene decides which of the two moves a camera.
//
// A two-finger gesture is undecided until its direction entries (per
// finger, the vertical then the horizontal change since the gesture
// began, once both fingers are more than 10 pixels from their start) number
// exactly four: then it is a pan when both fingers changed the same way
// along one axis, else a zoom; the choice holds until the fingers lift.

#include <functional>
#include <vector>

#include <glm/glm.hpp>

#include "engine/render/Camera.h"
#include "engine/runtime/Component.h"
#include "engine/runtime/Object.h"
#include "engine/runtime/GameObject.h"

namespace tesselka {

class MouseOrbit : public engine::Component {
public:
    enum class Directional { Up = 0, Down = 1, Right = 2, Left = 3 };
    enum class Gesture { Undecided, Move, Zoom };

    // Exactly four entries: Move when entries 0 and 2, or 1 and 3, are
    // equal; else Zoom. Any other count: Undecided.
    static Gesture CheckDirectional(const std::vector<Directional>& entries);
    // y brought into [-360, 360] by one step of 360, then clamped.
    static float ClampAngle(float angle, float min, float max);

    void Start() override;
    void Update() override;

    // One pinch step of k (the finger distance change over ySpeedZoom) on
    // the selected camera. Each limit is tested before its step, so a value
    // may pass a limit by one step.
    void ZoomOut(float k);
    void ZoomIn(float k);
    // The depth transparency for the selected camera's size (orthographic)
    // or field of view: 1 - the position between the limits, clamped to 0..1.
    float DepthValue() const;

    // Whether a finger has rested more than a second; the game's controller
    // may follow it through the sink below.
    bool IsLongClick() const { return m_isLongClick; }

    // Set in the scene.
    engine::Ref<engine::GameObject> target;
    engine::Ref<engine::Camera> selectedCamera;
    std::function<void(float)> m_changeCamDepthPosition;
    std::function<void(bool)> m_longClickChanged;

    float distance = 20.0f;
    float xSpeedRotate = 40.0f;
    float ySpeedRotate = 40.0f;
    float xSpeedMove = 1.0f;
    float ySpeedMove = 1.0f;
    float ySpeedZoom = 50.0f;
    int speedToZeroMove = 2;
    float yMinLimit = -20.0f;
    float yMaxLimit = 80.0f;
    float distanceMinOrto = 15.0f;
    float distanceMaxOrto = 30.0f;
    float distanceMinPersp = 110.0f;
    float distanceMaxPersp = 150.0f;
    float scrollSpeedOrto = 0.5f;
    float scrollSpeedPerspect = 2.0f;
    float minPinchSpeed = 5.0f;
    float varianceInDistances = 5.0f;

    float x = 0.0f;
    float y = 0.0f;
    bool isRotate = false;
    bool isZoom = false;
    bool isMove = false;
    bool isClick = false;
    float startClickTime = 0.0f;
    std::vector<Directional> touchDirectional;
    glm::vec2 startPos1{0.0f}, startPos2{0.0f}, movePos1{0.0f}, movePos2{0.0f};
    float touchDelta = 0.0f;
    float speedTouch0 = 0.0f;
    float speedTouch1 = 0.0f;

private:
    void SetLongClick(bool on);
    void ZoomOrMove(float k, glm::vec2 firstFingerMove);
    void Zoom(float k);
    void Move(glm::vec2 firstFingerMove);
    void Depth();

    bool m_isLongClick = false;
};

}  // namespace tesselka

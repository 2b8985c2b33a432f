#pragma once
// Turns a screen point into the cube under it: a ray from the camera of
// the object named "Main Camera" through the point, the nearest collider
// it meets, and that collider's object when it carries the cubes' tag.
// What a tap does to the cube (the tap rule, counting, progress and
// vibration) belongs to the game's controller, which the scene sets as the
// tap rule; without one a hit does nothing.

#include <functional>

#include <glm/glm.hpp>

#include "engine/physics/RaycastHit.h"
#include "engine/render/Camera.h"
#include "engine/runtime/Component.h"
#include "engine/runtime/GameObject.h"
#include "engine/runtime/Object.h"

namespace tesselka {

class TouchManager : public engine::Component {
public:
    // The game's rule for a tapped cube object; `vibrate` is on for a tap
    // and off for the samples of a brush stroke.
    using TapRule = std::function<void(engine::GameObject& cube, bool vibrate)>;

    // Looks up the camera ("Main Camera") when created.
    void Awake() override;

    // The cube object under the screen point, or none: nothing hit, or an
    // object without the cubes' tag.
    engine::GameObject* CubeAt(glm::vec2 screen);
    // The tap of one point: the cube under it goes to the tap rule.
    void CheckCube(float x, float y, bool vibrate);

    void SetTapRule(TapRule rule) { m_tapRule = std::move(rule); }

    // The camera the rays start from, and the last ray cast's result.
    engine::Ref<engine::Camera> cam;
    engine::RaycastHit hit;

private:
    TapRule m_tapRule;
};

}  // namespace tesselka

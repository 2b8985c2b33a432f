/*
 * Finds the cube under a screen point by a raycast from the main camera and hands it to the tap
 * rule; without a camera, a cube or a rule, a tap does nothing.
 */
#include "src/workbook3d/TouchManager.h"

#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "src/workbook3d/VoxConstants.h"

namespace tesselka {

void TouchManager::Awake() {
    if (engine::GameObject* object = engine::GameObject::Find("Main Camera")) cam = object->GetComponent<engine::Camera>();
}

engine::GameObject* TouchManager::CubeAt(glm::vec2 screen) {
    engine::Camera* camera = cam.Get();
    if (!camera) return nullptr;
    // Cleared first so that a miss leaves no earlier hit in the member.
    hit = engine::RaycastHit{};
    if (!engine::Physics::Raycast(camera->ScreenPointToRay(screen), hit)) return nullptr;
    engine::GameObject* object = hit.gameObject();
    if (!object || object->Tag() != VoxConstants::Tag) return nullptr;
    return object;
}

void TouchManager::CheckCube(float x, float y, bool vibrate) {
    engine::GameObject* cube = CubeAt(glm::vec2(x, y));
    if (cube && m_tapRule) m_tapRule(*cube, vibrate);
}

}  // namespace tesselka

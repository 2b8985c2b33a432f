/*
 * Start on the model's root gives each cube in its hierarchy a Tutorial3DMoveVoxCube, whose own
 * Start turns the cube's ColorIndex into a material through MaterialFor and sets it on the cube's
 * renderers. The static s_materials map is the shared state: the first cube of a number fills its
 * entry and later ones reuse it. TutorialStageLink works apart from these and passes its own
 * enabling, disabling and destruction on to the stage object.
 */
#include "src/library/Tutorial3DMoveVox.h"

#include "engine/log/Log.h"
#include "engine/render/MeshRenderer.h"
#include "engine/runtime/GameObject.h"
#include "engine/runtime/Runtime.h"
#include "engine/runtime/Transform.h"
#include "src/library/TutorialWindow.h"
#include "src/workbook3d/VoxCubeItem.h"

namespace tesselka {

const std::array<engine::Color32, 6> Tutorial3DMoveVoxCube::colorsList{{{240, 116, 28, 255},
                                                                        {236, 144, 24, 255},
                                                                        {240, 240, 240, 255},
                                                                        {187, 187, 187, 255},
                                                                        {34, 34, 34, 255},
                                                                        {220, 77, 110, 255}}};

void Tutorial3DMoveVox::Start() {
    for (VoxCubeItem* cube : gameObject().GetComponentsInChildren<VoxCubeItem>(true)) {
        // A cube that already carries the component does not get a second one.
        if (!cube->gameObject().GetComponent<Tutorial3DMoveVoxCube>()) {
            cube->gameObject().AddComponent<Tutorial3DMoveVoxCube>();
        }
    }
    transform().SetLocalScale({1.0f, 1.0f, 1.0f});
    if (TutorialWindow* window = gameObject().GetComponentInParent<TutorialWindow>()) {
        window->transform().SetLocalScale({1.0f, 1.0f, 1.0f});
    }
}

void TutorialStageLink::OnEnable() {
    if (engine::GameObject* stage = m_stage.Get()) stage->SetActive(true);
}

void TutorialStageLink::OnDisable() {
    if (engine::GameObject* stage = m_stage.Get()) stage->SetActive(false);
}

void TutorialStageLink::OnDestroy() {
    if (engine::GameObject* stage = m_stage.Get()) engine::Destroy(stage);
}

std::shared_ptr<engine::Material> Tutorial3DMoveVoxCube::MaterialFor(int colorNumber) {
    // Checked before the map is touched, because operator[] would insert an empty entry for a
    // number outside 1..6.
    if (colorNumber < 1 || colorNumber > static_cast<int>(colorsList.size())) {
        engine::Log::Warning("Tutorial: the demonstration model has no colour number " + std::to_string(colorNumber));
        return nullptr;
    }
    // A reference into the map, so the assignment below fills the shared entry itself.
    std::shared_ptr<engine::Material>& cached = s_materials[colorNumber];
    if (!cached) {
        const engine::Color32 rgb = colorsList[static_cast<std::size_t>(colorNumber - 1)];
        // The weights add up to 1, so a grey keeps its value: number 5, {34, 34, 34}, gives 0.133
        // and ends as about 0.333.
        const float g = 0.299f * (static_cast<float>(rgb.r) / 255.0f) + 0.587f * (static_cast<float>(rgb.g) / 255.0f) +
                        0.114f * (static_cast<float>(rgb.b) / 255.0f);
        cached = std::make_shared<engine::Material>(kShader);
        cached->SetColor("_Color", {g + 0.2f, g + 0.2f, g + 0.2f, 1.0f});
    }
    return cached;
}

void Tutorial3DMoveVoxCube::Start() {
    const VoxCubeItem* cube = gameObject().GetComponent<VoxCubeItem>();
    // Without a VoxCubeItem, or with a number outside the palette, the renderers keep the material
    // they had.
    std::shared_ptr<engine::Material> material = cube ? MaterialFor(cube->ColorIndex) : nullptr;
    if (!material) return;
    for (engine::MeshRenderer* renderer : gameObject().GetComponentsInChildren<engine::MeshRenderer>(true)) {
        renderer->SetSharedMaterial(material);
    }
}

}  // namespace tesselka

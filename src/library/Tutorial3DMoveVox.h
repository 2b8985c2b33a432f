#pragma once
// The 3D tutorial page's model: on its first frame the root gives every
// voxel cube below it a grey look of its colour number, and the cubes of
// one number share one material for the life of the process.

#include <array>
#include <map>
#include <memory>

#include "engine/render/Material.h"
#include "engine/runtime/Component.h"
#include "engine/runtime/GameObject.h"
#include "engine/runtime/Object.h"

namespace tesselka {

class Tutorial3DMoveVox : public engine::Component {
public:
    void Start() override;
};

// Keeps the model's stage (the model and the camera that draws it into the
// page's picture, far from everything else) shown while the page's picture
// is, and takes it along when the picture goes.
class TutorialStageLink : public engine::Component {
public:
    engine::Ref<engine::GameObject> m_stage;

    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;
};

class Tutorial3DMoveVoxCube : public engine::Component {
public:
    static constexpr const char* kShader = "Custom/StandardVertex";
    // The palette of the demonstration model, colour number 1 first.
    static const std::array<engine::Color32, 6> colorsList;
    // Colour number to material, shared by every cube.
    static inline std::map<int, std::shared_ptr<engine::Material>> s_materials;

    // The grey of a colour number's colour, lightened by 0.2; none (logged)
    // for a number outside the palette.
    static std::shared_ptr<engine::Material> MaterialFor(int colorNumber);

    void Start() override;
};

}  // namespace tesselka

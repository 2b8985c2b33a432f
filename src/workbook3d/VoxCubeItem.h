#pragma once
// One colorable cube of the voxel model: its color number, its number faces
// in the normal or highlighted look, the colored look it takes once the
// player colors it (for good), and the short flash of a wrong tap.

#include <array>
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/render/Material.h"
#include "engine/render/Renderer.h"
#include "engine/render/Texture2D.h"
#include "engine/runtime/Component.h"
#include "engine/runtime/Object.h"
#include "engine/runtime/Routine.h"
#include "src/workbook3d/ColorSettings.h"

namespace tesselka {

class VoxCubeItem : public engine::Component {
public:
    // The tap rule's answers.
    static constexpr int kAlreadyColored = -1;
    static constexpr int kWrongNumber = 0;
    static constexpr int kColored = 1;
    static constexpr float kFlashSeconds = 0.1f;
    static constexpr const char* kShader = "Custom/3DColour";
    // The resource folder of the number faces, packed into one atlas.
    static constexpr const char* kNumberFolder = "Textures";

    // The grey value of a colour: 0.299 r + 0.587 g + 0.114 b.
    static float GreyValue(const engine::Color& color);
    // The number face's tint: (y + 0.4) normally; min(y + 0.3, 0.7) when
    // highlighted, y the colour's grey value.
    static engine::Color NumberBaseColor(const engine::Color& color, bool highlighted);
    // "Textures/Grey/N" (highlighted) or "Textures/Black/N"; none (logged
    // once) when the resource is missing.
    static std::shared_ptr<engine::Texture2D> NumberTexture(int number, bool highlighted);

    bool isColored = false;
    bool isStartCorut = false;
    std::int32_t ColorIndex = -1;
    // The cube's place in the visit's progress flags; -1 until the
    // controller takes the cube list.
    std::int32_t ProgressIndex = -1;

    // Prepares the cube: its own two materials, the number look (highlighted
    // when its number differs from the selected one), the snapshot cube's
    // grey. A cube without any open face hides both children.
    void Init(std::shared_ptr<const ColorSettings> colorSettings, const engine::Color& color,
              const std::array<bool, 6>& faces);
    // The colours of the visit's numbers (entry n - 1 is number n's), for
    // the flash; set by the controller when it takes the cubes.
    void SetNumberColors(std::shared_ptr<const std::vector<engine::Color>> numberColors) {
        m_numberColors = std::move(numberColors);
    }

    // kAlreadyColored, kColored (its number is the selected one) or
    // kWrongNumber (a flash starts unless one runs).
    int TochCubeItem();
    // Colors an uncolored cube with no check; false for a colored one.
    bool SetProgressForCube();
    void CheatTochCubeItem();
    // Uncolored: the number look, highlighted when its number is the selected one.
    void SetHighLightColorByFaceCube();
    // Uncolored: the number look, never highlighted (the bulb switched off).
    void SetNormalLook();
    // Uncolored: the alpha of the number faces' "_Color", which shows the digits.
    void SetTransparentColorByOffsetZ(float value);
    void SetVisible(bool visible);
    void SetSuccessColorCube();

    const engine::Color& Color() const { return m_color; }
    // The colour a wrong tap flashes: the selected number's colour.
    engine::Color FlashColor() const;
    const std::shared_ptr<engine::Material>& NumberMaterial() const { return m_numberMaterial; }
    const std::shared_ptr<engine::Material>& SnapshotMaterial() const { return m_saveMaterial; }

private:
    void ApplyNumberLook(bool highlighted);
    engine::Routine Flash(engine::Color flashColor);

    std::vector<engine::Ref<engine::Renderer>> _renderers;
    engine::Ref<engine::Renderer> _saveCubeRenderer;
    std::shared_ptr<const ColorSettings> _colorSettings;
    std::shared_ptr<const std::vector<engine::Color>> m_numberColors;
    std::shared_ptr<engine::Material> m_numberMaterial;
    std::shared_ptr<engine::Material> m_saveMaterial;
    engine::Color m_color{1.0f, 1.0f, 1.0f, 1.0f};
};

}  // namespace tesselka

#pragma once
// The enlarged copy of a tapped tile: it flies from the tile to the top of
// the screen and grows to the canvas width less 50 in 0.2 s, showing the
// picture in grey with the work's paint and filter.

#include <memory>

#include <glm/glm.hpp>

#include "engine/render/Material.h"
#include "engine/render/Texture2D.h"
#include "engine/runtime/Component.h"
#include "engine/runtime/Object.h"
#include "engine/runtime/Routine.h"

namespace engine::ui {
class RawImage;
class RectTransform;
}  // namespace engine::ui

namespace tesselka {

class ISavedWorkData;

class BigPreview : public engine::Component {
public:
    static constexpr float kFlightSeconds = 0.2f;
    static constexpr float kLongestStep = 0.05f;
    static constexpr float kMargin = 50.0f;
    static constexpr const char* kCanvasName = "Canvas";

    // Set in the scene.
    engine::Ref<engine::ui::RectTransform> m_content;
    engine::Ref<engine::ui::RawImage> m_image;
    engine::Ref<engine::ui::RawImage> m_filterImage;

    void Init(engine::ui::RectTransform* sample, std::shared_ptr<engine::Texture2D> texture,
              std::shared_ptr<ISavedWorkData> work);
    void Close();

    engine::Material* GreyMaterial() const { return m_greyMaterial.get(); }

private:
    engine::Routine FlyRoutine();

    bool m_materialInited = false;
    engine::Ref<engine::ui::RectTransform> m_sampleTransform;
    std::shared_ptr<engine::Material> m_greyMaterial;
    std::shared_ptr<engine::Material> m_filterMaterial;
    std::shared_ptr<engine::Texture2D> m_progressTexture;
    engine::RoutineHandle m_fly;
};

}  // namespace tesselka

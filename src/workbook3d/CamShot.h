#pragma once
// The snapshot of a 3D work: the snapshot camera rendered once into a
// 400 x 400 JPEG (quality 100, antialiased), handed to whoever listens
// before TakeHiResShot returns. The render itself belongs to the library's
// off-screen renderer, which stands above the workbook; the application
// hands it in as the render step at start-up.

#include <cstdint>
#include <functional>
#include <vector>

#include "engine/render/Camera.h"
#include "engine/runtime/Component.h"
#include "engine/runtime/Event.h"
#include "engine/runtime/GameObject.h"
#include "engine/runtime/Object.h"

namespace tesselka {

class CamShot : public engine::Component {
public:
    static constexpr int kShotSize = 400;

    // Renders the camera at side x side pixels into JPEG bytes; empty when
    // the render failed.
    using RenderStep = std::function<std::vector<std::uint8_t>(engine::Camera& camera, int side, bool antialiasing)>;
    static void SetRenderStep(RenderStep step) { s_renderStep = std::move(step); }
    static bool HasRenderStep() { return static_cast<bool>(s_renderStep); }

    // Set in the scene: the camera, and the object holding what it draws
    // (the model's cubes). Windows over the model hide that object; a
    // snapshot taken meanwhile shows it all the same.
    engine::Ref<engine::Camera> cam;
    engine::Ref<engine::GameObject> m_model;

    engine::Event<const std::vector<std::uint8_t>&> ColorPalleteComplete;

    // One snapshot, raised through ColorPalleteComplete before it returns.
    // A snapshot that could not be rendered is raised empty (logged), so a
    // save still keeps the progress.
    void TakeHiResShot();

private:
    static inline RenderStep s_renderStep;
};

}  // namespace tesselka

#include "src/workbook3d/CamShot.h"

#include "engine/log/Log.h"

namespace tesselka {

void CamShot::TakeHiResShot() {
    std::vector<std::uint8_t> bytes;
    engine::Camera* camera = cam.Get();
    if (!camera) {
        engine::Log::Error("CamShot: no camera to take the snapshot with");
    } else if (!s_renderStep) {
        engine::Log::Error("CamShot: no render step; the snapshot is empty");
    } else {
        // Shown for the render only: the work's preview must show the model
        // even while the share window hides it.
        engine::GameObject* model = m_model.Get();
        const bool hidden = model && !model->ActiveSelf();
        if (hidden) model->SetActive(true);
        bytes = s_renderStep(*camera, kShotSize, true);
        if (hidden && m_model) model->SetActive(false);
        if (bytes.empty()) engine::Log::Error("CamShot: the snapshot could not be rendered");
    }
    if (ColorPalleteComplete.HasListeners()) ColorPalleteComplete.Invoke(bytes);
}

}  // namespace tesselka

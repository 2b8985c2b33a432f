#pragma once
// The off-screen renderer of finished works, kept on the root object for
// the whole process: a canvas that only its own camera draws (on a layer
// of its own), with the picture element (the picture in grey, the work's
// paint over it) and the overlay filter repeated once per cell, both
// showing the work's framing. GetFilteredImage renders a work into an
// 800 x 800 JPEG once its picture has arrived; the render step itself
// (MakePngFromOurVirtualThingy) renders any camera and serves the 3D
// workbook too. Whatever the name says, the bytes are JPEG.

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/Texture2D.h"
#include "engine/runtime/Component.h"
#include "engine/runtime/Object.h"

namespace engine {
class GameObject;
}
namespace engine::ui {
class Canvas;
class RawImage;
}  // namespace engine::ui

namespace tesselka {

class ISavedWorkData;

class FreeImageSaver : public engine::Component {
public:
    // The side of a rendered work, in pixels.
    static constexpr int kWorkImageSize = 800;
    static constexpr int kJpegQuality = 100;
    // Samples asked for an antialiased render (the device may offer fewer).
    static constexpr int kAntialiasingSamples = 8;
    // The layer only the renderer's camera draws.
    static constexpr const char* kLayerName = "FreeImage";

    // Set in the scene.
    engine::Ref<engine::ui::Canvas> m_canvas;  // holds the two elements; not read
    engine::Ref<engine::Camera> m_freeImageCamera;
    engine::Ref<engine::ui::RawImage> m_image;
    engine::Ref<engine::ui::RawImage> m_filterImage;

    // The JPEG bytes of the rendered work; empty when the work could not be
    // rendered (its picture did not arrive, the render failed).
    using ImageHandler = std::function<void(std::vector<std::uint8_t> jpeg)>;

    // Renders the work with its paint, filter and framing once its picture
    // arrives and hands the bytes to the handler (once, perhaps before the
    // call returns). antialiasing: multisampled (the share window asks it
    // for voxel pictures).
    void GetFilteredImage(std::shared_ptr<ISavedWorkData> work, ImageHandler handler, bool antialiasing);

    // Renders the camera once into a new off-screen target and returns the
    // picture as JPEG (quality 100). The size: maxSize x maxSize for equal
    // width and height, else maxSize along the longer side and the whole
    // part of maxSize x shorter / longer along the other. The target has a
    // 24-bit depth buffer and, with antialiasing, 8 samples (clamped by the
    // device). The camera's target is none again, and the target and the
    // read-back picture are gone, when it returns. pixelPerUnit is not
    // used. Empty (logged) without a camera or for a size of nothing.
    static std::vector<std::uint8_t> MakePngFromOurVirtualThingy(int width, int height, int maxSize,
                                                                 float pixelPerUnit, engine::Camera* camera,
                                                                 bool antialiasing);
    // The output size of a render of width x height at most maxSize.
    static glm::ivec2 OutputSize(int width, int height, int maxSize);

    // What the last render step made (tests and diagnostics).
    struct RenderReport {
        int width = 0;
        int height = 0;
        int samplesAsked = 0;
        int samples = 0;                            // what the target had
        std::weak_ptr<engine::RenderTexture> target;  // expired once the step returned
    };
    static const RenderReport& LastRender();

    // Builds the renderer on the object: the camera, the canvas on the
    // renderer's layer and the two elements filling it.
    static FreeImageSaver* CreateOn(engine::GameObject& object);

    void Awake() override;

private:
    std::vector<std::uint8_t> Render(std::shared_ptr<engine::Texture2D> picture,
                                     std::shared_ptr<engine::Texture2D> progress,
                                     std::shared_ptr<engine::Texture2D> filter, const ISavedWorkData& work,
                                     bool antialiasing);

    std::shared_ptr<engine::Material> m_imageMaterial;
    std::shared_ptr<engine::Material> m_filterMaterial;
    // The last work's textures stay on the elements between renders.
    std::shared_ptr<engine::Texture2D> m_progress;
};

}  // namespace tesselka

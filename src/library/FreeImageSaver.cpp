/*
 * Turns a finished work into JPEG bytes by drawing it with a private camera and canvas. CreateOn
 * builds the camera, the canvas and two stacked images, and Awake gives the images their
 * materials. GetFilteredImage decodes the paint and looks up the filter first, then asks for the
 * picture; the callback runs Render, which dresses the two images and passes the camera to
 * MakePngFromOurVirtualThingy. That static step draws into a temporary target, reads the pixels
 * back and encodes them, leaving its figures in the file-wide g_lastRender.
 */
#include "src/library/FreeImageSaver.h"

#include <algorithm>

#include "engine/codec/Image.h"
#include "engine/log/Log.h"
#include "engine/render/Graphics.h"
#include "engine/render/Layers.h"
#include "engine/runtime/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/RectTransform.h"
#include "src/core/works/ISavedWorkData.h"
#include "src/library/LibraryServices.h"
#include "src/library/PreviewDrawing.h"
#include "src/library/WorkPicture.h"

namespace tesselka {
namespace {

// Overwritten by each render that gets as far as making a target; a call turned away for a missing
// camera or an empty size leaves the previous report standing.
FreeImageSaver::RenderReport g_lastRender;

// Anchors on the parent's two corners with a zero size delta make the element follow the parent's
// size, so the picture and the filter cover the same area.
engine::ui::RawImage* StretchedImage(const std::string& name, engine::GameObject* parent, int layer) {
    engine::GameObject* object = engine::ui::CreateUiObject(name, parent);
    object->SetLayer(layer);
    auto* rect = engine::ui::RectTransform::Of(*object);
    rect->SetAnchors({0.0f, 0.0f}, {1.0f, 1.0f});
    rect->SetSizeDelta({0.0f, 0.0f});
    auto* image = object->AddComponent<engine::ui::RawImage>();
    image->SetRaycastTarget(false);
    return image;
}

}  // namespace

const FreeImageSaver::RenderReport& FreeImageSaver::LastRender() { return g_lastRender; }

FreeImageSaver* FreeImageSaver::CreateOn(engine::GameObject& object) {
    const int layer = engine::LayerMask::AddLayer(kLayerName);

    // Off until asked: it draws only inside the render step.
    engine::GameObject* cameraObject = engine::GameObject::Create("FreeImageCamera", &object);
    cameraObject->SetLayer(layer);
    auto* camera = cameraObject->AddComponent<engine::Camera>();
    camera->SetOrthographic(true);
    camera->SetClearFlags(engine::CameraClearFlags::SolidColor);
    // JPEG carries no alpha, so areas the elements leave uncovered come out in this white.
    camera->SetBackgroundColor({1.0f, 1.0f, 1.0f, 1.0f});
    // The mask holds one layer's bit, so the canvas and both elements must be on that layer or
    // they drop out of the render.
    camera->SetCullingMask(engine::LayerMask::Bit(layer));
    camera->SetEnabled(false);

    engine::GameObject* canvasObject = engine::ui::CreateUiObject("FreeImageCanvas", &object);
    canvasObject->SetLayer(layer);
    auto* canvas = canvasObject->AddComponent<engine::ui::Canvas>();
    canvas->SetRenderMode(engine::ui::Canvas::RenderMode::ScreenSpaceCamera);
    canvas->SetWorldCamera(camera);
    engine::ui::RawImage* image = StretchedImage("Image", canvasObject, layer);
    engine::ui::RawImage* filter = StretchedImage("Filter", canvasObject, layer);
    filter->SetEnabled(false);

    // Awake gives materials only to the elements it finds, so the references are handed over as
    // part of adding the component.
    return object.AddComponentWith<FreeImageSaver>([&](FreeImageSaver& saver) {
        saver.m_canvas = canvas;
        saver.m_freeImageCamera = camera;
        saver.m_image = image;
        saver.m_filterImage = filter;
    });
}

// Render dereferences both materials without a check, so this has to have run before the first
// work is rendered.
void FreeImageSaver::Awake() {
    m_imageMaterial = preview::NewGreyMaterial();
    m_filterMaterial = preview::NewTilingMaterial();
    if (engine::ui::RawImage* image = m_image.Get()) image->SetMaterial(m_imageMaterial.get());
    if (engine::ui::RawImage* filter = m_filterImage.Get()) filter->SetMaterial(m_filterMaterial.get());
}

void FreeImageSaver::GetFilteredImage(std::shared_ptr<ISavedWorkData> work, ImageHandler handler, bool antialiasing) {
    if (!work) {
        engine::Log::Error("FreeImageSaver: there is no work to render");
        if (handler) handler({});
        return;
    }
    // Paint that does not decode does not stop the render: progress stays null, and Render takes
    // the cell count from the picture's size.
    std::shared_ptr<engine::Texture2D> progress = preview::DecodeProgress(work->Preview(), true);
    if (!progress) engine::Log::Warning("FreeImageSaver: the progress image of " + work->Id() + " does not decode");
    std::shared_ptr<engine::Texture2D> filter = LibraryServices::Current().GetFilter(work->FilterId());
    // The picture may arrive after the component is gone, so the callback checks this reference
    // before rendering. The work is captured as a shared pointer and stays alive until then.
    engine::Ref<FreeImageSaver> self(this);
    RequestWorkPicture(*work, [self, work, progress, filter, handler = std::move(handler), antialiasing](
                                  bool success, std::shared_ptr<engine::Texture2D> picture) {
        std::vector<std::uint8_t> bytes;
        if (!success || !picture) {
            // A render without its picture would be handed on as if it
            // were the work.
            engine::Log::Error("FreeImageSaver: the picture of " + work->Id() + " did not arrive; nothing is rendered");
        } else if (FreeImageSaver* saver = self.Get()) {
            bytes = saver->Render(std::move(picture), progress, filter, *work, antialiasing);
        } else {
            engine::Log::Warning("FreeImageSaver: the renderer went before the picture of " + work->Id() + " arrived");
        }
        if (handler) handler(std::move(bytes));
    });
}

std::vector<std::uint8_t> FreeImageSaver::Render(std::shared_ptr<engine::Texture2D> picture,
                                                 std::shared_ptr<engine::Texture2D> progress,
                                                 std::shared_ptr<engine::Texture2D> filter, const ISavedWorkData& work,
                                                 bool antialiasing) {
    engine::ui::RawImage* image = m_image.Get();
    if (!image) {
        engine::Log::Error("FreeImageSaver: there is no picture element to render with");
        return {};
    }
    m_progress = std::move(progress);
    // Set even when null; otherwise a work without readable paint would show the paint of the work
    // rendered before it.
    m_imageMaterial->SetTexture(preview::kResTex, m_progress);
    image->SetEnabled(true);
    const engine::Rect rect = preview::WorkTextureRect(work);
    // The filter repeats once per cell; the progress image has one pixel a
    // cell (the picture's size when it did not decode).
    const glm::vec2 cells = m_progress ? glm::vec2(m_progress->Width(), m_progress->Height())
                                       : glm::vec2(picture->Width(), picture->Height());
    if (engine::ui::RawImage* overlay = m_filterImage.Get()) {
        // The filter gets the same framing rectangle as the picture below, which keeps its cells
        // on the picture's cells.
        preview::ApplyFilter(*overlay, *m_filterMaterial, std::move(filter), cells, cells, rect);
    }
    image->SetUvRect(rect);
    image->SetTexture(std::move(picture));
    // Equal width and height take OutputSize's square branch, so the result is 800 x 800.
    return MakePngFromOurVirtualThingy(kWorkImageSize, kWorkImageSize, kWorkImageSize, 1.0f, m_freeImageCamera.Get(),
                                       antialiasing);
}

// 1600 x 1200 at most 800 gives 800 x 600, and 1200 x 1600 gives 600 x 800. A very thin shape can
// lose its short side: 1 x 1000 at most 800 gives 0.8, cut to 0, so the caller has to test both
// sides.
glm::ivec2 FreeImageSaver::OutputSize(int width, int height, int maxSize) {
    if (width <= 0 || height <= 0 || maxSize <= 0) return {0, 0};
    maxSize = std::min(maxSize, engine::kMaxTextureSize);
    if (width == height) return {maxSize, maxSize};
    const int longer = std::max(width, height);
    const int shorter = std::min(width, height);
    // The product is formed in double, where it cannot overflow as an int product could.
    const auto other = static_cast<int>(static_cast<double>(maxSize) * shorter / longer);
    return width > height ? glm::ivec2(maxSize, other) : glm::ivec2(other, maxSize);
}

std::vector<std::uint8_t> FreeImageSaver::MakePngFromOurVirtualThingy(int width, int height, int maxSize, float,
                                                                      engine::Camera* camera, bool antialiasing) {
    if (!camera) {
        engine::Log::Error("FreeImageSaver: there is no camera to render");
        return {};
    }
    const glm::ivec2 size = OutputSize(width, height, maxSize);
    if (size.x <= 0 || size.y <= 0) {
        engine::Log::Error("FreeImageSaver: a render of " + std::to_string(width) + "x" + std::to_string(height) +
                           " at most " + std::to_string(maxSize) + " has no pixels");
        return {};
    }
    const int samples = antialiasing ? kAntialiasingSamples : 1;
    auto target = std::make_shared<engine::RenderTexture>(size.x, size.y, 24, samples);
    // Recorded before Create, with 0 samples, so that a target that could not be had still appears
    // in the report.
    g_lastRender = RenderReport{size.x, size.y, samples, 0, target};
    if (!target->Create()) {
        engine::Log::Error("FreeImageSaver: no render target of " + std::to_string(size.x) + "x" +
                           std::to_string(size.y) + " can be had");
        return {};
    }
    g_lastRender.samples = target->Samples();

    camera->SetTargetTexture(target);
    camera->Render();
    // ReadPixels takes from the active target, so this comes after the camera has drawn and before
    // the read.
    engine::RenderTexture::SetActive(target.get());
    auto picture = std::make_shared<engine::Texture2D>(size.x, size.y, engine::TextureFormat::RGB24, false);
    const bool read = engine::Graphics::ReadPixels(*picture, engine::Rect(0.0f, 0.0f, static_cast<float>(size.x),
                                                                          static_cast<float>(size.y)),
                                                   0, 0);
    // Both bindings are undone whether or not the read worked. A camera still holding the target
    // would keep it alive past the return, and the report's weak pointer would not expire.
    engine::RenderTexture::SetActive(nullptr);
    camera->SetTargetTexture(nullptr);

    std::vector<std::uint8_t> bytes;
    if (read) {
        picture->Apply();
        bytes = engine::codec::EncodeToJPG(*picture, kJpegQuality);
    } else {
        engine::Log::Error("FreeImageSaver: the rendered picture could not be read back");
    }
    target->Release();
    return bytes;
}

}  // namespace tesselka

#pragma once
// The window that turns a camera snapshot or a gallery image into a small
// square grid picture. The photos page opens it through the window manager
// and hands it the handler that receives the new photo.
//
// Two modes, told by which control block is active: capture (the camera
// preview runs, already pixelated at the chosen quality; snapshot, switch
// camera and gallery buttons) and crop (a still image; the player drags,
// pinches or scrolls a square crop and confirms). A snapshot or a gallery
// image goes from capture to crop; only closing the window goes back.
//
// The preview is the crop of the source turned into an N x N picture by
// point sampling, N = int(40 x the slider's value): one pixel a cell. On
// OK its colours are reduced to M (15 at the slider's minimum to 50 at its
// maximum), it is written as "<guid>.png" into the downloads folder and
// recorded as a new photo, and the handler gets the photo. The window
// stays open.

#include <functional>
#include <memory>
#include <optional>
#include <string>

#include <glm/glm.hpp>

#include "engine/render/Rect.h"
#include "engine/render/Texture2D.h"
#include "engine/runtime/Object.h"
#include "src/core/catalog/PhotoInfo.h"
#include "src/ui/BaseWindow.h"

namespace engine {
class GameObject;
}
namespace engine::ui {
class RawImage;
class Slider;
}  // namespace engine::ui

namespace tesselka {

class CameraPlugin;
class CreationWindowInputReceiver;
class SavedWorksList;

class CreationWindow : public BaseWindow {
public:
    using CreateHandler = std::function<void(const PhotoInfo&)>;

    // The grid side at slider value 1, and the colour counts at the
    // slider's ends.
    static constexpr float kGridHeight = 40.0f;
    static constexpr int kMinColors = 15;
    static constexpr int kMaxColors = 50;

    std::optional<std::string> WindowName() const override { return "createImageWindow"; }
    // Back to capture mode, the camera stopped, then the base's close.
    bool Close() override;
    using BaseWindow::Close;

    // Keeps the handler that receives each photo the window saves. The
    // first call connects the gestures and the camera start on open;
    // every call puts the slider in the middle and clears the picture.
    void Init(CreateHandler onCreate);

    CreateHandler OnCreate;

    // Set in the template.
    engine::Ref<engine::ui::RawImage> m_image;
    engine::Ref<engine::ui::RawImage> m_readyImage;
    engine::Ref<CameraPlugin> m_cameraPlugin;
    engine::Ref<engine::GameObject> m_firstButtonsBlock;
    engine::Ref<engine::GameObject> m_okButtonsBlock;
    engine::Ref<engine::ui::Slider> m_qualitySlider;
    engine::Ref<CreationWindowInputReceiver> m_inputReceiver;
    float m_maxZoom = 5.0f;
    int m_maxSize = 1024;

    // Controls bound in the template.
    void PhotoButtonClicked();
    void ChangeCameraButtonCLicked();
    void GalleryButtonClicked();
    void QualitySliderValueChanged(float value);
    void OkButtonClick();
    void CloseButtonClick();

    // Handlers of the camera, the gallery picker and the gestures.
    void OnUpdateTextureHandler(std::shared_ptr<engine::Texture2D> texture, int angle);
    void AfterInitPicker(bool ok);
    void GetImageFromGallery(std::shared_ptr<engine::Texture2D> texture);
    void OnImageDraggedHandler(glm::vec2 delta);
    void OnScrolledImageHandler(float delta);
    void OnZoomedImageHandler(float factor);

    // The grid side for a slider value: int(40 x value), in float.
    static int GridSize(float quality);
    // The colour count for a slider value within [min, max]: the integer
    // part of 15 + (50 - 15) t, t = (value - min) / (max - min) clamped to
    // [0, 1].
    static int ColorCount(float value, float min, float max);
    // The crop square's side in source pixels and its lower-left pixel, as
    // the preview reads it; the side is at least 1 and the block lies in
    // the source.
    struct Block {
        int x = 0, y = 0, side = 0;
        friend bool operator==(const Block&, const Block&) = default;
    };
    static Block CropBlock(const engine::Rect& rect, int width, int height);

    // Test and diagnostic views.
    const std::shared_ptr<engine::Texture2D>& FullTexture() const { return m_fullTexture; }
    engine::Rect CropRect() const { return m_rect; }
    float CurrentZoom() const { return m_currentImageZoom; }
    PhotoSource CurrentSource() const { return m_currentSource; }
    // The grid picture shown, the one OK saves.
    std::shared_ptr<engine::Texture2D> Preview() const;
    bool Cropping() const;
    // The store the photos are recorded in: the root object's unless a
    // test set its own (none puts the root object's back).
    static void SetSavedWorksListForTesting(SavedWorksList* store);

private:
    void CameraStart();
    // Shows the texture in the picture element; with none the element is
    // off and the picture area shows through.
    void ShowPicture(std::shared_ptr<engine::Texture2D> texture);
    void ShowCropMode(std::shared_ptr<engine::Texture2D> source, PhotoSource origin);
    // The crop-square step: clamps the zoom and sizes the crop around its
    // centre as a square of the source's shorter side over the zoom.
    void SetSquareFromZoom();
    void CheckBorders();
    void UpdateTexture(bool force);
    float SliderValue() const;
    float CanvasPixelWidth() const;
    void ConnectInput();
    static SavedWorksList* Store();

    std::shared_ptr<engine::Texture2D> m_fullTexture;
    engine::Rect m_rect{0.0f, 0.0f, 1.0f, 1.0f};
    engine::Rect m_lastRect{0.0f, 0.0f, 0.0f, 0.0f};
    float m_currentImageZoom = 1.0f;
    bool m_subscribed = false;
    PhotoSource m_currentSource = PhotoSource::Unknown;
    int m_cameraToken = 0;
    int m_pickerToken = 0;

    static inline SavedWorksList* s_storeForTesting = nullptr;
};

}  // namespace tesselka

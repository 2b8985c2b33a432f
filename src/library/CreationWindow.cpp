/*
 * Runs the window from live camera preview to saved photo. Camera frames are scaled to the grid
 * and shown as they come; a snapshot or gallery image becomes m_fullTexture and enters
 * ShowCropMode. From there gestures change m_rect and the zoom, and UpdateTexture cuts that square
 * out of m_fullTexture, scales the copy and shows it. OkButtonClick saves the very texture the
 * picture element holds. Init must have run before OnOpen fires for the camera to start, since it
 * connects the two.
 */
#include "src/library/CreationWindow.h"

#include <algorithm>
#include <cmath>
#include <utility>
#include <vector>

#include "engine/codec/Guid.h"
#include "engine/codec/Image.h"
#include "engine/log/Log.h"
#include "engine/runtime/GameObject.h"
#include "engine/runtime/Screen.h"
#include "engine/runtime/Transform.h"
#include "engine/storage/Files.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "src/core/root/MainManager.h"
#include "src/core/settings/AppPathsConfig.h"
#include "src/core/works/SavedWorksList.h"
#include "src/library/CreationWindowInputReceiver.h"
#include "src/library/GameHelper.h"
#include "src/library/MainMenu.h"
#include "src/library/TextureColorsReducer.h"
#include "src/library/TextureColoring.h"
#include "src/platform/CameraPlugin.h"
#include "src/platform/PickerController.h"
#include "src/ui/WindowManager.h"

namespace tesselka {
namespace {

using engine::Color32;
using engine::Texture2D;

// A new 24-bit point-filtered texture of the block of the source.
std::shared_ptr<Texture2D> CopyBlock(const Texture2D& source, int x0, int y0, int width, int height) {
    // The block is not checked against the source, so callers must pass one that lies inside it.
    // RGB24 has no alpha channel, so any transparency is dropped here.
    auto copy = std::make_shared<Texture2D>(width, height, engine::TextureFormat::RGB24, false);
    copy->SetFilter(engine::FilterMode::Point);
    const auto from = source.Pixels32();
    const auto sourceWidth = static_cast<std::size_t>(source.Width());
    std::vector<Color32> block(static_cast<std::size_t>(width) * static_cast<std::size_t>(height));
    for (int y = 0; y < height; ++y) {
        // Pixels are stored row after row: in a source 100 wide, a block at x0 = 10, y0 = 5 starts
        // at index 5 * 100 + 10 = 510.
        const Color32* row = from.data() + static_cast<std::size_t>(y0 + y) * sourceWidth + static_cast<std::size_t>(x0);
        std::copy(row, row + width, block.begin() + static_cast<std::ptrdiff_t>(y) * width);
    }
    copy->SetPixels32(block);
    copy->Apply();
    return copy;
}

}  // namespace

void CreationWindow::SetSavedWorksListForTesting(SavedWorksList* store) { s_storeForTesting = store; }

SavedWorksList* CreationWindow::Store() {
    // The test store wins even when a root object exists. Without either the result is null, which
    // OkButtonClick handles.
    if (s_storeForTesting) return s_storeForTesting;
    MainManager* root = MainManager::Instance();
    return root ? root->GetSavedWorksList() : nullptr;
}

int CreationWindow::GridSize(float quality) { return GameHelper::ScaledHeight(kGridHeight, quality); }

int CreationWindow::ColorCount(float value, float min, float max) {
    // A slider whose ends coincide gives t = 0, so 15 colours, instead of a division by zero.
    // Halfway, 15 + 35 * 0.5 = 32.5 is cut to 32.
    const float t = max > min ? std::clamp((value - min) / (max - min), 0.0f, 1.0f) : 0.0f;
    const float from = static_cast<float>(kMinColors), to = static_cast<float>(kMaxColors);
    return static_cast<int>(from + (to - from) * t);
}

// Turns the normalized crop into whole pixels. For a 1000 x 500 source and the rect x 0.25, y 0,
// width 0.5, height 1, both products are 500, so the side is 500 and the block starts at (250, 0).
// The side is settled first because the limits of x and y depend on it.
CreationWindow::Block CreationWindow::CropBlock(const engine::Rect& rect, int width, int height) {
    const float w = static_cast<float>(width), h = static_cast<float>(height);
    // A source whose shorter side is below the zoom would give no pixel
    // at all: the crop keeps at least one.
    int side = std::min(static_cast<int>(rect.width * w), static_cast<int>(rect.height * h));
    side = std::clamp(side, 1, std::max(1, std::min(width, height)));
    // The crop lies inside the image, but a float product at its far edge
    // may round up by a pixel.
    const int x = std::clamp(static_cast<int>(rect.x * w), 0, std::max(0, width - side));
    const int y = std::clamp(static_cast<int>(rect.y * h), 0, std::max(0, height - side));
    return {x, y, side};
}

void CreationWindow::ShowPicture(std::shared_ptr<Texture2D> texture) {
    engine::ui::RawImage* image = m_image.Get();
    if (!image) return;
    // Without a picture the element would draw a white square over the
    // dark picture area, as if the camera showed a blank wall.
    image->SetEnabled(texture != nullptr);
    image->SetTexture(std::move(texture));
}

std::shared_ptr<Texture2D> CreationWindow::Preview() const { return m_image ? m_image->GetTexture() : nullptr; }

// The mode has no flag of its own: the active state of the OK block is the mode, so switching that
// block switches what gestures and the slider do.
bool CreationWindow::Cropping() const { return m_okButtonsBlock && m_okButtonsBlock->ActiveSelf(); }

// Without a slider the grid has its full size.
float CreationWindow::SliderValue() const { return m_qualitySlider ? m_qualitySlider->Value() : 1.0f; }

// The canvas width in screen pixels, for example 1080 units at scale 0.5 give 540. The result is
// always above zero, falling back to the screen's width, because the drag handler divides by it.
float CreationWindow::CanvasPixelWidth() const {
    if (const engine::ui::Canvas* canvas = m_canvas.Get()) {
        if (const engine::ui::RectTransform* rect = canvas->GetRectTransform()) {
            const float width = rect->GetRect().width * canvas->ScaleFactor();
            if (width > 0.0f) return width;
        }
    }
    return static_cast<float>(std::max(1, engine::Screen::Width()));
}

void CreationWindow::Init(CreateHandler onCreate) {
    OnCreate = std::move(onCreate);
    // The handler is replaced on each call, but the listeners are added once; adding them again
    // would apply every gesture twice.
    if (!m_subscribed) {
        m_subscribed = true;
        ConnectInput();
        engine::Ref<CreationWindow> self(this);
        OnOpen.AddListener([self] {
            if (self) self->CameraStart();
        });
    }
    if (engine::ui::Slider* slider = m_qualitySlider.Get()) {
        slider->SetValue((slider->MinValue() + slider->MaxValue()) / 2.0f);
    }
    ShowPicture(nullptr);
}

void CreationWindow::ConnectInput() {
    CreationWindowInputReceiver* input = m_inputReceiver.Get();
    if (!input) return;
    // The listeners hold a Ref and test it before use, so an event that comes after the window is
    // gone does nothing.
    engine::Ref<CreationWindow> self(this);
    input->OnScrolled.AddListener([self](float delta) {
        if (self) self->OnScrolledImageHandler(delta);
    });
    input->OnDragged.AddListener([self](glm::vec2 delta) {
        if (self) self->OnImageDraggedHandler(delta);
    });
    input->OnZoomed.AddListener([self](float factor) {
        if (self) self->OnZoomedImageHandler(factor);
    });
}

void CreationWindow::CameraStart() {
    MainMenu* menu = MainMenu::Instance;
    // The flag permits one camera start. It is cleared at the end, so opening the window again
    // leaves the camera off until the menu sets it anew.
    if (!menu || !menu->isOpenCamera) return;
    CameraPlugin* camera = m_cameraPlugin.Get();
    if (camera) {
        // One connection however often the window opens: a second one
        // would scale every frame twice.
        if (m_cameraToken == 0) {
            engine::Ref<CreationWindow> self(this);
            m_cameraToken = camera->OnUpdateTexture.AddListener([self](std::shared_ptr<Texture2D> texture, int angle) {
                if (self) self->OnUpdateTextureHandler(std::move(texture), angle);
            });
        }
        camera->Initilized();
    }
    if (engine::ui::Slider* slider = m_qualitySlider.Get()) {
        const float middle = (slider->MinValue() + slider->MaxValue()) / 2.0f;
        if (camera) camera->Quality = middle;
        slider->SetValue(middle);
    }
    menu->isOpenCamera = false;
}

void CreationWindow::OnUpdateTextureHandler(std::shared_ptr<Texture2D> texture, int angle) {
    if (!texture) return;
    // Scales the frame in place, with ratio 1 for a square grid, so the preview already has the
    // cells that the slider's value gives.
    GameHelper::CamScaleTexture(*texture, kGridHeight, 1.0f, SliderValue());
    if (engine::ui::RawImage* image = m_image.Get()) {
        // The angle delivered with the frame turns the picture element, not the pixels;
        // ShowCropMode sets the rotation back to zero for still images.
        image->transform().SetLocalEulerAngles({0.0f, 0.0f, static_cast<float>(angle)});
        ShowPicture(std::move(texture));
    }
}

void CreationWindow::QualitySliderValueChanged(float value) {
    if (CameraPlugin* camera = m_cameraPlugin.Get()) camera->Quality = value;
    // The crop square is the same as before, only the grid changes, so the update has to be
    // forced.
    if (Cropping()) UpdateTexture(true);
}

void CreationWindow::PhotoButtonClicked() {
    CameraPlugin* camera = m_cameraPlugin.Get();
    if (!camera) return;
    std::shared_ptr<Texture2D> snapshot = camera->TakeSnapshot();
    if (!snapshot) return;
    if (snapshot->Width() > m_maxSize || snapshot->Height() > m_maxSize) {
        const float ratio = static_cast<float>(snapshot->Width()) / static_cast<float>(snapshot->Height());
        const float limit = static_cast<float>(m_maxSize);
        // Brings the longer side to the limit. With m_maxSize 1024, a 2048 x 1024 snapshot has
        // ratio 2 and gets height 512; a 1024 x 2048 one has ratio 0.5 and gets height 1024.
        const int height = static_cast<int>(std::min(limit, limit / ratio));
        GameHelper::CamScaleTexture(*snapshot, static_cast<float>(height), ratio, 1.0f);
    }
    const std::optional<engine::host::CameraDevice> device = camera->CurrentDevice();
    // The full rect puts the crop's centre at (0.5, 0.5), which SetSquareFromZoom keeps, so a
    // snapshot starts with a centred crop.
    m_rect = engine::Rect(0.0f, 0.0f, 1.0f, 1.0f);
    ShowCropMode(std::move(snapshot), device && device->isFrontFacing ? PhotoSource::Selfie : PhotoSource::Camera);
}

void CreationWindow::ChangeCameraButtonCLicked() {
    if (CameraPlugin* camera = m_cameraPlugin.Get()) camera->ChangeCamera();
}

void CreationWindow::GalleryButtonClicked() {
    PickerController* picker = PickerController::Instance();
    if (!picker) return;
    engine::Ref<CreationWindow> self(this);
    auto handler = [self](std::shared_ptr<Texture2D> texture) {
        if (self) self->GetImageFromGallery(std::move(texture));
    };
    if (picker->IsInit()) {
        picker->Subscribe(handler);
        picker->OpenGallery();
        return;
    }
    // A second press before the picker is ready replaces the earlier listener, so the gallery is
    // not opened twice when it completes.
    if (m_pickerToken != 0) picker->InitComplete.RemoveListener(m_pickerToken);
    m_pickerToken = picker->InitComplete.AddListener([self](bool ok) {
        if (self) self->AfterInitPicker(ok);
    });
    // Both the picture handler and the InitComplete listener are in place before initialization
    // starts, so even a completion during the call is not missed.
    picker->Subscribe(handler);
    picker->Initilized();
}

void CreationWindow::AfterInitPicker(bool ok) {
    PickerController* picker = PickerController::Instance();
    if (!picker) return;
    // The listener serves one initialization only. The token goes back to 0, which
    // GalleryButtonClicked reads as nothing to remove.
    picker->InitComplete.RemoveListener(m_pickerToken);
    m_pickerToken = 0;
    if (ok) picker->OpenGallery();
}

void CreationWindow::GetImageFromGallery(std::shared_ptr<Texture2D> texture) {
    // Unsubscribes before the picture is checked, so a failed delivery ends the subscription too.
    if (PickerController* picker = PickerController::Instance()) picker->UnSubscribe();
    if (!texture || texture->Width() < 1 || texture->Height() < 1) {
        engine::Log::Error("CreationWindow: the gallery delivered no picture");
        return;
    }
    // The crop keeps its centre from the previous picture.
    ShowCropMode(std::move(texture), PhotoSource::Album);
}

void CreationWindow::ShowCropMode(std::shared_ptr<Texture2D> source, PhotoSource origin) {
    // The source has to be in place first: SetSquareFromZoom and UpdateTexture both take their
    // sizes from it.
    m_fullTexture = std::move(source);
    if (engine::ui::RawImage* image = m_image.Get()) {
        ShowPicture(m_fullTexture);
        image->transform().SetLocalEulerAngles({0.0f, 0.0f, 0.0f});
    }
    m_currentImageZoom = 1.0f;
    SetSquareFromZoom();
    // Forced, because a new source can produce the same rect as the last one and would otherwise
    // not be drawn.
    UpdateTexture(true);
    if (engine::GameObject* ok = m_okButtonsBlock.Get()) ok->SetActive(true);
    if (engine::GameObject* first = m_firstButtonsBlock.Get()) first->SetActive(false);
    if (CameraPlugin* camera = m_cameraPlugin.Get()) camera->Stop();
    m_currentSource = origin;
}

void CreationWindow::SetSquareFromZoom() {
    m_currentImageZoom = std::clamp(m_currentImageZoom, 1.0f, m_maxZoom);
    if (!m_fullTexture) return;
    // Zooming keeps the crop's centre. The rect is in fractions of each side, so a pixel square
    // has unequal width and height: for 1000 x 500 at zoom 2 they are 0.25 and 0.5, both 250
    // pixels.
    const glm::vec2 centre = m_rect.center();
    const float w = static_cast<float>(m_fullTexture->Width());
    const float h = static_cast<float>(m_fullTexture->Height());
    float width = 0.0f, height = 0.0f;
    if (w > h) {
        width = (h / w) / m_currentImageZoom;
        height = 1.0f / m_currentImageZoom;
    } else {
        width = 1.0f / m_currentImageZoom;
        height = (w / h) / m_currentImageZoom;
    }
    m_rect = engine::Rect(centre.x - width * 0.5f, centre.y - height * 0.5f, width, height);
    CheckBorders();
}

// Moves the rect back inside the image without resizing it: x 0.7 with width 0.5 ends at 1.2 and
// moves to 0.5. This relies on the zoom being at least 1, which keeps both sides at 1 or less.
void CreationWindow::CheckBorders() {
    if (m_rect.xMin() < 0.0f) m_rect.x -= m_rect.xMin();
    if (m_rect.xMax() > 1.0f) m_rect.x -= m_rect.xMax() - 1.0f;
    if (m_rect.yMin() < 0.0f) m_rect.y -= m_rect.yMin();
    if (m_rect.yMax() > 1.0f) m_rect.y -= m_rect.yMax() - 1.0f;
}

void CreationWindow::OnImageDraggedHandler(glm::vec2 delta) {
    if (!Cropping() || !m_fullTexture) return;
    const float canvasWidth = CanvasPixelWidth();
    // The crop moves against the finger, so the picture follows it. Scaling by the crop's size
    // slows the move as the zoom grows: at width 0.5 on a 1000 pixel canvas, dragging 100 pixels
    // right lowers x by 0.05.
    m_rect.x += -delta.x * m_rect.width / canvasWidth;
    m_rect.y += -delta.y * m_rect.height / canvasWidth;
    CheckBorders();
    UpdateTexture(false);
}

void CreationWindow::OnScrolledImageHandler(float delta) {
    if (!Cropping() || !m_fullTexture) return;
    // Each scroll unit multiplies the zoom by 1.1, so a step of -1 undoes a step of 1 unless the
    // clamp to 1 and m_maxZoom cut in.
    m_currentImageZoom *= std::pow(1.1f, delta);
    SetSquareFromZoom();
    UpdateTexture(false);
}

void CreationWindow::OnZoomedImageHandler(float factor) {
    if (!Cropping() || !m_fullTexture) return;
    m_currentImageZoom *= factor;
    SetSquareFromZoom();
    UpdateTexture(false);
}

void CreationWindow::UpdateTexture(bool force) {
    // A drag against the border leaves the rect as it was, and the copy and scaling are skipped.
    if (m_rect == m_lastRect && !force) return;
    m_lastRect = m_rect;
    const Texture2D* source = m_fullTexture.get();
    if (!source || !source->IsReadable() || source->Width() < 1 || source->Height() < 1) return;
    std::shared_ptr<Texture2D> preview;
    if (m_rect == engine::Rect(0.0f, 0.0f, 1.0f, 1.0f)) {
        // Even the whole image is copied, because the scaling below works in place and
        // m_fullTexture must keep its full resolution for later crops.
        preview = CopyBlock(*source, 0, 0, source->Width(), source->Height());
    } else {
        const Block block = CropBlock(m_rect, source->Width(), source->Height());
        preview = CopyBlock(*source, block.x, block.y, block.side, block.side);
    }
    ShowPicture(preview);
    // The picture element shares this texture, so scaling it after ShowPicture changes what is
    // shown.
    GameHelper::CamScaleTexture(*preview, kGridHeight, 1.0f, SliderValue());
}

void CreationWindow::OkButtonClick() {
    std::shared_ptr<Texture2D> texture = m_image ? m_image->GetTexture() : nullptr;
    if (!texture || texture->Width() < 1 || texture->Height() < 1) {
        engine::Log::Error("CreationWindow: no picture to save");
        return;
    }
    const std::string id = engine::codec::NewGuid();
    const engine::ui::Slider* slider = m_qualitySlider.Get();
    const int colors = slider ? ColorCount(slider->Value(), slider->MinValue(), slider->MaxValue()) : kMaxColors;
    // Colours are reduced on the grid picture, at one pixel a cell, and only when the check asks
    // for it.
    if (TextureColoring::CheckToNeedConverColor(*texture, colors)) {
        std::shared_ptr<Texture2D> reduced = TextureColorsReducer::Process(*texture, colors);
        if (!reduced) {
            engine::Log::Error("CreationWindow: the picture's colours cannot be reduced; nothing saved");
            return;
        }
        texture = std::move(reduced);
    }
    const std::vector<std::uint8_t> png = engine::codec::EncodeToPNG(*texture);
    const std::string folder = AppPathsConfig::DownloadsPath();
    // The name is appended directly, so the folder path must end with a separator.
    const std::string path = folder + id + ".png";
    // The file is written before the photo is recorded, so a failed write leaves no record without
    // a picture.
    if (png.empty() || !engine::storage::CreateDirectories(folder) || !engine::storage::WriteFileAtomic(path, png)) {
        engine::Log::Error("CreationWindow: the photo " + path + " cannot be written; nothing recorded");
        return;
    }
    SavedWorksList* store = Store();
    if (!store) {
        engine::Log::Error("CreationWindow: no saved-works store to record the photo " + id + " in");
        return;
    }
    const PhotoInfo photo(id, m_currentSource);
    store->AddPhoto(photo);
    engine::Log::Info("CreationWindow: photo " + id + " saved from " + std::string(PhotoSourceName(photo.Source)));
    // Called last, when both the file and the record exist, so the handler can open the photo at
    // once.
    if (OnCreate) OnCreate(photo);
}

void CreationWindow::CloseButtonClick() {
    if (WindowManager* manager = WindowManager::Instance()) {
        // The manager closes the window when there is one; otherwise the window closes itself.
        manager->CloseMe(this);
    } else {
        Close();
    }
}

bool CreationWindow::Close() {
    // Puts the capture buttons back so that the next opening starts in capture mode. Cropping()
    // has already shown that the OK block exists, so it is used without a test.
    if (Cropping()) {
        m_okButtonsBlock->SetActive(false);
        if (engine::GameObject* first = m_firstButtonsBlock.Get()) first->SetActive(true);
    }
    if (CameraPlugin* camera = m_cameraPlugin.Get()) camera->Stop();
    return BaseWindow::Close();
}

}  // namespace tesselka

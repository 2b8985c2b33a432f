// The create-from-photo window built from its template, with the desktop
// camera and gallery serving pictures from the test's folders. Sources are
// coordinate-coded (R = x mod 256, G = y mod 256, B = 16 (x div 256) +
// y div 256), so a preview pixel tells which source pixel it took.

#include <cmath>
#include <filesystem>
#include <set>
#include <vector>

#include <gtest/gtest.h>

#include "engine/codec/Image.h"
#include "engine/input/Input.h"
#include "engine/runtime/GameObject.h"
#include "engine/runtime/Screen.h"
#include "engine/runtime/Transform.h"
#include "engine/storage/Files.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "src/core/settings/AppPathsConfig.h"
#include "src/core/works/SavedWorksList.h"
#include "src/library/CreationWindow.h"
#include "src/library/CreationWindowInputReceiver.h"
#include "src/library/CreationWindowTemplate.h"
#include "src/library/GameHelper.h"
#include "src/library/MainMenu.h"
#include "src/library/TextureColoring.h"
#include "src/platform/CameraPlugin.h"
#include "tests/engine/host/DesktopHostFixture.h"

namespace {

namespace fs = std::filesystem;
using engine::Color32;
using engine::Texture2D;
using tesselka::CreationWindow;
using tesselka::PhotoInfo;
using tesselka::PhotoSource;

// The pixel (1220, 870) becomes R = 1220 - 4 * 256 = 196, G = 870 - 3 * 256 = 102 and B = 16 * 4 +
// 3 = 67. The code is unique up to 4096 x 4096; beyond that the blue parts run into each other.
Color32 Coded(int x, int y) {
    return {static_cast<std::uint8_t>(x % 256), static_cast<std::uint8_t>(y % 256),
            static_cast<std::uint8_t>(16 * (x / 256) + y / 256), 255};
}

// Stores Coded(x, y) at x + y * w, the bottom row first, so GetPixel32(x, y) of the texture gives
// back Coded(x, y).
std::shared_ptr<Texture2D> CodedTexture(int w, int h) {
    auto texture = std::make_shared<Texture2D>(w, h, engine::TextureFormat::RGBA32, false);
    std::vector<Color32> pixels(static_cast<std::size_t>(w) * static_cast<std::size_t>(h));
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) pixels[static_cast<std::size_t>(x + y * w)] = Coded(x, y);
    texture->SetPixels32(pixels);
    return texture;
}

void ExpectRect(const engine::Rect& r, float x, float y, float w, float h) {
    EXPECT_FLOAT_EQ(r.x, x);
    EXPECT_FLOAT_EQ(r.y, y);
    EXPECT_FLOAT_EQ(r.width, w);
    EXPECT_FLOAT_EQ(r.height, h);
}

// Builds the window straight from its template, without a window manager, and hands it the canvas
// by hand. The photo store is a member of the fixture and replaces the window's own list while the
// test runs; confirmed pictures arrive in `created`.
class CreationWindowTest : public testsupport::DesktopHostTest {
protected:
    CreationWindowTest() {
        tesselka::AppPathsConfig::Init();
        store.Init();
        // The window gets a pointer to a member of this fixture, so the destructor has to take it
        // back before the store goes away.
        CreationWindow::SetSavedWorksListForTesting(&store);
        engine::Input::Install(Rt());
        engine::Screen::SetSize(540, 960);
        engine::GameObject* canvasObject = engine::ui::CreateUiObject("Canvas");
        canvas = canvasObject->AddComponent<engine::ui::Canvas>();
        menu = engine::ui::CreateUiObject("main_menu", canvasObject, false)->AddComponent<tesselka::MainMenu>();
        menu->gameObject().SetActive(true);
        window = tesselka::creation_template::BuildCreationWindow(canvasObject);
        window->InitCanvas(canvas, true);
    }
    ~CreationWindowTest() override {
        CreationWindow::SetSavedWorksListForTesting(nullptr);
        // Turned off here and not in the test that sets it, so that it is also cleared when that
        // test stops early at an assertion.
        engine::storage::SetFailBeforeRenameForTesting(false);
        engine::Input::Reset();
    }

    // As the photos page opens it: open, allow the camera, Init; then the
    // slide in finishes and the camera starts.
    void OpenAsThePhotosPage() {
        window->Open();
        // The opening uses this flag up: it is false again once the camera has started. It must
        // therefore be set before each Init, also when the window is opened a second time.
        menu->isOpenCamera = true;
        window->Init([this](const PhotoInfo& photo) { created.push_back(photo); });
        Frames(10);
    }
    // A picture picked from the gallery folder, as the picker delivers it.
    void PickFromGallery(const std::string& name, int w, int h) {
        // Coded paints the file, so pixels can be traced through encoding and decoding as well.
        // File and pick setting must both exist before the click, and the frames after it deliver
        // the picture.
        WritePicture(GalleryFolder() / name, w, h, Coded);
        engine::storage::Settings::SetString("host.gallery.pick", name);
        window->GalleryButtonClicked();
        Frames(4);
    }
    engine::ui::Slider& Slider() { return *window->m_qualitySlider.Get(); }
    std::shared_ptr<Texture2D> Preview() { return window->Preview(); }

    tesselka::SavedWorksList store;
    engine::ui::Canvas* canvas = nullptr;
    tesselka::MainMenu* menu = nullptr;
    CreationWindow* window = nullptr;
    std::vector<PhotoInfo> created;
};

TEST_F(CreationWindowTest, AWideGalleryPictureIsCroppedToItsCentredSquareAndPointSampled) {
    OpenAsThePhotosPage();
    PickFromGallery("landscape.png", 1600, 900);
    ASSERT_TRUE(window->Cropping());
    EXPECT_EQ(window->CurrentSource(), PhotoSource::Album);
    ASSERT_TRUE(window->FullTexture());
    EXPECT_EQ(window->FullTexture()->Width(), 1600);
    // The square has the side of the shorter edge: 900 / 1600 = 0.5625 of the width, with (1 -
    // 0.5625) / 2 = 0.21875 left on either side. In pixels that is 0.21875 * 1600 = 350.
    ExpectRect(window->CropRect(), 0.21875f, 0.0f, 0.5625f, 1.0f);
    EXPECT_EQ(CreationWindow::CropBlock(window->CropRect(), 1600, 900), (CreationWindow::Block{350, 0, 900}));

    // The slider starts in the middle: 0.75 gives 30 x 30 cells, each the
    // pixel at (350 + 30 i, 30 j) of the source.
    const auto preview = Preview();
    ASSERT_TRUE(preview);
    ASSERT_EQ(preview->Width(), 30);
    ASSERT_EQ(preview->Height(), 30);
    EXPECT_EQ(preview->Format(), engine::TextureFormat::RGB24);
    EXPECT_EQ(preview->Filter(), engine::FilterMode::Point);
    // Four corners and one cell inside. Cell (29, 29) must take the pixel (1220, 870); an average
    // of its 30 x 30 block, or a grid shifted by one, would give another code.
    for (auto [i, j] : {std::pair{0, 0}, {29, 0}, {0, 29}, {29, 29}, {13, 7}}) {
        EXPECT_EQ(preview->GetPixel32(i, j), Coded(350 + 30 * i, 30 * j)) << i << "," << j;
    }

    // A tall one crops across, a square one takes the whole picture.
    PickFromGallery("portrait.png", 900, 1600);
    ExpectRect(window->CropRect(), 0.0f, 0.21875f, 1.0f, 0.5625f);
    PickFromGallery("square.png", 90, 90);
    ExpectRect(window->CropRect(), 0.0f, 0.0f, 1.0f, 1.0f);
    // 90 pixels over 30 cells is a step of 3, so the last cell takes pixel 29 * 3 = 87.
    EXPECT_EQ(Preview()->GetPixel32(29, 29), Coded(87, 87));
}

TEST_F(CreationWindowTest, ZoomStaysBetweenOneAndFiveAndDragsStopAtTheEdges) {
    OpenAsThePhotosPage();
    window->GetImageFromGallery(CodedTexture(1000, 1000));
    // One unit of scrolling adds a tenth to the zoom of 1. The crop keeps its centre while its
    // side shrinks to 1 / 1.1, about 0.909.
    window->OnScrolledImageHandler(1.0f);
    EXPECT_FLOAT_EQ(window->CurrentZoom(), 1.1f);
    ExpectRect(window->CropRect(), 0.5f - 0.5f / 1.1f, 0.5f - 0.5f / 1.1f, 1.0f / 1.1f, 1.0f / 1.1f);
    // The factor multiplies the current zoom, 1.1 * 100 = 110, which is cut to 5. The crop's side
    // is then 1000 / 5 = 200 pixels.
    window->OnZoomedImageHandler(100.0f);
    EXPECT_FLOAT_EQ(window->CurrentZoom(), 5.0f);
    window->OnScrolledImageHandler(3.0f);
    EXPECT_FLOAT_EQ(window->CurrentZoom(), 5.0f);
    EXPECT_EQ(CreationWindow::CropBlock(window->CropRect(), 1000, 1000).side, 200);

    // A drag far to the right moves the crop to the left edge, and back.
    window->OnImageDraggedHandler({1.0e5f, -1.0e5f});
    EXPECT_FLOAT_EQ(window->CropRect().x, 0.0f);
    // The upper edge may fall short of 1 by rounding but must not pass it, hence the two checks: a
    // crop beyond 1 would ask for pixels outside the picture.
    EXPECT_NEAR(window->CropRect().yMax(), 1.0f, 1e-5f);
    EXPECT_LE(window->CropRect().yMax(), 1.0f);
    // Only red, which carries x, is compared. The top row of cells takes its pixels near y = 993
    // and not from the very last row, so green would differ.
    EXPECT_EQ(Preview()->GetPixel32(0, Preview()->Height() - 1).r, Coded(0, 999).r);
    window->OnImageDraggedHandler({-1.0e5f, 1.0e5f});
    EXPECT_NEAR(window->CropRect().xMax(), 1.0f, 1e-5f);
    EXPECT_LE(window->CropRect().xMax(), 1.0f);
    EXPECT_FLOAT_EQ(window->CropRect().y, 0.0f);

    // Zooming out far past the limit stops at 1, and there the crop has to be the whole square
    // again, with no offset left over from the drags.
    window->OnScrolledImageHandler(-40.0f);
    EXPECT_FLOAT_EQ(window->CurrentZoom(), 1.0f);
    ExpectRect(window->CropRect(), 0.0f, 0.0f, 1.0f, 1.0f);
}

TEST_F(CreationWindowTest, GesturesDoNothingWhileTheCameraShows) {
    OpenAsThePhotosPage();
    // A crop is opened and closed first, so that a picture has been loaded before; the gestures
    // must be ignored because of the mode, not for want of a picture.
    window->GetImageFromGallery(CodedTexture(200, 100));
    window->Close();
    // Closing takes some frames; only after them has the window left crop mode.
    Frames(10);
    ASSERT_FALSE(window->Cropping());
    const engine::Rect before = window->CropRect();
    window->OnScrolledImageHandler(2.0f);
    window->OnZoomedImageHandler(3.0f);
    window->OnImageDraggedHandler({50.0f, 50.0f});
    EXPECT_FLOAT_EQ(window->CurrentZoom(), 1.0f);
    EXPECT_EQ(window->CropRect(), before);
}

TEST_F(CreationWindowTest, APinchStartedWithBothFingersOnOnePointLeavesTheZoomAlone) {
    OpenAsThePhotosPage();
    window->GetImageFromGallery(CodedTexture(400, 400));
    tesselka::CreationWindowInputReceiver& input = *window->m_inputReceiver.Get();
    std::vector<float> factors;
    // Listens next to the window, so the test sees each factor sent and not merely the zoom that
    // results from it.
    input.OnZoomed.AddListener([&](float k) { factors.push_back(k); });
    engine::ui::PointerEventData data;

    engine::Input::QueueTouchDown(0, {200.0f, 300.0f});
    engine::Input::QueueTouchDown(1, {200.0f, 300.0f});
    // Queued touches take effect with the next frame, so a frame has to pass before the receiver
    // can see two fingers.
    Frames(1);
    ASSERT_EQ(input.CurrentTapState(), tesselka::CreationWindowInputReceiver::TapState::Multitouch);
    input.OnDrag(data);  // still on one point: 0 / 0
    engine::Input::QueueTouchMove(1, {300.0f, 300.0f});
    Frames(1);
    input.OnDrag(data);  // apart: 100 / 0
    // Neither drag may send a factor: 0 / 0 is not a number and 100 / 0 is infinite, and either
    // would spoil the zoom and the crop for good.
    EXPECT_TRUE(factors.empty());
    EXPECT_FLOAT_EQ(window->CurrentZoom(), 1.0f);
    EXPECT_TRUE(std::isfinite(window->CropRect().x));

    // From there on the pinch works: 100 px to 200 px doubles the zoom.
    engine::Input::QueueTouchMove(1, {400.0f, 300.0f});
    Frames(1);
    input.OnDrag(data);
    // The receiver has kept the 100 px from the drag before as its new starting distance, so this
    // one sends 200 / 100 = 2, and just once.
    EXPECT_EQ(factors, std::vector<float>{2.0f});
    EXPECT_FLOAT_EQ(window->CurrentZoom(), 2.0f);
}

TEST_F(CreationWindowTest, ATinyPictureAtTheLargestZoomStillGivesAWholeGrid) {
    OpenAsThePhotosPage();
    window->GetImageFromGallery(CodedTexture(3, 2));
    window->OnScrolledImageHandler(30.0f);
    ASSERT_FLOAT_EQ(window->CurrentZoom(), 5.0f);
    const auto preview = Preview();
    ASSERT_TRUE(preview);
    ASSERT_EQ(preview->Width(), 30);
    ASSERT_EQ(preview->Height(), 30);
    const CreationWindow::Block block = CreationWindow::CropBlock(window->CropRect(), 3, 2);
    // The square of a 3 x 2 picture is 2 pixels wide, and at zoom 5 that leaves 0.4 of a pixel.
    // The block is raised to one pixel, since a side of 0 would give no grid at all.
    EXPECT_EQ(block.side, 1);
    EXPECT_EQ(preview->GetPixel32(17, 4), Coded(block.x, block.y)) << "every cell is the one pixel";

    window->OkButtonClick();
    ASSERT_EQ(created.size(), 1u);
    const auto bytes = engine::storage::ReadFile(tesselka::AppPathsConfig::DownloadsPath() + created[0].Id + ".png");
    ASSERT_TRUE(bytes);
    const auto image = engine::codec::DecodeImage(*bytes);
    ASSERT_TRUE(image);
    // The saved picture has the size of the grid, 30 cells, and not that of the tiny source.
    EXPECT_EQ(image->width, 30);
}

TEST_F(CreationWindowTest, TheCameraPreviewIsPixelatedAndSnapshotsKeepAtMost1024Pixels) {
    // Rotation and pictures are in place before the window opens, because opening starts the
    // camera and takes its first frame. The front camera has a folder of its own below the rear
    // one's.
    engine::storage::Settings::SetInt("host.camera.rotation", 90);
    WritePicture(CameraFolder() / "rear.png", 1200, 1200, Coded);
    WritePicture(CameraFolder() / "front" / "selfie.png", 720, 720, Coded);
    OpenAsThePhotosPage();
    ASSERT_TRUE(Preview()) << "the camera runs from the open";
    EXPECT_EQ(Preview()->Width(), 30);
    // The live preview is not turned pixel by pixel: the picture element itself is turned by -90
    // degrees, which reads back as 270.
    EXPECT_NEAR(window->m_image->transform().LocalEulerAngles().z, 270.0f, 1e-3f);
    EXPECT_FALSE(menu->isOpenCamera);

    window->PhotoButtonClicked();
    ASSERT_TRUE(window->Cropping());
    EXPECT_EQ(window->CurrentSource(), PhotoSource::Camera);
    // 1200 is above the limit and is scaled down to 1024. The 720 of the front camera further down
    // is below it and must not be scaled up.
    ASSERT_EQ(window->FullTexture()->Width(), 1024);
    ASSERT_EQ(window->FullTexture()->Height(), 1024);
    // The snapshot's own pixels are turned, so the element goes back to 0; leaving it at 270 would
    // turn the picture twice.
    EXPECT_NEAR(window->m_image->transform().LocalEulerAngles().z, 0.0f, 1e-3f);
    EXPECT_EQ(window->m_cameraPlugin->Stream(), nullptr) << "the camera stops";
    EXPECT_EQ(Preview()->Width(), 30);

    // Closed and opened again: the front camera's 720 x 720 snapshot stays.
    window->Close();
    Frames(10);
    OpenAsThePhotosPage();
    EXPECT_FALSE(window->Cropping());
    window->ChangeCameraButtonCLicked();
    // The other camera needs a frame to deliver its first picture before a snapshot can be taken.
    Frames(1);
    window->PhotoButtonClicked();
    EXPECT_EQ(window->CurrentSource(), PhotoSource::Selfie);
    ASSERT_EQ(window->FullTexture()->Width(), 720);
    // Turned once clockwise (orient -90): the frame's bottom-left pixel
    // is now at the top left.
    EXPECT_EQ(window->FullTexture()->GetPixel32(0, 719), Coded(0, 0));
}

// With no camera picture (no camera, a refused permission, the moments
// before the first frame) the picture element draws nothing, so the dark
// picture area shows rather than a white square.
TEST_F(CreationWindowTest, WithoutAPictureThePictureElementDrawsNothing) {
    OpenAsThePhotosPage();
    ASSERT_FALSE(Preview()) << "no camera in the folder";
    // The element is switched off, not merely left without a texture, because without one it would
    // be drawn as a white square.
    EXPECT_FALSE(window->m_image->Enabled());

    PickFromGallery("square.png", 90, 90);
    ASSERT_TRUE(Preview());
    EXPECT_TRUE(window->m_image->Enabled());

    window->Close();
    Frames(10);
    OpenAsThePhotosPage();
    // There is still no camera picture here, so a preview could only be the gallery picture left
    // over from the previous opening.
    EXPECT_FALSE(Preview()) << "Init clears the picture";
    EXPECT_FALSE(window->m_image->Enabled());

    // Written while the window is open without a camera; closing and opening again is what makes
    // the window look for a camera once more.
    WritePicture(CameraFolder() / "rear.png", 400, 400, Coded);
    window->Close();
    Frames(10);
    OpenAsThePhotosPage();
    ASSERT_TRUE(Preview()) << "the camera's frame";
    EXPECT_TRUE(window->m_image->Enabled());
}

TEST_F(CreationWindowTest, GridSizeAndColourCountFollowTheSlider) {
    struct Case {
        float value;
        int grid;
    };
    // The grid is 40 times the value, rounded down: 39.6 gives 39. The 0.7 needs care: as a float
    // it lies just under 0.7, and a product taken in double would be 27.9999995 and come out as 27
    // instead of 28.
    for (const Case& c : {Case{1.0f, 40}, {0.99f, 39}, {0.7f, 28}, {0.5f, 20}}) {
        EXPECT_EQ(CreationWindow::GridSize(c.value), c.grid) << c.value;
    }
    const float min = tesselka::creation_template::kMinQuality, max = tesselka::creation_template::kMaxQuality;
    EXPECT_EQ(CreationWindow::ColorCount(min, min, max), 15);
    // Halfway between 15 and 50 is 32.5, cut to 32. The ends matter to the reducer, which refuses
    // counts below 15 or above 50.
    EXPECT_EQ(CreationWindow::ColorCount((min + max) / 2.0f, min, max), 32);
    EXPECT_EQ(CreationWindow::ColorCount(max, min, max), 50);
    EXPECT_GE(CreationWindow::GridSize(min), 1) << "the slider's range keeps a grid";
    EXPECT_EQ(Slider().MinValue(), min);
    EXPECT_EQ(Slider().MaxValue(), max);

    // The slider rebuilds the crop's grid at once.
    OpenAsThePhotosPage();
    window->GetImageFromGallery(CodedTexture(500, 500));
    Slider().SetValue(1.0f);
    // No frame passes between setting the slider and reading the preview, so the new grid must be
    // built within the change itself.
    EXPECT_EQ(Preview()->Width(), 40);
    Slider().SetValue(0.7f);
    EXPECT_EQ(Preview()->Width(), 28);
}

// Sides of 4 and 2 make a mix-up of width and height visible. A clockwise turn moves (x, y) to (y,
// 3 - x), so (0, 0) goes to (0, 3); the other way moves it to (1 - y, x), which is (1, 0).
TEST_F(CreationWindowTest, RotateTurnsAFourByTwoPicture) {
    const auto source = CodedTexture(4, 2);
    const auto left = tesselka::GameHelper::Rotate(*source, false);
    ASSERT_EQ(left->Width(), 2);
    ASSERT_EQ(left->Height(), 4);
    EXPECT_EQ(left->GetPixel32(1, 0), Coded(0, 0)) << "counterclockwise: bottom left to bottom right";
    const auto right = tesselka::GameHelper::Rotate(*source, true);
    EXPECT_EQ(right->GetPixel32(0, 3), Coded(0, 0)) << "clockwise: bottom left to top left";
}

TEST_F(CreationWindowTest, EachConfirmWritesANewReducedPictureAndRecord) {
    OpenAsThePhotosPage();
    PickFromGallery("landscape.png", 1600, 900);
    window->OnScrolledImageHandler(2.0f);
    // A copy, not a view, because it is compared with the preview again after the pictures have
    // been saved.
    const std::vector<Color32> shown(Preview()->Pixels32().begin(), Preview()->Pixels32().end());
    // At the middle of the slider the limit is 32 colours. A preview with fewer would be saved as
    // it is, and the checks on the files would pass without any reducing.
    ASSERT_GE(tesselka::TextureColoring::CountDistinctColors(shown), 32u) << "the fixture needs reducing";

    // Two confirms with nothing changed in between: the ids and records must be separate, while
    // the bytes of the two files must be equal.
    window->OkButtonClick();
    window->OkButtonClick();
    ASSERT_EQ(created.size(), 2u);
    EXPECT_NE(created[0].Id, created[1].Id);
    // The length of a GUID in text form, 32 hex digits and 4 hyphens. The id also names the PNG
    // file, so a repeated one would overwrite the earlier picture.
    EXPECT_EQ(created[0].Id.size(), 36u);
    EXPECT_EQ(created[0].Source, PhotoSource::Album);
    const auto& photos = store.GetPhotos();
    ASSERT_EQ(photos.size(), 2u);
    EXPECT_EQ(photos[1].Id, created[1].Id);

    std::vector<std::vector<std::uint8_t>> files;
    for (const PhotoInfo& photo : created) {
        auto bytes = engine::storage::ReadFile(tesselka::AppPathsConfig::DownloadsPath() + photo.Id + ".png");
        ASSERT_TRUE(bytes);
        const auto image = engine::codec::DecodeImage(*bytes);
        ASSERT_TRUE(image);
        EXPECT_EQ(image->width, 30);
        EXPECT_EQ(image->height, 30);
        EXPECT_LE(tesselka::TextureColoring::CountDistinctColors(image->pixels), 32u);
        files.push_back(std::move(*bytes));
    }
    EXPECT_EQ(files[0], files[1]) << "the same crop and slider give the same picture";
    EXPECT_EQ(std::vector<Color32>(Preview()->Pixels32().begin(), Preview()->Pixels32().end()), shown)
        << "the preview itself is not reduced";

    // A picture that cannot be written records nothing.
    engine::storage::SetFailBeforeRenameForTesting(true);
    // The file is written before anything is recorded, so the failure leaves both the callback
    // list and the store at two entries.
    window->OkButtonClick();
    EXPECT_EQ(created.size(), 2u);
    EXPECT_EQ(store.GetPhotos().size(), 2u);
}

TEST_F(CreationWindowTest, APictureWithFewColoursIsSavedAsItIs) {
    OpenAsThePhotosPage();
    // Two colours only, far below 15.
    auto stripes = std::make_shared<Texture2D>(64, 64, engine::TextureFormat::RGBA32, false);
    std::vector<Color32> pixels(64 * 64, Color32{10, 20, 30, 255});
    // Every third pixel is bright and the rest dark, so the grid can hold no more than two colours
    // and stays below the limit at which pictures are reduced.
    for (std::size_t i = 0; i < pixels.size(); i += 3) pixels[i] = {250, 200, 100, 255};
    stripes->SetPixels32(pixels);
    window->GetImageFromGallery(stripes);
    window->OkButtonClick();
    ASSERT_EQ(created.size(), 1u);
    const auto bytes = engine::storage::ReadFile(tesselka::AppPathsConfig::DownloadsPath() + created[0].Id + ".png");
    ASSERT_TRUE(bytes);
    const auto image = engine::codec::DecodeImage(*bytes);
    ASSERT_TRUE(image);
    const std::vector<Color32> shown(Preview()->Pixels32().begin(), Preview()->Pixels32().end());
    // Compares whole pixels with no tolerance: the quantiser would shift even these two colours
    // slightly, so equality shows that it was not used.
    EXPECT_EQ(image->pixels, shown);
}

}  // namespace

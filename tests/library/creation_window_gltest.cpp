// The create-from-photo window as the player sees it, drawn by GL: opened
// through the window manager from its registered template, first with the
// camera preview of the sample rear camera already pixelated, then in crop
// mode with the 40 x 40 grid of the sample gallery's landscape.jpg.

#include <filesystem>

#include <gtest/gtest.h>

#include "engine/host/Camera.h"
#include "engine/host/DesktopGallery.h"
#include "engine/host/DesktopHost.h"
#include "engine/host/HostCallbacks.h"
#include "engine/host/HostRegistry.h"
#include "engine/runtime/GameObject.h"
#include "engine/storage/Settings.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "src/library/CreationWindow.h"
#include "src/library/CreationWindowTemplate.h"
#include "src/library/MainMenu.h"
#include "src/ui/WindowManager.h"
#include "src/ui/WindowTemplateLoader.h"
#include "tests/support/library/LibraryGlScene.h"

namespace {

using namespace tesselka;

// Points the desktop host at the generated sample photos. The registry and the callbacks are
// static, so they are cleared before the host is registered and again after the test; otherwise a
// camera or a pending pick could reach the next test.
class CreationWindowGlTest : public testsupport::LibraryGlTest {
protected:
    void SetUp() override {
        LibraryGlTest::SetUp();
        engine::host::HostRegistry::Reset();
        engine::host::HostCallbacks::ClearForTesting();
        engine::host::RegisterDesktopHost();
        const std::filesystem::path generated = testsupport::GeneratedFolder();
        engine::storage::Settings::SetString(engine::host::DesktopGallery::kFolderKey, (generated / "gallery").string());
        engine::storage::Settings::SetString(engine::host::CameraStream::kFolderKey, (generated / "camera").string());
        // The first picture of each camera only.
        engine::storage::Settings::SetFloat(engine::host::CameraStream::kFrameSecondsKey, 0.0f);
    }
    void TearDown() override {
        // Undoes SetUp in reverse: host state goes first, while the base fixture is still up, and
        // the base fixture last.
        engine::host::HostCallbacks::ClearForTesting();
        engine::host::HostRegistry::Reset();
        LibraryGlTest::TearDown();
    }
};

TEST_F(CreationWindowGlTest, CameraPreviewThenTheCropOfAGalleryPicture) {
    // Stops at once with a clear reason if the sample is missing; without it the test would fail
    // much later, at the crop.
    ASSERT_TRUE(std::filesystem::exists(testsupport::GeneratedFolder() / "gallery" / "landscape.jpg"))
        << "the build generates the sample photos";
    engine::GameObject* canvasObject = testsupport::CreateLibraryCanvas();
    auto* canvas = canvasObject->GetComponent<engine::ui::Canvas>();
    engine::GameObject* ui = engine::ui::CreateUiObject("ui", canvasObject);
    // Anchors from corner to corner with a size delta of zero make the parent fill the canvas, so
    // the window is laid out over the whole picture that is compared.
    engine::ui::RectTransform::Of(*ui)->SetAnchors({0.0f, 0.0f}, {1.0f, 1.0f});
    engine::ui::RectTransform::Of(*ui)->SetSizeDelta({0.0f, 0.0f});
    MainMenu* menu = engine::ui::CreateUiObject("main_menu", ui)->AddComponent<MainMenu>();

    // Comes before the loader takes its list of templates, and both come before the manager opens
    // the window.
    creation_template::Register();
    engine::GameObject::Create("WindowTemplateLoader")->AddComponentWith<WindowTemplateLoader>(
        [](WindowTemplateLoader& loader) { loader.windows = WindowTemplateLoader::TesselkaWindowTemplates(); });
    auto* manager = engine::GameObject::Create("WindowManager")->AddComponentWith<WindowManager>([&](WindowManager& m) {
        m.m_uiParent = engine::ui::RectTransform::Of(*ui);
        m.m_canvas = canvas;
    });

    // As the photos page's new-photo tile opens it.
    auto* window = manager->OpenCreationWindow<CreationWindow>();
    ASSERT_NE(window, nullptr);
    // Set before Init, which starts the camera only with this permission; the frames after it let
    // the window slide in and the first camera picture arrive.
    menu->isOpenCamera = true;
    window->Init([](const PhotoInfo&) {});
    Frames(12);
    ASSERT_TRUE(window->Preview());
    // The slider's middle is 0.75, and 40 * 0.75 gives 30 cells. The width is checked before the
    // image, so a wrong grid is reported as a number and not just as a picture that differs.
    EXPECT_EQ(window->Preview()->Width(), 30) << "the camera preview is pixelated at the middle quality";
    ExpectMatchesReference(Grab(), "creation_camera");

    // The picker reads its choice from this setting, so it must be stored before the button is
    // pressed. The pick arrives during the next frames, not within the click.
    engine::storage::Settings::SetString(engine::host::DesktopGallery::kPickKey, "landscape.jpg");
    window->GalleryButtonClicked();
    Frames(4);
    ASSERT_TRUE(window->Cropping());
    // The top of the slider asks for the full grid of 40 cells; two frames let the new preview
    // reach the screen before the grab.
    window->m_qualitySlider->SetValue(1.0f);
    Frames(2);
    ASSERT_EQ(window->Preview()->Width(), 40);
    ExpectMatchesReference(Grab(), "creation_crop");
}

}  // namespace

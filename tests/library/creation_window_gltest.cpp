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
#include "engine/runtime/Screen.h"
#include "engine/storage/Settings.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "src/library/CreationWindow.h"
#include "src/library/CreationWindowTemplate.h"
#include "src/library/MainMenu.h"
#include "src/ui/UiTemplates.h"
#include "src/ui/WindowManager.h"
#include "src/ui/WindowTemplateLoader.h"

// Beside this file (__FILE__ taken here, not inside the shared header).
static const std::string kCreationReferenceDir = (std::filesystem::path(__FILE__).parent_path() / "reference").string();
#ifndef TESSELKA_UI_REFERENCE_DIR
#define TESSELKA_UI_REFERENCE_DIR kCreationReferenceDir
#endif
#ifndef TESSELKA_UI_OUTPUT_DIR
#define TESSELKA_UI_OUTPUT_DIR (BuildFolder() / "library-screenshots").string()
#endif

namespace {
// The build folder: the test runs from its tests/ folder.
std::filesystem::path BuildFolder() {
    std::error_code error;
    const std::filesystem::path exe = std::filesystem::read_symlink("/proc/self/exe", error);
    return error ? std::filesystem::current_path() : exe.parent_path().parent_path();
}
}  // namespace

#include "tests/ui/UiGlScreen.h"

namespace {

using namespace tesselka;

class CreationWindowGlTest : public tesselka::testing::UiGlTest {
protected:
    void SetUp() override {
        UiGlTest::SetUp();
        engine::host::HostRegistry::Reset();
        engine::host::HostCallbacks::ClearForTesting();
        engine::host::RegisterDesktopHost();
        const std::filesystem::path generated = BuildFolder() / "generated";
        engine::storage::Settings::SetString(engine::host::DesktopGallery::kFolderKey, (generated / "gallery").string());
        engine::storage::Settings::SetString(engine::host::CameraStream::kFolderKey, (generated / "camera").string());
        // The first picture of each camera only.
        engine::storage::Settings::SetFloat(engine::host::CameraStream::kFrameSecondsKey, 0.0f);
    }
    void TearDown() override {
        engine::host::HostCallbacks::ClearForTesting();
        engine::host::HostRegistry::Reset();
        UiGlTest::TearDown();
    }
};

TEST_F(CreationWindowGlTest, CameraPreviewThenTheCropOfAGalleryPicture) {
    ASSERT_TRUE(std::filesystem::exists(BuildFolder() / "generated" / "gallery" / "landscape.jpg"))
        << "the build generates the sample photos";
    engine::Screen::SetSize(tesselka::testing::kScreenWidth, tesselka::testing::kScreenHeight);
    engine::GameObject* canvasObject = engine::ui::CreateUiObject("Canvas");
    auto* scaler = canvasObject->AddComponent<engine::ui::CanvasScaler>();
    scaler->SetUiScaleMode(engine::ui::CanvasScaler::ScaleMode::ScaleWithScreenSize);
    scaler->SetReferenceResolution({UiTemplates::kReferenceWidth, UiTemplates::kReferenceHeight});
    scaler->SetMatchWidthOrHeight(0.5f);
    auto* canvas = canvasObject->AddComponent<engine::ui::Canvas>();
    engine::GameObject* ui = engine::ui::CreateUiObject("ui", canvasObject);
    engine::ui::RectTransform::Of(*ui)->SetAnchors({0.0f, 0.0f}, {1.0f, 1.0f});
    engine::ui::RectTransform::Of(*ui)->SetSizeDelta({0.0f, 0.0f});
    MainMenu* menu = engine::ui::CreateUiObject("main_menu", ui)->AddComponent<MainMenu>();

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
    menu->isOpenCamera = true;
    window->Init([](const PhotoInfo&) {});
    Frames(12);
    ASSERT_TRUE(window->Preview());
    EXPECT_EQ(window->Preview()->Width(), 30) << "the camera preview is pixelated at the middle quality";
    ExpectMatchesReference(Grab(), "creation_camera");

    engine::storage::Settings::SetString(engine::host::DesktopGallery::kPickKey, "landscape.jpg");
    window->GalleryButtonClicked();
    Frames(4);
    ASSERT_TRUE(window->Cropping());
    window->m_qualitySlider->SetValue(1.0f);
    Frames(2);
    ASSERT_EQ(window->Preview()->Width(), 40);
    ExpectMatchesReference(Grab(), "creation_crop");
}

}  // namespace

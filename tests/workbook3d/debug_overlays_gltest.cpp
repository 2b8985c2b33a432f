// The developer overlays as they appear over a screen: the frame-time
// readout across the top, the frame-rate button below it and the console
// with a few lines of each severity.

#include <gtest/gtest.h>

#include "engine/log/Log.h"
#include "engine/runtime/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "src/core/root/ConsoleLog.h"
#include "src/core/root/DebugController.h"
#include "src/ui/UiTheme.h"
#include "src/workbook3d/FPSDisplay.h"
#include "src/workbook3d/VoxConstants.h"
#include "tests/ui/UiGlScreen.h"

namespace tesselka::testing {
namespace {

// Builds a screen with a plain background, puts the console, the debug controller and the
// frame-time readout over it, logs a few lines and compares the grabbed picture with a stored
// reference. The readout draws only while VoxConstants::isTest is on, so the test sets that flag
// before any frame runs. The flag is static and outlives the test, so TearDown switches it off
// again before the base class cleans up.
class DebugOverlayScreens : public UiGlTest {
protected:
    void TearDown() override {
        VoxConstants::isTest = false;
        UiGlTest::TearDown();
    }
};

TEST_F(DebugOverlayScreens, ReadoutButtonAndConsole) {
    engine::GameObject* screen = engine::ui::CreateUiObject("Screen");
    screen->AddComponent<engine::ui::Canvas>();
    auto* background = engine::ui::CreateUiObject("Background", screen);
    auto* rect = engine::ui::RectTransform::Of(*background);
    // Anchors at opposite corners with a zero size delta stretch the background over its whole
    // parent.
    rect->SetAnchors({0, 0}, {1, 1});
    rect->SetSizeDelta({0, 0});
    background->AddComponent<engine::ui::Image>()->SetColor(UiTheme::Current().background);

    engine::GameObject* root = engine::GameObject::Create("MainManager");
    testsupport::LogCapture quiet(engine::LogType::Exception);
    auto* console = root->AddComponent<ConsoleLog>();
    auto* controller = root->AddComponent<DebugController>();
    VoxConstants::isTest = true;
    engine::GameObject::Create("FPSDisplay")->AddComponent<FPSDisplay>();

    engine::Log::Info("Start-up step 1: file layout ready");
    engine::Log::Info("Start-up step 2: settings loaded");
    engine::Log::Warning("The catalog is served from the built-in copy");
    for (int i = 0; i < 3; ++i) engine::Log::Info("Autosave of the open work");
    engine::Log::Error("The picture 1234 cannot be fetched: no network");
    console->m_collapse = true;
    console->SetIsShown(true);
    controller->ClickDebugTexts();

    // Two seconds of equal frames let the smoothed readout settle. It closes a tenth of the gap
    // each frame, so after 120 frames about 0.9^120, some three millionths, of the gap is left and
    // the text reads a steady 16.7 ms (60 fps).
    Frames(120, 1 / 60.0f);
    ExpectMatchesReference(Grab(), "debug_overlays");
}

}  // namespace
}  // namespace tesselka::testing

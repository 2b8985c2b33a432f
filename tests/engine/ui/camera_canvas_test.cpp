// A canvas drawn by a camera: laid out in the camera's viewport (of its
// target), left out of the screen's draw list and its pointer hits, and
// handed to that camera alone while its layer is in the camera's mask.

#include <memory>

#include <gtest/gtest.h>

#include "engine/render/Camera.h"
#include "engine/render/Layers.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/UiDrawList.h"
#include "engine/ui/CanvasScaler.h"
#include "tests/engine/ui/UiTestSupport.h"

namespace {

using engine::GameObject;
using engine::ui::Canvas;
using engine::ui::RectTransform;

class CameraCanvas : public uitest::UiTest {
protected:
    CameraCanvas() {
        layer = engine::LayerMask::AddLayer("CameraCanvasTest");
        GameObject* cameraObject = GameObject::Create("Camera");
        camera = cameraObject->AddComponent<engine::Camera>();
        camera->SetCullingMask(engine::LayerMask::Bit(layer));
        camera->SetEnabled(false);
        canvas = MakeCanvas("Offscreen");
        canvas->gameObject().SetLayer(layer);
        canvas->SetRenderMode(Canvas::RenderMode::ScreenSpaceCamera);
        canvas->SetWorldCamera(camera);
        image = MakeImage("image", &canvas->gameObject(), {0, 0});
        RectTransform::Of(image->gameObject())->SetAnchors({0, 0}, {1, 1});
        image->SetColor({0, 1, 0, 1});
    }
    ~CameraCanvas() override { engine::LayerMask::ResetUserLayers(); }

    std::vector<engine::UiDrawCommand> CameraCommands(const engine::Camera& which) {
        engine::UiDrawList list;
        const engine::CameraUiSource& source = engine::GetCameraUiSource();
        EXPECT_TRUE(static_cast<bool>(source));
        if (source) source(which, list);
        return list.commands;
    }

    int layer = -1;
    engine::Camera* camera = nullptr;
    Canvas* canvas = nullptr;
    engine::ui::Image* image = nullptr;
};

TEST_F(CameraCanvas, IsLaidOutInItsCamerasTargetAndDrawnOnlyByIt) {
    auto target = std::make_shared<engine::RenderTexture>(800, 400, 24, 1);
    camera->SetTargetTexture(target);
    MakeImage("onScreen", &MakeCanvas("Screen")->gameObject(), {10, 10})->SetColor({1, 0, 0, 1});
    Frames(1);

    // The screen's list holds the other canvas only.
    ASSERT_EQ(engine::CurrentUiDrawList().commands.size(), 1u);
    EXPECT_EQ(engine::CurrentUiDrawList().commands[0].vertices[0].color, (engine::Color32{255, 0, 0, 255}));

    const std::vector<engine::UiDrawCommand> commands = CameraCommands(*camera);
    ASSERT_EQ(commands.size(), 1u);
    ASSERT_EQ(commands[0].vertices.size(), 4u);
    EXPECT_EQ(commands[0].vertices[0].position, glm::vec2(0, 0));
    EXPECT_EQ(commands[0].vertices[2].position, glm::vec2(800, 400));
    EXPECT_EQ(RectTransform::Of(canvas->gameObject())->GetRect().size(), glm::vec2(800, 400));

    // A new target size is picked up when the camera draws next.
    camera->SetTargetTexture(std::make_shared<engine::RenderTexture>(300, 300, 24, 1));
    const std::vector<engine::UiDrawCommand> resized = CameraCommands(*camera);
    ASSERT_EQ(resized.size(), 1u);
    EXPECT_EQ(resized[0].vertices[2].position, glm::vec2(300, 300));

    // Another camera, or a mask without the canvas's layer, draws nothing of it.
    engine::Camera* other = GameObject::Create("Other")->AddComponent<engine::Camera>();
    EXPECT_TRUE(CameraCommands(*other).empty());
    camera->SetCullingMask(engine::LayerMask::kNothing);
    EXPECT_TRUE(CameraCommands(*camera).empty());
}

TEST_F(CameraCanvas, TakesNoPointerHitsAndScalesFromTheViewport) {
    auto* scaler = canvas->gameObject().AddComponent<engine::ui::CanvasScaler>();
    scaler->SetUiScaleMode(engine::ui::CanvasScaler::ScaleMode::ScaleWithScreenSize);
    scaler->SetReferenceResolution({400, 400});
    scaler->SetMatchWidthOrHeight(0.0f);
    camera->SetTargetTexture(std::make_shared<engine::RenderTexture>(800, 800, 24, 1));
    engine::ui::EventSystem* events = MakeEventSystem();
    Frames(1);
    EXPECT_FLOAT_EQ(canvas->ScaleFactor(), 2.0f);
    EXPECT_EQ(RectTransform::Of(canvas->gameObject())->GetRect().size(), glm::vec2(400, 400));
    EXPECT_TRUE(events->RaycastAll({100, 100}).empty());
}

}  // namespace

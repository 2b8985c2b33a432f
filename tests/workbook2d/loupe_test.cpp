// The loupe panel beside the finger, on a canvas of 1080 x 1920 units drawn
// at half scale (540 x 960 pixels), with a 400 x 400 panel.

#include <cmath>

#include "engine/render/RenderTexture.h"
#include "engine/ui/Image.h"
#include "engine/ui/RawImage.h"

#include "tests/workbook2d/WorkbookViewFixture.h"

namespace {

class LoupeTest : public viewtest::WorkbookView<> {
protected:
    LoupeTest() {
        engine::Screen::SetSize(540, 960);
        canvas->SetScaleFactor(0.5f);
    }
};

TEST_F(LoupeTest, PanelSitsAboveTheFingerOrBesideItAtTheTop) {
    struct Case {
        const char* where;
        glm::vec2 finger;  // canvas units from the bottom-left corner
        glm::vec2 centre;  // canvas units from the canvas centre
    };
    // Near the top the panel's lower corner clears the finger by
    // v = sqrt(200^2 - t^2), t = 200 - |1920 - 400 - y|: 199 at y = 1700.
    const float v = std::sqrt(200.0f * 200.0f - 20.0f * 20.0f);
    const Case cases[] = {
        {"lower half: bottom edge at the finger", {540.0f, 500.0f}, {0.0f, -260.0f}},
        {"near the top: pinned up, to the left", {540.0f, 1700.0f}, {-v, 760.0f}},
        {"near the top-left corner: to the right", {100.0f, 1700.0f}, {100.0f - 540.0f + v, 760.0f}},
        {"far right: a quarter of the panel outside", {1080.0f, 500.0f}, {540.0f - 100.0f, -260.0f}},
        {"far left: a quarter of the panel outside", {0.0f, 500.0f}, {-540.0f + 100.0f, -260.0f}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.where);
        loupe->UpdatePosition(c.finger * 0.5f, {0.25f, -0.5f, 0.0f});
        const glm::vec3 local = loupe->transform().LocalPosition();
        EXPECT_NEAR(local.x, c.centre.x, 1e-3f);
        EXPECT_NEAR(local.y, c.centre.y, 1e-3f);
        EXPECT_EQ(local.z, 0.0f);
        // The loupe camera looks at the board point, at its own depth.
        EXPECT_EQ(loupeCamera->transform().Position(), glm::vec3(0.25f, -0.5f, -10.0f));
    }
}

TEST_F(LoupeTest, SettingOffLeavesShowAndHideUndone) {
    tesselka::AppData::SetLoupeEnabled(false);
    loupe->SwitchOnOff(true);
    EXPECT_FALSE(loupe->gameObject().ActiveSelf());
    EXPECT_FALSE(loupeCamera->gameObject().ActiveSelf());

    tesselka::AppData::SetLoupeEnabled(true);
    loupe->SwitchOnOff(true);
    EXPECT_TRUE(loupe->gameObject().ActiveSelf());
    EXPECT_TRUE(loupeCamera->gameObject().ActiveSelf());
    tesselka::AppData::SetLoupeEnabled(false);
    loupe->SwitchOnOff(false);
    EXPECT_TRUE(loupe->gameObject().ActiveSelf());
}

TEST_F(LoupeTest, RelativePrecisionFollowsTheMainCamerasScale) {
    auto* image = engine::ui::CreateUiObject("LoupeImage", &loupe->gameObject());
    loupe->m_loupeRect = engine::ui::RectTransform::Of(*image);
    loupe->m_loupeRect->SetSizeDelta({360.0f, 360.0f});
    camera->SetRect({0.0f, 0.25f, 1.0f, 0.5f});
    camera->SetOrthographicSize(1.5f);
    // 360 units of a 960-unit viewport show the main camera's scale / 2.
    loupe->SetLoupePrecision(*camera, 2.0f);
    EXPECT_FLOAT_EQ(loupeCamera->orthographicSize(), 360.0f / 960.0f * 1.5f * 2.0f);
}

TEST_F(LoupeTest, CreateBuildsAHiddenFramedPanelShowingTheLoupeCamera) {
    tesselka::Loupe* built = tesselka::Loupe::Create(*canvasObject, *canvas);
    ASSERT_NE(built, nullptr);
    EXPECT_FALSE(built->gameObject().ActiveSelf());
    ASSERT_NE(built->m_loupeCamera.Get(), nullptr);
    engine::Camera& camera = *built->m_loupeCamera;
    EXPECT_FALSE(camera.gameObject().ActiveSelf());
    EXPECT_TRUE(camera.orthographic());
    ASSERT_NE(camera.targetTexture(), nullptr);
    EXPECT_EQ(built->Size(), glm::vec2(tesselka::Loupe::kSide));
    ASSERT_NE(built->m_loupeRect.Get(), nullptr);
    EXPECT_EQ(built->m_loupeRect->GetRect().size(), glm::vec2(tesselka::Loupe::kSide - 16.0f));
    auto* image = built->m_loupeRect->gameObject().GetComponent<engine::ui::RawImage>();
    ASSERT_NE(image, nullptr);
    EXPECT_EQ(image->GetTexture(), camera.targetTexture()->ColorTexture());
    // The panel lies over the picture: the finger's touches go through it.
    EXPECT_FALSE(image->RaycastTarget());
    EXPECT_FALSE(built->gameObject().GetComponent<engine::ui::Image>()->RaycastTarget());

    built->SetLoupePrecision(0.25f);
    EXPECT_FLOAT_EQ(camera.orthographicSize(), 0.25f);
    built->SwitchOnOff(true);
    EXPECT_TRUE(built->gameObject().ActiveSelf());
    EXPECT_TRUE(camera.gameObject().ActiveSelf());
}

}  // namespace

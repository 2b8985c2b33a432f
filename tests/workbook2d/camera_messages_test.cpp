// The two messages by which scripts move the board camera until the
// gestures exist: "ChangeZoom FACTOR" and "MoveView DX DY" (cells). Texts
// that are not exactly those numbers change nothing and are logged.

#include <gtest/gtest.h>

#include "engine/render/Camera.h"
#include "engine/runtime/Screen.h"
#include "src/workbook2d/CameraManager.h"
#include "tests/support/TestRuntime.h"

namespace {

// Drives the manager purely through messages, which find it by its object's name and hand the
// method a single text. It has neither workspace nor loupe, so the view is the whole screen.
class CameraMessages : public testsupport::RuntimeTest {
protected:
    CameraMessages() {
        engine::Screen::SetSize(540, 960);
        engine::GameObject* cameraObject = engine::GameObject::Create("Main Camera");
        camera = cameraObject->AddComponent<engine::Camera>();
        camera->SetOrthographic(true);
        manager = engine::GameObject::Create("CameraManager")->AddComponentWith<tesselka::CameraManager>(
            [this](tesselka::CameraManager& m) { m.m_camera = camera; });
        // 96 x 80 cells: 48 cells a world unit.
        manager->Init(96.0f, 80.0f);
        Frames(2);
    }
    glm::vec2 Centre() const { return glm::vec2(camera->transform().Position()); }

    engine::Camera* camera = nullptr;
    tesselka::CameraManager* manager = nullptr;
};

TEST_F(CameraMessages, ZoomAndMoveByMessage) {
    // With a smaller range the factor of 3 would be clamped and the next checks would fail for the
    // wrong reason.
    ASSERT_GT(manager->MaxZoom(), 3.0f);
    EXPECT_TRUE(Rt().SendMessageTo("CameraManager", "ChangeZoom", "3"));
    EXPECT_FLOAT_EQ(manager->Zoom(), 3.0f);
    // Needs the zoom of 3: at zoom 1 the view is as wide as the picture. Unlike a finger's drag,
    // positive numbers move the camera itself right and up.
    EXPECT_TRUE(Rt().SendMessageTo("CameraManager", "MoveView", "24 -12.5"));
    EXPECT_NEAR(Centre().x, 24.0f / 48.0f, 1e-5f);
    EXPECT_NEAR(Centre().y, -12.5f / 48.0f, 1e-5f);
    // Far beyond the picture, the view stops at its bounds.
    EXPECT_TRUE(Rt().SendMessageTo("CameraManager", "MoveView", "100000000 0"));
    EXPECT_LT(Centre().x, 2.0f);
    EXPECT_TRUE(Rt().SendMessageTo("CameraManager", "ChangeZoom", "1000"));
    EXPECT_FLOAT_EQ(manager->Zoom(), manager->MaxZoom());
}

// Starts from zoom 2 so that any effect would show: a clamped "0" or "-2" would drop the zoom to
// 1, and a move of one cell has room to shift the centre.
TEST_F(CameraMessages, TextsThatAreNotTheNumbersChangeNothing) {
    struct Case {
        const char* method;
        const char* text;
    };
    // "nan" and "inf" are texts many number parsers accept, and 1e39 is beyond the largest float,
    // about 3.4e38.
    const Case cases[] = {{"ChangeZoom", ""},       {"ChangeZoom", "two"},   {"ChangeZoom", "-2"},
                          {"ChangeZoom", "0"},      {"ChangeZoom", "nan"},   {"ChangeZoom", "inf"},
                          {"ChangeZoom", "2 3"},    {"ChangeZoom", "2x"},    {"MoveView", "1"},
                          {"MoveView", "1 2 3"},    {"MoveView", "1,2"},     {"MoveView", "1 nan"},
                          {"MoveView", "1e39 0"}};
    ASSERT_TRUE(Rt().SendMessageTo("CameraManager", "ChangeZoom", "2"));
    const float zoom = manager->Zoom();
    const glm::vec2 centre = Centre();
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.method) + " '" + c.text + "'");
        // A fresh capture for each case, so that a message logged for an earlier text cannot
        // satisfy the check.
        testsupport::LogCapture log;
        // True means the message reached its method, not that the text was accepted.
        EXPECT_TRUE(Rt().SendMessageTo("CameraManager", c.method, c.text));
        EXPECT_EQ(manager->Zoom(), zoom);
        EXPECT_EQ(Centre(), centre);
        EXPECT_TRUE(log.Contains(std::string("CameraManager: ") + c.method + " takes"));
    }
}

}  // namespace

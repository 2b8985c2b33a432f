// The frame-time readout: off unless the voxel test flag is on; on, a
// smoothed unscaled frame time across the top of the screen.

#include <string>

#include <gtest/gtest.h>

#include "engine/render/UiDrawList.h"
#include "engine/runtime/GameObject.h"
#include "engine/runtime/Screen.h"
#include "engine/runtime/Time.h"
#include "src/workbook3d/FPSDisplay.h"
#include "src/workbook3d/VoxConstants.h"
#include "tests/support/TestRuntime.h"

namespace {

using tesselka::FPSDisplay;
using tesselka::VoxConstants;

class FPSDisplayTest : public testsupport::RuntimeTest {
protected:
    FPSDisplayTest() {
        engine::Screen::SetSize(1000, 2000);
        display = engine::GameObject::Create("FPSDisplay")->AddComponent<FPSDisplay>();
    }
    ~FPSDisplayTest() override {
        VoxConstants::isTest = false;
        engine::Time::SetTimeScale(1);
    }
    FPSDisplay* display;
};

TEST_F(FPSDisplayTest, StaysOffWhileTheTestFlagIsOff) {
    EXPECT_FALSE(VoxConstants::isTest);
    Frames(10, 0.02f);
    EXPECT_EQ(display->deltaTime, 0.0f);
    EXPECT_TRUE(engine::CurrentUiDrawList().commands.empty());
}

TEST_F(FPSDisplayTest, SmoothsTheUnscaledFrameTimeAndDrawsItAtTheTop) {
    VoxConstants::isTest = true;
    // Paused time still shows real frames.
    engine::Time::SetTimeScale(0);
    Frames(1, 0.02f);
    EXPECT_FLOAT_EQ(display->deltaTime, 0.002f);
    Frames(1, 0.02f);
    EXPECT_FLOAT_EQ(display->deltaTime, 0.0038f);
    Frames(200, 0.02f);
    EXPECT_NEAR(display->deltaTime, 0.02f, 1e-6f);

    // One fiftieth of the screen tall, from its top-left corner, dark blue.
    const auto& commands = engine::CurrentUiDrawList().commands;
    ASSERT_EQ(commands.size(), 1u);
    ASSERT_FALSE(commands[0].vertices.empty());
    for (const auto& vertex : commands[0].vertices) {
        EXPECT_EQ(vertex.color, (engine::Color32{0, 0, 128, 255}));
        EXPECT_GE(vertex.position.y, 2000 - 40 - 10);  // glyph descenders may reach a little below
        EXPECT_GE(vertex.position.x, 0);
    }
}

TEST_F(FPSDisplayTest, ReadsInMillisecondsAndFramesPerSecond) {
    struct Case {
        float seconds;
        const char* text;
    };
    const Case cases[] = {
        {1 / 60.0f, "16.7 ms (60 fps)"}, {0.1f, "100.0 ms (10 fps)"}, {0.0333f, "33.3 ms (30 fps)"},
        {0, "0.0 ms (0 fps)"},
    };
    for (const Case& c : cases) EXPECT_EQ(FPSDisplay::Text(c.seconds), c.text) << c.seconds;
}

}  // namespace

/*
 * Checks three loading animations by running frames of chosen length and reading back the colors,
 * scales and rotations they leave on their images. Each fixture builds a small UI tree under the
 * test canvas, hands the component its images through the AddComponentWith callback and keeps raw
 * pointers to them for the checks. Animation time passes through the Frames calls, so the expected
 * values follow from frame count times frame length. The scene has to be built before the first
 * frame runs.
 */
#include <cmath>
#include <vector>

#include <gtest/gtest.h>

#include "engine/runtime/Transform.h"
#include "engine/ui/Image.h"
#include "src/ui/ImageWaiter.h"
#include "src/ui/ImageWaiterNew.h"
#include "src/ui/LoadingBar.h"
#include "tests/ui/UiTestScene.h"

namespace tesselka::testing {
namespace {

const engine::Color kWhite{1, 1, 1, 1};
// White is not among these, so an unpainted image reads as -1 in Shown.
const std::vector<engine::Color> kPalette = {{1, 0, 0, 1}, {0, 1, 0, 1}, {0, 0, 1, 1}, {1, 1, 0, 1}};

float TurnOf(const engine::Transform& t) { return t.LocalEulerAngles().z; }

// A ring of `images` images colored from the first `colors` palette entries.
class LoadingBarTest : public UiSceneTest {
protected:
    // The images must exist before the bar, because the callback copies them out of m_images.
    // `colors` may differ from `images` to provoke the mismatch error, but must stay within 0 to
    // 4, the size of kPalette, or the copied range runs past its end. With `active` false the ring
    // starts hidden, ready for StartBar.
    void Build(int images, int colors, bool active = true) {
        m_ring = engine::ui::CreateUiObject("ring", m_canvasObject, active);
        for (int i = 0; i < images; ++i) {
            engine::GameObject* dot = engine::ui::CreateUiObject("image" + std::to_string(i), m_ring);
            m_images.push_back(dot->AddComponent<engine::ui::Image>());
        }
        m_bar = m_ring->AddComponentWith<LoadingBar>([&](LoadingBar& bar) {
            for (engine::ui::Image* image : m_images) bar.m_images.emplace_back(image);
            bar.m_colors.assign(kPalette.begin(), kPalette.begin() + colors);
            // One second per color step, so a one-second frame is exactly one step.
            bar.m_deltaTime = 1.0f;
        });
    }

    // The palette index each image shows, -1 for a color outside it.
    std::vector<int> Shown() const {
        std::vector<int> shown;
        for (engine::ui::Image* image : m_images) {
            int index = -1;
            for (std::size_t c = 0; c < kPalette.size(); ++c) {
                if (image->GetColor() == kPalette[c]) index = static_cast<int>(c);
            }
            shown.push_back(index);
        }
        return shown;
    }

    engine::GameObject* m_ring = nullptr;
    std::vector<engine::ui::Image*> m_images;
    LoadingBar* m_bar = nullptr;
};

TEST_F(LoadingBarTest, ColorsPassAroundTheRingOneStepPerSecond) {
    Build(3, 3);
    // Step 0 for the first second, then steps 2, 3, 1, 2, 3, 1 one per second:
    // image i shows color (i - step) around the ring.
    const std::vector<std::vector<int>> expected = {
        {0, 1, 2}, {1, 2, 0}, {0, 1, 2}, {2, 0, 1}, {1, 2, 0}, {0, 1, 2}, {2, 0, 1}};
    // Seven frames cover the 2, 3, 1 cycle twice, which shows that step 3 is followed by step 1
    // and not by step 0.
    for (std::size_t second = 0; second < expected.size(); ++second) {
        Frames(1, 1.0f);
        EXPECT_EQ(Shown(), expected[second]) << "second " << second;
    }
}

TEST_F(LoadingBarTest, StepsWaitTheFullDeltaTimeUnderShortFrames) {
    Build(3, 3);
    Frames(4, 0.25f);  // the first second, Start included
    EXPECT_EQ(Shown(), (std::vector<int>{0, 1, 2}));
    // The fifth quarter-second frame is the first one past the initial second, so the colors
    // change here. The next change needs four more frames, and the first three of them must hold
    // still.
    Frames(1, 0.25f);
    EXPECT_EQ(Shown(), (std::vector<int>{1, 2, 0}));
    Frames(3, 0.25f);
    EXPECT_EQ(Shown(), (std::vector<int>{1, 2, 0}));
    Frames(1, 0.25f);
    EXPECT_EQ(Shown(), (std::vector<int>{0, 1, 2}));
}

TEST_F(LoadingBarTest, RingTurnsAtMostOneTwentiethOfATurnPerFrame) {
    Build(3, 3);
    // At 360 degrees a second, 0.02 s gives 7.2 degrees. The 0.5 s frame would give 180 but is cut
    // to 18, for a total of 25.2.
    Frames(1, 0.02f);
    EXPECT_NEAR(TurnOf(m_ring->transform()), 7.2f, 1e-3);
    Frames(1, 0.5f);  // a long frame turns only 18 degrees
    EXPECT_NEAR(TurnOf(m_ring->transform()), 25.2f, 1e-3);
}

TEST_F(LoadingBarTest, MoreImagesThanColorsLogsAndPaintsNothingButStillTurns) {
    // Opened before Build, so an error logged at any point of the bar's setup is caught.
    testsupport::LogCapture log(engine::LogType::Error);
    Build(3, 2);
    Frames(3, 1.0f);
    EXPECT_TRUE(log.Contains("LoadingBar: wrong parameters! Images.Count != Colors.Count"));
    for (engine::ui::Image* image : m_images) EXPECT_EQ(image->GetColor(), kWhite);
    // Each one-second frame hits the cap of 18 degrees: 3 x 18 = 54.
    EXPECT_NEAR(TurnOf(m_ring->transform()), 54.0f, 1e-3);
}

TEST_F(LoadingBarTest, MoreColorsThanImagesLogsAndStepsThroughTheFirstColors) {
    testsupport::LogCapture log(engine::LogType::Error);
    // With two images only the first two palette entries take part, so the pattern alternates
    // between two states.
    Build(2, 4);
    Frames(1, 1.0f);
    EXPECT_TRUE(log.Contains("LoadingBar: wrong parameters! Images.Count != Colors.Count"));
    // No identity repaint after the error: the first step stays.
    EXPECT_EQ(Shown(), (std::vector<int>{1, 0}));
    Frames(1, 1.0f);
    EXPECT_EQ(Shown(), (std::vector<int>{0, 1}));
    Frames(1, 1.0f);
    EXPECT_EQ(Shown(), (std::vector<int>{1, 0}));
}

TEST_F(LoadingBarTest, ShownAgainAfterHidingTheColorsKeepStepping) {
    Build(3, 3);
    Frames(2, 1.0f);
    EXPECT_EQ(Shown(), (std::vector<int>{1, 2, 0}));
    const float turned = TurnOf(m_ring->transform());

    m_ring->SetActive(false);
    Frames(3, 1.0f);  // hidden: neither turning nor stepping
    EXPECT_EQ(Shown(), (std::vector<int>{1, 2, 0}));
    EXPECT_NEAR(TurnOf(m_ring->transform()), turned, 1e-3);

    // Activation itself paints a step, before any frame runs. The sequence begins anew at step 1,
    // where image 0 shows color 2, and goes on to steps 2 and 3 in the following frames.
    m_ring->SetActive(true);
    EXPECT_EQ(Shown(), (std::vector<int>{2, 0, 1}));  // first step at once
    Frames(1, 1.0f);
    EXPECT_EQ(Shown(), (std::vector<int>{1, 2, 0}));
    Frames(1, 1.0f);
    EXPECT_EQ(Shown(), (std::vector<int>{0, 1, 2}));
    // Only the two frames since the ring was shown again add to the angle: 2 x 18 = 36.
    EXPECT_NEAR(TurnOf(m_ring->transform()), turned + 36.0f, 1e-3);
}

TEST_F(LoadingBarTest, StartBarShowsAHiddenRingAndStartsOneColorSequence) {
    Build(3, 3, false);
    m_bar->StartBar();
    EXPECT_TRUE(m_ring->ActiveSelf());
    Frames(1, 1.0f);  // Start restarts the sequence: step 0
    EXPECT_EQ(Shown(), (std::vector<int>{0, 1, 2}));
    Frames(1, 1.0f);
    EXPECT_EQ(Shown(), (std::vector<int>{1, 2, 0}));
    Frames(1, 1.0f);  // one sequence only: a second one would step twice
    EXPECT_EQ(Shown(), (std::vector<int>{0, 1, 2}));
}

TEST_F(LoadingBarTest, DestroyedImagesAreSkipped) {
    Build(3, 3);
    engine::Destroy(&m_images[1]->gameObject());
    Frames(2, 1.0f);
    // Two seconds in, the ring is at step 2, which is {1, 2, 0} without its middle entry. Shown is
    // avoided here because it would read the destroyed image through its raw pointer.
    EXPECT_EQ(m_images[0]->GetColor(), kPalette[1]);
    EXPECT_EQ(m_images[2]->GetColor(), kPalette[0]);
}

class ImageWaiterTest : public UiSceneTest {
protected:
    // Appends to m_dots and hands over the whole list, so a second call in one test would also
    // pass the first row's dots.
    ImageWaiter* Make(float time, int dots) {
        engine::GameObject* row = engine::ui::CreateUiObject("row", m_canvasObject);
        for (int i = 0; i < dots; ++i) {
            engine::GameObject* dot = engine::ui::CreateUiObject("dot" + std::to_string(i), row);
            m_dots.push_back(engine::ui::RectTransform::Of(*dot));
        }
        return row->AddComponentWith<ImageWaiter>([&](ImageWaiter& w) {
            w.m_time = time;
            for (auto* dot : m_dots) w.m_indicators.emplace_back(dot);
        });
    }
    glm::vec3 Scale(int i) const { return m_dots[i]->transform().LocalScale(); }

    std::vector<engine::ui::RectTransform*> m_dots;
};

TEST_F(ImageWaiterTest, DotsSwellAndShrinkOneAfterAnother) {
    Make(1.0f, 3);
    struct Case {
        float timer;
        float dot0, dot1, dot2;
    };
    // Dot i runs i/6 s behind dot 0; a dot behind the clock start wraps to
    // the shrinking half of the cycle.
    const std::vector<Case> cases = {
        {0.1f, 0.37f, 0.3467f, 0.4633f},
        {0.5f, 0.65f, 0.5333f, 0.4167f},
        {1.0f, 1.0f, 0.8833f, 0.7667f},
        {1.5f, 0.65f, 0.7667f, 0.8833f},
        {2.0f, 0.3f, 0.4167f, 0.5333f},
    };
    // Scale rises from 0.3 to 1 over m_time and falls back over the same time. At 0.1 s dot 0 has
    // 0.3 + 0.7 x 0.1 = 0.37, while dot 1 stands at 0.1 - 0.1667 = -0.0667 s, which mirrors to 0.3
    // + 0.7 x 0.0667 = 0.3467.
    float timer = 0.0f;
    for (const Case& c : cases) {
        // The frame lasts exactly the gap between two cases, which brings the waiter's clock to
        // c.timer.
        Frames(1, c.timer - timer);
        timer = c.timer;
        EXPECT_NEAR(Scale(0).x, c.dot0, 1e-3) << "t " << c.timer;
        EXPECT_NEAR(Scale(1).x, c.dot1, 1e-3) << "t " << c.timer;
        EXPECT_NEAR(Scale(2).y, c.dot2, 1e-3) << "t " << c.timer;
        EXPECT_EQ(Scale(2).z, 1.0f);
    }
}

TEST_F(ImageWaiterTest, ClockRestartsAtZeroOncePastTheCycle) {
    ImageWaiter* waiter = Make(1.0f, 1);
    Frames(2, 0.75f);
    EXPECT_FLOAT_EQ(waiter->Timer(), 1.5f);
    Frames(1, 0.75f);  // 2.25 is past 2: back to 0, not to the remainder
    EXPECT_FLOAT_EQ(waiter->Timer(), 0.0f);
    // Carrying the remainder of 0.25 s over would have given 0.475 instead.
    EXPECT_NEAR(Scale(0).x, 0.3f, 1e-6);
    Frames(1, 0.5f);
    EXPECT_FLOAT_EQ(waiter->Timer(), 0.5f);
}

TEST_F(ImageWaiterTest, ZeroCycleTimeWarnsOnceAndLeavesTheDots) {
    testsupport::LogCapture log;
    Make(0.0f, 2);
    // Three frames but one message: the warning must not repeat every frame. Dividing by the zero
    // time would show up as NaN or as a changed scale.
    Frames(3, 0.1f);
    ASSERT_EQ(log.Messages().size(), 1u);
    EXPECT_EQ(Scale(0), glm::vec3(1.0f));
    EXPECT_FALSE(std::isnan(Scale(1).x));
}

class ImageWaiterNewTest : public UiSceneTest {
protected:
    ImageWaiterNewTest() {
        engine::GameObject* holder = engine::ui::CreateUiObject("waiter", m_canvasObject);
        engine::GameObject* image = engine::ui::CreateUiObject("image", holder);
        m_image = engine::ui::RectTransform::Of(*image);
        m_waiter = holder->AddComponentWith<ImageWaiterNew>([this](ImageWaiterNew& w) { w.m_image = m_image; });
    }
    float Turn() const { return TurnOf(m_image->transform()); }

    engine::ui::RectTransform* m_image = nullptr;
    ImageWaiterNew* m_waiter = nullptr;
};

TEST_F(ImageWaiterNewTest, SpinsFastThenSlowsAndStartsTheNextTurn) {
    // The angle starts at 0, which counts as a finished turn, so the first frame adds 360 and
    // takes off 270 x 0.05 = 13.5.
    Frames(1, 0.05f);
    EXPECT_FLOAT_EQ(m_waiter->Angle(), 346.5f);
    EXPECT_NEAR(Turn(), 346.5f, 1e-2);
    Frames(20, 0.05f);  // 270 degrees a second until below 90
    EXPECT_NEAR(m_waiter->Angle(), 76.5f, 1e-3);
    Frames(1, 0.05f);  // then 3 x the angle a second
    EXPECT_NEAR(m_waiter->Angle(), 76.5f * 0.85f, 1e-3);
    // Together with the frame above this makes 13 slow frames, each multiplying the angle by 1 - 3
    // x 0.05 = 0.85. After 12 of them it is still about 10.9, and the 13th brings it to about 9.2,
    // the first value below 10.
    Frames(12, 0.05f);
    const float last = 76.5f * std::pow(0.85f, 13.0f);
    EXPECT_NEAR(m_waiter->Angle(), last, 1e-3);
    EXPECT_LT(last, 10.0f);
    EXPECT_NEAR(Turn(), last, 1e-2);
    Frames(1, 0.05f);  // past 10: a new turn
    EXPECT_NEAR(m_waiter->Angle(), last + 360.0f - 13.5f, 1e-3);
}

TEST_F(ImageWaiterNewTest, LongFramesTurnAtMostThirteenAndAHalfDegrees) {
    float before = 0.0f;
    for (int frame = 0; frame < 200; ++frame) {
        // Uncapped, 0.2 s at 270 degrees a second would turn 54 degrees.
        Frames(1, 0.2f);
        const float angle = m_waiter->Angle();
        // An angle at or below 10 makes the next frame start a new turn, so 360 is added before
        // taking the difference. The initial 0 falls under the same rule.
        const float turned = before <= 10.0f ? before + 360.0f - angle : before - angle;
        EXPECT_GT(turned, 0.0f) << "frame " << frame;
        EXPECT_LE(turned, 13.5f + 1e-3f) << "frame " << frame;
        before = angle;
    }
}

TEST_F(ImageWaiterNewTest, WithoutAnImageItStillCounts) {
    m_waiter->m_image = nullptr;
    // Two fast frames from a full turn: 360 - 2 x 13.5 = 333.
    Frames(2, 0.05f);
    EXPECT_FLOAT_EQ(m_waiter->Angle(), 333.0f);
}

}  // namespace
}  // namespace tesselka::testing

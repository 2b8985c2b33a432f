/*
 * Feeds raw touch, mouse, key and wheel events into Input's queue and checks what a game polls
 * after each frame. Queue calls change nothing visible until a frame steps, and events that would
 * hide a state, such as a press and its release, are spread over several frames. The left mouse
 * button acts as finger 0, and Control adds a mirrored second finger for pinching. Input is static
 * state shared by the tests, installed on the fixture's runtime and reset after each test.
 */
#include "engine/input/Input.h"

#include <gtest/gtest.h>

#include "tests/support/TestRuntime.h"

namespace {

using engine::Input;
using engine::KeyCode;
using engine::TouchPhase;

constexpr float kDt = 1.0f / 60.0f;

class InputTest : public testsupport::RuntimeTest {
protected:
    InputTest() { Input::Install(Rt()); }
    // Runs before the base destructor, so Input is reset while the runtime it was installed on
    // still exists.
    ~InputTest() override { Input::Reset(); }
    void Frame() { Frames(1, kDt); }
};

TEST_F(InputTest, TapBetweenTwoFramesIsBeganThenEndedAtItsPosition) {
    Input::QueueTouchDown(0, {120.0f, 300.0f});
    Input::QueueTouchUp(0, {120.0f, 300.0f});

    // Both events are waiting, but this frame takes only the press. Handling the release too would
    // let a quick tap pass without a Began phase.
    Frame();
    ASSERT_EQ(Input::touchCount(), 1);
    engine::Touch began = Input::GetTouch(0);
    EXPECT_EQ(began.phase, TouchPhase::Began);
    EXPECT_EQ(began.fingerId, 0);
    EXPECT_EQ(began.position, glm::vec2(120.0f, 300.0f));
    EXPECT_EQ(began.deltaPosition, glm::vec2(0.0f));
    EXPECT_TRUE(Input::GetMouseButtonDown(0));
    EXPECT_EQ(Input::mousePosition(), glm::vec2(120.0f, 300.0f));

    Frame();
    ASSERT_EQ(Input::touchCount(), 1);
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Ended);
    EXPECT_EQ(Input::GetTouch(0).position, glm::vec2(120.0f, 300.0f));
    // The button follows finger 0: in the Ended frame it counts as released and no longer as held.
    EXPECT_TRUE(Input::GetMouseButtonUp(0));
    EXPECT_FALSE(Input::GetMouseButton(0));

    // An ended touch is reported for one frame and then leaves the list.
    Frame();
    EXPECT_EQ(Input::touchCount(), 0);
    EXPECT_EQ(Input::QueuedEventCount(), 0u);
}

TEST_F(InputTest, DragReportsMovedWithDeltasAndStationaryWhenStill) {
    Input::QueueTouchDown(0, {10.0f, 10.0f});
    // A move queued with the down waits for the next frame, so the Began
    // frame keeps the down position.
    Input::QueueTouchMove(0, {15.0f, 10.0f});
    Frame();
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Began);
    EXPECT_EQ(Input::GetTouch(0).position, glm::vec2(10.0f, 10.0f));

    // The move held back from the first frame arrives now: from 10 to 15 gives a delta of 5.
    Frame();
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Moved);
    EXPECT_EQ(Input::GetTouch(0).deltaPosition, glm::vec2(5.0f, 0.0f));
    EXPECT_FLOAT_EQ(Input::GetTouch(0).deltaTime, kDt);

    // Two moves between frames add up; the pointer axes follow finger 0.
    Input::QueueTouchMove(0, {20.0f, 13.0f});
    Input::QueueTouchMove(0, {25.0f, 16.0f});
    Frame();
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Moved);
    // Measured from the last reported position: 15 to 25 and 10 to 16 give 10 and 6, whatever the
    // stop between.
    EXPECT_EQ(Input::GetTouch(0).deltaPosition, glm::vec2(10.0f, 6.0f));
    // The axes are a tenth of the movement in pixels, so 10 becomes 1.0 and 6 becomes 0.6.
    EXPECT_FLOAT_EQ(Input::GetAxis("Mouse X"), 1.0f);
    EXPECT_FLOAT_EQ(Input::GetAxis("Mouse Y"), 0.6f);

    Frame();
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Stationary);
    EXPECT_EQ(Input::GetTouch(0).deltaPosition, glm::vec2(0.0f));
    EXPECT_FLOAT_EQ(Input::GetAxis("Mouse X"), 0.0f);

    // Movement in the frame it lifts is reported with the Ended phase.
    Input::QueueTouchMove(0, {30.0f, 16.0f});
    Input::QueueTouchUp(0, {30.0f, 16.0f});
    Frame();
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Ended);
    // The finger was last reported at 25, so lifting at 30 leaves a delta of 5.
    EXPECT_EQ(Input::GetTouch(0).deltaPosition, glm::vec2(5.0f, 0.0f));
}

TEST_F(InputTest, TwoFingersAreTwoTouchesInTheOrderTheyWentDown) {
    Input::QueueTouchDown(1, {300.0f, 100.0f});
    Input::QueueTouchDown(0, {100.0f, 100.0f});
    Frame();
    ASSERT_EQ(Input::touchCount(), 2);
    // The index is the place in the list, not the finger's id: finger 1 went down first and comes
    // first.
    EXPECT_EQ(Input::GetTouch(0).fingerId, 1);
    EXPECT_EQ(Input::GetTouch(1).fingerId, 0);

    Input::QueueTouchUp(1, {300.0f, 100.0f});
    // The first frame reports finger 1 as Ended, the second drops it. Finger 0 then moves from
    // index 1 to index 0, so callers must follow a finger by fingerId.
    Frame();
    Frame();
    ASSERT_EQ(Input::touchCount(), 1);
    EXPECT_EQ(Input::GetTouch(0).fingerId, 0);
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Stationary);
}

TEST_F(InputTest, MouseLeftButtonIsFingerZero) {
    Input::QueueMouseMove({50.0f, 60.0f});
    Input::QueueMouseButton(0, true);
    // The move after the press waits for the next frame, as with a touch, and is then handled
    // together with the release.
    Input::QueueMouseMove({58.0f, 60.0f});
    Input::QueueMouseButton(0, false);

    Frame();
    ASSERT_EQ(Input::touchCount(), 1);
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Began);
    EXPECT_EQ(Input::GetTouch(0).position, glm::vec2(50.0f, 60.0f));
    EXPECT_TRUE(Input::GetMouseButtonDown(0));

    Frame();
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Ended);
    EXPECT_EQ(Input::GetTouch(0).position, glm::vec2(58.0f, 60.0f));
    // From 50 at the press to 58 at the release, reported in the Ended frame.
    EXPECT_EQ(Input::GetTouch(0).deltaPosition, glm::vec2(8.0f, 0.0f));
    EXPECT_TRUE(Input::GetMouseButtonUp(0));

    // The right button is a button, not a finger.
    Input::QueueMouseButton(1, true);
    Frame();
    EXPECT_EQ(Input::touchCount(), 0);
    EXPECT_TRUE(Input::GetMouseButton(1));
}

TEST_F(InputTest, ControlDragMakesAMirroredSecondFinger) {
    // Where the button goes down with Control held becomes the centre that the second finger is
    // mirrored through.
    const glm::vec2 anchor(200.0f, 400.0f);
    Input::QueueKey(KeyCode::LeftControl, true);
    Input::QueueMouseMove(anchor);
    Input::QueueMouseButton(0, true);
    Frame();
    ASSERT_EQ(Input::touchCount(), 1);

    // Too close to the anchor for a pinch: still one finger.
    Input::QueueMouseMove(anchor + glm::vec2(3.0f, 0.0f));
    Frame();
    EXPECT_EQ(Input::touchCount(), 1);

    Input::QueueMouseMove(anchor + glm::vec2(30.0f, 10.0f));
    Frame();
    ASSERT_EQ(Input::touchCount(), 2);
    EXPECT_EQ(Input::GetTouch(1).fingerId, 1);
    EXPECT_EQ(Input::GetTouch(1).phase, TouchPhase::Began);
    // The mouse is at (230, 410), so the mirrored finger is at (170, 390).
    EXPECT_EQ(Input::GetTouch(1).position, anchor - glm::vec2(30.0f, 10.0f));

    Input::QueueMouseMove(anchor + glm::vec2(60.0f, 20.0f));
    Frame();
    EXPECT_EQ(Input::GetTouch(0).position, anchor + glm::vec2(60.0f, 20.0f));
    EXPECT_EQ(Input::GetTouch(1).phase, TouchPhase::Moved);
    EXPECT_EQ(Input::GetTouch(1).position, anchor - glm::vec2(60.0f, 20.0f));
    // The fingers lie on opposite sides of the anchor, so their distance is twice the mouse's
    // offset: 2 × 63.2, about 126.5 pixels.
    EXPECT_FLOAT_EQ(glm::length(Input::GetTouch(0).position - Input::GetTouch(1).position), 2.0f * glm::length(glm::vec2(60.0f, 20.0f)));

    // Letting go of Control lifts the second finger; the mouse finger stays.
    Input::QueueKey(KeyCode::LeftControl, false);
    Frame();
    // The lifted finger is still listed for its Ended frame, so the count falls to 1 only after
    // the next one.
    ASSERT_EQ(Input::touchCount(), 2);
    EXPECT_EQ(Input::GetTouch(1).phase, TouchPhase::Ended);
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Stationary);
    Frame();
    EXPECT_EQ(Input::touchCount(), 1);
}

TEST_F(InputTest, ReleasingTheButtonEndsBothPinchFingers) {
    // Either Control key starts a pinch; the test above uses the left one.
    Input::QueueKey(KeyCode::RightControl, true);
    Input::QueueMouseMove({100.0f, 100.0f});
    Input::QueueMouseButton(0, true);
    Frame();
    Input::QueueMouseMove({150.0f, 100.0f});
    Frame();
    ASSERT_EQ(Input::touchCount(), 2);
    // Control is still held, so it is the button alone that lifts both fingers, in the same frame.
    Input::QueueMouseButton(0, false);
    Frame();
    ASSERT_EQ(Input::touchCount(), 2);
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Ended);
    EXPECT_EQ(Input::GetTouch(1).phase, TouchPhase::Ended);
    Frame();
    EXPECT_EQ(Input::touchCount(), 0);
}

TEST_F(InputTest, BackKeyIsDownForExactlyOneFrame) {
    Input::QueueKey(KeyCode::Escape, true);
    // Queued together with the press, but the release waits a frame, so a quick tap on the key is
    // still seen as down once.
    Input::QueueKey(KeyCode::Escape, false);
    Frame();
    EXPECT_TRUE(Input::BackKeyDown());
    EXPECT_TRUE(Input::GetKey(KeyCode::Escape));
    Frame();
    EXPECT_FALSE(Input::BackKeyDown());
    EXPECT_TRUE(Input::GetKeyUp(KeyCode::Escape));
    EXPECT_FALSE(Input::GetKey(KeyCode::Escape));
    Frame();
    EXPECT_FALSE(Input::GetKeyUp(KeyCode::Escape));

    // Held over several frames: down once, held, up once.
    Input::QueueKey(KeyCode::B, true);
    int downs = 0;
    // No events arrive in these four frames. The key stays held until its release is queued, while
    // GetKeyDown is true in the first frame only.
    for (int i = 0; i < 4; ++i) {
        Frame();
        downs += Input::GetKeyDown(KeyCode::B) ? 1 : 0;
        EXPECT_TRUE(Input::GetKey(KeyCode::B));
    }
    EXPECT_EQ(downs, 1);
}

TEST_F(InputTest, WheelCountsNotchesForOneFrame) {
    Input::QueueWheel({0.0f, 1.0f});
    // Notches queued before the same frame add up: 1 + 2 = 3, and the axis gives a tenth of that,
    // 0.3. The next frame starts again from zero.
    Input::QueueWheel({0.0f, 2.0f});
    Frame();
    EXPECT_EQ(Input::mouseScrollDelta(), glm::vec2(0.0f, 3.0f));
    EXPECT_FLOAT_EQ(Input::GetAxis("Mouse ScrollWheel"), 0.3f);
    Frame();
    EXPECT_EQ(Input::mouseScrollDelta(), glm::vec2(0.0f));
    EXPECT_FLOAT_EQ(Input::GetAxis("Mouse ScrollWheel"), 0.0f);
}

TEST_F(InputTest, CancelAllCancelsFingersAndReleasesButtons) {
    Input::QueueTouchDown(0, {1.0f, 1.0f});
    Input::QueueTouchDown(1, {9.0f, 9.0f});
    // The cancel keeps its place behind the two presses. The first frame shows both fingers down,
    // the second reports them as Canceled, and the third has none.
    Input::QueueCancelAll();
    Frame();
    EXPECT_EQ(Input::touchCount(), 2);
    Frame();
    ASSERT_EQ(Input::touchCount(), 2);
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Canceled);
    EXPECT_EQ(Input::GetTouch(1).phase, TouchPhase::Canceled);
    // Finger 0 also held the left button, so cancelling it must release the button, or it would
    // stay pressed with no finger behind it.
    EXPECT_FALSE(Input::GetMouseButton(0));
    Frame();
    EXPECT_EQ(Input::touchCount(), 0);
    // A finger that was taken away can go down again.
    Input::QueueTouchDown(0, {2.0f, 2.0f});
    Frame();
    EXPECT_EQ(Input::touchCount(), 1);
}

TEST_F(InputTest, MisuseIsLoggedAndHarmless) {
    testsupport::LogCapture log(engine::LogType::Error);
    EXPECT_EQ(Input::GetAxis("Horizontal"), 0.0f);
    // An unknown axis is logged once per name, so a game polling it every frame does not fill the
    // log.
    EXPECT_EQ(Input::GetAxis("Horizontal"), 0.0f);
    EXPECT_EQ(log.Messages().size(), 1u);
    // An index out of range returns a touch whose phase reads Began, so the phase alone does not
    // prove that a finger exists; check touchCount first.
    EXPECT_EQ(Input::GetTouch(3).phase, TouchPhase::Began);
    EXPECT_TRUE(log.Contains("out of range"));
    // Events for fingers that are not down, unknown buttons and keys are dropped.
    Input::QueueTouchMove(4, {1.0f, 1.0f});
    Input::QueueTouchUp(5, {1.0f, 1.0f});
    Input::QueueMouseButton(7, true);
    Input::QueueKey(KeyCode::None, true);
    Frame();
    EXPECT_EQ(Input::touchCount(), 0);
    // Dropped events do not stay in the queue, where they could hold up the ones behind them.
    EXPECT_EQ(Input::QueuedEventCount(), 0u);
    EXPECT_FALSE(Input::GetMouseButton(7));
}

}  // namespace

/*
 * Drives a window through opening and closing on a simulated clock, and checks its position, its
 * active flag and its events after chosen frames. A test makes a window, usually hands it the
 * canvas, attaches an event counter, calls the window and then steps time with Frames. Slides take
 * their distance from the canvas, so InitCanvas has to come before the first call that slides. The
 * closed positions lie 1024 units to the side or 2048 up or down; a quarter of a slide is
 * therefore a whole 256 or 512 units, and positions can be compared for exact equality.
 */
#include <gtest/gtest.h>

#include "tests/ui/UiTestScene.h"

namespace tesselka::testing {
namespace {

constexpr float kFrame = 0.025f;  // four frames make one 0.1 s slide

using BaseWindowTest = UiSceneTest;

// The closed position is the canvas size plus 50 units along the axis of the style, with y growing
// upwards, so FromTop is positive and FromBottom negative. None has no such place and stays at the
// origin.
TEST_F(BaseWindowTest, ClosedPositionsLieBeyondTheEdgeOfTheStyle) {
    struct Case {
        WindowOpenStyle style;
        glm::vec2 closed;
    };
    const Case cases[] = {
        {WindowOpenStyle::None, {0, 0}},
        {WindowOpenStyle::FromRight, {kCanvasWidth + 50, 0}},
        {WindowOpenStyle::FromBottom, {0, -kCanvasHeight - 50}},
        {WindowOpenStyle::FromLeft, {-kCanvasWidth - 50, 0}},
        // Wholly off screen like the other edges (not 50 units short).
        {WindowOpenStyle::FromTop, {0, kCanvasHeight + 50}},
    };
    for (const Case& c : cases) {
        TestWindow* window = MakeWindow(c.style, true);
        // With true as the second argument InitCanvas also moves the window to its closed
        // position, but it does not hide it: the window is still active afterwards.
        window->InitCanvas(m_canvas, true);
        EXPECT_EQ(window->ClosedPosition(), c.closed) << static_cast<int>(c.style);
        EXPECT_EQ(PositionOf(window), c.closed) << static_cast<int>(c.style);
        EXPECT_TRUE(window->gameObject().ActiveSelf());
        // The style passed in decides the answer, not the style of the window, so the result is
        // the same in each round.
        EXPECT_EQ(window->GetClosedPosition(WindowOpenStyle::FromLeft), glm::vec2(-kCanvasWidth - 50, 0));
    }
}

TEST_F(BaseWindowTest, InitCanvasWithoutMovingKeepsThePosition) {
    TestWindow* window = MakeWindow(WindowOpenStyle::FromRight, true);
    window->InitCanvas(m_canvas, false);
    EXPECT_EQ(PositionOf(window), glm::vec2(0, 0));
    // The closed position is worked out even when the window isn't moved there, so a later Close
    // knows where to go.
    EXPECT_EQ(window->ClosedPosition(), glm::vec2(kCanvasWidth + 50, 0));
}

// Open does its first part inside the call: it activates the window, raises the start event and
// puts the window at the closed position. The slide runs in the frames that follow, and the open
// event needs one more frame after the window has landed.
TEST_F(BaseWindowTest, OpenFromRightJumpsOutWaitsAFrameSlidesInAndReportsOpenOneFrameAfterTheSnap) {
    TestWindow* window = MakeWindow(WindowOpenStyle::FromRight);
    window->InitCanvas(m_canvas, true);
    EventCounter events;
    events.Watch(*window);

    window->Open();
    EXPECT_EQ(window->activeScreenCalls, 1);
    EXPECT_EQ(events.startOpen, 1);
    EXPECT_TRUE(window->gameObject().ActiveSelf());
    EXPECT_EQ(PositionOf(window), glm::vec2(1024, 0));

    // Each frame is 0.025 s of a 0.1 s slide, a quarter of the way: 1024 - 256 = 768, then 512,
    // 256 and 0. The open event is still missing on the frame that reaches 0.
    const float expected[] = {768, 512, 256, 0};
    for (float x : expected) {
        Frames(1, kFrame);
        EXPECT_EQ(PositionOf(window), glm::vec2(x, 0));
        EXPECT_EQ(events.open, 0);
    }
    Frames(1, kFrame);
    EXPECT_EQ(events.open, 1);
    // Further frames must not raise the open event a second time.
    Frames(5, kFrame);
    EXPECT_EQ(events.open, 1);
    EXPECT_EQ(events.startClose + events.close, 0);
}

// A frame of 0.2 s is twice as long as the whole slide and would finish it in one jump. The step
// is capped at half the distance, so the slide still shows one position in between: -1024, -512,
// 0.
TEST_F(BaseWindowTest, SlowFrameMovesAtMostHalfTheDistance) {
    TestWindow* window = MakeWindow(WindowOpenStyle::FromLeft);
    window->InitCanvas(m_canvas, true);
    window->Open();
    EXPECT_EQ(PositionOf(window), glm::vec2(-1024, 0));
    Frames(1, 0.2f);
    EXPECT_EQ(PositionOf(window), glm::vec2(-512, 0));
    Frames(1, 0.2f);
    EXPECT_EQ(PositionOf(window), glm::vec2(0, 0));
}

// Closing ends differently from opening: the frame that reaches the closed position also hides the
// window and raises the close event, with no frame between them.
TEST_F(BaseWindowTest, CloseFromBottomSlidesDownThenHidesAndReportsInTheSameFrame) {
    TestWindow* window = MakeWindow(WindowOpenStyle::FromBottom, true);
    window->InitCanvas(m_canvas, false);
    EventCounter events;
    events.Watch(*window);

    EXPECT_TRUE(window->Close());
    EXPECT_EQ(events.startClose, 1);
    // Three quarters of the way down the window is still active; hiding it earlier would cut the
    // slide short on screen.
    const float expected[] = {-512, -1024, -1536};
    for (float y : expected) {
        Frames(1, kFrame);
        EXPECT_EQ(PositionOf(window), glm::vec2(0, y));
        EXPECT_TRUE(window->gameObject().ActiveSelf());
    }
    Frames(1, kFrame);
    EXPECT_EQ(PositionOf(window), glm::vec2(0, -2048));
    EXPECT_FALSE(window->gameObject().ActiveSelf());
    EXPECT_EQ(events.close, 1);
    EXPECT_EQ(events.startOpen + events.open, 0);
}

// Runs a full close and then a full open on one window, so the open has to start from the state
// the close left behind: hidden and parked at 2048.
TEST_F(BaseWindowTest, FromTopClosesWhollyAboveTheCanvasAndOpensFromThere) {
    TestWindow* window = MakeWindow(WindowOpenStyle::FromTop, true);
    window->InitCanvas(m_canvas, false);
    EventCounter events;
    events.Watch(*window);

    window->Close();
    Frames(4, kFrame);
    EXPECT_EQ(PositionOf(window), glm::vec2(0, 2048));
    EXPECT_FALSE(window->gameObject().ActiveSelf());
    EXPECT_EQ(events.close, 1);

    window->Open();
    EXPECT_EQ(PositionOf(window), glm::vec2(0, 2048));
    Frames(1, kFrame);
    EXPECT_EQ(PositionOf(window), glm::vec2(0, 1536));
    Frames(3, kFrame);
    EXPECT_EQ(PositionOf(window), glm::vec2(0, 0));
    Frames(1, kFrame);
    EXPECT_EQ(events.open, 1);
}

// Without a slide there is nothing to wait for, so both start and end events are raised before the
// calls return. The test steps no frames at all.
TEST_F(BaseWindowTest, NoneStyleShowsAndHidesInPlaceInsideTheCall) {
    TestWindow* window = MakeWindow(WindowOpenStyle::None);
    window->InitCanvas(m_canvas, true);
    EventCounter events;
    events.Watch(*window);

    window->Open();
    EXPECT_TRUE(window->gameObject().ActiveSelf());
    EXPECT_EQ(PositionOf(window), glm::vec2(0, 0));
    EXPECT_EQ(events.startOpen, 1);
    EXPECT_EQ(events.open, 1);

    EXPECT_TRUE(window->Close());
    EXPECT_FALSE(window->gameObject().ActiveSelf());
    EXPECT_EQ(events.startClose, 1);
    EXPECT_EQ(events.close, 1);
}

// An active window that already stands at its open position is not thrown out to the closed
// position first. It has no distance to cover, yet it still takes one frame to land and one to
// report, so callers get the open event after the call and not during it.
TEST_F(BaseWindowTest, OpeningAWindowThatStandsOpenReportsOpenTwoFramesLater) {
    TestWindow* window = MakeWindow(WindowOpenStyle::FromRight, true);
    window->InitCanvas(m_canvas, false);  // stays at (0, 0)
    EventCounter events;
    events.Watch(*window);

    window->Open();
    EXPECT_EQ(PositionOf(window), glm::vec2(0, 0));
    Frames(1, kFrame);
    EXPECT_EQ(PositionOf(window), glm::vec2(0, 0));
    EXPECT_EQ(events.open, 0);
    Frames(1, kFrame);
    EXPECT_EQ(events.open, 1);
}

// Close takes over a running open slide from the current position. The speed stays at 256 units a
// frame, so from 512 the way back takes two frames (768, 1024) and not the four of a full slide.
TEST_F(BaseWindowTest, ReversingASlideStartsFromWhereTheWindowStands) {
    TestWindow* window = MakeWindow(WindowOpenStyle::FromRight);
    window->InitCanvas(m_canvas, true);
    EventCounter events;
    events.Watch(*window);
    window->Open();
    Frames(2, kFrame);
    EXPECT_EQ(PositionOf(window), glm::vec2(512, 0));

    window->Close();
    Frames(1, kFrame);
    EXPECT_EQ(PositionOf(window), glm::vec2(768, 0));
    Frames(1, kFrame);
    EXPECT_EQ(PositionOf(window), glm::vec2(1024, 0));
    EXPECT_FALSE(window->gameObject().ActiveSelf());
    EXPECT_EQ(events.open, 0);  // the open slide was stopped
    EXPECT_EQ(events.close, 1);
}

// A style passed to Close overrides the window's own for that slide: a FromRight window leaves to
// the left, -256 a frame, and is hidden at -1024.
TEST_F(BaseWindowTest, CloseWithAnotherSideStyleSlidesToThatSide) {
    TestWindow* window = MakeWindow(WindowOpenStyle::FromRight, true);
    window->InitCanvas(m_canvas, false);
    EXPECT_TRUE(window->Close(WindowOpenStyle::FromLeft));
    Frames(1, kFrame);
    EXPECT_EQ(PositionOf(window), glm::vec2(-256, 0));
    Frames(3, kFrame);
    EXPECT_EQ(PositionOf(window), glm::vec2(-1024, 0));
    EXPECT_FALSE(window->gameObject().ActiveSelf());
}

// DefferedOpen activates the window at once and parks it at the closed position of the given
// style. The start event belongs to the real opening, so it isn't raised until the wait has ended.
TEST_F(BaseWindowTest, DeferredOpenParksTheWindowAndOpensAfterTheWait) {
    TestWindow* window = MakeWindow(WindowOpenStyle::FromRight);
    window->InitCanvas(m_canvas, true);
    EventCounter events;
    events.Watch(*window);

    window->DefferedOpen(WindowOpenStyle::FromLeft, 0.1f);
    EXPECT_TRUE(window->gameObject().ActiveSelf());
    EXPECT_EQ(PositionOf(window), glm::vec2(-1024, 0));
    // Three frames are 0.075 s, still short of the 0.1 s wait.
    Frames(3, kFrame);
    EXPECT_EQ(events.startOpen, 0);
    EXPECT_EQ(PositionOf(window), glm::vec2(-1024, 0));
    Frames(2, kFrame);  // the wait is over in one of these frames
    EXPECT_EQ(events.startOpen, 1);
    // Leaves room for four frames of sliding and one for the open event.
    Frames(6, kFrame);
    EXPECT_EQ(PositionOf(window), glm::vec2(0, 0));
    EXPECT_EQ(events.open, 1);
}

TEST_F(BaseWindowTest, CloseRightAfterADeferredOpenCancelsTheOpen) {
    TestWindow* window = MakeWindow(WindowOpenStyle::FromBottom);
    window->InitCanvas(m_canvas, true);
    EventCounter events;
    events.Watch(*window);

    window->DefferedOpen(0.1f);
    EXPECT_EQ(PositionOf(window), glm::vec2(0, -2048));
    window->Close();
    // Twenty frames are 0.5 s, well past the 0.1 s wait, so an opening that had survived the Close
    // would show up in the counters.
    Frames(20, kFrame);
    EXPECT_EQ(events.startOpen, 0);
    EXPECT_EQ(events.open, 0);
    EXPECT_FALSE(window->gameObject().ActiveSelf());
    EXPECT_EQ(events.close, 1);
}

// The fast calls set position and active flag directly, with no slide. FastOpen still makes the
// active-screen call that Open makes.
TEST_F(BaseWindowTest, FastOpenAndFastCloseRaiseNoEvents) {
    TestWindow* window = MakeWindow(WindowOpenStyle::FromRight);
    window->InitCanvas(m_canvas, true);
    EventCounter events;
    events.Watch(*window);

    window->FastOpen();
    EXPECT_TRUE(window->gameObject().ActiveSelf());
    EXPECT_EQ(PositionOf(window), glm::vec2(0, 0));
    EXPECT_EQ(window->activeScreenCalls, 1);
    window->FastClose();
    EXPECT_FALSE(window->gameObject().ActiveSelf());
    EXPECT_EQ(PositionOf(window), glm::vec2(1024, 0));
    // Open reports a frame late, so a few frames have to pass before the counters can prove that
    // nothing was raised.
    Frames(3, kFrame);
    EXPECT_EQ(events.startOpen + events.open + events.startClose + events.close, 0);
}

// The change from inactive to active is what parks the window, even when InitCanvas was told not
// to move it. This keeps a window from flashing at an old position before it slides in.
TEST_F(BaseWindowTest, ActivatingAHiddenWindowParksItAtTheClosedPosition) {
    TestWindow* window = MakeWindow(WindowOpenStyle::FromBottom);
    window->InitCanvas(m_canvas, false);
    window->rectTransform()->SetAnchoredPosition({10, 10});
    window->gameObject().SetActive(true);
    EXPECT_EQ(PositionOf(window), glm::vec2(0, -2048));
    // Already active: not moved.
    window->rectTransform()->SetAnchoredPosition({10, 10});
    window->gameObject().SetActive(true);
    EXPECT_EQ(PositionOf(window), glm::vec2(10, 10));
}

// With no canvas there is no distance to slide over. The window is at (0, 0) after one frame and
// still reports open on the next, so code waiting for the event isn't left hanging.
TEST_F(BaseWindowTest, OpenedBeforeAnyCanvasItLandsAtOnce) {
    testsupport::LogCapture log(engine::LogType::Error);
    TestWindow* window = MakeWindow(WindowOpenStyle::FromBottom);
    EventCounter events;
    events.Watch(*window);
    window->Open();
    Frames(1, kFrame);
    EXPECT_EQ(PositionOf(window), glm::vec2(0, 0));
    Frames(1, kFrame);
    EXPECT_EQ(events.open, 1);

    // A side slide needs the canvas: logged, and the window lands at once.
    TestWindow* side = MakeWindow(WindowOpenStyle::FromRight, false, "side");
    side->Open();
    Frames(2, kFrame);
    EXPECT_EQ(PositionOf(side), glm::vec2(0, 0));
    EXPECT_TRUE(log.Contains("no canvas"));
}

// A style outside the known values still activates the window and raises the start events, and
// Close still returns true. No slide follows, so neither end event comes and the window stays
// active.
TEST_F(BaseWindowTest, UnknownStyleRaisesOnlyTheStartEvents) {
    TestWindow* window = MakeWindow(WindowOpenStyle::FromRight);
    window->InitCanvas(m_canvas, true);
    EventCounter events;
    events.Watch(*window);
    const auto unknown = static_cast<WindowOpenStyle>(7);

    window->Open(unknown);
    EXPECT_TRUE(window->gameObject().ActiveSelf());
    EXPECT_TRUE(window->Close(unknown));
    // Ten frames are twice what a full open needs, from the first step to its event.
    Frames(10, kFrame);
    EXPECT_EQ(events.startOpen, 1);
    EXPECT_EQ(events.startClose, 1);
    EXPECT_EQ(events.open + events.close, 0);
    EXPECT_TRUE(window->gameObject().ActiveSelf());
}

TEST_F(BaseWindowTest, WindowWithoutARectangleIsLoggedAndDoesNotMove) {
    testsupport::LogCapture log(engine::LogType::Error);
    // Created as a plain game object instead of a UI object, so it has no rectangle to move. Open
    // logs that and still activates the object.
    engine::GameObject* object = engine::GameObject::Create("bare", nullptr, false);
    auto* window = object->AddComponentWith<TestWindow>([](TestWindow& w) { w.m_openStyle = WindowOpenStyle::None; });
    window->Open();
    EXPECT_TRUE(object->ActiveSelf());
    EXPECT_TRUE(log.Contains("no UI rectangle"));
}

}  // namespace
}  // namespace tesselka::testing

// The voxel workbook's touch input: the tap-state machine played through
// the engine's input and the UI's event system (frames of 0.01 s), and the
// camera steps (orbit, pinch, wheel) measured on the main camera at the
// start pose of a 16 x 16 x 16 model.

#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

#include "engine/physics/BoxCollider.h"
#include "src/workbook3d/InputReceiver3D.h"
#include "src/workbook3d/TouchManager.h"
#include "src/workbook3d/VoxConstants.h"
#include "tests/workbook3d/InputView3D.h"

namespace {

using engine::Input;
using tesselka::BrushType;
using tesselka::InputReceiver3D;
using State = InputReceiver3D::TapState;

// Plays touches, waits and pauses through the engine and compares what the receiver does with
// expected lines and camera values. RecordingReceiver and a brush listener turn cube checks and
// brush changes into text through Note, which appends to the log that g_log points at. The fixture
// sets that pointer after its first frame and clears it when destroyed. Gesture tests use Play,
// which runs whole frames, while the pinch and wheel tests call the receiver's handlers directly
// and then read the camera.
std::vector<std::string>* g_log = nullptr;
// Lines are dropped while no log is set, which keeps the fixture's first frame and the clean-up
// between cases out of the comparison.
void Note(std::string line) {
    if (g_log) g_log->push_back(std::move(line));
}

// Replaces the cube check with a line such as "tap 540.0 960.0", or "sample" when it does not
// vibrate. One decimal hides float noise, so the lines can be compared as text.
class RecordingReceiver : public InputReceiver3D {
protected:
    void CheckCube(glm::vec2 p, bool vibrate) override {
        char text[96];
        std::snprintf(text, sizeof text, "%s %.1f %.1f", vibrate ? "tap" : "sample", p.x, p.y);
        Note(text);
    }
};

// One entry of a gesture script. All fingers of a step are queued for the same frame, and seconds
// matters only to Wait.
struct Step {
    enum Kind { Fingers, Wait, Pause, Resume } kind = Fingers;
    struct Finger {
        char what;  // 'd' down, 'm' move, 'u' up
        int id;
        glm::vec2 at;
    };
    std::vector<Finger> fingers;
    float seconds = 0.0f;
};

Step Down(float x, float y, int id = 0) { return {Step::Fingers, {{'d', id, {x, y}}}}; }
Step MoveTo(float x, float y, int id = 0) { return {Step::Fingers, {{'m', id, {x, y}}}}; }
Step Up(float x, float y, int id = 0) { return {Step::Fingers, {{'u', id, {x, y}}}}; }
Step Both(char what, glm::vec2 a, glm::vec2 b) { return {Step::Fingers, {{what, 0, a}, {what, 1, b}}}; }
Step Wait(float seconds) { return {Step::Wait, {}, seconds}; }
Step PauseApp() { return {Step::Pause, {}, 0.0f}; }
Step ResumeApp() { return {Step::Resume, {}, 0.0f}; }

// Puts a recording receiver on the input area and offers two ways in: Play for scripts with
// pointer events, and Touches or MoveTouches for input state alone.
class InputReceiver3DTest : public view3d::InputView3D {
protected:
    InputReceiver3DTest() {
        receiver = area->AddComponentWith<RecordingReceiver>([this](RecordingReceiver& r) {
            r.m_changeCamDepthPosition = [this](float v) { depths.push_back(v); };
        });
        // The listener captures nothing and writes through g_log, so it does not depend on this
        // fixture being alive.
        tesselka::WorkbookModel::Instance()->ColorizationModeModel().OnSpaceTypeChanged.AddListener(
            [](tesselka::ColorizationModeModel& model) {
                Note(model.CurrentSpaceType() == BrushType::Plural ? "brush Plural" : "brush Singular");
            });
        Frames(1, kFrame);
        g_log = &log;
    }
    ~InputReceiver3DTest() override { g_log = nullptr; }

    void Play(const Step& step) {
        switch (step.kind) {
            case Step::Fingers:
                for (const Step::Finger& f : step.fingers) {
                    if (f.what == 'd') Input::QueueTouchDown(f.id, f.at);
                    if (f.what == 'm') Input::QueueTouchMove(f.id, f.at);
                    if (f.what == 'u') Input::QueueTouchUp(f.id, f.at);
                }
                Frames(1, kFrame);
                break;
            // Rounded, because 0.2 / 0.01 in floats may land just below 20, and cutting it off
            // would lose a frame of the hold time.
            case Step::Wait: Frames(static_cast<int>(std::lround(step.seconds / kFrame)), kFrame); break;
            case Step::Pause: Rt().SetPaused(true); break;
            case Step::Resume: Rt().SetPaused(false); break;
        }
    }

    // Touches put down in one frame, without the pointer events (the
    // camera steps are called directly).
    void Touches(std::initializer_list<glm::vec2> points) {
        // Finger ids follow the order of the points, and MoveTouches numbers them the same way, so
        // the first point is finger 0 in both.
        int id = 0;
        for (glm::vec2 p : points) Input::QueueTouchDown(id++, p);
        Input::Update();
    }
    void MoveTouches(std::initializer_list<glm::vec2> points) {
        int id = 0;
        for (glm::vec2 p : points) Input::QueueTouchMove(id++, p);
        Input::Update();
    }

    // The world point under a screen point at depth 0; zoom tests compare it before and after a
    // step.
    glm::vec3 WorldUnder(glm::vec2 screen) const { return camera->ScreenToWorldPoint(glm::vec3(screen, 0.0f)); }

    static constexpr float kFrame = 0.01f;
    RecordingReceiver* receiver = nullptr;
    std::vector<std::string> log;
    std::vector<float> depths;
};

// A script with the log lines it must produce, and the tap state and brush expected after its last
// step.
struct Case {
    const char* name;
    std::vector<Step> steps;
    std::vector<std::string> calls;
    State state;
    BrushType brush;
};

std::vector<std::string> Join(std::initializer_list<std::vector<std::string>> parts) {
    std::vector<std::string> all;
    for (const auto& part : parts) all.insert(all.end(), part.begin(), part.end());
    return all;
}

// A (10, 3) stroke from (540, 960): nine samples a pixel apart along x,
// then the end point, none of them vibrating.
std::vector<std::string> StrokeSamples() {
    std::vector<std::string> calls;
    char text[64];
    // Each sample moves 1 in x and 0.3 in y: the first is at 541.0 960.3, the ninth at 549.0
    // 962.7. The end point follows separately.
    for (int i = 1; i < 10; ++i) {
        std::snprintf(text, sizeof text, "sample %.1f %.1f", 540.0f + i, 960.0f + 0.3f * i);
        calls.emplace_back(text);
    }
    calls.emplace_back("sample 550.0 963.0");
    return calls;
}

TEST_F(InputReceiver3DTest, GesturesFollowTheStateTable) {
    // Each script starts from state None with the Singular brush and an empty log. Holding for 0.2
    // s separates a brush from a tap, and moving before that makes it a drag.
    const Case cases[] = {
        {"a touch released after 0.1 s is a vibrating tap",
         {Down(540, 960), Wait(0.1f), Up(540, 960)},
         {"tap 540.0 960.0"}, State::None, BrushType::Singular},
        {"a drag orbits and taps nothing",
         {Down(540, 960), MoveTo(560, 960), MoveTo(600, 960), Up(600, 960)},
         {}, State::None, BrushType::Singular},
        {"a touch held 0.2 s brushes before it moves",
         {Down(540, 960), Wait(0.2f)},
         {"brush Plural"}, State::BrushMode, BrushType::Plural},
        {"a stroke samples every pixel and its end; lifting colors nothing more and keeps Plural",
         {Down(540, 960), Wait(0.2f), MoveTo(550, 963), Up(550, 963)},
         Join({{"brush Plural"}, StrokeSamples()}), State::None, BrushType::Plural},
        {"a second finger during a stroke pinches and returns to Singular",
         {Down(540, 960), Wait(0.2f), Down(740, 960, 1)},
         {"brush Plural", "brush Singular"}, State::Multitouch, BrushType::Singular},
        {"a pinch taps nothing and ends when the fingers lift",
         {Both('d', {440, 960}, {640, 960}), Both('m', {340, 960}, {740, 960}), Both('u', {340, 960}, {740, 960}),
          Wait(0.02f)},
         {}, State::None, BrushType::Singular},
        {"pausing while brushing ends the brush",
         {Down(540, 960), Wait(0.2f), PauseApp(), ResumeApp(), Up(540, 960)},
         {"brush Plural", "brush Singular"}, State::None, BrushType::Singular},
        {"a finger down across a pause never brushes, and is still a tap",
         {Down(540, 960), Wait(0.05f), PauseApp(), ResumeApp(), Wait(0.3f), Up(540, 960)},
         {"tap 540.0 960.0"}, State::None, BrushType::Singular},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        log.clear();
        for (const Step& step : c.steps) Play(step);
        EXPECT_EQ(log, c.calls);
        EXPECT_EQ(receiver->CurrentTapState(), c.state);
        EXPECT_EQ(tesselka::WorkbookModel::Instance()->ColorizationModeModel().CurrentSpaceType(), c.brush);
        // Some scripts end with fingers still down, so those are lifted here. The loop runs over a
        // copy of the touches, independent of the input's own list.
        for (const engine::Touch& t : std::vector<engine::Touch>(Input::touches())) Input::QueueTouchUp(t.fingerId, t.position);
        // The clean-up runs with the log off. State and brush are put back by hand, since a
        // finished stroke leaves Plural behind and the next case expects to begin with Singular.
        g_log = nullptr;
        Frames(2, kFrame);
        receiver->SetCurrentTapState(State::None);
        tesselka::WorkbookModel::Instance()->ColorizationModeModel().SetCurrentSpaceType(BrushType::Singular);
        g_log = &log;
    }
}

TEST_F(InputReceiver3DTest, TheOrbitTurnsByHalfATurnPerScreenWidthAndClampsThePitch) {
    const auto euler = [this] { return camera->transform().EulerAngles(); };
    // Maps angles above 180 to negative ones, so the start yaw of 325 reads as -35 and a pitch
    // below the horizon can be compared with the clamp.
    const auto signedAngle = [](float degrees) { return degrees > 180.0f ? degrees - 360.0f : degrees; };
    // A drag to the right by a third of the width turns the yaw by 60
    // degrees; the pitch stays.
    Play(Down(300, 400));
    Play(MoveTo(320, 400));  // enters Drag, moves nothing
    EXPECT_EQ(receiver->CurrentTapState(), State::Drag);
    EXPECT_NEAR(signedAngle(euler().y), -35.0f, 1e-3f);
    // The turn counts from the touch-down at x 300, not from 320: 360 of 1080 pixels is a third,
    // times 180 gives 60 degrees, so -35 becomes 25.
    Play(MoveTo(660, 400));
    EXPECT_NEAR(signedAngle(euler().y), 25.0f, 1e-2f);
    EXPECT_NEAR(signedAngle(euler().x), 22.0f, 1e-2f);
    // Down by a tenth of the width raises the pitch by 18 degrees.
    Play(MoveTo(660, 292));
    EXPECT_NEAR(signedAngle(euler().x), 40.0f, 1e-2f);
    // Up by a full width lowers it by 180 degrees before the clamp.
    Play(MoveTo(660, 1372));
    // 40 - 180 would be -140, so the pitch stops at its lower limit of -80.
    EXPECT_NEAR(signedAngle(euler().x), -80.0f, 1e-2f);
    EXPECT_NEAR(signedAngle(euler().z), 0.0f, 1e-3f);
    Play(Up(660, 1372));

    // A camera moved off the centre drifts back 0.2 a step.
    camera->transform().SetPosition({3.0f, 0.0f, 4.0f});
    Play(Down(300, 960));
    Play(MoveTo(320, 960));
    Play(MoveTo(330, 960));
    // Only the last move acts, since the one before it merely enters Drag. The camera is 5 from
    // the centre, one step of 0.2 leaves 4.8, and 4.8 / 5 = 0.96 scales both coordinates.
    const glm::vec3 p = camera->transform().Position();
    EXPECT_NEAR(p.x, 3.0f * 0.96f, 1e-4f);
    EXPECT_NEAR(p.z, 4.0f * 0.96f, 1e-4f);
    Play(Up(330, 960));
}

TEST_F(InputReceiver3DTest, APinchScalesTheSizeByTheDistanceRatioAndKeepsThePointUnderThePointer) {
    camera->SetOrthographicSize(12.0f);
    Touches({{440, 960}, {640, 960}});
    // This call enters Multitouch and stores the first distance, which the next OnDrag needs as
    // its base.
    receiver->Update();  // multitouch check: distance 200, pointer at finger 0
    ASSERT_EQ(receiver->CurrentTapState(), State::Multitouch);
    const glm::vec3 before = WorldUnder({440, 960});
    MoveTouches({{340, 700}, {740, 700}});  // twice as far apart, moved off
    // The event is left empty because a pinch reads its fingers from Input rather than from the
    // event.
    engine::ui::PointerEventData drag;
    receiver->OnDrag(drag);
    // The distance grows from 200 to 400, so the size becomes 12 * 200 / 400 = 6, and the depth
    // for it is (15 - 6) / 10 = 0.9.
    EXPECT_FLOAT_EQ(camera->orthographicSize(), 6.0f);
    const glm::vec3 after = WorldUnder({340, 700});
    EXPECT_NEAR(glm::distance(before, after), 0.0f, 1e-4f) << "the content under the pointer stays";
    ASSERT_EQ(depths.size(), 1u);
    EXPECT_FLOAT_EQ(depths[0], 0.9f);

    // Sizes stay within 3..25; at 3 the numbers are fully opaque.
    MoveTouches({{140, 700}, {940, 700}});
    receiver->OnDrag(drag);
    EXPECT_FLOAT_EQ(camera->orthographicSize(), 3.0f);
    EXPECT_FLOAT_EQ(depths.back(), 1.0f);
    // From 800 down to 10 pixels apart the size would become 3 * 800 / 10 = 240, so the upper
    // limit of 25 holds.
    MoveTouches({{535, 700}, {545, 700}});
    receiver->OnDrag(drag);
    EXPECT_FLOAT_EQ(camera->orthographicSize(), 25.0f);
    EXPECT_FLOAT_EQ(depths.back(), 0.0f);
}

TEST_F(InputReceiver3DTest, APinchOfFingersOnOnePointIsSkipped) {
    Touches({{540, 960}, {540, 960}});
    receiver->Update();
    ASSERT_EQ(receiver->CurrentTapState(), State::Multitouch);
    const float size = camera->orthographicSize();
    const glm::vec3 position = camera->transform().Position();
    engine::ui::PointerEventData drag;
    // Both the old and the new distance are 0. Without the skip the factor would be no number and
    // would spoil the camera's size and position for good.
    receiver->OnDrag(drag);  // 0 / 0
    EXPECT_FLOAT_EQ(camera->orthographicSize(), size);
    EXPECT_EQ(camera->transform().Position(), position);
    EXPECT_TRUE(depths.empty());
    // Spread apart again: the factor against a distance of 0 is skipped
    // too, then the pinch goes on from the new distance.
    MoveTouches({{490, 960}, {590, 960}});
    receiver->OnDrag(drag);
    EXPECT_FLOAT_EQ(camera->orthographicSize(), size);
    MoveTouches({{440, 960}, {640, 960}});
    // The skipped step still stored its distance of 100, so moving to 200 halves the size.
    receiver->OnDrag(drag);
    EXPECT_FLOAT_EQ(camera->orthographicSize(), size / 2.0f);
    EXPECT_TRUE(std::isfinite(camera->transform().Position().x));
}

TEST_F(InputReceiver3DTest, TheWheelZoomsByTenPercentANotchAndKeepsThePointUnderThePointer) {
    const float start = camera->orthographicSize();
    // Two pointers far from the centre on opposite sides, so a zoom about the screen's middle
    // would shift the point and fail.
    for (glm::vec2 pointer : {glm::vec2(900, 1500), glm::vec2(120, 300)}) {
        SCOPED_TRACE(pointer.x);
        const glm::vec3 before = WorldUnder(pointer);
        engine::ui::PointerEventData wheel;
        wheel.position = pointer;
        wheel.scrollDelta = {0.0f, 1.0f};
        receiver->OnScroll(wheel);
        EXPECT_NEAR(glm::distance(before, WorldUnder(pointer)), 0.0f, 1e-4f);
        wheel.scrollDelta = {0.0f, -1.0f};
        receiver->OnScroll(wheel);
        EXPECT_NEAR(glm::distance(before, WorldUnder(pointer)), 0.0f, 1e-4f);
    }
    // One notch in divides the size by 1.1 and one notch out multiplies it by 1.1, so each pair
    // brings the start size back; two notches in give 1.1 * 1.1 = 1.21.
    EXPECT_NEAR(camera->orthographicSize(), start, 1e-4f);
    engine::ui::PointerEventData wheel;
    wheel.position = {540, 960};
    wheel.scrollDelta = {0.0f, 2.0f};
    receiver->OnScroll(wheel);
    EXPECT_NEAR(camera->orthographicSize(), start / 1.21f, 1e-4f);
    EXPECT_NEAR(depths.back(), tesselka::InputReceiver3D::DepthForSize(start / 1.21f), 1e-6f);
    // Forty notches are a factor of about 45, enough to hit either limit from any allowed size.
    wheel.scrollDelta = {0.0f, 40.0f};
    receiver->OnScroll(wheel);
    EXPECT_FLOAT_EQ(camera->orthographicSize(), 3.0f);
    wheel.scrollDelta = {0.0f, -40.0f};
    receiver->OnScroll(wheel);
    EXPECT_FLOAT_EQ(camera->orthographicSize(), 25.0f);
}

TEST_F(InputReceiver3DTest, TapsAndBrushSamplesReachTheTapRuleThroughTheTouchManager) {
    engine::GameObject* cube = engine::GameObject::Create("Voxel (0, 0, 0)");
    cube->SetTag(tesselka::VoxConstants::Tag);
    cube->AddComponent<engine::BoxCollider>();
    auto* touch = engine::GameObject::Create("TouchManager")->AddComponent<tesselka::TouchManager>();
    std::vector<std::pair<engine::GameObject*, bool>> taps;
    touch->SetTapRule([&](engine::GameObject& hit, bool vibrate) { taps.emplace_back(&hit, vibrate); });
    // This is the real receiver, joined to the touch manager, so its cube checks cast rays at the
    // collider instead of writing log lines.
    auto* input = engine::GameObject::Create("Input")->AddComponentWith<InputReceiver3D>(
        [&](InputReceiver3D& r) { r.m_touchManager = touch; });

    engine::ui::PointerEventData data;
    // The cube was never moved from the origin, so the origin's screen point lies on it.
    data.position = glm::vec2(camera->WorldToScreenPoint(glm::vec3(0.0f)));
    input->OnPointerDown(data);
    input->OnPointerUp(data);
    // A stroke of 40 pixels ending on the cube: its samples near the end
    // find it, without vibrating.
    input->SetCurrentTapState(State::BrushMode);
    // The stroke runs from 40 pixels left of the cube's centre up to it, giving 40 samples with
    // the end point among them.
    data.delta = {40.0f, 0.0f};
    input->OnDrag(data);
    // At least the tap and the stroke's end must hit. All 40 samples hitting would make 41 entries
    // with the tap, so fewer proves that some missed.
    ASSERT_GE(taps.size(), 2u);
    EXPECT_EQ(taps.front(), std::make_pair(cube, true));
    for (std::size_t i = 1; i < taps.size(); ++i) EXPECT_EQ(taps[i], std::make_pair(cube, false));
    EXPECT_LT(taps.size(), 41u) << "samples off the cube find nothing";
}

// The same line from 5 to 15 as the controller's fade, so size 10 gives 0.5; sizes outside the
// range are clamped to 1 or 0.
TEST(InputReceiver3D, DepthIsOpaqueAtFiveAndBelowAndClearAtFifteenAndAbove) {
    const std::pair<float, float> cases[] = {{3.0f, 1.0f}, {5.0f, 1.0f}, {10.0f, 0.5f}, {15.0f, 0.0f}, {30.0f, 0.0f}};
    for (const auto& [size, depth] : cases) EXPECT_FLOAT_EQ(InputReceiver3D::DepthForSize(size), depth) << size;
}

}  // namespace

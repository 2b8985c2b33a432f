// The touch input of the picture area, played as sequences of finger
// events through the engine's input and the UI's event system on a manual
// clock (frames of 0.01 s). A stand-in camera and receiver record what the
// gestures ask for: paints, pans, zooms, the loupe and the brush type.
//
// The screen and canvas are 1080 x 1920; the workspace band spans x 0..1080
// and y 420..1620 (canvas units from the bottom); the loupe is 400 x 400.
// Its edge zones are then x > 980, x < 100, y > 1320 and y < 540.

#include <cstdio>
#include <string>
#include <vector>

#include "engine/input/Input.h"
#include "engine/ui/PointerInput.h"
#include "src/workbook2d/InputReceiver.h"
#include "src/workbook2d/NewWorkbookManager.h"
#include "src/workbook2d/WorkbookModel.h"
#include "tests/workbook2d/WorkbookViewFixture.h"

namespace {

using tesselka::BrushType;
using State = tesselka::InputReceiver::TapState;
using engine::Input;

// One decimal is enough to tell the sample points apart and hides float noise, so whole log lines
// can be compared as strings.
std::string Point(const char* what, glm::vec2 p) {
    char text[96];
    std::snprintf(text, sizeof text, "%s %.1f %.1f", what, p.x, p.y);
    return text;
}

// %g drops trailing zeros, so a ratio of 2 reads "zoom 2" and 1.5 reads "zoom 1.5", as the cases
// spell them.
std::string Number(const char* what, float v) {
    char text[64];
    std::snprintf(text, sizeof text, "%s %g", what, v);
    return text;
}

// Points at the running test's log, or is null while calls must go unrecorded: during
// construction, the tidying between cases and destruction.
std::vector<std::string>* g_log = nullptr;
void Note(std::string line) {
    if (g_log) g_log->push_back(std::move(line));
}

// Each override only notes its call and does not pass it on to the real camera, so no zoom or pan
// builds up and the log shows the arguments just as the receiver gave them.
class RecordingCamera : public tesselka::CameraManager {
public:
    void Move(glm::vec2 d) override { Note(Point("pan", d)); }
    void ChangeZoom(float k) override { Note(Number("zoom", k)); }
    void Scroll(float d) override { Note(Number("wheel", d)); }
    void EndZoom() override { Note("end zoom"); }
    void SwitchLoupeOnOff(bool on) override { Note(on ? "loupe on" : "loupe off"); }
    void UpdateLoupe(glm::vec2 p) override { Note(Point("loupe at", p)); }
};

// Replaces the painting step alone; the gesture logic under test is the real receiver's.
class RecordingReceiver : public tesselka::InputReceiver {
protected:
    void TryClickPixel(glm::vec2 p) override { Note(Point("paint", p)); }
};

// One frame's input: finger events (all applied in that frame), or a
// stretch of empty frames, a pause, a resume, a wheel turn, or the brush
// switch set to Plural.
struct Step {
    enum Kind { Fingers, Wait, Pause, Resume, Wheel, PluralSwitch } kind = Fingers;
    struct Finger {
        char what;  // 'd' down, 'm' move, 'u' up
        int id;
        glm::vec2 at;
    };
    // Events of one step reach the receiver in the same frame, which is how two fingers can land
    // or move together.
    std::vector<Finger> fingers;
    float value = 0.0f;  // seconds of waiting, wheel notches
};

Step Down(float x, float y, int id = 0) { return {Step::Fingers, {{'d', id, {x, y}}}, 0.0f}; }
Step MoveTo(float x, float y, int id = 0) { return {Step::Fingers, {{'m', id, {x, y}}}, 0.0f}; }
Step Up(float x, float y, int id = 0) { return {Step::Fingers, {{'u', id, {x, y}}}, 0.0f}; }
// Moves fingers 0 and 1 within one frame. As two steps, the same pinch would pass through an extra
// distance and log other ratios.
Step Both(char what, glm::vec2 a, glm::vec2 b) { return {Step::Fingers, {{what, 0, a}, {what, 1, b}}, 0.0f}; }
Step Wait(float seconds) { return {Step::Wait, {}, seconds}; }
Step Wheel(float notches) { return {Step::Wheel, {}, notches}; }
Step PauseApp() { return {Step::Pause, {}, 0.0f}; }
Step ResumeApp() { return {Step::Resume, {}, 0.0f}; }
Step PluralSwitch() { return {Step::PluralSwitch, {}, 0.0f}; }

// The calls must match in full and in order. State and brush are those right after the last step,
// so a case may end with fingers still down.
struct Case {
    const char* name;
    std::vector<Step> steps;
    std::vector<std::string> calls;
    State state;
    BrushType brush;
};

// The nine samples 1 pixel apart horizontally of a (10, 3) stroke from
// (540, 960), then the event's own position.
std::vector<std::string> StrokeCalls() {
    std::vector<std::string> calls;
    // The stroke is sampled along its longer axis, 10 pixels, so y grows by 0.3 a sample: (541,
    // 960.3), (542, 960.6) and so on to (549, 962.7). The count starts at 1 because the starting
    // point is not painted on entering the brush.
    for (int i = 1; i < 10; ++i) calls.push_back(Point("paint", {540.0f + i, 960.0f + 0.3f * i}));
    calls.push_back(Point("paint", {550.0f, 963.0f}));
    // The loupe follows once per move event, after all of its paints.
    calls.push_back(Point("loupe at", {550.0f, 963.0f}));
    return calls;
}

std::vector<std::string> Join(std::initializer_list<std::vector<std::string>> parts) {
    std::vector<std::string> all;
    for (const auto& part : parts) all.insert(all.end(), part.begin(), part.end());
    return all;
}

// The order matters: the brush type changes first, then the loupe shows and is placed. The
// position is fixed, so only cases that press at (540, 960) can use this; those at x = 1000 write
// out their own lines.
const std::vector<std::string> kEnterBrush = {"brush Plural", "loupe on", "loupe at 540.0 960.0"};

// One receiver, camera and log serve all the cases, so the test itself has to bring them back to
// rest between cases.
class InputReceiverTest : public viewtest::WorkbookView<RecordingCamera> {
protected:
    InputReceiverTest() {
        engine::ui::PointerInput::Clear();
        engine::GameObject* area = HitArea("PictureArea");
        receiver = area->AddComponentWith<RecordingReceiver>([this](RecordingReceiver& r) { r.m_canvas = canvas; });
        // Gives the manager the recording camera, so that what the receiver asks of the camera
        // ends up in the log.
        engine::GameObject::Create("NewWorkbookManager")->AddComponentWith<tesselka::NewWorkbookManager>(
            [this](tesselka::NewWorkbookManager& m) { m.m_cameraManager = manager; });
        // Brush changes go into the same log as the camera calls, which lets a case check their
        // order against each other.
        tesselka::WorkbookModel::Instance()->ColorizationModeModel().OnSpaceTypeChanged.AddListener(
            [](tesselka::ColorizationModeModel& model) {
                // Choosing Plural while it is already Plural notifies again: the case that starts
                // with the switch expects "brush Plural" twice.
                Note(model.CurrentSpaceType() == BrushType::Plural ? "brush Plural" : "brush Singular");
            });
        // Runs the first frame before the log is attached, so start-up calls do not show in the
        // first case.
        Frames(1, kFrame);
        g_log = &log;
    }
    ~InputReceiverTest() override {
        // The log is a member of this class and is destroyed before the base fixture, so calls
        // made during the rest of the teardown must find null.
        g_log = nullptr;
        engine::ui::PointerInput::Clear();
        tesselka::WorkbookModel::ResetForTesting();
    }

    // Fingers, waits and the wheel run frames; pause, resume and the switch only change a setting
    // that the following steps then meet.
    void Play(const Step& step) {
        switch (step.kind) {
            case Step::Fingers:
                for (const Step::Finger& f : step.fingers) {
                    if (f.what == 'd') Input::QueueTouchDown(f.id, f.at);
                    if (f.what == 'm') Input::QueueTouchMove(f.id, f.at);
                    if (f.what == 'u') Input::QueueTouchUp(f.id, f.at);
                }
                // A single frame after the loop applies the whole batch queued above.
                Frames(1, kFrame);
                break;
            // Rounded, since a frame lost to float division would shift the holds of 0.14 s and
            // 0.16 s, which lie close on either side of the brush limit.
            case Step::Wait: Frames(static_cast<int>(std::lround(step.value / kFrame)), kFrame); break;
            // Each case that pauses also resumes, because the tidying between cases does not.
            case Step::Pause: Rt().SetPaused(true); break;
            case Step::Resume: Rt().SetPaused(false); break;
            case Step::Wheel:
                // Puts the pointer in the middle of the picture area first, so that the wheel turn
                // lands on it.
                Input::QueueMouseMove({540.0f, 960.0f});
                Input::QueueWheel({0.0f, step.value});
                Frames(1, kFrame);
                break;
            case Step::PluralSwitch:
                // Each case starts from Singular, so this change gives Plural.
                tesselka::WorkbookModel::Instance()->ColorizationModeModel().ChangeBrushType();
                break;
        }
    }

    // Fine enough to count calls by frame. The 0.16 s hold enters the brush at its end; after it,
    // 0.02 s at x = 1000 gives two loupe-and-paint pairs, one a frame, while 0.01 s at (1000,
    // 1400) gives two in a single frame, as x > 980 and y > 1320 both hold.
    static constexpr float kFrame = 0.01f;
    RecordingReceiver* receiver = nullptr;
    std::vector<std::string> log;
};

TEST_F(InputReceiverTest, GesturesFollowTheStateTable) {
    // Zoom values are the new finger distance over the old: 200 to 400 pixels logs "zoom 2", 200
    // to 300 logs "zoom 1.5". The pan is measured from the press, (580 - 540, 950 - 960), which is
    // why the drag's first event is not lost.
    const Case cases[] = {
        {"a tap paints one cell when lifted",
         {Down(540, 960), Wait(0.05f), Up(540, 960)},
         {"paint 540.0 960.0"}, State::None, BrushType::Singular},
        {"a press of 0.14 s is still a tap",
         {Down(540, 960), Wait(0.14f), Up(540, 960)},
         {"paint 540.0 960.0"}, State::None, BrushType::Singular},
        {"a drag's first event moves nothing, the second the whole way",
         {Down(540, 960), MoveTo(560, 960), MoveTo(580, 950), Up(580, 950)},
         {"pan 40.0 -10.0"}, State::None, BrushType::Singular},
        {"a held finger brushes before it moves",
         {Down(540, 960), Wait(0.16f)},
         kEnterBrush, State::BrushMode, BrushType::Plural},
        {"a (10, 3) stroke paints 9 points 1 pixel apart and its end",
         {Down(540, 960), Wait(0.16f), MoveTo(550, 963), Up(550, 963)},
         Join({kEnterBrush, StrokeCalls(), {"paint 550.0 963.0", "brush Singular", "loupe off"}}),
         State::None, BrushType::Singular},
        {"a pinch zooms by the distance ratio; one finger lifted ends it and the other is inert",
         {Both('d', {440, 960}, {640, 960}), Both('m', {340, 960}, {740, 960}), Up(740, 960, 1),
          MoveTo(200, 900), Wait(0.2f), MoveTo(100, 900), Up(100, 900)},
         {"zoom 2", "zoom 1", "end zoom"}, State::None, BrushType::Singular},
        {"a second finger ends the brush and pinches",
         {Down(540, 960), Wait(0.16f), Down(740, 960, 1), MoveTo(840, 960, 1)},
         Join({kEnterBrush, {"loupe off", "brush Singular", "zoom 1.5"}}), State::Multitouch,
         BrushType::Singular},
        {"fingers on one point: the pinch steps with a zero distance are skipped",
         {Both('d', {540, 960}, {540, 960}), Both('m', {440, 960}, {640, 960}),
          Both('m', {340, 960}, {740, 960}), Both('u', {340, 960}, {740, 960})},
         {"zoom 1", "zoom 2", "zoom 1", "end zoom"}, State::None, BrushType::Singular},
        {"pausing while brushing ends the brush",
         {Down(540, 960), Wait(0.16f), PauseApp(), ResumeApp(), Wait(0.3f), Up(540, 960)},
         Join({kEnterBrush, {"loupe off", "brush Singular"}}), State::None, BrushType::Singular},
        {"a finger down across a pause never brushes",
         {Down(540, 960), Wait(0.05f), PauseApp(), ResumeApp(), Wait(0.3f), Up(540, 960)},
         {"paint 540.0 960.0"}, State::None, BrushType::Singular},
        {"a long tap after the switch chose Plural leaves Singular",
         {PluralSwitch(), Down(540, 960), Wait(0.16f), Up(540, 960)},
         Join({{"brush Plural"}, kEnterBrush, {"paint 540.0 960.0", "brush Singular", "loupe off"}}), State::None,
         BrushType::Singular},
        {"a finger resting in the right zone paints and moves the loupe every frame",
         {Down(1000, 960), Wait(0.16f), Wait(0.02f), Up(1000, 960)},
         {"brush Plural", "loupe on", "loupe at 1000.0 960.0", "loupe at 1000.0 960.0", "paint 1000.0 960.0",
          "loupe at 1000.0 960.0", "paint 1000.0 960.0", "paint 1000.0 960.0", "brush Singular", "loupe off"},
         State::None, BrushType::Singular},
        {"in the top-right corner it does so twice a frame",
         {Down(1000, 1400), Wait(0.16f), Wait(0.01f)},
         {"brush Plural", "loupe on", "loupe at 1000.0 1400.0", "loupe at 1000.0 1400.0", "paint 1000.0 1400.0",
          "loupe at 1000.0 1400.0", "paint 1000.0 1400.0"},
         State::BrushMode, BrushType::Plural},
        {"the wheel zooms by its notches",
         {Wheel(1.0f), Wheel(-2.0f)},
         {"wheel 1", "wheel -2"}, State::None, BrushType::Singular},
    };
    for (const Case& c : cases) {
        // Names the case in any failure, since all of them share the checks below.
        SCOPED_TRACE(c.name);
        log.clear();
        for (const Step& step : c.steps) Play(step);
        // Compares the whole log, so an unexpected extra call fails a case just as a missing one
        // does.
        EXPECT_EQ(log, c.calls);
        // Read before the fingers are lifted below, as some cases expect BrushMode or Multitouch
        // with fingers still down.
        EXPECT_EQ(receiver->CurrentTapState(), c.state);
        EXPECT_EQ(tesselka::WorkbookModel::Instance()->ColorizationModeModel().CurrentSpaceType(), c.brush);
        // Lift every finger and settle before the next sequence.
        for (const engine::Touch& t : std::vector<engine::Touch>(Input::touches())) Input::QueueTouchUp(t.fingerId, t.position);
        // The lifts above are only queued. Detaching the log before the frames that apply them
        // keeps their paints and loupe calls out of the next case.
        g_log = nullptr;
        Frames(2, kFrame);
        // Forces the resting state whatever the case left behind, so that no case depends on the
        // one before it.
        receiver->SetCurrentTapState(State::None);
        // Must come before the log is attached again, or this brush change could be recorded.
        tesselka::WorkbookModel::Instance()->ColorizationModeModel().SetCurrentSpaceType(BrushType::Singular);
        g_log = &log;
    }
}

}  // namespace

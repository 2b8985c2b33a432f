/*
 * Drives the UI controls, the animator, the particle system and the debug GUI with simulated
 * pointers and stepped frames, then checks the state and the callbacks they leave behind. The
 * shared fixture supplies an event system and a canvas, and an image placed without an offset lies
 * under the screen centre that the tests tap. Listeners write into local vectors and counters, so
 * the order of calls can be compared as well as their number. Where a message is expected, the log
 * capture is created before the call that logs it.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/ui/Animator.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/DebugGui.h"
#include "engine/ui/ParticleSystem.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Toggle.h"
#include "tests/engine/ui/UiTestSupport.h"

namespace {

using engine::Component;
using engine::ui::AnimationClip;
using engine::ui::Animator;
using engine::ui::Button;
using engine::ui::DebugGui;
using engine::ui::Particle;
using engine::ui::ParticleSystem;
using engine::ui::Slider;
using engine::ui::Toggle;
using uitest::GameObject;

class Controls : public uitest::UiTest {
protected:
    Controls() {
        MakeEventSystem();
        canvas = MakeCanvas();
    }
    engine::ui::Canvas* canvas;
    // Half of a 1080 by 1920 screen, in pixels with y pointing up.
    const glm::vec2 centre{540, 960};
};

TEST_F(Controls, ButtonRaisesItsListenersWhileInteractable) {
    auto* image = MakeImage("button", &canvas->gameObject(), {200, 100});
    auto* button = image->gameObject().AddComponent<Button>();
    std::vector<std::string> calls;
    button->OnClick().AddListener([&] { calls.push_back("first"); });
    // AddListener returns an id, kept here because RemoveListener needs it to pick out one of the
    // two lambdas.
    const int second = button->OnClick().AddListener([&] { calls.push_back("second"); });
    Tap(centre);
    EXPECT_EQ(calls, (std::vector<std::string>{"first", "second"}));
    button->OnClick().RemoveListener(second);
    // Press raises the click without a pointer. With the second listener gone it adds one entry to
    // the two from the tap, which makes three.
    button->Press();
    EXPECT_EQ(calls.size(), 3u);

    // Pressed, the graphic is tinted; released, it is not.
    Press(centre);
    // The tint is read after a frame, so the press has been handled by then.
    Frames(1);
    EXPECT_LT(image->Tint().r, 1.0f);
    Release(centre);
    Frames(1);
    EXPECT_EQ(image->Tint().r, 1.0f);
    // The press and release above form a click as well, so its entry is dropped before the checks
    // that expect silence.
    calls.clear();

    // Both routes must be blocked: the pointer tap and the direct Press call.
    button->SetInteractable(false);
    Tap(centre);
    button->Press();
    EXPECT_TRUE(calls.empty());
    EXPECT_EQ(image->Tint().a, 0.5f);  // the disabled look

    button->SetInteractable(true);
    auto* group = canvas->gameObject().AddComponent<engine::ui::CanvasGroup>();
    // The group sits on the canvas, an ancestor of the button. The button's own flag is still
    // true, so the silence proves that the group's flag reaches down the tree.
    group->SetInteractable(false);
    Tap(centre);
    EXPECT_TRUE(calls.empty());
    group->SetInteractable(true);

    button->OnClick().RemoveAllListeners();
    Tap(centre);
    EXPECT_TRUE(calls.empty());
    EXPECT_EQ(button->OnClick().ListenerCount(), 0);
}

TEST_F(Controls, AListenerThatThrowsIsLoggedAndTheOthersStillRun) {
    // The capture is limited to exceptions, so the thrown text must arrive in the log under that
    // type.
    testsupport::LogCapture log(engine::LogType::Exception);
    auto* button = MakeImage("button", &canvas->gameObject(), {200, 100})->gameObject().AddComponent<Button>();
    int after = 0;
    // Added first on purpose: the counter below can reach 1 only if the call loop carries on after
    // the throw.
    button->OnClick().AddListener([] { throw std::runtime_error("broken listener"); });
    button->OnClick().AddListener([&] { ++after; });
    button->Press();
    EXPECT_EQ(after, 1);
    EXPECT_TRUE(log.Contains("broken listener"));
}

TEST_F(Controls, ToggleFlipsOnTapAndShowsItsCheckMark) {
    auto* toggle = MakeImage("toggle", &canvas->gameObject(), {100, 100})->gameObject().AddComponent<Toggle>();
    // The check mark is a child lying over the toggle's centre. While it is shown the tap hits it
    // first and has to climb to the parent to flip the toggle.
    auto* check = MakeImage("check", &toggle->gameObject(), {50, 50});
    toggle->SetGraphic(check);
    std::vector<bool> values;
    toggle->OnValueChanged().AddListener([&](bool on) { values.push_back(on); });
    EXPECT_TRUE(toggle->IsOn());
    Tap(centre);
    EXPECT_FALSE(toggle->IsOn());
    EXPECT_FALSE(check->Enabled());
    Tap(centre);
    EXPECT_EQ(values, (std::vector<bool>{false, true}));
    // After two taps the toggle is on, so this is a real change. The listener stays silent, yet
    // the check mark must still follow.
    toggle->SetIsOnWithoutNotify(false);
    EXPECT_EQ(values.size(), 2u);
    EXPECT_FALSE(check->Enabled());
}

TEST_F(Controls, SliderTakesTheValueWhereItIsPressedAndDragged) {
    auto* track = MakeImage("slider", &canvas->gameObject(), {400, 40});
    auto* slider = track->gameObject().AddComponent<Slider>();
    auto* fillArea = MakeRect("fill area", &track->gameObject(), {0, 0});
    // Anchored to both corners with no extra size, the fill area is exactly as large as the 400
    // unit track.
    fillArea->SetAnchors({0, 0}, {1, 1});
    auto* fill = MakeRect("fill", &fillArea->gameObject(), {0, 0});
    slider->SetFillRect(fill);
    std::vector<float> values;
    slider->OnValueChanged().AddListener([&](float v) { values.push_back(v); });
    // The track spans x 340 to 740 and the tap lands at 640, so the value is 300 / 400 = 0.75 in
    // the default range of 0 to 1. The fill then covers 0.75 * 400 = 300 units.
    Tap(centre + glm::vec2(100, 0));  // three quarters along
    EXPECT_NEAR(slider->Value(), 0.75f, 1e-4f);
    EXPECT_NEAR(fill->GetRect().width, 300, 1e-3f);

    slider->SetMinValue(0);
    slider->SetMaxValue(4);
    slider->SetWholeNumbers(true);
    // The drag ends at x 480, which is 140 / 400 = 0.35 of the track. Over the range 0 to 4 that
    // gives 1.4, rounded to 1 because whole numbers are on.
    Drag(centre + glm::vec2(-150, 0), centre + glm::vec2(-60, 0), 3);  // 35 % along
    EXPECT_EQ(slider->Value(), 1.0f);
    // Values set from code are clamped to the range as well.
    slider->SetValue(99);
    EXPECT_EQ(slider->Value(), 4.0f);
    // NaN compares false with everything, so a plain clamp could let it through. The slider must
    // end on a usable number, here 0, which is also the minimum.
    slider->SetValue(std::numeric_limits<float>::quiet_NaN());
    EXPECT_EQ(slider->Value(), 0.0f);
    EXPECT_FALSE(values.empty());
}

// Receives animation events by name.
class Listener : public Component {
public:
    std::vector<std::string> calls;
    void Awake() override {
        // Events find their method by this string, not by the C++ name. The argument is recorded
        // too, so that two events calling the same method can be told apart.
        RegisterMethod("OnShown", [this](std::string_view arg) { calls.push_back("OnShown:" + std::string(arg)); });
        RegisterMethod("OnHalf", [this](std::string_view) { calls.push_back("OnHalf"); });
    }
};

TEST_F(Controls, AnimatorPlaysNamedStatesFromTheStartAndCallsEventMethodsByName) {
    GameObject* panel = GameObject::Create("panel");
    auto* listener = panel->AddComponent<Listener>();
    auto* animator = panel->AddComponent<Animator>();
    float shown = -1;
    auto clip = std::make_shared<AnimationClip>();
    clip->length = 1.0f;
    // An event holds its time in seconds, the method name and a text argument. Both ends of the
    // clip carry one, to prove that neither boundary is skipped or called twice.
    clip->events = {{0.0f, "OnShown", "start"}, {0.5f, "OnHalf", ""}, {1.0f, "OnShown", "end"}};
    // Stands in for a real pose: it stores the time at which the clip was last sampled.
    clip->sample = [&](GameObject&, float t) { shown = t; };
    animator->AddState("Appear", clip);

    animator->Play("Appear");
    EXPECT_EQ(shown, 0.0f);  // the first pose shows at once
    Frames(20, 0.05f);  // two seconds... one of them past the end
    EXPECT_EQ(listener->calls, (std::vector<std::string>{"OnShown:start", "OnHalf", "OnShown:end"}));
    EXPECT_FALSE(animator->IsPlaying());
    EXPECT_FLOAT_EQ(shown, 1.0f);

    // Played again, it starts over, even while playing.
    listener->calls.clear();
    animator->Play("Appear");
    // 12 * 0.05 = 0.6 seconds, past the event at 0.5 but short of the end.
    Frames(12, 0.05f);
    animator->Play("Appear");
    // Another 0.25 seconds stays below 0.5. Had the second Play continued from 0.6 instead of
    // restarting, the end event would still be ahead and no second start would be recorded.
    Frames(5, 0.05f);
    EXPECT_EQ(listener->calls, (std::vector<std::string>{"OnShown:start", "OnHalf", "OnShown:start"}));
    EXPECT_EQ(animator->CurrentStateName(), "Appear");

    testsupport::LogCapture log;
    // An unknown name is logged and leaves the current state as it was.
    animator->Play("Missing");
    EXPECT_TRUE(log.Contains("Missing"));
    EXPECT_EQ(animator->CurrentStateName(), "Appear");

    auto loop = std::make_shared<AnimationClip>();
    loop->length = 0.5f;
    loop->loop = true;
    // This clip has no sample function, so events must work without one. The second name has no
    // registered method, which must be logged without stopping the loop.
    loop->events = {{0.25f, "OnHalf", ""}, {0.3f, "NobodyListens", ""}};
    animator->AddState("Pulse", loop);
    listener->calls.clear();
    animator->Play("Pulse");
    // 30 * 0.05 = 1.5 seconds over a length of 0.5, so the event at 0.25 is called once in each of
    // the three passes.
    Frames(30, 0.05f);  // three passes
    EXPECT_EQ(listener->calls.size(), 3u);
    EXPECT_TRUE(animator->IsPlaying());
    EXPECT_TRUE(log.Contains("NobodyListens"));
}

TEST_F(Controls, AnimatorHandsIntEventsTheirNumberAndRefusesOtherText) {
    GameObject* panel = GameObject::Create("panel");
    auto* receiver = panel->AddComponent<Component>();
    std::vector<int> steps;
    engine::ui::RegisterIntEvent(*receiver, "AnimationEventHandler", [&](int index) { steps.push_back(index); });
    auto* animator = panel->AddComponent<Animator>();
    auto clip = std::make_shared<AnimationClip>();
    clip->length = 1.0f;
    // The fourth field is an optional number. It wins over the text, as the entry with 15 shows;
    // without it the text is parsed, and "seven" leads to a log entry instead of a call.
    clip->events = {{0.0f, "AnimationEventHandler", "", -1},
                    {0.2f, "AnimationEventHandler", "", 0},
                    {0.4f, "AnimationEventHandler", "ignored", 15},
                    {0.6f, "AnimationEventHandler", "seven", std::nullopt}};
    animator->AddState("Demo", clip);
    testsupport::LogCapture log;
    animator->Play("Demo");
    Frames(25, 0.05f);
    EXPECT_EQ(steps, (std::vector<int>{-1, 0, 15}));
    EXPECT_TRUE(log.Contains("seven"));

    // Text read back as a number: whole and nothing else.
    const struct {
        const char* text;
        std::optional<int> value;
    } cases[] = {{"-1", -1}, {"0", 0}, {"16", 16}, {"", std::nullopt}, {"3x", std::nullopt},
                 {" 3", std::nullopt}, {"99999999999", std::nullopt}};
    // Trailing letters, leading spaces, empty text and a number too large for a 32-bit int all
    // give no value. The streamed text names the case that fails.
    for (const auto& each : cases) EXPECT_EQ(engine::ui::AnimationEventInt(each.text), each.value) << each.text;
}

TEST_F(Controls, ParticlesAreEmittedMovedAndTheirRecordsReadAndWritten) {
    auto* rect = MakeRect("sparks", &canvas->gameObject(), {10, 10});
    auto* particles = rect->gameObject().AddComponentWith<ParticleSystem>([](ParticleSystem& p) {
        // Switched off in the setup callback, so the first counts come from Emit alone.
        p.Main().playOnAwake = false;
        p.Main().startLifetime = 1.0f;
        p.Main().startSpeed = 100.0f;
        p.Main().startSize = 8.0f;
        p.Main().startColor = {1, 0.5f, 0, 1};
        p.Main().maxParticles = 10;
    });
    EXPECT_FALSE(particles->RaycastTarget());
    particles->Emit(4);
    EXPECT_EQ(particles->ParticleCount(), 4);
    std::vector<Particle> records;
    ASSERT_EQ(particles->GetParticles(records), 4);
    // The start direction is left open; just the length of the velocity is fixed by the start
    // speed.
    EXPECT_NEAR(glm::length(records[0].velocity), 100.0f, 1e-3f);
    EXPECT_EQ(records[0].startSize, 8.0f);

    records[0].position = {20, 0, 0};
    records[0].velocity = {10, 0, 0};
    records[0].remainingLifetime = 0.5f;
    records[0].startColor = {0, 1, 0, 1};
    particles->SetParticles(records);
    // The written record moves by 10 * 0.25 = 2.5, from 20 to 22.5, and its lifetime falls from
    // 0.5 to 0.25.
    particles->Simulate(0.25f);
    particles->GetParticles(records);
    EXPECT_NEAR(records[0].position.x, 22.5f, 1e-4f);
    EXPECT_NEAR(records[0].remainingLifetime, 0.25f, 1e-6f);
    // 0.3 seconds is more than the 0.25 left to the edited particle. The other three started with
    // 1 second and still have 0.45.
    particles->Simulate(0.3f);
    EXPECT_EQ(particles->ParticleCount(), 3);  // the shortened one is gone

    const auto& mesh = particles->GetMesh(1.0f);
    // Three live particles with four vertices each.
    EXPECT_EQ(mesh.vertices.size(), 12u);
    particles->Emit(100);
    EXPECT_EQ(particles->ParticleCount(), 10);  // capped
    std::vector<Particle> many(20);
    // Writing records back obeys the same cap as emitting.
    particles->SetParticles(many);
    EXPECT_EQ(particles->ParticleCount(), 10);

    particles->Clear();
    // 20 per second for half a second gives 10. The lifetime of 1 second means that none has
    // expired by then.
    particles->SetEmissionRate(20);
    particles->Play();
    Frames(30);  // half a second
    EXPECT_EQ(particles->ParticleCount(), 10);
    particles->Stop(true);
    EXPECT_EQ(particles->ParticleCount(), 0);
}

TEST_F(Controls, DebugPassDrawsAButtonThatAnswersATapAndLabels) {
    int pressed = 0;
    // The pass captures a local counter by reference, so it is removed through its token before
    // the test returns.
    const int token = DebugGui::AddPass([&] {
        if (DebugGui::Button({10, 10, 200, 60}, "fps: 60")) ++pressed;
        DebugGui::Label({10, 100, 400, 30}, "12.5 ms (80 fps)", 24, {0, 0, 0.5f, 1});
    });
    Frames(1);
    const auto& list = engine::CurrentUiDrawList();
    ASSERT_GE(list.commands.size(), 2u);
    // The button's box, at the top-left corner of the screen.
    EXPECT_EQ(list.commands[0].vertices[0].position, glm::vec2(10, 1920 - 70));
    // The label is issued last, so it owns the last vertex. Its blue of 0.5 becomes 127.5 and
    // rounds to 128.
    EXPECT_EQ(list.commands.back().vertices.back().color, (engine::Color32{0, 0, 128, 255}));

    // 40 pixels below the top is halfway down the button; the later tap at (500, 500) misses it.
    Tap({100, 1920 - 40});
    EXPECT_EQ(pressed, 1);
    Tap({500, 500});
    EXPECT_EQ(pressed, 1);
    DebugGui::RemovePass(token);
    Frames(1);
    EXPECT_TRUE(engine::CurrentUiDrawList().commands.empty());
}

}  // namespace

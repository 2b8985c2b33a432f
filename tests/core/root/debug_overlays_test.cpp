// The developer aids on the root object: the log collector, the frame-rate
// measurement and button, and the long press that reveals the button.

#include <cmath>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/log/Log.h"
#include "engine/render/UiDrawList.h"
#include "engine/runtime/GameObject.h"
#include "engine/runtime/Screen.h"
#include "engine/runtime/Time.h"
#include "engine/ui/Canvas.h"
#include "src/core/root/ConsoleLog.h"
#include "src/core/root/DebugController.h"
#include "src/core/root/LongTapReceiver.h"
#include "tests/engine/ui/UiTestSupport.h"

namespace {

using engine::LogType;
using engine::Time;
using tesselka::ConsoleLog;
using tesselka::DebugController;
using tesselka::LongTapReceiver;

class DebugOverlays : public uitest::UiTest {
protected:
    DebugOverlays() {
        // Whole seconds on the wall clock, so a held time is exact in ticks.
        Time::clock().SetUtcNow(*engine::DateTime::FromParts(2026, 3, 1, 12, 0, 0, engine::DateTimeKind::Utc));
        Time::SetTargetFrameRate(-1);
        // A screen's canvas keeps the UI system taking input, as in the game.
        canvas = MakeCanvas();
        root = engine::GameObject::Create("MainManager");
        controller = root->AddComponent<DebugController>();
        // Keeps each reported state in order, so a test can tell a single toggle from several that
        // end in the same state.
        controller->OnEnableDebugTexts = [this](bool on) { raised.push_back(on); };
    }
    // The target frame rate is shared by the whole process, and tapping the button changes it; -1
    // stands for unlimited.
    ~DebugOverlays() override { Time::SetTargetFrameRate(-1); }

    // A 400 x 200 control at the centre of the screen that takes presses.
    LongTapReceiver* MakeLongTapControl() {
        MakeEventSystem();
        // The image gives the receiver an area that can be hit. Centred on (540, 960), it covers x
        // from 340 to 740 and y from 860 to 1060.
        engine::ui::Image* image = MakeImage("TopPanel", &canvas->gameObject(), {400, 200});
        return image->gameObject().AddComponent<LongTapReceiver>();
    }
    // The press is handled in a frame of ordinary length. The release is handled in the next one,
    // which lasts the given time, so press and release are exactly that many seconds apart.
    void Hold(float seconds) {
        Press(centre);
        Frames(1);
        Release(centre);
        Frames(1, seconds);
    }
    // A tap on the frame-rate button, which hangs below the top strip.
    void TapFrameRateButton() { Tap({40, 1920 - (1920.0f / 50 + 8 + 20)}); }

    engine::ui::Canvas* canvas;
    engine::GameObject* root;
    DebugController* controller;
    std::vector<bool> raised;
    const glm::vec2 centre{540, 960};
};

TEST_F(DebugOverlays, OnlyAPressLongerThanTheDurationTogglesTheFrameRateButton) {
    MakeLongTapControl();
    EXPECT_EQ(DebugController::Instance(), controller);

    struct Case {
        float held;
        bool toggles;
    };
    // The limit is one second and is exclusive: 1.0 does nothing and 1.01 toggles. The button goes
    // on at 1.01, stays on through the second 1.0, goes off at 3.0 and stays off, so the reported
    // states are true, then false.
    const Case cases[] = {{0.2f, false}, {1.0f, false}, {1.01f, true}, {1.0f, false}, {3.0f, true}, {0.99f, false}};
    bool expected = false;
    std::vector<bool> expectedRaised;
    for (const Case& c : cases) {
        Hold(c.held);
        if (c.toggles) {
            expected = !expected;
            expectedRaised.push_back(expected);
        }
        EXPECT_EQ(controller->EnableDebugTexts(), expected) << "held " << c.held << " s";
    }
    // The callback runs only on a change; presses that are too short report nothing.
    EXPECT_EQ(raised, expectedRaised);
}

TEST_F(DebugOverlays, AReleaseWithoutAPressDoesNothing) {
    LongTapReceiver* receiver = MakeLongTapControl();
    engine::ui::PointerEventData data;
    // Lets five seconds pass first. A receiver that took a missing press for one at time zero
    // would now see a long hold and toggle.
    Frames(1, 5.0f);
    receiver->OnPointerUp(data);
    EXPECT_FALSE(controller->EnableDebugTexts());

    // Nor does a second release after one long press.
    receiver->OnPointerDown(data);
    Frames(1, 2.0f);
    receiver->OnPointerUp(data);
    // Two more seconds make the second release long enough to toggle as well, unless the first
    // release has cleared the press.
    Frames(1, 2.0f);
    receiver->OnPointerUp(data);
    EXPECT_EQ(raised, std::vector<bool>{true});
}

TEST_F(DebugOverlays, ALongPressWithoutAControllerIsIgnored) {
    engine::Destroy(root);
    // Destruction is completed during a frame, so one has to pass before the controller is gone
    // and Instance gives null.
    Frames(1);
    MakeLongTapControl();
    // Two seconds is enough to toggle, so the receiver does get as far as looking for a controller
    // and has to cope with finding none.
    Hold(2.0f);
    EXPECT_EQ(DebugController::Instance(), nullptr);
    EXPECT_TRUE(raised.empty());
}

TEST_F(DebugOverlays, FrameRateButtonCyclesTheTargetFrameRate) {
    // Hidden, the button draws nothing and takes no press.
    Frames(1);
    EXPECT_TRUE(engine::CurrentUiDrawList().commands.empty());
    // The tap lands 1920 / 50 + 8 + 20 = 66.4 below the top edge, at y = 1853.6. It is the same
    // spot that works once the button is shown.
    TapFrameRateButton();
    EXPECT_EQ(Time::targetFrameRate(), -1);

    // Toggles the button directly, with the same effect as a long press.
    controller->ClickDebugTexts();
    std::vector<int> rates;
    for (int i = 0; i < 3; ++i) {
        TapFrameRateButton();
        rates.push_back(Time::targetFrameRate());
    }
    // Starting from unlimited, three taps go to 30, then 20, then back to -1.
    EXPECT_EQ(rates, (std::vector<int>{30, 20, -1}));
    EXPECT_FALSE(engine::CurrentUiDrawList().commands.empty());

    // Any other rate goes back to unlimited.
    for (int other : {0, 20, 60, 144}) EXPECT_EQ(DebugController::NextTargetFrameRate(other), -1) << other;
    // Any negative rate counts as unlimited and so moves on to 30, while zero is treated like the
    // other unlisted rates above.
    EXPECT_EQ(DebugController::NextTargetFrameRate(-7), 30);
}

TEST_F(DebugOverlays, AnExternalDrawerReplacesTheButton) {
    controller->ClickDebugTexts();
    int drawn = 0;
    controller->ShowExternalGui([&] { ++drawn; });
    TapFrameRateButton();
    // The external drawer runs twice in the course of one tap. The tap does not reach the button
    // it replaces, so the target rate stays at -1.
    EXPECT_EQ(drawn, 2);
    EXPECT_EQ(Time::targetFrameRate(), -1);

    controller->StopShowExternalGui();
    TapFrameRateButton();
    EXPECT_EQ(drawn, 2);
    // With the drawer gone the same tap reaches the button again, which takes its first step from
    // -1 to 30.
    EXPECT_EQ(Time::targetFrameRate(), 30);
}

// Each case is a sequence of (frames, frame time, time scale), played
// after one measured interval at 60 frames a second.
TEST_F(DebugOverlays, FrameRateStaysFiniteThroughFramesOfNoDuration) {
    struct Step {
        int frames;
        float dt;
        float timeScale;
    };
    struct Case {
        const char* name;
        std::vector<Step> steps;
    };
    // The first two cases add frames with no duration, in real or in scaled time, which must not
    // lead to a division by zero. In slow motion a frame lasts 1/240 s of scaled time; counting by
    // that alone would show 240 instead of 60.
    const std::vector<Case> cases = {
        {"zero steps", {{5, 1 / 60.0f, 1}, {3, 0, 1}, {40, 1 / 60.0f, 1}}},
        {"paused time", {{5, 1 / 60.0f, 1}, {10, 1 / 60.0f, 0}, {40, 1 / 60.0f, 1}}},
        {"slow motion", {{150, 1 / 60.0f, 0.25f}}},
    };
    for (const Case& c : cases) {
        Time::SetTimeScale(1);
        // Forty frames at 1/60 s are about 0.67 s, enough to finish a measurement, so each case
        // starts from a known 60.
        Frames(40);
        ASSERT_NEAR(controller->Fps(), 60.0f, 0.01f) << c.name;
        for (const Step& step : c.steps) {
            Time::SetTimeScale(step.timeScale);
            Frames(step.frames, step.dt);
        }
        EXPECT_TRUE(std::isfinite(controller->Fps())) << c.name;
        EXPECT_NEAR(controller->Fps(), 60.0f, 0.01f) << c.name;
    }
    // The time scale is shared by the process, so it is put back to normal for whatever runs next.
    Time::SetTimeScale(1);
}

class ConsoleLogTest : public testsupport::RuntimeTest {
protected:
    ConsoleLogTest() {
        engine::GameObject* root = engine::GameObject::Create("MainManager");
        console = root->AddComponent<ConsoleLog>();
    }
    ConsoleLog* console;
    testsupport::LogCapture quiet{LogType::Exception};
};

TEST_F(ConsoleLogTest, RecordsEveryMessageWithItsSeverityWhileEnabled) {
    EXPECT_EQ(ConsoleLog::Inst(), console);
    engine::Log::Info("plain");
    engine::Log::Warning("careful");
    engine::Log::Error("broken");
    // A message logged while the collector is disabled is lost, not held back until it is enabled
    // again, so five messages leave four records.
    console->SetEnabled(false);
    engine::Log::Error("unseen");
    console->SetEnabled(true);
    engine::Log::Exception("thrown");

    const auto& logs = console->Logs();
    ASSERT_EQ(logs.size(), 4u);
    const std::vector<std::pair<std::string, LogType>> expected = {
        {"plain", LogType::Log}, {"careful", LogType::Warning}, {"broken", LogType::Error}, {"thrown", LogType::Exception}};
    for (std::size_t i = 0; i < expected.size(); ++i) {
        EXPECT_EQ(logs[i].Message, expected[i].first);
        EXPECT_EQ(logs[i].Type, expected[i].second);
    }
    // A plain message is stored without a stack trace, a warning with one.
    EXPECT_TRUE(logs[0].StackTrace.empty());
    EXPECT_FALSE(logs[1].StackTrace.empty());
}

TEST_F(ConsoleLogTest, KeepsTheNewestRecordsUpToItsBound) {
    const std::size_t extra = 25;
    for (std::size_t i = 0; i < ConsoleLog::kMaxLogs + extra; ++i) engine::Log::Info("line " + std::to_string(i));
    const auto& logs = console->Logs();
    ASSERT_EQ(logs.size(), ConsoleLog::kMaxLogs);
    EXPECT_EQ(logs.front().Message, "line " + std::to_string(extra));
    EXPECT_EQ(logs.back().Message, "line " + std::to_string(ConsoleLog::kMaxLogs + extra - 1));
}

TEST_F(ConsoleLogTest, ShortensLongMessages) {
    struct Case {
        std::size_t length;
        std::size_t kept;  // characters before the "..."; the length itself when kept whole
        bool whole;
    };
    // Up to 1000 characters a message is kept whole. From 1001 to 4999 it is cut to 1000, and from
    // 5000 on to 5000, with the dots added in both ranges; at exactly 5000 all the characters stay
    // and the dots still follow.
    const Case cases[] = {{0, 0, true},       {1000, 1000, true},  {1001, 1000, false},
                          {4999, 1000, false}, {5000, 5000, false}, {12000, 5000, false}};
    for (const Case& c : cases) {
        const std::string message(c.length, 'x');
        const std::string expected = c.whole ? message : std::string(c.kept, 'x') + "...";
        EXPECT_EQ(ConsoleLog::Shorten(message), expected) << c.length << " characters";
    }
    // Characters, not bytes: a cut never splits one.
    std::string accented;
    // Each character takes two bytes in UTF-8, so 1000 characters are 2000 bytes. A limit counted
    // in bytes would also cut the 1000-character text below, which has to stay whole.
    for (int i = 0; i < 1001; ++i) accented += "\xC3\xA9";
    EXPECT_EQ(ConsoleLog::Shorten(accented), accented.substr(0, 2000) + "...");
    EXPECT_EQ(ConsoleLog::Shorten(accented.substr(0, 2000)), accented.substr(0, 2000));

    // Shortening is applied to what is stored: 5000 characters plus three dots make 5003.
    engine::Log::Warning(std::string(6000, 'y'));
    ASSERT_EQ(console->Logs().size(), 1u);
    EXPECT_EQ(console->Logs().back().Message.size(), 5003u);
}

TEST_F(ConsoleLogTest, DrawsOnlyWhileShownAndStopsListeningWhenDestroyed) {
    engine::Screen::SetSize(540, 960);
    // A screen's canvas keeps the UI drawing, as in the game.
    engine::GameObject::Create("Canvas")->AddComponent<engine::ui::Canvas>();
    // Gives the collector something to show, so the empty draw list below is due to its being
    // hidden and not to a lack of records.
    engine::Log::Warning("careful");
    Frames(1);
    EXPECT_TRUE(engine::CurrentUiDrawList().commands.empty());
    console->SetIsShown(true);
    Frames(1);
    EXPECT_FALSE(engine::CurrentUiDrawList().commands.empty());
    console->SetIsShown(false);
    Frames(1);
    EXPECT_TRUE(engine::CurrentUiDrawList().commands.empty());

    // Shown again before it is destroyed; otherwise the draw list would be empty anyway and prove
    // nothing.
    console->SetIsShown(true);
    engine::Destroy(&console->gameObject());
    Frames(1);
    EXPECT_EQ(ConsoleLog::Inst(), nullptr);
    EXPECT_TRUE(engine::CurrentUiDrawList().commands.empty());
    // A collector still subscribed to the log would be called here after its destruction. The
    // check is that this line runs without harm.
    engine::Log::Warning("after the collector is gone");
}

}  // namespace

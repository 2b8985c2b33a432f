/*
 * Checks input scripts from text to touches. The parser turns each line into a step, or refuses
 * the whole script with the file and line of the fault. A ScriptPlayer then plays the steps
 * against a test runtime: BeforeFrame queues the input due, the frame delivers it, and the test
 * reads it back from Input. What is not input, such as pauses, messages, screenshots and scenes,
 * goes through the callbacks of a ScriptHost, which record each request here.
 */
#include "engine/app/InputScript.h"

#include <gtest/gtest.h>

#include "engine/input/Input.h"
#include "tests/support/TestRuntime.h"

namespace {

using engine::Input;
using engine::ScriptStepKind;
using engine::TouchPhase;

TEST(InputScriptParse, ReadsEveryStep) {
    const char* text =
        "# a comment\n"
        "\n"
        "tap 10 20\n"
        "drag 1 2 3 4 0.5\n"
        "pinch 270 480 100 300 0.25\n"
        "wheel -2\n"
        "wheel 1.5 30 40\n"
        "back\n"
        "pause\n"
        "resume\n"
        "  wait 12  \r\n"
        "message \"Main Camera\" SetZoom  two  words\n"
        "screenshot \"out dir/shot.PNG\"\n"
        "scene \"Other Scene\"\n";
    std::string error;
    auto steps = engine::ParseInputScript(text, "s.txt", &error);
    ASSERT_TRUE(steps) << error;
    ASSERT_EQ(steps->size(), 12u);
    const auto& s = *steps;
    EXPECT_EQ(s[0].kind, ScriptStepKind::Tap);
    EXPECT_EQ(s[0].from, glm::vec2(10, 20));
    EXPECT_EQ(s[0].line, 3);
    EXPECT_EQ(s[1].kind, ScriptStepKind::Drag);
    EXPECT_EQ(s[1].to, glm::vec2(3, 4));
    EXPECT_FLOAT_EQ(s[1].seconds, 0.5f);
    EXPECT_EQ(s[2].kind, ScriptStepKind::Pinch);
    EXPECT_FLOAT_EQ(s[2].spanFrom, 100);
    EXPECT_FLOAT_EQ(s[2].spanTo, 300);
    EXPECT_FLOAT_EQ(s[3].delta, -2);
    // The position of a wheel step is optional, so a flag tells a missing one from a real 0 0.
    EXPECT_FALSE(s[3].hasPosition);
    EXPECT_TRUE(s[4].hasPosition);
    EXPECT_EQ(s[4].from, glm::vec2(30, 40));
    EXPECT_EQ(s[5].kind, ScriptStepKind::Back);
    EXPECT_EQ(s[6].kind, ScriptStepKind::Pause);
    EXPECT_EQ(s[7].kind, ScriptStepKind::Resume);
    // The blanks around this step and its carriage return are dropped, so a file with Windows line
    // ends reads the same.
    EXPECT_EQ(s[8].frames, 12);
    EXPECT_EQ(s[9].object, "Main Camera");
    EXPECT_EQ(s[9].method, "SetZoom");
    // The message text is put together again from its words with single spaces; the double spaces
    // of the script are gone.
    EXPECT_EQ(s[9].text, "two words");
    // Quotes keep the space inside one word, and the check of the .png ending ignores case.
    EXPECT_EQ(s[10].path, "out dir/shot.PNG");
    EXPECT_EQ(s[11].kind, ScriptStepKind::Scene);
    EXPECT_EQ(s[11].scene, "Other Scene");
    EXPECT_EQ(s[11].line, 14);
}

TEST(InputScriptParse, RejectsLinesItDoesNotUnderstandWithTheirLineNumber) {
    struct Case {
        const char* line;
        const char* problem;
    };
    // Some rows are refused although they look like numbers: nan and 1e9 are no usable
    // coordinates, and wait takes whole frames, so 2.5 fails. A wheel takes one value or three, so
    // two are refused. The move and up rows near the end are well formed but have no finger held.
    const Case cases[] = {
        {"jump 1 2", "unknown step 'jump'"},
        {"tap 1", "tap needs X Y"},
        {"tap 1 2 3", "tap needs X Y"},
        {"tap one 2", "tap needs X Y"},
        {"tap nan 2", "tap needs X Y"},
        {"tap 1e9 2", "tap needs X Y"},
        {"drag 1 2 3 4", "drag needs"},
        {"drag 1 2 3 4 -1", "SECONDS must be between"},
        {"pinch 1 2 0 10 1", "FROM and TO must be above 0"},
        {"wheel", "wheel needs"},
        {"wheel 1 2", "wheel needs"},
        {"back now", "back takes nothing"},
        {"wait -1", "wait needs"},
        {"wait 2.5", "wait needs"},
        {"message OnlyObject", "message needs"},
        {"screenshot shot.jpg", "ending in .png"},
        {"message \"open", "not closed"},
        {"scene", "scene needs a scene NAME"},
        {"scene \"\"", "scene needs a scene NAME"},
        {"scene One Two", "scene needs a scene NAME"},
        {"down 1", "down needs X Y"},
        {"move 1 2", "move needs X Y SECONDS"},
        {"move 1 2 -1", "SECONDS must be between"},
        {"move 1 2 0.5", "move needs a finger held"},
        {"up", "up needs a finger held"},
    };
    for (const Case& c : cases) {
        std::string error;
        const std::string text = std::string("wait 1\n") + c.line + "\n";
        EXPECT_FALSE(engine::ParseInputScript(text, "x.txt", &error)) << c.line;
        EXPECT_NE(error.find("x.txt:2: "), std::string::npos) << error;
        EXPECT_NE(error.find(c.problem), std::string::npos) << c.line << " -> " << error;
    }
}

TEST(InputScriptParse, AHeldFingerGoesFromDownToUp) {
    std::string error;
    auto steps = engine::ParseInputScript("down 10 20\nwait 3\nmove 30 40 0.5\nmove 50 60 0\nup\ntap 1 1\n", "h",
                                          &error);
    ASSERT_TRUE(steps) << error;
    ASSERT_EQ(steps->size(), 6u);
    const auto& s = *steps;
    EXPECT_EQ(s[0].kind, ScriptStepKind::Down);
    EXPECT_EQ(s[0].from, glm::vec2(10, 20));
    EXPECT_EQ(s[2].kind, ScriptStepKind::Move);
    EXPECT_EQ(s[2].from, glm::vec2(10, 20));  // from where the finger is
    EXPECT_EQ(s[2].to, glm::vec2(30, 40));
    EXPECT_FLOAT_EQ(s[2].seconds, 0.5f);
    // A move has no start of its own in the script. The parser follows the finger: the first move
    // goes from 10 20 to 30 40, the second starts at 30 40, and the up lifts at 50 60.
    EXPECT_EQ(s[3].from, glm::vec2(30, 40));
    EXPECT_EQ(s[4].kind, ScriptStepKind::Up);
    EXPECT_EQ(s[4].from, glm::vec2(50, 60));

    // While it is held, no other step puts a finger down.
    for (const char* line : {"tap 1 2", "drag 1 2 3 4 0.1", "pinch 1 2 3 4 0.1", "down 5 6"}) {
        const std::string text = std::string("down 1 1\nwait 2\n") + line + "\nup\n";
        EXPECT_FALSE(engine::ParseInputScript(text, "h", &error)) << line;
        EXPECT_NE(error.find("h:3: "), std::string::npos) << error;
        EXPECT_NE(error.find("while the finger of line 1 is held"), std::string::npos) << error;
    }
    // No finger is held here either, but the surplus argument is what gets reported.
    EXPECT_FALSE(engine::ParseInputScript("up 3\n", "h", &error));
    EXPECT_NE(error.find("up takes nothing"), std::string::npos) << error;
}

TEST(InputScriptParse, MissingFileIsAnError) {
    std::string error;
    EXPECT_FALSE(engine::LoadInputScript("/nonexistent/script.txt", &error));
    EXPECT_NE(error.find("no script file"), std::string::npos);
}

// Plays a script against the real input queue of a test runtime, one frame
// per BeforeFrame, and records what the host was asked to do.
class ScriptPlayerTest : public testsupport::RuntimeTest {
protected:
    // The input queue is global and tied to this test's runtime, so it is installed before a
    // script plays and reset when the fixture goes.
    ScriptPlayerTest() { Input::Install(Rt()); }
    ~ScriptPlayerTest() override { Input::Reset(); }

    // Parses the text and wires a player to the runtime. The callbacks capture the fixture, so the
    // player must not outlive it; the tests keep theirs as locals. Each callback notes its request
    // in events before acting on it, so requests that fail are recorded as well.
    std::unique_ptr<engine::ScriptPlayer> Player(const char* text) {
        std::string error;
        auto steps = engine::ParseInputScript(text, "t", &error);
        EXPECT_TRUE(steps) << error;
        engine::ScriptHost host;
        host.setPaused = [this](bool paused) {
            events.push_back(paused ? "pause" : "resume");
            Rt().SetPaused(paused);
        };
        host.sendMessage = [this](const std::string& object, const std::string& method, const std::string& text) {
            events.push_back("message " + object + "." + method + "(" + text + ")");
            // The result tells the player whether a component took the message; false is counted
            // in Failures.
            return Rt().SendMessageTo(object, method, text);
        };
        host.requestScreenshot = [this](const std::string& path) { events.push_back("screenshot " + path); };
        host.loadScene = [this](const std::string& name) {
            events.push_back("scene " + name);
            // The name is checked first, so an unknown one gives false without reaching LoadScene.
            return Rt().Scenes().IsRegistered(name) && Rt().Scenes().LoadScene(name);
        };
        // A fixed frame length makes the frame counts in these tests exact: a duration in seconds
        // times 60 is the number of movement frames.
        host.frameDuration = [] { return 1.0f / 60.0f; };
        return std::make_unique<engine::ScriptPlayer>(std::move(*steps), std::move(host));
    }

    // Runs one frame of the script; returns the frame's touches.
    std::vector<engine::Touch> Step(engine::ScriptPlayer& player) {
        // The order matters: the input has to be queued before the frame that takes it in, and the
        // touches are those of the frame just run.
        player.BeforeFrame();
        Frames(1);
        return Input::touches();
    }

    std::vector<std::string> events;
};

TEST_F(ScriptPlayerTest, TapIsBeganThenEndedAtThePosition) {
    auto player = Player("tap 100 200\n");
    auto first = Step(*player);
    ASSERT_EQ(first.size(), 1u);
    EXPECT_EQ(first[0].phase, TouchPhase::Began);
    EXPECT_EQ(first[0].position, glm::vec2(100, 200));
    // The touch has begun but has not been lifted yet; a tap takes two frames and is finished
    // after the second.
    EXPECT_FALSE(player->Finished());
    auto second = Step(*player);
    ASSERT_EQ(second.size(), 1u);
    EXPECT_EQ(second[0].phase, TouchPhase::Ended);
    EXPECT_EQ(second[0].position, glm::vec2(100, 200));
    EXPECT_TRUE(player->Finished());
}

TEST_F(ScriptPlayerTest, DragMovesInEqualStepsThenLifts) {
    // 0.05 s at 60 frames per second: three frames of movement.
    auto player = Player("drag 0 0 30 -60 0.05\n");
    // The finger goes down in a frame of its own, without moving. The whole drag thus takes five
    // frames: one down, three moving, one up.
    EXPECT_EQ(Step(*player)[0].phase, TouchPhase::Began);
    for (int i = 1; i <= 3; ++i) {
        auto touches = Step(*player);
        ASSERT_EQ(touches.size(), 1u);
        EXPECT_EQ(touches[0].phase, TouchPhase::Moved);
        // A third of the way per frame: 30 / 3 = 10 across and -60 / 3 = -20 down the y axis.
        EXPECT_EQ(touches[0].deltaPosition, glm::vec2(10, -20));
        EXPECT_EQ(touches[0].position, glm::vec2(10.0f * i, -20.0f * i));
    }
    auto last = Step(*player);
    EXPECT_EQ(last[0].phase, TouchPhase::Ended);
    EXPECT_EQ(last[0].position, glm::vec2(30, -60));
    EXPECT_TRUE(player->Finished());
}

TEST_F(ScriptPlayerTest, AHeldFingerStaysDownAcrossStepsUntilUp) {
    // 0.05 s at 60 frames per second: three frames of movement.
    auto player = Player("down 100 200\nwait 2\nmessage Nobody Note x\nmove 130 170 0.05\nmove 140 170 0\nup\n");
    auto began = Step(*player);
    ASSERT_EQ(began.size(), 1u);
    EXPECT_EQ(began[0].phase, TouchPhase::Began);
    EXPECT_EQ(began[0].position, glm::vec2(100, 200));
    for (int i = 0; i < 3; ++i) {  // two waited frames and the message's
        auto held = Step(*player);
        ASSERT_EQ(held.size(), 1u);
        EXPECT_EQ(held[0].phase, TouchPhase::Stationary);
    }
    for (int i = 1; i <= 3; ++i) {
        auto touches = Step(*player);
        ASSERT_EQ(touches.size(), 1u);
        EXPECT_EQ(touches[0].phase, TouchPhase::Moved);
        // From 100 200 to 130 170 in three frames is 10 and -10 a frame.
        EXPECT_EQ(touches[0].position, glm::vec2(100.0f + 10.0f * i, 200.0f - 10.0f * i));
    }
    // A move of 0 seconds still takes one frame, in which the finger jumps to its target. It stays
    // down there until the up in the next frame.
    auto last = Step(*player);
    EXPECT_EQ(last[0].position, glm::vec2(140, 170));
    EXPECT_FALSE(player->Finished());
    auto lifted = Step(*player);
    ASSERT_EQ(lifted.size(), 1u);
    EXPECT_EQ(lifted[0].phase, TouchPhase::Ended);
    EXPECT_EQ(lifted[0].position, glm::vec2(140, 170));
    EXPECT_TRUE(player->Finished());
    EXPECT_TRUE(Step(*player).empty());
}

TEST_F(ScriptPlayerTest, PinchIsTwoTouchesSpreadingAroundTheCentre) {
    auto player = Player("pinch 200 300 100 200 0.0334\n");  // two frames of movement
    auto began = Step(*player);
    ASSERT_EQ(began.size(), 2u);
    // The two fingers lie level, half the span to each side of the centre: 200 - 50 and 200 + 50
    // for a span of 100.
    EXPECT_EQ(began[0].position, glm::vec2(150, 300));
    EXPECT_EQ(began[1].position, glm::vec2(250, 300));
    // The first of the two movement frames; 0.0334 s at 60 frames per second is 2.004, which gives
    // two. The full span is reached in the second.
    Step(*player);
    auto spread = Step(*player);
    ASSERT_EQ(spread.size(), 2u);
    EXPECT_EQ(spread[0].phase, TouchPhase::Moved);
    EXPECT_FLOAT_EQ(glm::length(spread[1].position - spread[0].position), 200.0f);
    EXPECT_EQ((spread[0].position + spread[1].position) * 0.5f, glm::vec2(200, 300));
    auto ended = Step(*player);
    EXPECT_EQ(ended[0].phase, TouchPhase::Ended);
    EXPECT_EQ(ended[1].phase, TouchPhase::Ended);
    EXPECT_TRUE(player->Finished());
}

TEST_F(ScriptPlayerTest, BackKeyWheelAndWaitTakeTheirFrames) {
    // Five frames: the key goes down in one and up in the next, wait 0 takes none, wait 2 takes
    // two and the wheel one.
    auto player = Player("back\nwait 0\nwait 2\nwheel 3 50 60\n");
    Step(*player);
    EXPECT_TRUE(Input::BackKeyDown());
    Step(*player);
    EXPECT_FALSE(Input::BackKeyDown());
    EXPECT_TRUE(Input::GetKeyUp(engine::KeyCode::Escape));
    Step(*player);
    Step(*player);
    EXPECT_EQ(Input::mouseScrollDelta(), glm::vec2(0));
    EXPECT_FALSE(player->Finished());
    Step(*player);
    // The wheel's value arrives as vertical scroll, and its position moves the mouse there as
    // well.
    EXPECT_EQ(Input::mouseScrollDelta(), glm::vec2(0, 3));
    EXPECT_EQ(Input::mousePosition(), glm::vec2(50, 60));
    EXPECT_TRUE(player->Finished());
}

class PauseProbe : public engine::Component {
public:
    std::vector<bool> pauses;
    std::vector<std::string> texts;
    void Awake() override {
        // Makes Note callable by name, which is how a script's message reaches a component. The
        // text comes as a view, so it is copied into a string to outlast the call.
        RegisterMethod("Note", [this](std::string_view text) { texts.emplace_back(text); });
    }
    void OnApplicationPause(bool paused) override { pauses.push_back(paused); }
};

TEST_F(ScriptPlayerTest, PauseResumeAndMessagesReachComponents) {
    auto* probe = engine::GameObject::Create("Probe")->AddComponent<PauseProbe>();
    auto player = Player("pause\nwait 1\nresume\nmessage Probe Note hello there\nmessage Nobody Note x\nscreenshot a.png\n");
    while (!player->Finished()) Step(*player);
    // The resume arrives although the runtime is paused, because the player is driven from outside
    // by BeforeFrame.
    EXPECT_EQ(probe->pauses, (std::vector<bool>{true, false}));
    EXPECT_EQ(probe->texts, (std::vector<std::string>{"hello there"}));
    EXPECT_EQ(events, (std::vector<std::string>{"pause", "resume", "message Probe.Note(hello there)",
                                                "message Nobody.Note(x)", "screenshot a.png"}));
    EXPECT_EQ(player->Failures(), 1);  // nobody took the second message
}

TEST_F(ScriptPlayerTest, SceneStepLoadsARegisteredSceneAndFailsOnAnUnknownName) {
    // Registering hands over the function that builds the scene.
    Rt().Scenes().Register("Garden", [] { engine::GameObject::Create("GardenRoot"); });
    auto player = Player("scene Garden\nscene Nowhere\nwait 1\n");
    Step(*player);  // the load applies at the end of the frame
    EXPECT_EQ(Rt().Scenes().ActiveSceneName(), "Garden");
    EXPECT_EQ(player->Failures(), 0);
    while (!player->Finished()) Step(*player);
    EXPECT_EQ(Rt().Scenes().ActiveSceneName(), "Garden");  // an unknown name changes nothing
    // The unknown scene was asked for and recorded, but its callback returned false; that is the
    // one failure counted below.
    EXPECT_EQ(events, (std::vector<std::string>{"scene Garden", "scene Nowhere"}));
    EXPECT_EQ(player->Failures(), 1);
}

}  // namespace

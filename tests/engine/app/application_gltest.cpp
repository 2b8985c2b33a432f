// The application loop under SDL's offscreen driver: the built application
// playing a script, and the loop's own wiring (pause and resume, the host
// activity's exit and quit, screenshots after drawing).

#include "engine/app/Application.h"

#include <GLES3/gl3.h>
#include <SDL.h>
#include <sys/wait.h>

#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/codec/Image.h"
#include "engine/host/HostRegistry.h"
#include "engine/host/ObjectRef.h"
#include "engine/storage/Files.h"
#include "engine/storage/Paths.h"
#include "engine/runtime/Time.h"
#include "engine/storage/Settings.h"
#include "tests/support/TestRuntime.h"

namespace {

namespace fs = std::filesystem;

// The folder has to exist already. The stream's destructor flushes and closes the file on return,
// so the text is complete before a caller starts the application that reads it.
void WriteText(const fs::path& file, const std::string& text) {
    std::ofstream out(file);
    out << text;
}

// Runs the application; its exit code, or -1 when it did not exit normally.
int RunApplication(const std::string& arguments, const fs::path& log) {
    // The single quotes keep the shell from splitting a path at a space; callers quote the paths
    // inside arguments themselves. The log's redirection has to stand before 2>&1: the other way
    // round, stderr would go to this process's stdout instead of the log.
    const std::string command = std::string("'") + TESSELKA_EXECUTABLE + "' " + arguments + " >'" + log.string() +
                                "' 2>&1";
    // std::system gives a wait status, not an exit code, so the macros unpack it. The -1 for any
    // other ending matches neither 0 nor 1, the codes the tests expect.
    const int status = std::system(command.c_str());
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

// A log that cannot be read becomes an empty string, so the tests can search it or print it in a
// failure message without a check of their own.
std::string ReadLog(const fs::path& log) {
    auto text = engine::storage::ReadTextFile(log);
    return text ? *text : std::string();
}

// No frame count is given, so the run ends with its script. The second screenshot is the last
// step: finding it on disk shows that the gestures, the back key, the pause and the resume before
// it did not stop the play.
TEST(ApplicationScript, HeadlessScriptWritesScreenshotsAndExits) {
    testsupport::TempFolder folder;
    const fs::path script = folder.Path() / "script.txt";
    const fs::path first = folder.Path() / "first.png";
    const fs::path second = folder.Path() / "second.png";
    WriteText(script, "wait 3\n"
                      "screenshot " + first.string() + "\n"
                      "tap 270 480\n"
                      "drag 100 500 400 500 0.1\n"
                      "pinch 270 480 100 300 0.1\n"
                      "wheel 1 270 480\n"
                      "back\n"
                      "pause\n"
                      "resume\n"
                      "screenshot " + second.string() + "\n");
    const fs::path log = folder.Path() / "log.txt";
    const int code = RunApplication("--headless --data-dir '" + (folder.Path() / "data").string() + "' --script '" +
                                        script.string() + "'",
                                    log);
    ASSERT_EQ(code, 0) << ReadLog(log);
    for (const fs::path& shot : {first, second}) {
        auto bytes = engine::storage::ReadFile(shot);
        ASSERT_TRUE(bytes) << shot << "\n" << ReadLog(log);
        // Decoding shows that a whole image was written and not merely a file created. The
        // script's positions are in the same 540 by 960 space: the tap at 270 480 is its centre.
        auto image = engine::codec::DecodeImage(*bytes);
        ASSERT_TRUE(image) << shot;
        EXPECT_EQ(image->width, 540);
        EXPECT_EQ(image->height, 960);
    }
    const std::string text = ReadLog(log);
    // The exit code would not tell whether the two steps did anything, so the application's own
    // log lines are looked for.
    EXPECT_NE(text.find("Application paused"), std::string::npos);
    EXPECT_NE(text.find("Application resumed"), std::string::npos);
}

// Three kinds of failure share the exit code 1: a line the parser refuses, a screenshot that
// cannot be written and a scene that is not registered. Each run truncates the same log, so each
// message found there comes from the run just made.
TEST(ApplicationScript, BadScriptOrFailedStepGivesAnErrorExit) {
    testsupport::TempFolder folder;
    const fs::path log = folder.Path() / "log.txt";
    const std::string dataDir = " --data-dir '" + (folder.Path() / "data").string() + "'";

    const fs::path bad = folder.Path() / "bad.txt";
    // A valid line comes first, so the message has to count lines from 1 and name the second.
    WriteText(bad, "tap 1 2\nfly away\n");
    EXPECT_EQ(RunApplication("--headless --script '" + bad.string() + "'" + dataDir, log), 1);
    EXPECT_NE(ReadLog(log).find("bad.txt:2: unknown step 'fly'"), std::string::npos) << ReadLog(log);

    const fs::path unwritable = folder.Path() / "unwritable.txt";
    // The line itself is well formed. It fails when played, because the folder is missing, and
    // that failure has to reach the exit code.
    WriteText(unwritable, "screenshot /nonexistent-folder/shot.png\n");
    EXPECT_EQ(RunApplication("--headless --script '" + unwritable.string() + "'" + dataDir, log), 1);
    EXPECT_NE(ReadLog(log).find("was not written"), std::string::npos) << ReadLog(log);

    const fs::path unknownScene = folder.Path() / "unknown-scene.txt";
    // The parser cannot know which scenes exist, so this too fails while playing. The message then
    // gives the line alone, without the file name that a parse error carries.
    WriteText(unknownScene, "wait 1\nscene NoSuchScene\n");
    EXPECT_EQ(RunApplication("--headless --script '" + unknownScene.string() + "'" + dataDir, log), 1);
    EXPECT_NE(ReadLog(log).find("line 2: no scene is registered as 'NoSuchScene'"), std::string::npos)
        << ReadLog(log);
}

TEST(ApplicationScript, FrameLimitStillEndsAPlainHeadlessRun) {
    testsupport::TempFolder folder;
    const fs::path log = folder.Path() / "log.txt";
    EXPECT_EQ(RunApplication("--headless --frames 120 --data-dir '" + (folder.Path() / "data").string() + "'", log), 0)
        << ReadLog(log);
}

// Records pauses, and asks the host activity to exit and quit on given frames.
class HostProbe : public engine::Component {
public:
    std::vector<bool> pauses;
    int frames = 0;
    // Update counts before it compares, so the first frame is 1 and -1 matches none: both requests
    // are off until a test sets them.
    int exitOnFrame = -1;
    int quitOnFrame = -1;
    void Update() override {
        ++frames;
        // The activity is looked up anew in each Update and called by method name, the way game
        // code would reach its host. Exit is tested before quit, so with equal numbers the exit
        // would be asked first.
        engine::host::ObjectRef activity(engine::host::HostRegistry::CurrentActivity());
        if (frames == exitOnFrame) activity.CallVoid("DoExit");
        if (frames == quitOnFrame) activity.CallVoid("QuitGame");
    }
    void OnApplicationPause(bool paused) override { pauses.push_back(paused); }
};

class ApplicationLoopTest : public ::testing::Test {
protected:
    // Paths and Settings are process-wide, so they are pointed into this test's own folder before
    // an application opens. The member m_folder is built before this body runs and destroyed after
    // the destructor's body, so the folder exists during both.
    ApplicationLoopTest() {
        engine::storage::Paths::SetDataFolder(m_folder.Path() / "data");
        engine::storage::Settings::SetFile(m_folder.Path() / "data" / "settings.json");
    }
    ~ApplicationLoopTest() override {
        engine::storage::Settings::ReloadForTesting();
        engine::storage::Paths::Reset();
    }
    // The 200 frames are a cap that ends a run whose expected ending fails to come. A script, when
    // given, is written to the temporary folder first, because the application takes a file name
    // and not the text.
    engine::AppOptions Options(const std::string& script = {}) {
        engine::AppOptions options;
        options.headless = true;
        options.frames = 200;
        if (!script.empty()) {
            options.scriptFile = (m_folder.Path() / "script.txt").string();
            WriteText(options.scriptFile, script);
        }
        return options;
    }
    const fs::path& Folder() const { return m_folder.Path(); }

private:
    testsupport::TempFolder m_folder;
};

TEST_F(ApplicationLoopTest, ScriptPauseAndResumeReachComponents) {
    engine::Application app(Options("wait 2\npause\nwait 3\nresume\nwait 2\n"));
    ASSERT_TRUE(app.Open());
    auto* probe = engine::GameObject::Create("Probe")->AddComponent<HostProbe>();
    EXPECT_EQ(app.Run(), 0);
    // The script's pause and resume, then the pause that comes before the quit.
    EXPECT_EQ(probe->pauses, (std::vector<bool>{true, false, true}));
    // Pause and resume take a frame each, and Update goes on being called while paused: 2 + 1 + 3
    // + 1 + 2 = 9, far below the cap of 200, so it is the script that ended the run.
    EXPECT_EQ(probe->frames, 2 + 1 + 3 + 1 + 2);  // the script's frames, then it exits
}

// Reads the wall clock and real time on its first and last frames.
class ClockProbe : public engine::Component {
public:
    std::optional<engine::DateTime> firstNow, lastNow;
    double firstReal = 0, lastReal = 0;
    void Update() override {
        const engine::DateTime now = engine::Time::UtcNow();
        const double real = engine::Time::clock().RealtimeSinceStartup();
        // The empty optional marks the first frame. The last values are overwritten on each frame,
        // so after the run they hold those of the final one.
        if (!firstNow) {
            firstNow = now;
            firstReal = real;
        }
        lastNow = now;
        lastReal = real;
    }
};

TEST_F(ApplicationLoopTest, HeadlessClocksFollowTheFramesNotTheMachine) {
    // A held press times itself by the wall clock; headless frames run far
    // faster than real time, so the clock must advance with them for a
    // script's hold to mean the same on every machine.
    engine::AppOptions options = Options();
    // Between the first and the last of 121 frames lie 120 steps; at 60 frames per second that is
    // 120 / 60 = 2.0 seconds, the difference expected of both clocks below.
    options.frames = 121;
    engine::Application app(options);
    ASSERT_TRUE(app.Open());
    auto* probe = engine::GameObject::Create("Clock")->AddComponent<ClockProbe>();
    EXPECT_EQ(app.Run(), 0);
    ASSERT_TRUE(probe->firstNow && probe->lastNow);
    EXPECT_NEAR(probe->lastNow->SecondsSince(*probe->firstNow), 2.0, 1e-3);
    EXPECT_NEAR(probe->lastReal - probe->firstReal, 2.0, 1e-3);
}

// Notes the pauses and the quit in the order the components hear them, and
// closes the window on a given frame.
class QuitProbe : public HostProbe {
public:
    // One list for both callbacks, so that their order can be compared. The pause override does
    // not call the base class, which leaves the inherited pauses empty here.
    std::vector<std::string> heard;
    int closeOnFrame = -1;
    void Update() override {
        // The base has to run first: it advances frames, which the comparison below uses, and
        // makes the exit and quit requests.
        HostProbe::Update();
        if (frames == closeOnFrame) {
            // SDL_QUIT is the event SDL sends when the last window is closed. Pushed into the
            // queue, it has to travel through the loop's own event handling.
            SDL_Event quit{};
            quit.type = SDL_QUIT;
            SDL_PushEvent(&quit);
        }
    }
    void OnApplicationPause(bool paused) override { heard.push_back(paused ? "pause" : "resume"); }
    void OnApplicationQuit() override { heard.push_back("quit"); }
};

TEST_F(ApplicationLoopTest, EveryWayOfEndingReachesComponentsAsAPauseBeforeTheQuit) {
    struct Case {
        const char* how;
        std::string script;
        std::optional<long long> frames;
        // Mind the order in the rows below: close, quit, exit. The last row's -1, 6, 3 means exit
        // on frame 3 and quit on frame 6, so the quit finds the application paused already.
        int closeOnFrame, quitOnFrame, exitOnFrame;
        std::vector<std::string> heard;
    };
    const Case cases[] = {
        {"the frame count is reached", "", 5, -1, -1, -1, {"pause", "quit"}},
        {"the script is over", "wait 3\n", 200, -1, -1, -1, {"pause", "quit"}},
        {"the window is closed", "", 200, 4, -1, -1, {"pause", "quit"}},
        {"the host quits", "", 200, -1, 4, -1, {"pause", "quit"}},
        {"already in the background: no second pause", "", 200, -1, 6, 3, {"pause", "quit"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.how);
        engine::AppOptions options = Options(c.script);
        // Replaces the 200 that Options has set; the first row ends on its fifth frame this way.
        options.frames = c.frames;
        // Each case gets an application of its own, which lives to the end of the loop body, so
        // the probe can still be read after Run has returned.
        engine::Application app(options);
        ASSERT_TRUE(app.Open());
        auto* probe = engine::GameObject::Create("Probe")->AddComponent<QuitProbe>();
        probe->closeOnFrame = c.closeOnFrame;
        probe->quitOnFrame = c.quitOnFrame;
        probe->exitOnFrame = c.exitOnFrame;
        EXPECT_EQ(app.Run(), 0);
        EXPECT_EQ(probe->heard, c.heard);
    }
}

TEST_F(ApplicationLoopTest, HostExitSendsTheApplicationAwayAndQuitEndsTheLoop) {
    engine::Application app(Options());
    ASSERT_TRUE(app.Open());
    auto* probe = engine::GameObject::Create("Probe")->AddComponent<HostProbe>();
    probe->exitOnFrame = 3;
    probe->quitOnFrame = 6;
    EXPECT_EQ(app.Run(), 0);
    // Headless, "DoExit" pauses before the next frame rather than inside
    // the component that asked.
    EXPECT_EQ(probe->pauses, (std::vector<bool>{true}));
    // The exit on frame 3 did not end the loop, since frames went on to 6, and the quit did so
    // well before the cap of 200. The quit added no second pause to the one above.
    EXPECT_EQ(probe->frames, 6);
}

TEST_F(ApplicationLoopTest, ScreenshotIsTakenAfterDrawing) {
    engine::Application app(Options());
    ASSERT_TRUE(app.Open());
    // Drawn after the loop's own clear, in the same frame.
    app.GetRuntime().AddSystem(engine::FramePhase::Render, [] {
        glClearColor(1.0f, 0.0f, 0.0f, 1.0f);
        glClear(GL_COLOR_BUFFER_BIT);
    });
    const fs::path shot = Folder() / "red.png";
    bool written = false;
    // The callback writes to a local by reference, so it has to be called before this test
    // returns. The request is made before Run and the probe quits on frame 1, so the first frame
    // is the one captured.
    app.RequestScreenshot(shot.string(), [&](bool ok) { written = ok; });
    auto* probe = engine::GameObject::Create("Probe")->AddComponent<HostProbe>();
    probe->quitOnFrame = 1;
    app.Run();
    ASSERT_TRUE(written);
    auto bytes = engine::storage::ReadFile(shot);
    ASSERT_TRUE(bytes);
    auto image = engine::codec::DecodeImage(*bytes);
    ASSERT_TRUE(image);
    ASSERT_EQ(image->pixels.size(), 540u * 960u);
    // First, middle and last pixel, at 0, 259200 and 518399 of 540 * 960 = 518400. A shot taken
    // before the Render system had cleared to red would differ in them.
    for (std::size_t i : {std::size_t{0}, image->pixels.size() / 2, image->pixels.size() - 1}) {
        EXPECT_EQ(image->pixels[i], (engine::Color32{255, 0, 0, 255})) << i;
    }
}

// The resident memory of this process, in bytes.
std::size_t ResidentBytes() {
    // The first two numbers in statm are the total and the resident size, both in pages, hence the
    // multiplication by the page size.
    std::ifstream statm("/proc/self/statm");
    std::size_t pages = 0, resident = 0;
    statm >> pages >> resident;
    return resident * static_cast<std::size_t>(sysconf(_SC_PAGESIZE));
}

// Notes the resident memory at two frames.
class MemoryProbe : public engine::Component {
public:
    int frames = 0;
    int firstFrame = 0, lastFrame = 0;
    std::size_t first = 0, last = 0;
    void Update() override {
        ++frames;
        if (frames == firstFrame) first = ResidentBytes();
        if (frames == lastFrame) last = ResidentBytes();
    }
};

TEST_F(ApplicationLoopTest, LongHeadlessRunKeepsItsMemoryFlat) {
    // The offscreen surface is never shown, so nothing hands its frames to
    // the driver unless the loop does: a driver that queues them grows by
    // every frame drawn, and a long scripted play runs out of memory.
    engine::AppOptions options = Options();
    options.frames = 1300;
    engine::Application app(options);
    ASSERT_TRUE(app.Open());
    app.GetRuntime().AddSystem(engine::FramePhase::Render, [] {
        // Sixteen clears of overlapping boxes in different colours give the driver commands to
        // hold on every frame.
        glEnable(GL_SCISSOR_TEST);
        for (int i = 0; i < 16; ++i) {
            glScissor(i * 30, i * 50, 200, 200);
            glClearColor(static_cast<float>(i) / 16.0f, 0.5f, 0.25f, 1.0f);
            glClear(GL_COLOR_BUFFER_BIT);
        }
        // GL state outlasts the frame: left on, the last box would clip the loop's own clear in
        // the next one.
        glDisable(GL_SCISSOR_TEST);
    });
    auto* probe = engine::GameObject::Create("Probe")->AddComponent<MemoryProbe>();
    probe->firstFrame = 300;  // after the first frames' one-time allocations
    probe->lastFrame = 1300;
    EXPECT_EQ(app.Run(), 0);
    // Has to hold before the numbers are used: in a run that ended early, last would still be 0,
    // the growth would come out negative and the limit below would pass.
    ASSERT_EQ(probe->frames, 1300);
    // Converted before subtracting, because an unsigned difference would wrap to a huge number if
    // the process had shrunk. The limit of 8 MB over 1000 frames allows about 8 KB a frame.
    const double grownMb = (static_cast<double>(probe->last) - static_cast<double>(probe->first)) / (1024.0 * 1024.0);
    EXPECT_LT(grownMb, 8.0) << "1000 frames grew the process by " << grownMb << " MB";
}

}  // namespace

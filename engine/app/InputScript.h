#pragma once
// Scripted input: a list of timed steps that `tesselka --script FILE` plays,
// one frame at a time, so that tests and a person without a display can
// drive the application (the format is described at the top of
// InputScript.cpp).

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <glm/glm.hpp>

namespace engine {

// Down, Move and Up: a finger held across steps.
enum class ScriptStepKind { Tap, Drag, Pinch, Wheel, Back, Pause, Resume, Wait, Message, Scene, Screenshot, Down, Move, Up };

struct ScriptStep {
    ScriptStepKind kind = ScriptStepKind::Wait;
    int line = 0;                  // in the script file, for messages
    glm::vec2 from{0.0f};          // tap, drag start, pinch centre, wheel position; held finger: where it is
    glm::vec2 to{0.0f};            // drag end, held finger's move
    bool hasPosition = false;      // wheel: a position was given
    float spanFrom = 0, spanTo = 0;  // pinch: distance between the fingers
    float seconds = 0;             // drag, pinch, move
    float delta = 0;               // wheel notches
    std::int64_t frames = 0;       // wait
    std::string object, method, text;  // message
    std::string path;              // screenshot
    std::string scene;             // scene
};

// The steps of a script text; nothing, with "<name>:<line>: <problem>" in
// error, when a line is not understood.
std::optional<std::vector<ScriptStep>> ParseInputScript(std::string_view text, std::string_view name,
                                                        std::string* error);
// Reads and parses a script file (at most 1 MB).
std::optional<std::vector<ScriptStep>> LoadInputScript(const std::string& file, std::string* error);

// What the steps act on besides the input queue.
struct ScriptHost {
    std::function<void(bool paused)> setPaused;
    // False when nothing accepted the message.
    std::function<bool(const std::string& object, const std::string& method, const std::string& text)> sendMessage;
    // Loads the scene registered under the name (at the end of the coming
    // frame); false when no scene has that name.
    std::function<bool(const std::string& name)> loadScene;
    // Asks for the screen to be saved at the end of the coming frame; the
    // outcome is reported through ScriptPlayer::ReportFailure.
    std::function<void(const std::string& path)> requestScreenshot;
    // The duration of one frame in seconds.
    std::function<float()> frameDuration;
};

class ScriptPlayer {
public:
    ScriptPlayer(std::vector<ScriptStep> steps, ScriptHost host);

    // Acts for the frame about to run (queues its input, pauses, sends
    // messages, asks for a screenshot). Call once before each frame.
    void BeforeFrame();
    // Every step has been played (its last frame has run once BeforeFrame
    // returned and that frame was stepped).
    bool Finished() const { return m_index >= m_steps.size(); }
    // A step failed (a message nobody took, an unknown scene, a screenshot
    // not written).
    void ReportFailure(const std::string& what);
    int Failures() const { return m_failures; }

private:
    // Does the current step's work for its frame k; true when the step is over.
    bool Act(const ScriptStep& step, std::int64_t k);
    std::int64_t FramesFor(float seconds) const;

    std::vector<ScriptStep> m_steps;
    ScriptHost m_host;
    std::size_t m_index = 0;
    std::int64_t m_frame = 0;  // frame within the current step
    std::int64_t m_moveFrames = 0;
    int m_failures = 0;
};

}  // namespace engine

// The script format of `tesselka --script FILE`:
//
// One step per line; blank lines and lines starting with "#" are skipped.
// Words are separated by blanks; a word holding blanks is written in double
// quotes ("Main Camera"), with \" and \\ inside them. Positions are screen
// pixels with the origin at the bottom-left corner, as touches report them
// (the window is 540 x 960 unless told otherwise). Durations are seconds of
// frame time (a headless frame lasts 1 / target frame rate, 1/60 s by
// default), rounded to whole frames, at least one.
//
//   tap X Y                       a finger goes down at (X, Y) in one frame
//                                 and up in the next
//   drag X1 Y1 X2 Y2 SECONDS      a finger goes down at (X1, Y1), moves in a
//                                 straight line to (X2, Y2) over SECONDS, one
//                                 step per frame, and is lifted in the frame
//                                 after it arrives
//   pinch CX CY FROM TO SECONDS   two fingers on a horizontal line through
//                                 (CX, CY), FROM pixels apart, go down, move
//                                 until they are TO pixels apart over
//                                 SECONDS, and are lifted in the next frame
//   wheel DELTA [X Y]             the mouse wheel turns DELTA notches
//                                 (positive: away from the user) with the
//                                 pointer at (X, Y), or where it last was
//   down X Y                      finger 0 goes down at (X, Y) and stays
//                                 down across the steps that follow
//   move X Y SECONDS              the held finger moves in a straight line
//                                 to (X, Y) over SECONDS, one step per frame
//   up                            the held finger is lifted where it is
//   back                          the back key goes down in one frame and up
//                                 in the next
//   pause                         the application goes to the background
//   resume                        the application comes back
//   wait N                        N frames pass
//   message OBJECT METHOD [TEXT]  calls the method registered as METHOD on
//                                 the active object named OBJECT, with the
//                                 rest of the line (words joined by one
//                                 blank) as its text
//   scene NAME                    loads the scene registered as NAME at the
//                                 end of this frame, in place of the
//                                 current scenes (a name that is not
//                                 registered fails the step)
//   screenshot FILE.png           saves the screen as drawn at the end of
//                                 this frame (a relative path is taken from
//                                 the working folder)
//
// Every step but wait takes at least one frame; steps follow each other
// without a gap. While a finger is held (from down to up), steps that put
// fingers down (tap, drag, pinch, down) are refused, and move and up need
// a finger held; a pause takes the held finger away, as it takes every
// touch; a finger still held when the script ends stays down until the
// application quits. After the last step the application exits, with
// exit code 1 when a step failed (a message nobody took, a scene not
// registered, a screenshot not written).
//
// Example:
//   wait 30
//   tap 270 480
//   down 270 480
//   wait 12
//   move 330 480 0.25
//   up
//   drag 100 500 400 500 0.5
//   pinch 270 480 100 300 0.5
//   screenshot after-pinch.png

#include "engine/app/InputScript.h"

#include <algorithm>
#include <charconv>
#include <cmath>

#include "engine/input/Input.h"
#include "engine/log/Log.h"
#include "engine/storage/Files.h"

namespace engine {
namespace {

constexpr std::uintmax_t kMaxScriptBytes = 1024 * 1024;
constexpr float kMaxSeconds = 3600.0f;
constexpr std::int64_t kMaxWaitFrames = 10'000'000;
constexpr float kMaxCoordinate = 1.0e6f;

// Splits a line into words; double quotes group, \" and \\ escape inside them.
bool Tokenize(std::string_view line, std::vector<std::string>& words, std::string& problem) {
    std::size_t i = 0;
    while (i < line.size()) {
        while (i < line.size() && (line[i] == ' ' || line[i] == '\t' || line[i] == '\r')) ++i;
        if (i >= line.size()) break;
        std::string word;
        if (line[i] == '"') {
            ++i;
            bool closed = false;
            while (i < line.size()) {
                char c = line[i++];
                if (c == '"') {
                    closed = true;
                    break;
                }
                if (c == '\\' && i < line.size() && (line[i] == '"' || line[i] == '\\')) c = line[i++];
                word += c;
            }
            if (!closed) {
                problem = "a quoted word is not closed";
                return false;
            }
        } else {
            while (i < line.size() && line[i] != ' ' && line[i] != '\t' && line[i] != '\r') word += line[i++];
        }
        words.push_back(std::move(word));
    }
    return true;
}

bool ParseFloat(const std::string& word, float& value) {
    const char* end = word.data() + word.size();
    auto [ptr, ec] = std::from_chars(word.data(), end, value);
    return ec == std::errc() && ptr == end && std::isfinite(value);
}

bool ParseInteger(const std::string& word, std::int64_t& value) {
    const char* end = word.data() + word.size();
    auto [ptr, ec] = std::from_chars(word.data(), end, value);
    return ec == std::errc() && ptr == end;
}

bool EndsWithPng(const std::string& path) {
    if (path.size() < 4) return false;
    std::string tail = path.substr(path.size() - 4);
    std::transform(tail.begin(), tail.end(), tail.begin(), [](unsigned char c) { return std::tolower(c); });
    return tail == ".png";
}

glm::vec2 Lerp(glm::vec2 a, glm::vec2 b, float t) { return a + (b - a) * t; }

}  // namespace

std::optional<std::vector<ScriptStep>> ParseInputScript(std::string_view text, std::string_view name,
                                                        std::string* error) {
    std::vector<ScriptStep> steps;
    int lineNumber = 0;
    // The held finger: the line that put it down and where it is now.
    int heldSince = 0;
    glm::vec2 held{0.0f};
    std::size_t start = 0;
    while (start <= text.size()) {
        const std::size_t end = std::min(text.find('\n', start), text.size());
        const std::string_view line = text.substr(start, end - start);
        start = end + 1;
        ++lineNumber;

        std::vector<std::string> words;
        std::string problem;
        auto fail = [&](const std::string& what) {
            if (error) *error = std::string(name) + ":" + std::to_string(lineNumber) + ": " + what;
            return std::nullopt;
        };
        if (!Tokenize(line, words, problem)) return fail(problem);
        if (words.empty() || words[0].starts_with("#")) continue;

        const std::string& verb = words[0];
        const std::size_t argc = words.size() - 1;
        ScriptStep step;
        step.line = lineNumber;
        std::vector<float> numbers;
        // The words from `first` on as numbers, each finite and within bounds.
        auto numbersFrom = [&](std::size_t first, std::size_t count) {
            numbers.clear();
            for (std::size_t k = first; k < first + count; ++k) {
                float value = 0;
                if (!ParseFloat(words[k], value) || std::abs(value) > kMaxCoordinate) return false;
                numbers.push_back(value);
            }
            return true;
        };
        auto validSeconds = [](float s) { return s >= 0.0f && s <= kMaxSeconds; };
        const bool putsFingersDown = verb == "tap" || verb == "drag" || verb == "pinch" || verb == "down";
        if (putsFingersDown && heldSince > 0)
            return fail(verb + " while the finger of line " + std::to_string(heldSince) + " is held (lift it with up)");

        if (verb == "tap") {
            if (argc != 2 || !numbersFrom(1, 2)) return fail("tap needs X Y");
            step.kind = ScriptStepKind::Tap;
            step.from = {numbers[0], numbers[1]};
        } else if (verb == "drag") {
            if (argc != 5 || !numbersFrom(1, 5)) return fail("drag needs X1 Y1 X2 Y2 SECONDS");
            if (!validSeconds(numbers[4])) return fail("drag: SECONDS must be between 0 and 3600");
            step.kind = ScriptStepKind::Drag;
            step.from = {numbers[0], numbers[1]};
            step.to = {numbers[2], numbers[3]};
            step.seconds = numbers[4];
        } else if (verb == "pinch") {
            if (argc != 5 || !numbersFrom(1, 5)) return fail("pinch needs CX CY FROM TO SECONDS");
            if (numbers[2] <= 0.0f || numbers[3] <= 0.0f) return fail("pinch: FROM and TO must be above 0");
            if (!validSeconds(numbers[4])) return fail("pinch: SECONDS must be between 0 and 3600");
            step.kind = ScriptStepKind::Pinch;
            step.from = {numbers[0], numbers[1]};
            step.spanFrom = numbers[2];
            step.spanTo = numbers[3];
            step.seconds = numbers[4];
        } else if (verb == "wheel") {
            if ((argc != 1 && argc != 3) || !numbersFrom(1, argc)) return fail("wheel needs DELTA, or DELTA X Y");
            step.kind = ScriptStepKind::Wheel;
            step.delta = numbers[0];
            if (argc == 3) {
                step.hasPosition = true;
                step.from = {numbers[1], numbers[2]};
            }
        } else if (verb == "down") {
            if (argc != 2 || !numbersFrom(1, 2)) return fail("down needs X Y");
            step.kind = ScriptStepKind::Down;
            step.from = {numbers[0], numbers[1]};
            heldSince = lineNumber;
            held = step.from;
        } else if (verb == "move") {
            if (argc != 3 || !numbersFrom(1, 3)) return fail("move needs X Y SECONDS");
            if (!validSeconds(numbers[2])) return fail("move: SECONDS must be between 0 and 3600");
            if (heldSince == 0) return fail("move needs a finger held (put it down with down X Y)");
            step.kind = ScriptStepKind::Move;
            step.from = held;
            step.to = {numbers[0], numbers[1]};
            step.seconds = numbers[2];
            held = step.to;
        } else if (verb == "up") {
            if (argc != 0) return fail("up takes nothing after it");
            if (heldSince == 0) return fail("up needs a finger held (put it down with down X Y)");
            step.kind = ScriptStepKind::Up;
            step.from = held;
            heldSince = 0;
        } else if (verb == "back" || verb == "pause" || verb == "resume") {
            if (argc != 0) return fail(verb + " takes nothing after it");
            step.kind = verb == "back" ? ScriptStepKind::Back
                        : verb == "pause" ? ScriptStepKind::Pause
                                          : ScriptStepKind::Resume;
        } else if (verb == "wait") {
            if (argc != 1 || !ParseInteger(words[1], step.frames) || step.frames < 0 || step.frames > kMaxWaitFrames)
                return fail("wait needs a number of frames (0 to 10000000)");
            step.kind = ScriptStepKind::Wait;
        } else if (verb == "message") {
            if (argc < 2 || words[1].empty() || words[2].empty()) return fail("message needs OBJECT METHOD [TEXT]");
            step.kind = ScriptStepKind::Message;
            step.object = words[1];
            step.method = words[2];
            for (std::size_t k = 3; k < words.size(); ++k) {
                if (k > 3) step.text += ' ';
                step.text += words[k];
            }
        } else if (verb == "scene") {
            if (argc != 1 || words[1].empty()) return fail("scene needs a scene NAME");
            step.kind = ScriptStepKind::Scene;
            step.scene = words[1];
        } else if (verb == "screenshot") {
            if (argc != 1 || !EndsWithPng(words[1])) return fail("screenshot needs a file name ending in .png");
            step.kind = ScriptStepKind::Screenshot;
            step.path = words[1];
        } else {
            return fail("unknown step '" + verb + "'");
        }
        steps.push_back(std::move(step));
    }
    return steps;
}

std::optional<std::vector<ScriptStep>> LoadInputScript(const std::string& file, std::string* error) {
    if (!storage::FileExists(file)) {
        if (error) *error = "no script file " + file;
        return std::nullopt;
    }
    auto text = storage::ReadTextFile(file, kMaxScriptBytes);
    if (!text) {
        if (error) *error = "cannot read the script " + file + " (at most 1 MB)";
        return std::nullopt;
    }
    return ParseInputScript(*text, file, error);
}

ScriptPlayer::ScriptPlayer(std::vector<ScriptStep> steps, ScriptHost host)
    : m_steps(std::move(steps)), m_host(std::move(host)) {}

std::int64_t ScriptPlayer::FramesFor(float seconds) const {
    const float frame = m_host.frameDuration ? m_host.frameDuration() : 1.0f / 60.0f;
    if (!(frame > 0.0f)) return 1;
    return std::max<std::int64_t>(1, static_cast<std::int64_t>(std::lround(seconds / frame)));
}

void ScriptPlayer::ReportFailure(const std::string& what) {
    ++m_failures;
    Log::Error("Script: " + what);
}

void ScriptPlayer::BeforeFrame() {
    // Steps that take no frame (wait 0) pass at once.
    while (!Finished()) {
        const ScriptStep& step = m_steps[m_index];
        if (step.kind == ScriptStepKind::Wait && m_frame >= step.frames) {
            ++m_index;
            m_frame = 0;
            continue;
        }
        const bool over = Act(step, m_frame);
        ++m_frame;
        if (over) {
            ++m_index;
            m_frame = 0;
        }
        return;
    }
}

bool ScriptPlayer::Act(const ScriptStep& step, std::int64_t k) {
    const std::string where = "line " + std::to_string(step.line);
    switch (step.kind) {
        case ScriptStepKind::Tap:
            if (k == 0) {
                Input::QueueTouchDown(0, step.from);
                return false;
            }
            Input::QueueTouchUp(0, step.from);
            return true;
        case ScriptStepKind::Drag: {
            if (k == 0) {
                m_moveFrames = FramesFor(step.seconds);
                Input::QueueTouchDown(0, step.from);
                return false;
            }
            if (k <= m_moveFrames) {
                const float t = static_cast<float>(k) / static_cast<float>(m_moveFrames);
                Input::QueueTouchMove(0, k == m_moveFrames ? step.to : Lerp(step.from, step.to, t));
                return false;
            }
            Input::QueueTouchUp(0, step.to);
            return true;
        }
        case ScriptStepKind::Pinch: {
            auto place = [&](float span, int finger) {
                return step.from + glm::vec2((finger == 0 ? -0.5f : 0.5f) * span, 0.0f);
            };
            if (k == 0) {
                m_moveFrames = FramesFor(step.seconds);
                Input::QueueTouchDown(0, place(step.spanFrom, 0));
                Input::QueueTouchDown(1, place(step.spanFrom, 1));
                return false;
            }
            if (k <= m_moveFrames) {
                const float t = static_cast<float>(k) / static_cast<float>(m_moveFrames);
                const float span = k == m_moveFrames ? step.spanTo : step.spanFrom + (step.spanTo - step.spanFrom) * t;
                Input::QueueTouchMove(0, place(span, 0));
                Input::QueueTouchMove(1, place(span, 1));
                return false;
            }
            Input::QueueTouchUp(0, place(step.spanTo, 0));
            Input::QueueTouchUp(1, place(step.spanTo, 1));
            return true;
        }
        case ScriptStepKind::Down:
            Input::QueueTouchDown(0, step.from);
            return true;
        case ScriptStepKind::Move: {
            if (k == 0) m_moveFrames = FramesFor(step.seconds);
            const std::int64_t moved = k + 1;
            const float t = static_cast<float>(moved) / static_cast<float>(m_moveFrames);
            Input::QueueTouchMove(0, moved >= m_moveFrames ? step.to : Lerp(step.from, step.to, t));
            return moved >= m_moveFrames;
        }
        case ScriptStepKind::Up:
            Input::QueueTouchUp(0, step.from);
            return true;
        case ScriptStepKind::Wheel:
            if (step.hasPosition) Input::QueueMouseMove(step.from);
            Input::QueueWheel({0.0f, step.delta});
            return true;
        case ScriptStepKind::Back:
            Input::QueueKey(KeyCode::Escape, k == 0);
            return k > 0;
        case ScriptStepKind::Pause:
        case ScriptStepKind::Resume:
            if (m_host.setPaused) m_host.setPaused(step.kind == ScriptStepKind::Pause);
            return true;
        case ScriptStepKind::Wait:
            return k + 1 >= step.frames;
        case ScriptStepKind::Message:
            if (!m_host.sendMessage || !m_host.sendMessage(step.object, step.method, step.text))
                ReportFailure(where + ": nothing took the message " + step.method + " for '" + step.object + "'");
            return true;
        case ScriptStepKind::Scene:
            if (!m_host.loadScene || !m_host.loadScene(step.scene))
                ReportFailure(where + ": no scene is registered as '" + step.scene + "'");
            return true;
        case ScriptStepKind::Screenshot:
            if (m_host.requestScreenshot) {
                m_host.requestScreenshot(step.path);
            } else {
                ReportFailure(where + ": screenshots are not available");
            }
            return true;
    }
    return true;
}

}  // namespace engine

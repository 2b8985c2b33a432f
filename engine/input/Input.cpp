/*
 * Turns queued mouse, key and touch events into the state that a frame can ask for. The Queue
 * functions append to one deque in a static InputState; Update clears the last frame's edges,
 * feeds events through Process until one has to wait, then rebuilds the touch list. An event waits
 * when it would hide an earlier change in the same frame, and those behind it wait too, which
 * keeps their order. The left button and finger 0 drive each other, and a Control drag can add a
 * mirrored finger 1. Nothing here takes a lock, so queueing, updating and reading belong on one
 * thread.
 */
#include "engine/input/Input.h"

#include <algorithm>
#include <array>
#include <deque>
#include <set>
#include <string>

#include "engine/log/Log.h"
#include "engine/runtime/Runtime.h"
#include "engine/runtime/Time.h"

namespace engine {

const char* TouchPhaseName(TouchPhase phase) {
    switch (phase) {
        case TouchPhase::Began: return "Began";
        case TouchPhase::Moved: return "Moved";
        case TouchPhase::Stationary: return "Stationary";
        case TouchPhase::Ended: return "Ended";
        case TouchPhase::Canceled: return "Canceled";
    }
    return "?";
}

namespace {

constexpr int kMouseButtons = 3;
// Sizes the key arrays, so Count has to stay above the number of every real key.
constexpr int kKeyCount = static_cast<int>(KeyCode::Count);
// Beyond this many waiting events (nobody runs frames) the oldest are dropped.
constexpr std::size_t kMaxQueuedEvents = 4096;

enum class EventKind { MouseMove, MouseButton, Wheel, Key, TouchDown, TouchMove, TouchUp, TouchCancel, CancelAll };

struct Event {
    EventKind kind;
    int id = 0;  // finger, button or key
    bool down = false;
    glm::vec2 value{0.0f};
};

struct Contact {
    int fingerId = 0;
    glm::vec2 position{0.0f};
    glm::vec2 framePosition{0.0f};  // where it was when the frame began
    TouchPhase phase = TouchPhase::Began;
    double lastChange = 0;
    float deltaTime = 0;
    bool fromMouse = false;     // the mouse's left button
    bool mirrored = false;      // the Control-drag pinch finger
};

// Held state (contacts, mouse, buttons, keys) lasts across frames, while the Down, Up and Changed
// arrays and the wheel describe one frame and are cleared at the start of Update.
struct InputState {
    std::deque<Event> queue;
    bool queueOverflowLogged = false;

    std::vector<Contact> contacts;  // in the order the fingers went down
    std::vector<Touch> touches;     // the frame's view of contacts

    glm::vec2 mouse{0.0f};
    glm::vec2 mouseAtFrameStart{0.0f};
    std::array<bool, kMouseButtons> buttons{};
    std::array<bool, kMouseButtons> buttonsDown{};
    std::array<bool, kMouseButtons> buttonsUp{};
    // Set on either edge; a second change of the same button in the frame waits because of it.
    std::array<bool, kMouseButtons> buttonsChanged{};
    glm::vec2 wheel{0.0f};

    std::array<bool, kKeyCount> keys{};
    std::array<bool, kKeyCount> keysDown{};
    std::array<bool, kKeyCount> keysUp{};

    // The Control-drag pinch: the point the second finger mirrors around.
    bool pinchAnchored = false;
    glm::vec2 pinchAnchor{0.0f};

    // The transparent comparison lets GetAxis look up a string_view without building a string.
    std::set<std::string, std::less<>> unknownAxesLogged;
};

InputState& State() {
    static InputState state;
    return state;
}

double Now() { return Time::unscaledTimeAsDouble(); }

Contact* FindContact(InputState& s, int fingerId) {
    for (Contact& c : s.contacts) {
        if (c.fingerId == fingerId) return &c;
    }
    return nullptr;
}

// Accepts null as not active, so the result of FindContact can be passed straight in.
bool IsActive(const Contact* c) { return c && c->phase != TouchPhase::Ended && c->phase != TouchPhase::Canceled; }

bool ValidButton(int button) { return button >= 0 && button < kMouseButtons; }
bool ValidKey(int key) { return key > 0 && key < kKeyCount; }

bool ControlHeld(const InputState& s) {
    return s.keys[static_cast<int>(KeyCode::LeftControl)] || s.keys[static_cast<int>(KeyCode::RightControl)];
}

// The contact a finger-down makes. A finger still listed because it ended
// earlier in this frame cannot begin again until the next frame.
enum class Verdict { Apply, Defer, Drop };

Verdict CanBegin(InputState& s, int fingerId) {
    Contact* c = FindContact(s, fingerId);
    if (!c) return Verdict::Apply;
    if (IsActive(c)) return Verdict::Drop;  // already down
    return Verdict::Defer;                  // lifted this frame
}

// Moving or lifting a finger that went down in this frame waits for the next
// one, so the Began frame reports the exact down position.
Verdict CanChange(InputState& s, int fingerId) {
    Contact* c = FindContact(s, fingerId);
    // A move or lift for a finger that is not down, or has already ended, is discarded.
    if (!IsActive(c)) return Verdict::Drop;
    if (c->phase == TouchPhase::Began) return Verdict::Defer;
    return Verdict::Apply;
}

void Begin(InputState& s, int fingerId, glm::vec2 position, bool fromMouse, bool mirrored) {
    Contact c;
    c.fingerId = fingerId;
    c.position = c.framePosition = position;
    c.phase = TouchPhase::Began;
    c.lastChange = Now();
    c.fromMouse = fromMouse;
    c.mirrored = mirrored;
    s.contacts.push_back(c);
}

void MoveTo(Contact& c, glm::vec2 position) {
    c.position = position;
    // A move to the same spot leaves the finger Stationary. Once Moved, it stays Moved for the
    // frame, even if a later event brings it back to where it began.
    if (c.phase == TouchPhase::Stationary && c.position != c.framePosition) c.phase = TouchPhase::Moved;
}

void End(Contact& c, glm::vec2 position, TouchPhase phase) {
    // framePosition is left alone, so the last frame of a finger still reports the distance
    // covered since the frame began.
    c.position = position;
    c.phase = phase;
}

// The mirrored pinch finger, when there is one.
Contact* MirroredContact(InputState& s) {
    for (Contact& c : s.contacts) {
        if (c.mirrored && IsActive(&c)) return &c;
    }
    return nullptr;
}

Contact* MouseContact(InputState& s) {
    for (Contact& c : s.contacts) {
        if (c.fromMouse && IsActive(&c)) return &c;
    }
    return nullptr;
}

// Reflects a point through the anchor: with the anchor at (100, 100), a mouse at (130, 100) gives
// (70, 100).
glm::vec2 MirrorOf(const InputState& s, glm::vec2 position) { return s.pinchAnchor * 2.0f - position; }

// What a mouse movement does to the mouse finger and its mirror.
Verdict CanMoveMouse(InputState& s) {
    Contact* finger = MouseContact(s);
    if (finger && finger->phase == TouchPhase::Began) return Verdict::Defer;
    Contact* mirror = MirroredContact(s);
    if (mirror && mirror->phase == TouchPhase::Began) return Verdict::Defer;
    return Verdict::Apply;
}

void MoveMouse(InputState& s, glm::vec2 position) {
    // The mouse position changes even when no finger follows it; the rest applies during a
    // left-button drag.
    s.mouse = position;
    Contact* finger = MouseContact(s);
    if (!finger) return;
    MoveTo(*finger, position);
    if (!s.pinchAnchored) return;
    if (Contact* mirror = MirroredContact(s)) {
        // The two fingers lie on opposite sides of the anchor, so their span is twice the mouse's
        // distance from it. The mirror begins when that span reaches the minimum, and not while a
        // real finger 1 is down or was lifted in this frame.
        MoveTo(*mirror, MirrorOf(s, position));
    } else if (glm::length(position - s.pinchAnchor) * 2.0f >= Input::kMousePinchMinSpan &&
               CanBegin(s, 1) == Verdict::Apply && finger->fingerId != 1) {
        Begin(s, 1, MirrorOf(s, position), false, true);
    }
}

// Ends the mirrored finger (Control released, or the button). Defer when it
// began in this frame.
Verdict CanEndMirror(InputState& s) {
    Contact* mirror = MirroredContact(s);
    if (mirror && mirror->phase == TouchPhase::Began) return Verdict::Defer;
    return Verdict::Apply;
}

void EndMirror(InputState& s, TouchPhase phase) {
    // The mirror ends where it last was. The anchor is dropped even if the drag was too short for
    // a mirror to begin.
    if (Contact* mirror = MirroredContact(s)) End(*mirror, mirror->position, phase);
    s.pinchAnchored = false;
}

// Expects that CanSetButton answered Apply; it records the edge without checking the old state.
void SetButton(InputState& s, int button, bool down) {
    s.buttons[button] = down;
    (down ? s.buttonsDown : s.buttonsUp)[button] = true;
    s.buttonsChanged[button] = true;
}

Verdict CanSetButton(InputState& s, int button, bool down) {
    // Tested before the deferral, so a repeated press is thrown away and does not hold up the
    // queue.
    if (s.buttons[button] == down) return Verdict::Drop;
    if (s.buttonsChanged[button]) return Verdict::Defer;
    return Verdict::Apply;
}

// Defer wins over the others, and Drop results only when both are Drop. A touch of finger 0 while
// the mouse holds the left button combines Apply with Drop into Apply: the finger begins, without
// a second button edge.
Verdict Combine(Verdict a, Verdict b) {
    if (a == Verdict::Defer || b == Verdict::Defer) return Verdict::Defer;
    if (a == Verdict::Drop) return b;
    return a;
}

// Tests an event against this frame's changes and applies it when it fits.
Verdict Process(InputState& s, const Event& e, bool apply) {
    // Update calls this twice, first with apply false for the verdict and then with true. Every
    // reason to defer must be checked before the first change, or a waiting event would be half
    // applied and then run again.
    switch (e.kind) {
        case EventKind::MouseMove: {
            Verdict v = CanMoveMouse(s);
            if (v == Verdict::Apply && apply) MoveMouse(s, e.value);
            return v;
        }
        case EventKind::MouseButton: {
            if (!ValidButton(e.id)) return Verdict::Drop;
            Verdict v = CanSetButton(s, e.id, e.down);
            if (v != Verdict::Apply) return v;
            if (e.id == 0) {
                Contact* finger0 = FindContact(s, 0);
                if (e.down) {
                    // A touch holding finger 0 keeps it; the button alone changes.
                    if (!IsActive(finger0) && CanBegin(s, 0) == Verdict::Defer) return Verdict::Defer;
                } else if (Contact* finger = MouseContact(s)) {
                    // The release also ends the mouse finger and its mirror, so it waits until
                    // both have been reported as Began for a frame.
                    if (finger->phase == TouchPhase::Began) return Verdict::Defer;
                    if (CanEndMirror(s) == Verdict::Defer) return Verdict::Defer;
                }
            }
            if (!apply) return v;
            SetButton(s, e.id, e.down);
            if (e.id == 0) {
                if (e.down) {
                    // A button event carries no position; the finger begins where the last mouse
                    // move left the pointer, so that move has to be queued before the press.
                    if (!IsActive(FindContact(s, 0))) Begin(s, 0, s.mouse, true, false);
                    if (ControlHeld(s)) {
                        // Sets the anchor alone. The second finger comes from MoveMouse once the
                        // drag is long enough.
                        s.pinchAnchored = true;
                        s.pinchAnchor = s.mouse;
                    }
                } else if (Contact* finger = MouseContact(s)) {
                    End(*finger, s.mouse, TouchPhase::Ended);
                    EndMirror(s, TouchPhase::Ended);
                }
            }
            return v;
        }
        case EventKind::Wheel:
            // Adds up, so several wheel events in one frame count together and none has to wait.
            if (apply) s.wheel += e.value;
            return Verdict::Apply;
        case EventKind::Key: {
            if (!ValidKey(e.id)) return Verdict::Drop;
            if (s.keys[e.id] == e.down) return Verdict::Drop;
            // A quick tap is spread over two frames: the down edge shows in one, the up edge in
            // the next.
            if (s.keysDown[e.id] || s.keysUp[e.id]) return Verdict::Defer;
            const bool control = e.id == static_cast<int>(KeyCode::LeftControl) ||
                                 e.id == static_cast<int>(KeyCode::RightControl);
            if (control && !e.down && CanEndMirror(s) == Verdict::Defer) return Verdict::Defer;
            if (!apply) return Verdict::Apply;
            // Stored before ControlHeld is asked below, so releasing one Control key while the
            // other is held keeps the pinch.
            s.keys[e.id] = e.down;
            (e.down ? s.keysDown : s.keysUp)[e.id] = true;
            if (control) {
                // Control pressed in the middle of a drag anchors the pinch at the current
                // pointer, not where the drag started.
                if (e.down && MouseContact(s) && !s.pinchAnchored) {
                    s.pinchAnchored = true;
                    s.pinchAnchor = s.mouse;
                } else if (!e.down && !ControlHeld(s)) {
                    EndMirror(s, TouchPhase::Ended);
                }
            }
            return Verdict::Apply;
        }
        case EventKind::TouchDown: {
            Verdict v = CanBegin(s, e.id);
            // Finger 0 also presses the left button, so it waits if that button was released
            // earlier in this frame.
            if (e.id == 0 && v == Verdict::Apply) v = Combine(v, CanSetButton(s, 0, true));
            if (v != Verdict::Apply || !apply) return v;
            Begin(s, e.id, e.value, false, false);
            if (e.id == 0) {
                // Finger 0 moves the pointer too, so code that reads the mouse follows a touch.
                s.mouse = e.value;
                if (!s.buttons[0]) SetButton(s, 0, true);
            }
            return v;
        }
        case EventKind::TouchMove: {
            Verdict v = CanChange(s, e.id);
            if (v != Verdict::Apply || !apply) return v;
            // The contact exists here: CanChange answers Apply only for an active one.
            MoveTo(*FindContact(s, e.id), e.value);
            if (e.id == 0) s.mouse = e.value;
            return v;
        }
        case EventKind::TouchUp:
        case EventKind::TouchCancel: {
            Verdict v = CanChange(s, e.id);
            // Lifting finger 0 releases the left button as well, so both have to be free to
            // change. When the mouse has already let go of the button, the finger alone decides.
            if (e.id == 0 && v == Verdict::Apply && s.buttons[0]) v = Combine(v, CanSetButton(s, 0, false));
            if (v != Verdict::Apply || !apply) return v;
            Contact& c = *FindContact(s, e.id);
            const bool cancel = e.kind == EventKind::TouchCancel;
            // A cancel event carries no position, so the finger ends where it was last seen.
            End(c, cancel ? c.position : e.value, cancel ? TouchPhase::Canceled : TouchPhase::Ended);
            if (e.id == 0) {
                s.mouse = c.position;
                if (s.buttons[0]) SetButton(s, 0, false);
            }
            return v;
        }
        case EventKind::CancelAll: {
            // Waits until fingers, buttons and keys that went down in this frame have been
            // reported once, so a press is not canceled before anyone could see it.
            for (const Contact& c : s.contacts) {
                if (c.phase == TouchPhase::Began) return Verdict::Defer;
            }
            for (int b = 0; b < kMouseButtons; ++b) {
                if (s.buttons[b] && s.buttonsChanged[b]) return Verdict::Defer;
            }
            for (int k = 0; k < kKeyCount; ++k) {
                if (s.keys[k] && s.keysDown[k]) return Verdict::Defer;
            }
            if (!apply) return Verdict::Apply;
            for (Contact& c : s.contacts) {
                if (IsActive(&c)) End(c, c.position, TouchPhase::Canceled);
            }
            // The mirrored finger was canceled by the loop above like the others; what remains is
            // its anchor.
            s.pinchAnchored = false;
            for (int b = 0; b < kMouseButtons; ++b) {
                if (s.buttons[b]) SetButton(s, b, false);
            }
            for (int k = 0; k < kKeyCount; ++k) {
                // Released keys get no second up edge, while held ones report a normal GetKeyUp.
                if (s.keys[k]) {
                    s.keys[k] = false;
                    s.keysUp[k] = true;
                }
            }
            return Verdict::Apply;
        }
    }
    return Verdict::Drop;
}

void Queue(Event event) {
    InputState& s = State();
    if (s.queue.size() >= kMaxQueuedEvents) {
        if (!s.queueOverflowLogged) {
            Log::Warning("Input: too many events waiting for a frame; the oldest are dropped");
            s.queueOverflowLogged = true;
        }
        // Makes room for the new event, so the queue never grows past the limit. The warning
        // appears once, until Reset allows it again.
        s.queue.pop_front();
    }
    s.queue.push_back(event);
}

void BuildTouches(InputState& s) {
    const double now = Now();
    s.touches.clear();
    for (Contact& c : s.contacts) {
        if (c.phase == TouchPhase::Began) {
            c.deltaTime = 0.0f;
            c.lastChange = now;
        } else {
            // Time since the finger last changed, not since the last frame. After a move at 1.00
            // s, a resting frame at 1.05 s reports 0.05 and a move at 1.10 s reports 0.10; that
            // move then sets lastChange to 1.10.
            c.deltaTime = static_cast<float>(now - c.lastChange);
            if (c.phase != TouchPhase::Stationary) c.lastChange = now;
        }
        Touch t;
        t.fingerId = c.fingerId;
        t.position = c.position;
        t.deltaPosition = c.phase == TouchPhase::Began ? glm::vec2(0.0f) : c.position - c.framePosition;
        t.deltaTime = c.deltaTime;
        t.phase = c.phase;
        s.touches.push_back(t);
    }
}

}  // namespace

int Input::touchCount() { return static_cast<int>(State().touches.size()); }

Touch Input::GetTouch(int index) {
    // Valid indices run from 0 to touchCount() - 1; any other is logged and gives a default Touch.
    const auto& touches = State().touches;
    if (index < 0 || index >= static_cast<int>(touches.size())) {
        Log::Error("Input.GetTouch: index " + std::to_string(index) + " is out of range (" +
                   std::to_string(touches.size()) + " touches)");
        return Touch{};
    }
    return touches[index];
}

// Refers to the live list, which Update clears and refills; copy it to keep touches beyond the
// frame.
const std::vector<Touch>& Input::touches() { return State().touches; }

glm::vec2 Input::mousePosition() { return State().mouse; }

// The range test comes first because the number indexes an array; an invalid button reads as not
// pressed.
bool Input::GetMouseButton(int button) { return ValidButton(button) && State().buttons[button]; }
bool Input::GetMouseButtonDown(int button) { return ValidButton(button) && State().buttonsDown[button]; }
bool Input::GetMouseButtonUp(int button) { return ValidButton(button) && State().buttonsUp[button]; }

glm::vec2 Input::mouseScrollDelta() { return State().wheel; }

float Input::GetAxis(std::string_view axisName) {
    InputState& s = State();
    // Movement is measured from the start of the frame, so several moves in one frame count as
    // their sum, whether or not a button is held.
    if (axisName == "Mouse X") return (s.mouse.x - s.mouseAtFrameStart.x) * kAxisSensitivity;
    if (axisName == "Mouse Y") return (s.mouse.y - s.mouseAtFrameStart.y) * kAxisSensitivity;
    if (axisName == "Mouse ScrollWheel") return s.wheel.y * kAxisSensitivity;
    if (!s.unknownAxesLogged.contains(axisName)) {
        // Remembers the name, so asking for it every frame logs one error and not a stream of
        // them.
        s.unknownAxesLogged.emplace(axisName);
        Log::Error("Input.GetAxis: no axis named '" + std::string(axisName) + "'");
    }
    return 0.0f;
}

bool Input::GetKey(KeyCode key) { return ValidKey(static_cast<int>(key)) && State().keys[static_cast<int>(key)]; }
bool Input::GetKeyDown(KeyCode key) {
    return ValidKey(static_cast<int>(key)) && State().keysDown[static_cast<int>(key)];
}
bool Input::GetKeyUp(KeyCode key) { return ValidKey(static_cast<int>(key)) && State().keysUp[static_cast<int>(key)]; }

// The Queue functions change nothing that a reader sees; their events take effect in a later
// Update.
void Input::QueueMouseMove(glm::vec2 position) { Queue({EventKind::MouseMove, 0, false, position}); }
void Input::QueueMouseButton(int button, bool down) { Queue({EventKind::MouseButton, button, down, {}}); }
void Input::QueueWheel(glm::vec2 notches) { Queue({EventKind::Wheel, 0, false, notches}); }
void Input::QueueKey(KeyCode key, bool down) { Queue({EventKind::Key, static_cast<int>(key), down, {}}); }
void Input::QueueTouchDown(int fingerId, glm::vec2 position) { Queue({EventKind::TouchDown, fingerId, true, position}); }
void Input::QueueTouchMove(int fingerId, glm::vec2 position) { Queue({EventKind::TouchMove, fingerId, true, position}); }
void Input::QueueTouchUp(int fingerId, glm::vec2 position) { Queue({EventKind::TouchUp, fingerId, false, position}); }
void Input::QueueTouchCancel(int fingerId) { Queue({EventKind::TouchCancel, fingerId, false, {}}); }
void Input::QueueCancelAll() { Queue({EventKind::CancelAll, 0, false, {}}); }

void Input::Update() {
    InputState& s = State();
    // What the previous frame reported goes: lifted fingers, edges, the wheel.
    std::erase_if(s.contacts, [](const Contact& c) { return !IsActive(&c); });
    for (Contact& c : s.contacts) {
        // Has to come before the events below, as both the touch delta and the change to Moved are
        // measured from this position.
        c.framePosition = c.position;
        c.phase = TouchPhase::Stationary;
    }
    s.mouseAtFrameStart = s.mouse;
    s.buttonsDown = {};
    s.buttonsUp = {};
    s.buttonsChanged = {};
    s.keysDown = {};
    s.keysUp = {};
    s.wheel = glm::vec2(0.0f);

    while (!s.queue.empty()) {
        const Event event = s.queue.front();
        // The deferred event stays at the front. With a press and a release queued together, the
        // first frame applies the press and stops at the release, because buttonsChanged is set;
        // the next frame clears that flag and applies the release.
        if (Process(s, event, false) == Verdict::Defer) break;
        // For a dropped event this call changes nothing, and the event is removed like an applied
        // one.
        Process(s, event, true);
        s.queue.pop_front();
    }
    // Runs after the events, so the list shows fingers that began, moved or ended in this very
    // frame.
    BuildTouches(s);
}

// Forgets held fingers, buttons and keys without reporting an end or an up edge; QueueCancelAll is
// the way to have those reported. The set of logged axis names is kept.
void Input::Reset() {
    InputState& s = State();
    s.queue.clear();
    s.queueOverflowLogged = false;
    s.contacts.clear();
    s.touches.clear();
    s.mouse = s.mouseAtFrameStart = glm::vec2(0.0f);
    s.buttons = s.buttonsDown = s.buttonsUp = s.buttonsChanged = {};
    s.wheel = glm::vec2(0.0f);
    s.keys = s.keysDown = s.keysUp = {};
    s.pinchAnchored = false;
}

int Input::Install(Runtime& runtime) {
    // Input left from earlier use must not reach the first frame of this runtime.
    Reset();
    return runtime.AddSystem(FramePhase::Input, [] { Update(); });
}

std::size_t Input::QueuedEventCount() { return State().queue.size(); }

}  // namespace engine

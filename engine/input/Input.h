#pragma once
// Touches, the mouse, the wheel and the keyboard, polled through one static
// API as the frame sees them.
//
// Events are queued by whoever produces them (the application loop from the
// window system, the script player, tests) and applied at the start of the
// next frame, in the FramePhase::Input step that Install adds. A frame takes
// queued events in order until one would change a finger, button or key a
// second time in that frame; the rest wait for the next frame. So a finger
// that goes down and up between two frames is seen as Began in one frame and
// Ended in the next, and a key pressed and released between two frames is
// "down" in exactly one frame.
//
// The mouse is a finger: while its left button is held it is finger 0 (when
// no touch holds finger 0). Holding Control while dragging adds a second
// finger mirrored around the point where the Control drag began, so a pinch
// can be made with a mouse; it appears once the pointer is a few pixels away
// from that point. A touch of finger 0 in turn moves the mouse position and
// holds its left button, so code that reads the mouse works on a touch
// screen too.
//
// Positions are screen pixels with the origin at the bottom left.

#include <string_view>
#include <vector>

#include <glm/glm.hpp>

#include "engine/input/KeyCode.h"
#include "engine/input/Touch.h"

namespace engine {

class Runtime;

class Input {
public:
    // --- reading: the current frame ---------------------------------------
    static int touchCount();
    // The touch at index (0 .. touchCount() - 1), in the order the fingers
    // went down. Out of range: a default touch (logged).
    static Touch GetTouch(int index);
    static const std::vector<Touch>& touches();
    static bool touchSupported() { return true; }
    static bool multiTouchEnabled() { return true; }

    static glm::vec2 mousePosition();
    // Buttons: 0 left, 1 right, 2 middle.
    static bool GetMouseButton(int button);
    static bool GetMouseButtonDown(int button);
    static bool GetMouseButtonUp(int button);
    // Wheel movement this frame in notches (y positive away from the user).
    static glm::vec2 mouseScrollDelta();

    // "Mouse X", "Mouse Y": the pointer's movement this frame in pixels times
    // the axis sensitivity 0.1; "Mouse ScrollWheel": the wheel's vertical
    // notches this frame times 0.1. Any other name: 0 (logged once per name).
    static float GetAxis(std::string_view axisName);
    static constexpr float kAxisSensitivity = 0.1f;

    static bool GetKey(KeyCode key);
    static bool GetKeyDown(KeyCode key);
    static bool GetKeyUp(KeyCode key);
    // The device's back key went down this frame.
    static bool BackKeyDown() { return GetKeyDown(KeyCode::Escape); }

    // --- feeding: applied at the next frame --------------------------------
    static void QueueMouseMove(glm::vec2 position);
    static void QueueMouseButton(int button, bool down);
    static void QueueWheel(glm::vec2 notches);
    static void QueueKey(KeyCode key, bool down);
    // A finger of a touch screen (or of a script): down, moved, lifted, or
    // cancelled (the system took it away).
    static void QueueTouchDown(int fingerId, glm::vec2 position);
    static void QueueTouchMove(int fingerId, glm::vec2 position);
    static void QueueTouchUp(int fingerId, glm::vec2 position);
    static void QueueTouchCancel(int fingerId);
    // Every finger cancelled and every button and key released (the
    // application lost the screen).
    static void QueueCancelAll();

    // Minimum distance between the two fingers of a Control-drag pinch when
    // the second one appears.
    static constexpr float kMousePinchMinSpan = 16.0f;

    // --- the frame -----------------------------------------------------------
    // Clears the state and adds the input step to the runtime's
    // FramePhase::Input; returns the system token.
    static int Install(Runtime& runtime);
    // Applies queued events as the start of a new frame (the input step).
    static void Update();
    // Forgets every touch, button, key and queued event.
    static void Reset();
    // Events still waiting for a frame.
    static std::size_t QueuedEventCount();
};

}  // namespace engine

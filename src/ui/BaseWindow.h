#pragma once
// The base of every full-screen window of the Tesselka screens. A window is
// a component on a UI rectangle inside a canvas; its position is the
// rectangle's anchored position: (0, 0) when open, beyond the canvas edge
// its open style names when closed. It slides in and out in 0.1 s, raises
// four events around opening and closing, and has an active-screen hook
// that the window manager calls when it opens or becomes the top window
// again. Whether it is visible is whether its object is active.

#include <optional>
#include <string>

#include <glm/glm.hpp>

#include "engine/runtime/Component.h"
#include "engine/runtime/Object.h"
#include "engine/runtime/Routine.h"
#include "engine/ui/UiTypes.h"
#include "src/ui/WindowOpenStyle.h"

namespace engine::ui {
class Canvas;
class RectTransform;
}  // namespace engine::ui

namespace tesselka {

using WindowEvent = engine::ui::UiEvent<>;

class BaseWindow : public engine::Component {
public:
    BaseWindow() = default;
    ~BaseWindow() override = default;

    // Raised when an animated or instant open begins, when the window stands
    // open, when a close begins, and when it has closed and is hidden.
    WindowEvent OnStartOpen;
    WindowEvent OnOpen;
    WindowEvent OnStartClose;
    WindowEvent OnClose;

    // Set in the scene or template.
    WindowOpenStyle m_openStyle = WindowOpenStyle::FromBottom;

    // Virtual operations. A subclass that overrides one form of Close brings
    // the other back with `using BaseWindow::Close;`.
    virtual bool EnableBanner() const { return false; }
    // None for a window without a name (the main menu).
    virtual std::optional<std::string> WindowName() const = 0;
    // Keeps the canvas and computes the closed position of the window's own
    // style from the canvas rectangle's size now; with setClosePosition the
    // window moves there at once (its active state is left alone).
    virtual void InitCanvas(engine::ui::Canvas* canvas, bool setClosePosition);
    virtual void Open();
    virtual bool Close();
    // Answers true; windows that must stay on the window manager's list
    // override it and answer false.
    virtual bool Close(WindowOpenStyle style);
    virtual void SendActiveScreenEvent() {}

    void Open(WindowOpenStyle style);
    // The closed position of any style from the kept canvas, not stored.
    glm::vec2 GetClosedPosition(WindowOpenStyle style) const;

    // Activates the window at its closed position and opens it after `time`
    // seconds; nothing running is stopped first.
    void DefferedOpen(float time);
    void DefferedOpen(WindowOpenStyle style, float time);
    // Shows or hides at once, without a slide and without events.
    void FastOpen();
    void FastClose();

    engine::ui::RectTransform* rectTransform() const;
    engine::ui::Canvas* GetCanvas() const { return m_canvas.Get(); }
    glm::vec2 ClosedPosition() const { return m_closedPosition; }
    WindowState CurrentWindowState() const { return m_currentWindowState; }
    float MoveTime() const { return m_moveTime; }

    void OnEnable() override;

protected:
    engine::Ref<engine::ui::Canvas> m_canvas;
    mutable engine::Ref<engine::ui::RectTransform> m_rectTransform;
    glm::vec2 m_openedPosition{0.0f, 0.0f};
    glm::vec2 m_closedPosition{0.0f, 0.0f};
    float m_moveTime = 0.1f;
    WindowState m_currentWindowState = WindowState::Closed;

private:
    enum class Axis { X = 0, Y = 1 };

    engine::Routine Slide(Axis axis, float origin, float target, bool opening);
    engine::Routine WaitAndOpen(WindowOpenStyle style, float time);
    // The canvas rectangle's width and height; false (logged) without a canvas.
    bool CanvasSize(glm::vec2& size) const;
    glm::vec2 Position() const;
    void SetPosition(glm::vec2 position);
    static void Raise(const WindowEvent& event) { event.Invoke(); }

    mutable bool m_reportedMissingRect = false;
};

}  // namespace tesselka

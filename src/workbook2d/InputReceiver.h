#pragma once
// The touch input of the 2D workbook's picture area: a short tap paints one
// cell, a drag pans the view, two fingers pinch the zoom, the wheel zooms,
// and a finger held still for more than 0.15 s enters brush mode, in which
// it paints every cell it passes over while the loupe shows the cells
// under it.
//
// It takes the UI's pointer events for the picture area and runs a step
// every frame. It reaches the board and the camera through the workbook
// controller, and sets the brush type: Plural while brushing, Singular
// when a brush gesture ends (also over a Plural chosen with the switch).
//
//   state       event                        next        effect
//   any         pointer down, two touches    Multitouch  finger distance taken
//   None/Drag/  frame with two touches       Multitouch  finger distance taken
//     Down
//   BrushMode   two touches (down or frame)  Multitouch  loupe hidden, Singular
//   any         pointer down, one touch      Down        timing starts
//   Down        frame, held over 0.15 s      BrushMode   Plural, loupe at the finger
//   Down        first drag event             Drag        (nothing moves yet)
//   Down        pointer up                   None        one cell painted
//   BrushMode   pointer up                   None        cell painted, Singular, loupe hidden
//   Multitouch  pointer up                   None        the camera's EndZoom
//   Multitouch  frame with no touch          None
//   BrushMode   application paused           None        loupe hidden, Singular
//
// After the first finger of a pinch is lifted the other one neither pans
// nor paints until it is put down again. A pinch step where either finger
// distance is 0 (fingers on one point) is skipped: its factor would be
// infinite or undefined.
//
// While brushing, a finger resting near an edge of the workspace (the
// zones reach a quarter of the loupe's width inside the left and right
// edges, three quarters of its height below the top and a tenth of the
// workspace above the bottom) paints and moves the loupe every frame, once
// per zone it is in; the view does not scroll.

#include <algorithm>
#include <cmath>
#include <limits>
#include <vector>

#include <glm/glm.hpp>

#include "engine/input/Touch.h"
#include "engine/runtime/Component.h"
#include "engine/runtime/DateTime.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventHandlers.h"

namespace tesselka {

class CameraManager;

class InputReceiver : public engine::Component,
                      public engine::ui::IPointerDownHandler,
                      public engine::ui::IPointerUpHandler,
                      public engine::ui::IDragHandler,
                      public engine::ui::IScrollHandler {
public:
    enum class TapState { None = 0, Down = 1, Drag = 2, Multitouch = 3, BrushMode = 4 };

    void OnPointerDown(engine::ui::PointerEventData& data) override;
    void OnPointerUp(engine::ui::PointerEventData& data) override;
    void OnDrag(engine::ui::PointerEventData& data) override;
    void OnScroll(engine::ui::PointerEventData& data) override;
    void Update() override;
    void OnApplicationPause(bool paused) override;

    TapState CurrentTapState() const { return m_state; }
    void SetCurrentTapState(TapState state) { m_state = state; }

    // The primary pointer: the first touch, else the mouse.
    static glm::vec2 PointerPosition();
    // The touches still down: a finger lifted in this frame is still
    // listed, but no longer holds a pinch.
    static std::vector<engine::Touch> TouchesDown();
    // A brush stroke's samples for a drag event at `position` that moved by
    // `delta`: one point a pixel along the longer axis from the previous
    // position, then the position itself, so that no cell between two
    // events is skipped.
    template <class Paint>
    static void ForEachStrokeSample(glm::vec2 position, glm::vec2 delta, Paint&& paint);

    // Set in the scene: the workbook's canvas.
    engine::Ref<engine::ui::Canvas> m_canvas;
    float m_longTapTime = 0.15f;

protected:
    // Paints the cell under a screen point (the board's painting rules).
    // Virtual so that a stand-in can record the samples.
    virtual void TryClickPixel(glm::vec2 screenPosition);

private:
    static CameraManager* Camera();
    bool CheckMultitouch();
    void CheckLongTap();
    void EdgeZoneStep();
    void LeaveBrush();

    engine::DateTime m_downTime = engine::DateTime::MinValue();
    glm::vec2 m_mousePrev{0.0f};
    float m_touchesDelta = -std::numeric_limits<float>::max();
    TapState m_state = TapState::None;
};

template <class Paint>
void InputReceiver::ForEachStrokeSample(glm::vec2 position, glm::vec2 delta, Paint&& paint) {
    // A delta beyond any screen (a broken event) is not worth more samples.
    constexpr float kMaxSamples = 8192.0f;
    if (!std::isfinite(delta.x) || !std::isfinite(delta.y)) return;
    const glm::vec2 start = position - delta;
    const float n = std::min(std::max({1.0f, std::abs(delta.x), std::abs(delta.y)}), kMaxSamples);
    const glm::vec2 step = delta / n;
    for (int i = 1; static_cast<float>(i) < n; ++i) paint(start + step * static_cast<float>(i));
    paint(position);
}

}  // namespace tesselka

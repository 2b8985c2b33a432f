#pragma once
// A second touch receiver, for boards made of textured layers: it records
// the cells that taps and brush strokes hit instead of painting them, and
// never pans or zooms. A finger held more than 0.7 s enters brush mode (or
// at once when the brush type is already Plural); a stroke samples one
// point a pixel along its longer axis.
//
// A cell is the hit point on the first collider under the pointer, in the
// cells of the collider's renderer texture: ((x / sx + 1) / 2 * w,
// (y / sy + 1) / 2 * h) for a quad spanning -1..1 scaled by (sx, sy),
// kept fractional.

#include <vector>

#include <glm/glm.hpp>

#include "engine/render/Camera.h"
#include "engine/runtime/Component.h"
#include "engine/runtime/DateTime.h"
#include "engine/ui/EventHandlers.h"

namespace tesselka {

class Loupe;

class ImageLayersManager : public engine::Component,
                           public engine::ui::IPointerDownHandler,
                           public engine::ui::IPointerUpHandler,
                           public engine::ui::IDragHandler {
public:
    enum class TapState { None = 0, Down = 1, Drag = 2, LongTap = 3, Multitouch = 4, BrushMode = 5 };

    // The receiver in the scene, once it has run its first frame.
    static ImageLayersManager* Instance() { return s_instance.Get(); }

    // Takes the main camera and records itself.
    void Start() override;
    void Update() override;
    void OnDestroy() override;
    void OnPointerDown(engine::ui::PointerEventData& data) override;
    void OnPointerUp(engine::ui::PointerEventData& data) override;
    void OnDrag(engine::ui::PointerEventData& data) override;
    // The pointer entering and leaving the receiver's area.
    void OnPointerEnter() { m_hovered = true; }
    void OnPointerExit() { m_hovered = false; }

    TapState CurrentTapState() const { return m_state; }
    void SetCurrentTapState(TapState state) { m_state = state; }
    bool Hovered() const { return m_hovered; }
    bool Drag() const { return m_state == TapState::Drag || m_state == TapState::BrushMode; }
    // The cells hit since the last pointer down.
    const std::vector<glm::vec2>& ClickedPixels() const { return m_clickedPixels; }

    // Set in the scene.
    engine::Ref<tesselka::Loupe> m_loupe;
    float m_longTapTime = 0.7f;

private:
    void CheckLongTap();
    void LayerClick(glm::vec2 screenPosition);
    void SwitchLoupe(bool value);

    static inline engine::Ref<ImageLayersManager> s_instance;
    engine::DateTime m_downTime = engine::DateTime::MinValue();
    engine::Ref<engine::Camera> m_mainCamera;
    std::vector<glm::vec2> m_clickedPixels;
    bool m_brushDrag = false;
    bool m_hovered = false;
    TapState m_state = TapState::None;
};

}  // namespace tesselka

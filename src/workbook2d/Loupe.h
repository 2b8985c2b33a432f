#pragma once
// The magnifier beside a brushing finger: a panel showing what a second
// orthographic camera, the loupe camera, sees of the board at the world
// point under the finger. The panel sits with its bottom edge at the
// finger; with no room above it, it is pinned to the canvas top and moved
// aside (left, or right near the left edge) so that it does not cover the
// finger; it never leaves the canvas by more than a quarter of its width.
// It shows only while the player's "loupe" setting is on; brushing works
// either way.
//
// The panel's parent has the canvas centre as its origin; the scene starts
// the panel and the loupe camera hidden.

#include <glm/glm.hpp>

#include "engine/render/Camera.h"
#include "engine/runtime/Component.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"

namespace tesselka {

class Loupe : public engine::Component {
public:
    // The panel's side and its frame's width, in canvas units.
    static constexpr float kSide = 400.0f;
    static constexpr float kFrame = 8.0f;

    // Builds the loupe for a workbook canvas: under `parent` (a rectangle
    // whose origin is the canvas centre) a square panel with a plain frame
    // in the theme's primary colour around the image area, which shows the
    // loupe camera's picture; and the loupe camera, which sees the board
    // and the loupe's backdrop. Both start hidden; neither takes touches.
    static Loupe* Create(engine::GameObject& parent, engine::ui::Canvas& canvas, float side = kSide);

    // With the loupe setting on, shows or hides the panel and the loupe
    // camera together; with it off, does nothing.
    void SwitchOnOff(bool value);
    // Places the panel by the finger at screenPos (pixels) and the loupe
    // camera over worldPos.
    void UpdatePosition(glm::vec2 screenPos, glm::vec3 worldPos);
    // The loupe camera's orthographic size, in world units.
    void SetLoupePrecision(float camSize);
    // The panel shows the board at the main camera's scale divided by koef.
    void SetLoupePrecision(const engine::Camera& mainCamera, float koef);

    float Precision() const { return m_precision; }
    void SetPrecision(float value) { SetLoupePrecision(value); }
    // The panel's size in canvas units.
    glm::vec2 Size() const;

    // Set in the scene.
    engine::Ref<engine::Camera> m_loupeCamera;
    engine::Ref<engine::ui::Canvas> m_canvas;
    engine::Ref<engine::ui::RectTransform> m_loupeRect;

private:
    float m_precision = 1.0f;
};

}  // namespace tesselka

/*
 * Builds and steers a magnifier: an orthographic camera renders into a texture that a framed UI
 * panel displays. Create wires the two together, SwitchOnOff toggles them as a pair, and
 * UpdatePosition moves the panel beside the finger and the camera over the matching world point.
 * The SetLoupePrecision overloads set how much of the world the camera covers, and so the
 * magnification. Panel positions are in canvas units measured from the canvas centre.
 */
#include "src/workbook2d/Loupe.h"

#include <cmath>

#include <algorithm>
#include <memory>

#include "engine/render/RenderTexture.h"
#include "engine/runtime/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/RawImage.h"
#include "src/core/settings/AppData.h"
#include "src/ui/UiTheme.h"

namespace tesselka {

Loupe* Loupe::Create(engine::GameObject& parent, engine::ui::Canvas& canvas, float side) {
    const UiTheme& theme = UiTheme::Current();
    engine::GameObject* cameraObject = engine::GameObject::Create("LoupeCamera", nullptr, false);
    cameraObject->transform().SetPosition({0.0f, 0.0f, -10.0f});
    auto* camera = cameraObject->AddComponent<engine::Camera>();
    camera->SetOrthographic(true);
    camera->SetNearClipPlane(0.3f);
    camera->SetFarClipPlane(100.0f);
    camera->SetClearFlags(engine::CameraClearFlags::SolidColor);
    camera->SetBackgroundColor(theme.background);
    // The image area's pixels as the canvas is scaled now; bounded for a
    // canvas not laid out yet.
    const float pixels = (side - 2.0f * kFrame) * std::max(canvas.ScaleFactor(), 0.01f);
    // An image area of 180 units at scale 2 gives 360 pixels; at the lowest scale, 0.01, it would
    // give 1 and is raised to 64.
    const int targetSide = std::clamp(static_cast<int>(pixels), 64, 1024);
    auto target = std::make_shared<engine::RenderTexture>(targetSide, targetSide, 24);
    camera->SetTargetTexture(target);

    engine::GameObject* panel = engine::ui::CreateUiObject("LoupePanel", &parent, false);
    auto* panelRect = engine::ui::RectTransform::Of(*panel);
    // With both anchors on one point SizeDelta is the panel's whole size, which Size() relies on.
    panelRect->SetAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
    panelRect->SetPivot({0.5f, 0.5f});
    panelRect->SetSizeDelta({side, side});
    auto* frame = panel->AddComponent<engine::ui::Image>();
    frame->SetColor(theme.primary);
    // The panel sits close to the finger and must not catch the touches meant for the picture.
    frame->SetRaycastTarget(false);

    engine::GameObject* imageObject = engine::ui::CreateUiObject("LoupeImage", panel);
    auto* imageRect = engine::ui::RectTransform::Of(*imageObject);
    imageRect->SetAnchors({0.0f, 0.0f}, {1.0f, 1.0f});
    // The anchors stretch the image over the panel, and the negative size insets it by kFrame on
    // each side, leaving the frame colour visible as a border.
    imageRect->SetSizeDelta({-2.0f * kFrame, -2.0f * kFrame});
    auto* image = imageObject->AddComponent<engine::ui::RawImage>();
    image->SetTexture(target->ColorTexture());
    image->SetRaycastTarget(false);

    return panel->AddComponentWith<Loupe>([&](Loupe& loupe) {
        loupe.m_loupeCamera = camera;
        loupe.m_canvas = &canvas;
        loupe.m_loupeRect = imageRect;
    });
}

void Loupe::SwitchOnOff(bool value) {
    if (!AppData::LoupeEnabled()) return;
    gameObject().SetActive(value);
    // The camera is switched along with the panel, so it does not render while the loupe is
    // hidden.
    if (m_loupeCamera) m_loupeCamera->gameObject().SetActive(value);
}

glm::vec2 Loupe::Size() const {
    const auto* rect = gameObject().GetComponent<engine::ui::RectTransform>();
    return rect ? rect->SizeDelta() : glm::vec2(0.0f);
}

void Loupe::UpdatePosition(glm::vec2 screenPos, glm::vec3 worldPos) {
    const engine::ui::Canvas* canvas = m_canvas.Get();
    const engine::ui::RectTransform* canvasRect = canvas ? canvas->GetRectTransform() : nullptr;
    const float scale = canvas ? canvas->ScaleFactor() : 0.0f;
    // The scale is a divisor below; writing the test as a negated comparison also rejects NaN.
    if (!canvasRect || !(scale > 0.0f) || !std::isfinite(screenPos.x) || !std::isfinite(screenPos.y)) return;
    const glm::vec2 canvasSize = canvasRect->GetRect().size();
    const float wc = canvasSize.x, hc = canvasSize.y;
    const glm::vec2 size = Size();
    const float lw = size.x, lh = size.y;

    const glm::vec2 p = screenPos / scale;
    glm::vec2 centre;
    if (p.y + lh > hc) {
        // No room above the finger: at the canvas top, beside the finger as
        // far as the panel's lower corner clears it.
        centre.y = hc / 2.0f - lh / 2.0f;
        // With hc 1000 and a panel of 200 x 200, a finger at y = 800 gives t = 100 and v = 0, the
        // same place as the branch below, so the panel does not jump. At y = 900, t = 0 and v =
        // 100, half a width aside.
        const float t = lh / 2.0f - std::abs(hc - lh - p.y);
        // The max keeps the root real when the panel is taller than it is wide.
        const float v = std::sqrt(std::max(lw * lw / 4.0f - t * t, 0.0f));
        centre.x = p.x - wc / 2.0f - v;
        // The left side is tried first; a panel that would cross the canvas's left edge goes to
        // the right of the finger.
        if (centre.x - lw / 2.0f < -wc / 2.0f) centre.x = p.x - wc / 2.0f + v;
    } else {
        // The pivot is the centre, so half the height is added to rest the panel's lower edge on
        // the finger.
        centre = glm::vec2(p.x - wc / 2.0f, p.y - hc / 2.0f + lh / 2.0f);
    }
    // A quarter of the width may leave the canvas: with wc 1000 and lw 200 the centre stops at 450
    // and the panel's edge at 550, 50 past the border.
    if (centre.x + lw / 4.0f > wc / 2.0f) {
        centre.x = wc / 2.0f - lw / 4.0f;
    } else if (centre.x - lw / 4.0f < -wc / 2.0f) {
        centre.x = -wc / 2.0f + lw / 4.0f;
    }
    transform().SetLocalPosition({centre.x, centre.y, 0.0f});

    if (engine::Camera* camera = m_loupeCamera.Get()) {
        engine::Transform& t = camera->transform();
        // Only x and y follow the point; z keeps the camera's distance from the board.
        t.SetPosition({worldPos.x, worldPos.y, t.Position().z});
    }
}

void Loupe::SetLoupePrecision(float camSize) {
    m_precision = camSize;
    if (m_loupeCamera) m_loupeCamera->SetOrthographicSize(camSize);
}

void Loupe::SetLoupePrecision(const engine::Camera& mainCamera, float koef) {
    const engine::ui::RectTransform* canvasRect = m_canvas ? m_canvas->GetRectTransform() : nullptr;
    if (!m_loupeRect || !canvasRect || !m_loupeCamera) return;
    const float denominator = canvasRect->GetRect().height * mainCamera.rect().height;
    // A canvas without height yet would divide by zero; the camera then keeps its earlier size.
    if (!(denominator > 0.0f)) return;
    // The height ratio alone would show the world at the main camera's scale, and koef below 1
    // magnifies. An image 180 high on a canvas of 900, full viewport, main size 5 and koef 0.5
    // gives 0.5, twice as large as on the board.
    m_loupeCamera->SetOrthographicSize(m_loupeRect->GetRect().height / denominator *
                                       mainCamera.orthographicSize() * koef);
}

}  // namespace tesselka

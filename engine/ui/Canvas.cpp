/*
 * Keeps a root canvas's rectangle matched to the screen or its camera's viewport. OnEnable
 * registers with the shared UI system and, for a root, makes the canvas the driver of its
 * rectangle; UpdateDriven then computes size and scale, skipping the work when its remembered
 * inputs are unchanged. Setters that alter those inputs reset m_drivenWidth to force a new
 * computation. Nested canvases take their scale from the topmost live canvas.
 */
#include "engine/ui/Canvas.h"

#include "engine/runtime/GameObject.h"
#include "engine/runtime/Screen.h"
#include "engine/ui/CanvasBuilder.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiParts.h"
#include "engine/ui/UiSystem.h"

namespace engine::ui {
namespace {
std::uint64_t g_canvasCount = 0;
}

// Numbers start at 1 and grow with each canvas, which gives equal sorting orders a stable
// tie-break.
Canvas::Canvas() : UiBehaviour(kRoleCanvas), m_creationOrder(++g_canvasCount), m_cache(std::make_unique<CanvasCache>()) {}

Canvas::~Canvas() = default;

void Canvas::SetSortingOrder(int order) {
    m_sortingOrder = order;
    MarkUiChanged();
}

void Canvas::SetOverrideSorting(bool value) {
    m_overrideSorting = value;
    MarkUiChanged();
}

void Canvas::SetScaleFactor(float factor) {
    // Written as a negated test so that NaN is refused along with zero and negatives; the factor
    // is later a divisor.
    if (!(factor > 0.0f)) return;
    m_scaleFactor = factor;
    MarkUiChanged();
}

void Canvas::SetRenderMode(RenderMode mode) {
    m_renderMode = mode;
    // No pixel width equals -1, so the next UpdateDriven can't return early.
    m_drivenWidth = -1;
    if (auto* rect = GetRectTransform(); rect && m_driving) rect->Refresh();
    MarkUiChanged();
}

void Canvas::SetWorldCamera(Camera* camera) {
    m_worldCamera = camera;
    m_drivenWidth = -1;
    if (auto* rect = GetRectTransform(); rect && m_driving) rect->Refresh();
    MarkUiChanged();
}

glm::ivec2 Canvas::PixelSize() const {
    if (m_renderMode == RenderMode::ScreenSpaceCamera) {
        // Without a living camera the size falls back to the screen.
        if (const Camera* camera = m_worldCamera.Get()) return {camera->pixelWidth(), camera->pixelHeight()};
    }
    return {Screen::Width(), Screen::Height()};
}

float Canvas::ScaleFactor() const {
    if (!IsRootCanvas()) {
        // The root found here has no live canvas above it, so the call goes up just once.
        if (Canvas* root = RootCanvas(); root && root != this) return root->ScaleFactor();
    }
    if (m_scaler && m_scaler->IsActiveAndEnabled()) {
        const glm::ivec2 size = PixelSize();
        return m_scaler->ComputeScale(size.x, size.y);
    }
    return m_scaleFactor;
}

float Canvas::ReferencePixelsPerUnit() const {
    if (m_scaler && m_scaler->IsActiveAndEnabled()) return m_scaler->ReferencePixelsPerUnit();
    return 100.0f;
}

bool Canvas::IsRootCanvas() const {
    // Ancestors that aren't live are passed over, so a canvas below a disabled one can count as a
    // root.
    for (const Transform* t = transform().Parent(); t; t = t->Parent()) {
        if (Canvas* canvas = PartsOf(t->gameObject()).canvas; canvas && Live(canvas)) return false;
    }
    return true;
}

Canvas* Canvas::RootCanvas() const {
    Canvas* root = const_cast<Canvas*>(this);
    for (const Transform* t = transform().Parent(); t; t = t->Parent()) {
        // The walk goes on past the first match, so the topmost live canvas wins; with none, the
        // canvas is its own root.
        if (Canvas* canvas = PartsOf(t->gameObject()).canvas; canvas && Live(canvas)) root = canvas;
    }
    return root;
}

bool Canvas::IsDrawRoot() const { return IsRootCanvas() || m_overrideSorting; }

RectTransform* Canvas::GetRectTransform() const { return gameObject().GetComponent<RectTransform>(); }

void Canvas::Awake() {
    RectTransform::Of(gameObject());
    // A scaler already handed over through SetScaler is kept.
    if (!m_scaler) {
        if (auto* scaler = gameObject().GetComponent<CanvasScaler>(); scaler && scaler->IsActiveAndEnabled())
            m_scaler = scaler;
    }
}

void Canvas::OnEnable() {
    // Each Acquire is paired with the Release in OnDisable; the null check there keeps it from
    // releasing twice.
    m_system = &UiSystem::Acquire();
    m_system->AddCanvas(this);
    m_drivenWidth = -1;
    m_driving = IsRootCanvas();
    if (auto* rect = GetRectTransform()) {
        // The driver is set before Refresh, so the refresh already works with the right one. A
        // nested canvas clears it.
        rect->SetDriver(m_driving ? this : nullptr);
        rect->Refresh();
    }
    MarkUiChanged();
}

void Canvas::OnDisable() {
    if (m_system) {
        m_system->RemoveCanvas(this);
        m_system->Release();
        m_system = nullptr;
    }
    MarkUiChanged();
}

void Canvas::OnDestroy() {
    // The driver is left in place on disable and removed here, unless another one has taken over.
    if (auto* rect = GetRectTransform(); rect && rect->Driver() == this) rect->SetDriver(nullptr);
}

void Canvas::SetScaler(CanvasScaler* scaler) {
    m_scaler = scaler;
    m_drivenWidth = -1;
    if (auto* rect = GetRectTransform(); rect && m_driving) rect->Refresh();
}

void Canvas::UpdateDriven(RectTransform& rect) {
    const glm::ivec2 size = PixelSize();
    const int width = size.x;
    const int height = size.y;
    const CanvasScaler* scaler = (m_scaler && m_scaler->IsAlive() && m_scaler->Enabled()) ? m_scaler : nullptr;
    const std::uint64_t scalerRevision = scaler ? scaler->Revision() : 0;
    // The set scale factor is compared only without a scaler; with one, its revision number stands
    // for changes in its settings.
    if (width == m_drivenWidth && height == m_drivenHeight && scaler == m_drivenScaler &&
        scalerRevision == m_drivenScalerRevision && (scaler || m_drivenScale == m_scaleFactor))
        return;
    const float scale = scaler ? scaler->ComputeScale(width, height) : m_scaleFactor;
    m_drivenWidth = width;
    m_drivenHeight = height;
    m_drivenScaler = scaler;
    m_drivenScalerRevision = scalerRevision;
    m_drivenScale = scale;
    const glm::vec2 screen{static_cast<float>(width), static_cast<float>(height)};
    // A 1920 by 1080 screen at scale 2 gives a rectangle of 960 by 540 units, with the pixel
    // centre (960, 540).
    rect.Drive(screen / scale, screen * 0.5f, scale);
}

void Canvas::ForceUpdateCanvases() {
    // Does nothing when no UI system exists.
    if (UiSystem* system = UiSystem::Current()) system->UpdateGeometry();
}

}  // namespace engine::ui

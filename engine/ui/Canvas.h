#pragma once
// A canvas: the root of a tree of UI objects drawn in screen space over
// everything the cameras draw. A root canvas sizes its rectangle to the
// screen divided by its scale factor (from the canvas scaler on the same
// object, or set directly), so its children are laid out in canvas units.
// Canvases draw in order of their sorting order (lower first; equal orders
// in the order the canvases were made); a nested canvas draws inside its
// parent's unless it overrides the sorting.
//
// A root canvas in camera mode is not drawn over the screen and takes no
// pointer events: its camera draws it, into the camera's viewport (of its
// target texture or the screen), after the camera's objects, and only
// while the canvas's layer is in the camera's culling mask. Its rectangle
// is the camera's viewport divided by the scale factor, which the scaler
// computes from the viewport's size.

#include <cstdint>
#include <memory>

#include <glm/glm.hpp>

#include "engine/render/Camera.h"
#include "engine/runtime/Object.h"
#include "engine/ui/UiBehaviour.h"

namespace engine::ui {

class CanvasScaler;
class RectTransform;
class UiSystem;
struct CanvasCache;

class Canvas : public UiBehaviour {
public:
    enum class RenderMode { ScreenSpaceOverlay, ScreenSpaceCamera };

    Canvas();
    ~Canvas() override;

    RenderMode GetRenderMode() const { return m_renderMode; }
    void SetRenderMode(RenderMode mode);
    // The camera that draws the canvas in camera mode; without one (or one
    // that is gone) the canvas is not drawn at all.
    Camera* WorldCamera() const { return m_worldCamera.Get(); }
    void SetWorldCamera(Camera* camera);
    // Drawn by a camera rather than over the screen.
    bool IsCameraCanvas() const { return IsRootCanvas() && m_renderMode == RenderMode::ScreenSpaceCamera; }
    // The pixel size the canvas is laid out in: the screen, or its camera's viewport.
    glm::ivec2 PixelSize() const;
    int SortingOrder() const { return m_sortingOrder; }
    void SetSortingOrder(int order);
    bool OverrideSorting() const { return m_overrideSorting; }
    void SetOverrideSorting(bool value);

    // The factor from canvas units to pixels.
    float ScaleFactor() const;
    // Used when no canvas scaler is on the object.
    void SetScaleFactor(float factor);
    float ReferencePixelsPerUnit() const;

    bool IsRootCanvas() const;
    Canvas* RootCanvas() const;
    // Draws as a unit of its own: a root canvas, or a nested one that
    // overrides the sorting.
    bool IsDrawRoot() const;
    RectTransform* GetRectTransform() const;
    // The order in which canvases were made, for equal sorting orders.
    std::uint64_t CreationOrder() const { return m_creationOrder; }

    // Runs the layout pass now (pending layouts and the canvases' geometry).
    static void ForceUpdateCanvases();

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

    // Internal.
    void UpdateDriven(RectTransform& rect);
    void SetScaler(CanvasScaler* scaler);
    CanvasCache& Cache() { return *m_cache; }

private:
    RenderMode m_renderMode = RenderMode::ScreenSpaceOverlay;
    Ref<Camera> m_worldCamera;
    int m_sortingOrder = 0;
    bool m_overrideSorting = false;
    float m_scaleFactor = 1.0f;
    CanvasScaler* m_scaler = nullptr;
    std::uint64_t m_creationOrder;
    UiSystem* m_system = nullptr;
    bool m_driving = false;
    // The screen and scale the driven rectangle was last set for.
    int m_drivenWidth = -1;
    int m_drivenHeight = -1;
    float m_drivenScale = -1.0f;
    const CanvasScaler* m_drivenScaler = nullptr;
    std::uint64_t m_drivenScalerRevision = 0;
    std::unique_ptr<CanvasCache> m_cache;
};

}  // namespace engine::ui

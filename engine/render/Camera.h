#pragma once
// A camera: draws the objects on the layers of its culling mask into its
// viewport rectangle of the screen or of its target texture. Cameras draw
// in order of depth (lower first; targets before the screen), each
// clearing its viewport as its clear flags say. The camera looks along its
// object's +z with y up (left-handed); screen coordinates are pixels from
// the bottom-left corner of the screen (or target).

#include <memory>
#include <vector>

#include <glm/glm.hpp>

#include "engine/render/Layers.h"
#include "engine/render/Ray.h"
#include "engine/render/Rect.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/Texture2D.h"
#include "engine/runtime/Component.h"

namespace engine {

enum class CameraClearFlags { Skybox, SolidColor, Depth, Nothing };

class Camera : public Component {
public:
    Camera();
    ~Camera() override;

    // The first enabled camera whose object is tagged "MainCamera".
    static Camera* main();
    // Every enabled camera on an active object, in drawing order.
    static std::vector<Camera*> allCameras();

    bool orthographic() const { return m_orthographic; }
    void SetOrthographic(bool value) { m_orthographic = value; }
    // Half the height of the view, in world units.
    float orthographicSize() const { return m_orthographicSize; }
    void SetOrthographicSize(float size) { m_orthographicSize = size; }
    // Vertical field of view in degrees.
    float fieldOfView() const { return m_fieldOfView; }
    void SetFieldOfView(float degrees) { m_fieldOfView = degrees; }
    float nearClipPlane() const { return m_near; }
    void SetNearClipPlane(float distance) { m_near = distance; }
    float farClipPlane() const { return m_far; }
    void SetFarClipPlane(float distance) { m_far = distance; }

    // The normalized viewport rectangle (0..1 of the screen or target),
    // clamped to the target when drawn.
    const Rect& rect() const { return m_rect; }
    void SetRect(const Rect& normalized) { m_rect = normalized; }
    // The viewport in pixels.
    Rect pixelRect() const;
    void SetPixelRect(const Rect& pixels);
    int pixelWidth() const;
    int pixelHeight() const;
    // Viewport width over height.
    float aspect() const;

    float depth() const { return m_depth; }
    void SetDepth(float depth) { m_depth = depth; }
    CameraClearFlags clearFlags() const { return m_clearFlags; }
    void SetClearFlags(CameraClearFlags flags) { m_clearFlags = flags; }
    const Color& backgroundColor() const { return m_background; }
    void SetBackgroundColor(const Color& color) { m_background = color; }
    // The layers drawn (LayerMask bits).
    int cullingMask() const { return m_cullingMask; }
    void SetCullingMask(int mask) { m_cullingMask = mask; }

    // Where the camera draws; none: the screen.
    const std::shared_ptr<RenderTexture>& targetTexture() const { return m_target; }
    void SetTargetTexture(std::shared_ptr<RenderTexture> target) { m_target = std::move(target); }

    // Draws the camera now (also when the component is disabled).
    void Render();

    // Matrices: world to camera (view) and camera to clip space. The view
    // follows the object's position and rotation; its scale plays no part.
    glm::mat4 worldToCameraMatrix() const;
    glm::mat4 cameraToWorldMatrix() const;
    glm::mat4 projectionMatrix() const;

    // Conversions. A screen or viewport point's z is the distance from the
    // camera along its view direction; a world point converted to the
    // screen gets that distance as z.
    glm::vec3 ScreenToWorldPoint(const glm::vec3& screen) const;
    glm::vec3 WorldToScreenPoint(const glm::vec3& world) const;
    glm::vec3 ViewportToWorldPoint(const glm::vec3& viewport) const;
    glm::vec3 WorldToViewportPoint(const glm::vec3& world) const;
    glm::vec3 ScreenToViewportPoint(const glm::vec3& screen) const;
    glm::vec3 ViewportToScreenPoint(const glm::vec3& viewport) const;
    // A ray from the near plane through the point (orthographic: along the
    // view direction).
    Ray ScreenPointToRay(const glm::vec2& screen) const;
    Ray ScreenPointToRay(const glm::vec3& screen) const { return ScreenPointToRay(glm::vec2(screen)); }
    Ray ViewportPointToRay(const glm::vec2& viewport) const;

    // The size of what the camera draws into (target or screen), in pixels.
    glm::ivec2 TargetSize() const;
    // Creation order, for stable drawing order among equal depths.
    std::uint64_t Order() const { return m_order; }

    void OnEnable() override;
    void OnDisable() override;

private:
    bool m_orthographic = false;
    float m_orthographicSize = 5.0f;
    float m_fieldOfView = 60.0f;
    float m_near = 0.3f;
    float m_far = 1000.0f;
    Rect m_rect{0, 0, 1, 1};
    float m_depth = 0.0f;
    CameraClearFlags m_clearFlags = CameraClearFlags::Skybox;
    Color m_background{49.0f / 255.0f, 77.0f / 255.0f, 121.0f / 255.0f, 5.0f / 255.0f};
    int m_cullingMask = LayerMask::kEverything;
    std::shared_ptr<RenderTexture> m_target;
    std::uint64_t m_order = 0;
};

}  // namespace engine

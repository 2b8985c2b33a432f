#pragma once
// The base of everything a canvas draws: a colour, an optional material, a
// flag for whether it takes pointer hits, and a mesh in its own space that
// is rebuilt only when its inputs change (its rectangle included).

#include <cstdint>

#include <glm/glm.hpp>

#include "engine/render/Camera.h"
#include "engine/render/Texture2D.h"
#include "engine/ui/UiBehaviour.h"
#include "engine/ui/UiMesh.h"
#include "engine/ui/UiTypes.h"

namespace engine {
class Material;
}

namespace engine::ui {

class Canvas;
class RectTransform;

class Graphic : public UiBehaviour {
public:
    Graphic();

    Color GetColor() const { return m_color; }
    void SetColor(Color color);
    Material* GetMaterial() const { return m_material; }
    void SetMaterial(Material* material);
    bool RaycastTarget() const { return m_raycastTarget; }
    void SetRaycastTarget(bool value);
    // A multiplier the controls' colour transitions set (pressed, disabled);
    // the colour itself stays as the owner set it.
    Color Tint() const { return m_tint; }
    void SetTint(Color tint);

    virtual const Texture2D* MainTexture() const { return nullptr; }
    RectTransform* GetRectTransform() const;
    // The nearest enabled canvas at or above the object.
    Canvas* GetCanvas() const;

    void SetVerticesDirty();
    void SetLayoutDirty();
    void SetAllDirty();

    // Whether a pointer at this screen point hits the graphic (inside its
    // rectangle, and wherever a derived graphic narrows it).
    bool Raycast(glm::vec2 screenPoint, const Camera* camera) const;
    virtual bool IsRaycastLocationValid(glm::vec2 screenPoint, const Camera* camera) const { return true; }

    // The mesh for this pixel scale (pixels per canvas unit), rebuilt when
    // something it depends on changed.
    const UiMesh& GetMesh(float pixelScale);

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

protected:
    // Fills the mesh for the rectangle; the default is one quad in the colour.
    virtual void OnPopulateMesh(UiMesh& mesh, const Rect& rect, float pixelScale);
    // Changes when something outside the graphic that its mesh depends on
    // changed (a glyph atlas that grew).
    virtual std::uint64_t MeshInputsKey() const { return 0; }
    Color32 VertexColor() const { return m_color.ToBytes(); }

private:
    Color m_color{1.0f, 1.0f, 1.0f, 1.0f};
    Material* m_material = nullptr;
    bool m_raycastTarget = true;
    Color m_tint{1.0f, 1.0f, 1.0f, 1.0f};
    mutable RectTransform* m_rect = nullptr;
    UiMesh m_mesh;
    bool m_meshDirty = true;
    Rect m_meshRect;
    float m_meshScale = 0.0f;
    std::uint64_t m_meshKey = 0;
};

}  // namespace engine::ui

#pragma once
// A sprite drawn in a rectangle: stretched (simple), nine-sliced (the
// sprite's border kept unstretched), or filled part of the way (along x,
// along y, or around a centre). Without a sprite it draws its colour.

#include <memory>

#include "engine/render/Sprite.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/LayoutInterfaces.h"

namespace engine::ui {

class Image : public Graphic, public ILayoutElement {
public:
    // Tiled draws as Simple: the screens tile through a tiling material.
    enum class Type { Simple, Sliced, Tiled, Filled };
    enum class FillMethod { Horizontal, Vertical, Radial90, Radial180, Radial360 };
    // Fill origins: Horizontal: 0 left, 1 right. Vertical: 0 bottom, 1 top.
    // Radial90: 0 bottom-left, 1 top-left, 2 top-right, 3 bottom-right corner.
    // Radial180: 0 bottom, 1 left, 2 top, 3 right edge.
    // Radial360: 0 bottom, 1 right, 2 top, 3 left.

    const std::shared_ptr<Sprite>& GetSprite() const { return m_sprite; }
    void SetSprite(std::shared_ptr<Sprite> sprite);
    Type GetType() const { return m_type; }
    void SetType(Type type);
    FillMethod GetFillMethod() const { return m_fillMethod; }
    void SetFillMethod(FillMethod method);
    float FillAmount() const { return m_fillAmount; }
    void SetFillAmount(float amount);  // clamped to 0..1
    int FillOrigin() const { return m_fillOrigin; }
    void SetFillOrigin(int origin);
    bool FillClockwise() const { return m_fillClockwise; }
    void SetFillClockwise(bool clockwise);
    bool FillCenter() const { return m_fillCenter; }
    void SetFillCenter(bool fill);
    bool PreserveAspect() const { return m_preserveAspect; }
    void SetPreserveAspect(bool preserve);

    // Sprite pixels per canvas unit.
    float PixelsPerUnit() const;
    // Sizes the rectangle to the sprite's size in canvas units.
    void SetNativeSize();

    const Texture2D* MainTexture() const override { return m_sprite ? m_sprite->texture().get() : nullptr; }

    float MinWidth() const override { return 0.0f; }
    float PreferredWidth() const override;
    float MinHeight() const override { return 0.0f; }
    float PreferredHeight() const override;

protected:
    void OnPopulateMesh(UiMesh& mesh, const Rect& rect, float pixelScale) override;

private:
    void Changed();
    void PopulateSimple(UiMesh& mesh, Rect rect) const;
    void PopulateSliced(UiMesh& mesh, const Rect& rect) const;
    void PopulateFilled(UiMesh& mesh, const Rect& rect) const;

    std::shared_ptr<Sprite> m_sprite;
    Type m_type = Type::Simple;
    FillMethod m_fillMethod = FillMethod::Radial360;
    float m_fillAmount = 1.0f;
    int m_fillOrigin = 0;
    bool m_fillClockwise = true;
    bool m_fillCenter = true;
    bool m_preserveAspect = false;
};

}  // namespace engine::ui

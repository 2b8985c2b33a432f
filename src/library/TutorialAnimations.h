#pragma once
// The small components that the tutorial pages' clips drive: the tap and
// brush demonstrations paint the cells of a page picture one animation
// event at a time (event -1 puts the picture back as it was), and the grey
// picture's fade follows an animated alpha.

#include <memory>
#include <span>

#include <glm/vec2.hpp>

#include "engine/render/Material.h"
#include "engine/render/Texture2D.h"
#include "engine/runtime/Component.h"
#include "engine/runtime/Object.h"

namespace engine::ui {
class Image;
}

namespace tesselka {

// What both demonstrations share: a private copy of the page picture that
// the events paint, remade from the picture kept at creation.
class TutorPaintedPicture : public engine::Component {
public:
    static constexpr const char* kEventName = "AnimationEventHandler";

    // Set in the template.
    engine::Ref<engine::ui::Image> m_resImage;

    void Awake() override;

    // Event i: -1 resets; 0 .. cells - 1 paints that cell of the demonstration;
    // any other index only applies the picture.
    void AnimationEventHandler(int index);
    // A fresh point-filtered copy of the picture kept at creation, shown
    // through a new sprite over the whole copy.
    void ResetImage();

    const std::shared_ptr<engine::Texture2D>& StartTexture() const { return m_startTex; }

protected:
    virtual std::span<const glm::ivec2> Cells() const = 0;
    virtual engine::Color PaintColor() const = 0;
    // After a reset: another image that shows the same new sprite.
    virtual void OnReset() {}

    std::shared_ptr<engine::Texture2D> m_startTex;
};

// The tap demonstration: sixteen cells in yellow.
class TutorResImageAnimationController : public TutorPaintedPicture {
public:
    static std::span<const glm::ivec2> TapCells();

protected:
    std::span<const glm::ivec2> Cells() const override { return TapCells(); }
    engine::Color PaintColor() const override { return {0.976f, 0.93f, 0.353f, 1.0f}; }
};

// The brush demonstration: nine cells in green, shown in the magnifier too.
class TutorBrushResImageAnimationController : public TutorPaintedPicture {
public:
    // Set in the template.
    engine::Ref<engine::ui::Image> m_loupeResImage;

    static std::span<const glm::ivec2> BrushCells();

protected:
    std::span<const glm::ivec2> Cells() const override { return BrushCells(); }
    engine::Color PaintColor() const override { return {0.682f, 0.8f, 0.333f, 1.0f}; }
    void OnReset() override;
};

// The grey picture: its material's "_Alpha" follows m_alpha every frame.
class TutorGrayImageAnimationController : public engine::Component {
public:
    // Set in the template.
    std::shared_ptr<engine::Material> m_material;
    // Animated by the page's clip.
    float m_alpha = 1.0f;

    void Update() override;
};

}  // namespace tesselka

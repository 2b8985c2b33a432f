#pragma once
// Sets the scale of the canvas on its object: a constant factor, or one
// that maps a reference resolution onto the screen by matching its width,
// its height or a blend of the two (in log space, so a blend of 0.5 treats
// doubling one side like halving the other).

#include <cstdint>

#include <glm/glm.hpp>

#include "engine/ui/UiBehaviour.h"

namespace engine::ui {

class CanvasScaler : public UiBehaviour {
public:
    enum class ScaleMode { ConstantPixelSize, ScaleWithScreenSize };
    enum class ScreenMatchMode { MatchWidthOrHeight, Expand, Shrink };

    CanvasScaler() : UiBehaviour(0) {}

    ScaleMode UiScaleMode() const { return m_scaleMode; }
    void SetUiScaleMode(ScaleMode mode) { m_scaleMode = mode; Changed(); }
    float ScaleFactor() const { return m_scaleFactor; }
    void SetScaleFactor(float factor) { m_scaleFactor = factor; Changed(); }
    glm::vec2 ReferenceResolution() const { return m_referenceResolution; }
    void SetReferenceResolution(glm::vec2 resolution) { m_referenceResolution = resolution; Changed(); }
    ScreenMatchMode GetScreenMatchMode() const { return m_matchMode; }
    void SetScreenMatchMode(ScreenMatchMode mode) { m_matchMode = mode; Changed(); }
    // 0 matches the width, 1 the height.
    float MatchWidthOrHeight() const { return m_match; }
    void SetMatchWidthOrHeight(float match) { m_match = match; Changed(); }
    float ReferencePixelsPerUnit() const { return m_referencePixelsPerUnit; }
    void SetReferencePixelsPerUnit(float value) { m_referencePixelsPerUnit = value; Changed(); }

    // The scale for a screen of this size in pixels (always above zero).
    float ComputeScale(int screenWidth, int screenHeight) const;
    std::uint64_t Revision() const { return m_revision; }

    void OnEnable() override;
    void OnDisable() override;

private:
    void Changed();

    ScaleMode m_scaleMode = ScaleMode::ConstantPixelSize;
    float m_scaleFactor = 1.0f;
    glm::vec2 m_referenceResolution{800.0f, 600.0f};
    ScreenMatchMode m_matchMode = ScreenMatchMode::MatchWidthOrHeight;
    float m_match = 0.0f;
    float m_referencePixelsPerUnit = 100.0f;
    std::uint64_t m_revision = 1;
};

}  // namespace engine::ui

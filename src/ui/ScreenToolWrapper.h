#pragma once
// Screen facts the layout helpers read: the density, the notch sizes (none
// in this build) and the screen's format.

namespace tesselka {

class ScreenToolWrapper {
public:
    // Tablet-format thresholds of the layout helpers: a screen whose longer
    // side over its shorter side is below one counts as tablet-like.
    static constexpr float kFontAspectThreshold = 1.45f;     // font size, aspect ratio, scale
    static constexpr float kPositionAspectThreshold = 1.51f;  // position, forced size
    static constexpr float kSpacingAspectThreshold = 1.55f;   // layout spacing, extra height

    // Dots per inch as the platform reports them (0 when unknown).
    static float Density();
    static float IphoneXExtraPixels() { return 0.0f; }
    static float IphoneXExtraBottomPixels() { return 0.0f; }
    static bool IsIphoneX() { return false; }

    // The longer screen side over the shorter (at least 1); infinite for a
    // screen of no size, which then counts as no tablet.
    static float Aspect();
    static bool IsTabletFormat(float threshold) { return Aspect() < threshold; }
};

}  // namespace tesselka

#pragma once
// The tablet test by screen diagonal.

namespace tesselka {

class MySystemInfo {
public:
    // The diagonal above 6.5 inches; worked out at the first question and
    // kept for the process (a later change of screen size does not change it).
    static bool IsTablet();
    // sqrt(max(0, (width / dpi)^2 + (height / dpi)^2)) in single precision,
    // from the screen's pixels and density; a density of 0 gives infinity.
    static float DeviceDiagonalSizeInInches();
    static float DiagonalInches(int widthPixels, int heightPixels, float dpi);

    static void ResetForTesting();
};

}  // namespace tesselka

/*
 * Works out the screen diagonal from pixels and density and keeps the tablet answer in one
 * process-wide value.
 */
#include "src/core/device/MySystemInfo.h"

#include <algorithm>
#include <cmath>
#include <optional>

#include "engine/runtime/Screen.h"

namespace tesselka {
namespace {
std::optional<bool> g_isTablet;
}  // namespace

float MySystemInfo::DiagonalInches(int widthPixels, int heightPixels, float dpi) {
    const float w = static_cast<float>(widthPixels) / dpi;
    const float h = static_cast<float>(heightPixels) / dpi;
    // For 1080 by 1920 pixels at 400 dpi this is 2.7 and 4.8 inches squared, 30.33, so about 5.5
    // inches: no tablet. The order of the arguments to max matters, since it returns the first one
    // when the comparison with NaN is false.
    const float square = w * w + h * h;
    // NaN (no pixels at no density) counts as 0.
    return std::sqrt(std::max(0.0f, square));
}

float MySystemInfo::DeviceDiagonalSizeInInches() {
    return DiagonalInches(engine::Screen::Width(), engine::Screen::Height(), engine::Screen::Dpi());
}

bool MySystemInfo::IsTablet() {
    if (!g_isTablet) g_isTablet = DeviceDiagonalSizeInInches() > 6.5f;
    return *g_isTablet;
}

void MySystemInfo::ResetForTesting() { g_isTablet.reset(); }

}  // namespace tesselka

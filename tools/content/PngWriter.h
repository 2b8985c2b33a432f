#pragma once
// PNG encoding of the generated pictures: 8-bit RGBA, fully opaque, no
// time or text chunks, fixed compression settings, so the same picture
// always gives the same bytes.

#include <cstdint>
#include <vector>

#include "tools/content/Canvas.h"

namespace tesselka::content {

// Empty on an encoder failure (logged).
std::vector<std::uint8_t> EncodePng(const Canvas& canvas);

}  // namespace tesselka::content

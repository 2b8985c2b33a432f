#pragma once
// Resizing a texture in place by point sampling: every pixel of the new
// size takes one pixel of the old picture, none are blended. Destination
// pixel (x, y) of a width x height result takes source pixel
// (x * W / width, y * H / height) of the W x H source, each quotient in
// integer arithmetic and rounded down, rows counted from the bottom as
// everywhere. The rows are shared out over worker threads; each result
// pixel depends on its own position alone, so any number of threads gives
// the same bytes.

#include "engine/render/Texture2D.h"

namespace engine {

// The source index of destination index `dst` out of `dstSize` over a
// source of `srcSize` pixels along one axis.
constexpr int PointSampleIndex(int dst, int srcSize, int dstSize) {
    return static_cast<int>(static_cast<long long>(dst) * srcSize / dstSize);
}

// Resizes the texture in place to width x height by point sampling,
// keeping its format, filter and wrap modes. `threads` 0 picks a count
// from the machine and the picture's size. False, the texture left as it
// was (logged), for a size below 1 or above kMaxTextureSize, or a texture
// whose pixels cannot be read.
bool PointScale(Texture2D& texture, int width, int height, int threads = 0);

}  // namespace engine

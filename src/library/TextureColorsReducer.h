#pragma once
// Replaces a picture's colours by a palette of at most the requested number,
// learned from the picture itself (NeuQuant). Integer arithmetic only, so the
// same picture and count always give the same bytes.

#include <cstddef>
#include <cstdint>
#include <memory>
#include <span>
#include <vector>

#include "engine/render/Texture2D.h"

namespace tesselka {

class TextureColorsReducer {
public:
    // What a grid picture may ask for.
    static constexpr int kMinColors = 15;
    static constexpr int kMaxColors = 50;
    // The largest picture reduced (16 megapixels): a photo at full size, far
    // above any grid picture.
    static constexpr long long kMaxPixels = 4096LL * 4096LL;
    // The quantiser learns from one pixel in this many.
    static constexpr int kSampleFactor = 10;

    // The size and count of the run in progress.
    static int s_width;
    static int s_height;
    static int s_colorsCount;

    // A new texture of the source's size and pixel format, without mipmaps,
    // with its filter mode, opaque, using at most colorsCount colours. The
    // source is left unchanged. Null, logged, for a colour count outside
    // kMinColors..kMaxColors, an empty or oversized picture, or one whose
    // pixels cannot be read.
    static std::shared_ptr<engine::Texture2D> Process(const engine::Texture2D& source, int colorsCount);

    // The red, green and blue bytes of every pixel, from the top row down
    // to row 0, each row left to right; alpha dropped.
    static std::vector<std::uint8_t> ConvertColorsToBytes(const engine::Texture2D& source);

private:
    // Learns the palette from the bytes and writes each pixel's nearest
    // palette colour, opaque, at its row and column of `pixels`.
    static void AnalyzeAndChangePixels(std::span<const std::uint8_t> bytes, std::span<engine::Color32> pixels);
};

}  // namespace tesselka

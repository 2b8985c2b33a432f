#pragma once
// PNG and JPEG encoding and decoding. Files store rows top first; textures
// store them bottom first, so both directions flip the rows.

#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <vector>

#include "engine/render/Texture2D.h"

namespace engine::codec {

enum class ImageFormat { Unknown, Png, Jpeg };

// Recognised from the content (signature bytes), never from a file name.
ImageFormat DetectImageFormat(std::span<const std::uint8_t> bytes);

// A decoded picture: width, height and RGBA pixels bottom row first.
struct DecodedImage {
    int width = 0;
    int height = 0;
    std::vector<Color32> pixels;
};

// The largest picture a decode accepts. A larger one is refused from its
// header, before anything is allocated, so a small file that claims a huge
// picture costs nothing. Each use sets the bound its pictures need.
struct ImageLimits {
    std::uint32_t maxSide = 0x7fffffffu;
    std::uint64_t maxPixels = 64ull * 1024 * 1024;
};

// Decodes PNG or JPEG by content. Nothing on any failure (logged). Pictures
// larger than maxPixels are refused before anything is allocated.
std::optional<DecodedImage> DecodeImage(std::span<const std::uint8_t> bytes, std::uint64_t maxPixels = 64ull * 1024 * 1024);
std::optional<DecodedImage> DecodeImage(std::span<const std::uint8_t> bytes, const ImageLimits& limits);

// Replaces the texture's size and pixels with the decoded picture; false
// (texture untouched) when the bytes do not decode. A JPEG makes the texture
// RGB24; a PNG keeps an RGBA32, ARGB32 or BGRA32 format and turns any other
// into ARGB32, so a PNG's alpha is never lost.
bool LoadImage(Texture2D& texture, std::span<const std::uint8_t> bytes);
bool LoadImage(Texture2D& texture, std::span<const std::uint8_t> bytes, const ImageLimits& limits);

std::vector<std::uint8_t> EncodeToPNG(const Texture2D& texture);
// quality 1..100
std::vector<std::uint8_t> EncodeToJPG(const Texture2D& texture, int quality = 75);

// RGBA output unless asked for RGB (the fourth byte of each pixel dropped).
enum class PngChannels { Rgba, Rgb };
std::vector<std::uint8_t> EncodePng(int width, int height, std::span<const Color32> pixelsBottomFirst);
std::vector<std::uint8_t> EncodePng(int width, int height, std::span<const Color32> pixelsBottomFirst,
                                    PngChannels channels);
std::vector<std::uint8_t> EncodeJpeg(int width, int height, std::span<const Color32> pixelsBottomFirst, int quality);

}  // namespace engine::codec

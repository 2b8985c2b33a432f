#pragma once
// Filtered reads of a texture's CPU pixels, as a shader would sample it.

#include <span>

#include "engine/render/Texture2D.h"

namespace engine {

// The bilinearly filtered colour at normalized coordinates (u, v): pixel
// centres lie at ((x + 0.5) / width, (y + 0.5) / height), and coordinates
// outside the texture follow its wrap mode (repeat or clamp). Computed in
// float. Transparent black for an empty or unreadable texture.
Color SampleBilinear(const Texture2D& texture, float u, float v);

// The same samples on a grid, as bytes, for whole-image resampling: out[i +
// j * us.size()] is SampleBilinear(texture, us[i], vs[j]).ToBytes(), bit for
// bit. Each column's and row's footprint is found once and the pixels are
// blended without a call per sample. False, out untouched, when out holds
// fewer than us.size() * vs.size() colours.
bool SampleBilinearGrid(const Texture2D& texture, std::span<const float> us, std::span<const float> vs,
                        std::span<Color32> out);

}  // namespace engine

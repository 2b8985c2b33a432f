#pragma once
// Filtered reads of a texture's CPU pixels, as a shader would sample it.

#include "engine/render/Texture2D.h"

namespace engine {

// The bilinearly filtered colour at normalized coordinates (u, v): pixel
// centres lie at ((x + 0.5) / width, (y + 0.5) / height), and coordinates
// outside the texture follow its wrap mode (repeat or clamp). Computed in
// float. Transparent black for an empty or unreadable texture.
Color SampleBilinear(const Texture2D& texture, float u, float v);

}  // namespace engine

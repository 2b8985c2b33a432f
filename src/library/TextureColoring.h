#pragma once
// Whether a picture has too many colours to be coloured by number.

#include <cstddef>
#include <span>
#include <vector>

#include "engine/render/Texture2D.h"

namespace tesselka {

class TextureColoring {
public:
    // The limit of the latest check.
    static int MaxColorCount;
    // Kept empty: nothing fills or reads it.
    static std::vector<engine::Color> simpleColorPallete;

    // True when the texture has maxColorCount distinct RGBA values or more
    // (two pixels that differ only in alpha are two colours). False, logged,
    // for a texture whose pixels cannot be read.
    static bool CheckToNeedConverColor(const engine::Texture2D& texture, int maxColorCount);

    // The number of distinct 32-bit RGBA values, in one pass.
    static std::size_t CountDistinctColors(std::span<const engine::Color32> pixels);
};

}  // namespace tesselka

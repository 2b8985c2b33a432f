#pragma once
// The workbook's UI art, drawn the same way on every run from simple
// shapes (lines, arcs, discs, polygons, rounded boxes) with smooth edges:
// white on transparent, tinted by the theme at run time. Icons fill a box
// of 96 with strokes of 6; the frames and plates stretch as nine-slice
// sprites (their corners lie in the outer 32 pixels; the loupe frame's in
// 40), set where the sprites are made.

#include <filesystem>
#include <string>
#include <vector>

#include "tools/art/ArtGenerator.h"

namespace tesselka::art {

// The folder under the built-in folder that holds the UI art, so that
// "ui/lasso" is its lasso.
inline constexpr const char* kUiArtFolder = "ui";

// Every UI picture, in a fixed order.
std::vector<ArtImage> BuildUiArt();

// Writes the UI art into outDir (WriteArtFolder). False on any failure (logged).
bool GenerateUiArt(const std::filesystem::path& outDir);

}  // namespace tesselka::art

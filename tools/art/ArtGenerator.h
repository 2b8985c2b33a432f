#pragma once
// The 2D board's built-in art, drawn the same way on every run: the digits
// of the number tiles (three sizes), the cell frame the grid repeats and the
// loupe's backdrop. Digits are rendered with FreeType from a font of the
// Debian fonts-dejavu-core package.

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "engine/render/Texture2D.h"

namespace tesselka::art {

inline constexpr const char* kDigitFont = "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf";

// The resource names of the ten digits, zero first ("number_zero" ...).
const std::vector<std::string>& DigitNames();

// One set of digits: the suffix of its resource names and its box.
struct DigitSet {
    const char* suffix;
    int width;
    int height;
};
// "" 14 x 20 (cells of 50 pixels), "1" 7 x 10 (cells of 20 pixels on
// small-memory devices), "2" 8 x 12 (three-digit numbers in cells of 50).
const std::vector<DigitSet>& DigitSets();

// One picture: its resource name and RGBA pixels, bottom row first.
struct ArtImage {
    std::string name;
    int width = 0;
    int height = 0;
    std::vector<engine::Color32> pixels;
};

// Every picture, in a fixed order; nothing (with the reason) when the font
// cannot be read or a digit does not fit its box.
std::optional<std::vector<ArtImage>> BuildArt(const std::filesystem::path& font, std::string* error);

// Writes each picture as <outDir>/<name>.png (atomically) and removes PNG
// files of the folder that are no longer made. False on any failure (logged).
bool WriteArtFolder(const std::filesystem::path& outDir, const std::vector<ArtImage>& images);

// Draws the board art and writes it into outDir (WriteArtFolder). False on
// any failure (logged).
bool GenerateArt(const std::filesystem::path& outDir, const std::filesystem::path& font = kDigitFont);

}  // namespace tesselka::art

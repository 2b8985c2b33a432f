#pragma once
// The number faces of the voxel cubes: for every color number 1..255 a
// 64 x 64 picture of the number in grey ("Textures/Grey/N", the highlighted
// look) and in black ("Textures/Black/N", the normal look), the digits on
// transparent, drawn the same way on every run with FreeType from the
// board digits' font. The cube shader tints them, so only the digits'
// coverage and their two inks matter.

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "tools/art/ArtGenerator.h"

namespace tesselka::art {

// The folder under the built-in folder that holds the two sets, so that
// "Textures/Grey/7" is the grey 7.
inline constexpr const char* kNumberArtFolder = "Textures";
inline constexpr int kNumberSide = 64;
inline constexpr int kLargestNumber = 255;

// The digits' bounding box keeps this many pixels clear on every side.
inline constexpr int kNumberMargin = 5;

// The two sets: the sub-folder (and resource path part) and the ink.
struct NumberInk {
    const char* folder;
    engine::Color32 ink;
};
const std::vector<NumberInk>& NumberInks();

// Every number picture of every set, named "<folder>/<N>" (grey 1..255,
// then black 1..255); nothing (with the reason) when the font cannot be
// read or a number does not fit its box.
std::optional<std::vector<ArtImage>> BuildNumberArt(const std::filesystem::path& font, std::string* error);

// Writes <outDir>/<folder>/<N>.png for both sets (WriteArtFolder per set,
// so stale files of a set are removed). False on any failure (logged).
bool GenerateNumberArt(const std::filesystem::path& outDir, const std::filesystem::path& font = kDigitFont);

}  // namespace tesselka::art

#pragma once
// HueGarden's sample content: the tree of the two content servers under "huegarden/" of the
// generated content folder (the default server is "huegarden/", the
// overseas one "huegarden/Quorvex/"; picture content lies below
// "huegarden/Quorvex/TextureInfoFolder_v4/", which both servers reach by
// their own paths), and the built-in string table
// "Localization/Localization.txt".

#include <string>
#include <vector>

#include "tools/content/ContentGenerator.h"

namespace tesselka::content {

inline constexpr const char* kHueGardenRoot = "huegarden/";
inline constexpr const char* kHueGardenOverseasRoot = "huegarden/Quorvex/";
inline constexpr const char* kHueGardenPictureRoot = "huegarden/Quorvex/TextureInfoFolder_v4/";
inline constexpr const char* kHueGardenBuiltinTable = "Localization/Localization.txt";

// What the generator made of one sample picture (for tests and reports).
struct HueGardenPictureSummary {
    std::string name;
    std::string kind;  // "raster", "colorful" or "pure vector"
    int regions = 0;
};

// Every HueGarden file, in a fixed order, the same bytes on every run.
// Throws std::runtime_error when a picture breaks the content rules.
std::vector<GeneratedFile> BuildHueGardenFiles(std::vector<HueGardenPictureSummary>* pictures = nullptr);

}  // namespace tesselka::content

#pragma once
// Builds the sample content of the Tesselka game and writes it out as the
// content server's tree and as the built-in folder's tree.

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace tesselka::content {

inline constexpr const char* kCatalog3D = "images3D.xml";
inline constexpr const char* kCatalogClassic = "imagesClassic.xml";

// Limits the generated pictures keep to.
inline constexpr int kMinPictureSide = 16;
inline constexpr int kMaxPictureSide = 100;
// A model may be one cube deep (a flat picture); the largest holds about
// 20,000 visible cubes.
inline constexpr int kMinModelSide = 1;
inline constexpr int kMaxModelSide = 64;

// One file of a tree: its path relative to the tree's root ("/" separated,
// no "..") and its bytes.
struct GeneratedFile {
    std::string path;
    std::vector<std::uint8_t> bytes;
};

// Every file of the content tree, in a fixed order: the two catalogs, then
// each picture's PNG (and a 3D picture's ".vox" model beside it). Throws
// std::runtime_error when a drawing breaks the limits above.
std::vector<GeneratedFile> BuildContentFiles();

// The Tesselka pages the settings open: "tesselka/terms.html" (the terms
// of use, opened in the browser) and "PrivacyPolicy.html" (the privacy
// page, shown in the in-app web view).
std::vector<GeneratedFile> BuildPageFiles();

// The 3D tutorial page's model, only in the built-in folder (it is no
// catalog picture): a small fox
// head whose palette holds the six demonstration colours in colour-number
// order (orange, light orange, white, grey, black, pink), each used.
inline constexpr const char* kTutorialModelPath = "tutorial/demo_model.vox";
GeneratedFile BuildTutorialModelFile();

// Writes the files under outDir/"content" (what the content server serves:
// catalogs at its root, pictures at their asset paths) and the same files
// under outDir/"builtin" (the built-in folder: catalogs and plain copies of
// the pictures at their asset paths, and the tutorial's model), and the
// sample photos under outDir/"gallery" and outDir/"camera" (SamplePhotos.h). Files left in
// those trees by an earlier run that are no longer generated are removed.
// False on any failure (logged).
bool GenerateContent(const std::filesystem::path& outDir);

}  // namespace tesselka::content

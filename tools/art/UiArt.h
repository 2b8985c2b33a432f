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

// The library's art, in its own folder under the built-in folder
// ("library/theme_animal_on"), drawn like the UI art: per category theme an
// "on" look (the shape filled) and an "off" look (its outline),
// "theme_<theme>_on" / "theme_<theme>_off" with the theme's name in lower
// case ("theme_image3d_on"); the same pair per page tab ("tab_library",
// "tab_allcat", "tab_myworks", "tab_photos", "tab_settings"); the tile marks
// "mark_completed", "mark_voxel" and "mark_plus"; "sound_on" and
// "sound_off"; and "filter_none", the thumbnail of the empty filter entry.
inline constexpr const char* kLibraryArtFolder = "library";
std::vector<ArtImage> BuildLibraryArt();
// The pictures of the library folder that are not icons: the feedback
// panel's contact picture "feedback_contact" (480 x 320, a white envelope
// on the primary blue), in full colour.
std::vector<ArtImage> BuildLibraryPictures();
// Writes the icons and the pictures into outDir.
bool GenerateLibraryArt(const std::filesystem::path& outDir);

// HueGarden's art, in its own folder ("huegarden/tab_album_on"), drawn
// like the library's: an "on" and an "off" look per tab of the catalog's
// bottom bar ("tab_album", "tab_works", "tab_themes", "tab_discover",
// "tab_signin", "tab_tesselka"), and "music_on" / "music_off" for the
// music switch. The catalog tints them with its theme's colours.
inline constexpr const char* kHueGardenArtFolder = "huegarden";
std::vector<ArtImage> BuildHueGardenArt();
bool GenerateHueGardenArt(const std::filesystem::path& outDir);

// The overlay filters of finished works, in their own folder ("filters/"):
// 32 x 32 textures drawn once over every cell and blended by alpha, so they
// shade the cell's colour rather than replace it. Each is named by its
// localization key, in the order of the filter list after its empty entry:
// "filter_canvas", "filter_wood", "filter_glass", "filter_knit".
inline constexpr const char* kFilterFolder = "filters";
inline constexpr int kFilterSide = 32;
std::vector<ArtImage> BuildFilters();
bool GenerateFilters(const std::filesystem::path& outDir);

}  // namespace tesselka::art

#pragma once
// The tutorial pages' pictures, in their own folder under the built-in
// folder ("tutorial/tap"): one 24 x 24 tulip in a pot in three states. On
// "tap" the blossom's cells wait to be painted, on "brush" the stem's, and
// "done" is the finished picture (the grey fade and the last page). The
// blossom's cells are the tap demonstration's (x 12..16, y 15..18 from the
// bottom left), the stem's the brush demonstration's (x 13..15, y 9..14).

#include <filesystem>
#include <vector>

#include "tools/art/ArtGenerator.h"

namespace tesselka::art {

inline constexpr const char* kTutorialArtFolder = "tutorial";
inline constexpr int kTutorialPictureSide = 24;
// The look of a cell that waits for its colour.
inline constexpr engine::Color32 kTutorialBlankCell{221, 225, 234, 255};

std::vector<ArtImage> BuildTutorialArt();
bool GenerateTutorialArt(const std::filesystem::path& outDir);

}  // namespace tesselka::art

// art_generator: draws the 2D board's built-in art into a folder, the same
// bytes on every run (the digits come from a Debian font through FreeType).
//
//   art_generator <output-folder>
//
// writes <output-folder>/number_zero.png ... number_nine.png (14 x 20),
// number_zero1.png ... (7 x 10), number_zero2.png ... (8 x 12),
// grid_cell.png and loupeBack.png; and the workbook's UI art into
// <output-folder>/ui/ (icons, frames and plates, see UiArt.h); the library's
// icons and marks into <output-folder>/library/ and the work filters into
// <output-folder>/filters/; the cubes' number faces into
// <output-folder>/Textures/Grey/1.png ... 255.png and Textures/Black/; the
// tutorial pages' pictures into <output-folder>/tutorial/.

#include <filesystem>
#include <iostream>

#include "engine/log/Log.h"
#include "tools/art/ArtGenerator.h"
#include "tools/art/NumberArt.h"
#include "tools/art/TutorialArt.h"
#include "tools/art/UiArt.h"

int main(int argc, char** argv) {
    if (argc != 2 || argv[1][0] == '\0') {
        std::cerr << "usage: art_generator <output-folder>\n";
        return 2;
    }
    const std::filesystem::path out(argv[1]);
    if (!tesselka::art::GenerateArt(out) || !tesselka::art::GenerateUiArt(out / tesselka::art::kUiArtFolder) ||
        !tesselka::art::GenerateLibraryArt(out / tesselka::art::kLibraryArtFolder) ||
        !tesselka::art::GenerateFilters(out / tesselka::art::kFilterFolder) ||
        !tesselka::art::GenerateNumberArt(out / tesselka::art::kNumberArtFolder) ||
        !tesselka::art::GenerateHueGardenArt(out / tesselka::art::kHueGardenArtFolder) ||
        !tesselka::art::GenerateTutorialArt(out / tesselka::art::kTutorialArtFolder)) {
        engine::Log::Error("art_generator failed");
        return 1;
    }
    return 0;
}

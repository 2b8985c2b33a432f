/*
 * Builds the tutorial's tulip in three states from one letter map and writes them into a folder.
 * Tulip turns each letter into a colour, and its two flags decide whether the blossom and the stem
 * get their paint or the look of a waiting cell; the rest is the same in all three pictures.
 * Because the states share the map, moving a cell there moves it in all of them.
 */
#include "tools/art/TutorialArt.h"

#include <array>
#include <string_view>

namespace tesselka::art {
namespace {

// Top row first, as the picture is looked at: Y blossom, G stem and
// leaves, R the pot's rim, P the pot, S the sun, B the shelf, '.' no cell.
constexpr std::array<std::string_view, kTutorialPictureSide> kTulip{
    "........................",  // y 23
    "....S...................",
    "...SSS..................",
    "..SSSSS.................",
    "...SSS..................",
    "....S.......Y.Y.Y.......",  // y 18
    "............YYYYY.......",
    "............YYYYY.......",
    ".............YYY........",  // y 15
    "..............G.........",  // y 14
    ".............GG.........",
    ".............GG.........",
    "..............GG........",  // y 11
    "..............G.........",
    "..............G.........",  // y 9
    "..........RRRRRRRRR.....",  // y 8
    "...........PPPPPPP......",
    "...........PPPPPPP......",
    "...........PPPPPPP......",
    "............PPPPP.......",
    "............PPPPP.......",  // y 3
    "....BBBBBBBBBBBBBBBBB...",
    "........................",
    "........................",
};

constexpr engine::Color32 kWhite{255, 255, 255, 255};
// The demonstrations' paint colours, as the pages' events paint them.
constexpr engine::Color32 kYellow{249, 237, 90, 255};
constexpr engine::Color32 kGreen{174, 204, 85, 255};
constexpr engine::Color32 kRim{160, 92, 52, 255};
constexpr engine::Color32 kPot{196, 120, 72, 255};
constexpr engine::Color32 kSun{245, 166, 35, 255};
constexpr engine::Color32 kShelf{120, 128, 140, 255};

ArtImage Tulip(const char* name, bool blossomPainted, bool stemPainted) {
    ArtImage image{name, kTutorialPictureSide, kTutorialPictureSide, {}};
    image.pixels.resize(static_cast<std::size_t>(kTutorialPictureSide * kTutorialPictureSide), kWhite);
    for (int row = 0; row < kTutorialPictureSide; ++row) {
        // The map begins with the top row, the pixels with the bottom one: map row 5 is y 23 - 5 =
        // 18, the top of the blossom.
        const int y = kTutorialPictureSide - 1 - row;
        for (int x = 0; x < kTutorialPictureSide; ++x) {
            engine::Color32 color = kWhite;
            // A character without a case, such as the dot, keeps the white set above.
            switch (kTulip[static_cast<std::size_t>(row)][static_cast<std::size_t>(x)]) {
                case 'Y': color = blossomPainted ? kYellow : kTutorialBlankCell; break;
                case 'G': color = stemPainted ? kGreen : kTutorialBlankCell; break;
                case 'R': color = kRim; break;
                case 'P': color = kPot; break;
                case 'S': color = kSun; break;
                case 'B': color = kShelf; break;
                default: break;
            }
            image.pixels[static_cast<std::size_t>(x + y * kTutorialPictureSide)] = color;
        }
    }
    return image;
}

}  // namespace

// The arguments after the name are blossom, then stem. The names become file names, so they must
// differ.
std::vector<ArtImage> BuildTutorialArt() {
    return {Tulip("tap", false, true), Tulip("brush", true, false), Tulip("done", true, true)};
}

// WriteArtFolder removes other PNG files from outDir, so these pictures need a folder of their
// own.
bool GenerateTutorialArt(const std::filesystem::path& outDir) { return WriteArtFolder(outDir, BuildTutorialArt()); }

}  // namespace tesselka::art

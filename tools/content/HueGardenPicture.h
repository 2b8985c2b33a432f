#pragma once
// One HueGarden sample picture from its drawing to its files: the regions
// (raster: the connected pieces of the shapes' label map; pure vector: one
// region per shape), their masks or records, the line art, the colour or
// recolour image and the SVG, in the formats the picture model reads.

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "tools/content/HueGardenDraw.h"
#include "tools/content/HueGardenFiles.h"

namespace tesselka::content::huegarden {

enum class PictureKind { Raster, Colorful, PureVector };

const char* KindName(PictureKind kind);

struct PictureDef {
    std::string name;  // file name, [a-z0-9_]
    PictureKind kind = PictureKind::Raster;
    std::function<void(Drawing&)> draw;
};

// Every sample picture, in a fixed order (HueGardenPictures.cpp).
const std::vector<PictureDef>& SamplePictures();

struct ProcessedPicture {
    std::string name;
    PictureKind kind = PictureKind::Raster;
    int regions = 0;
    Bytes description;  // the JSON text (zipped for the server)
    Bytes lineArtPng;
    Bytes imagePng;     // colorful: the colour image; pure vector: the recolour image; raster: empty
    std::string svg;    // pure vector only
    // The finished picture (regions in their fill colours, colorful ones
    // in the colour image, line art over them), 256 x 256 RGB, rows top
    // first: for banners and puzzle diagrams.
    std::vector<Rgb8> preview;
};

// Throws std::runtime_error when the drawing breaks the content rules
// (a region count outside 4..300, a pure-vector shape that shows nowhere, ...).
ProcessedPicture ProcessPicture(const PictureDef& def);

// The colour-shift rule of the picture model's SetSVGGeometry, on 8-bit
// colours: the index colour each filled shape ends with, in document order
// (ink shapes keep black).
std::vector<Rgb8> IndexColours(const std::vector<Shape>& shapes, const std::vector<Rgb8>& palette);

inline constexpr int kPreviewSide = 256;

}  // namespace tesselka::content::huegarden

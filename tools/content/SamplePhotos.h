#pragma once
// Photo-like sample pictures for the camera and the gallery stand-ins of
// the desktop: a sky and ground in gradients, a sun, hills and blocks in
// shaded colours, fine grain noise over everything, so that every 40 x 40
// crop of a picture of that size or more holds well over 50 colours. Each
// picture comes from its own fixed seed through integer hashing: the same
// bytes on every run and every machine.
//
//   gallery/landscape.jpg    1600 x 900      gallery/portrait.png   900 x 1600
//   gallery/square.jpg       1024 x 1024     gallery/large.jpg      4000 x 3000
//   gallery/tiny.png         3 x 2           gallery/transparent.png 256 x 256, with transparent areas
//   camera/rear_1..4.jpg     1280 x 720      (the rear camera "Camera")
//   camera/wide/wide_1.jpg   1920 x 1200     (a camera "wide": its square snapshot is 1200 x 1200)
//   camera/front/front_1..2.jpg 720 x 1280   (the front-facing camera)
//
// Point the settings "host.gallery.folder" at gallery/ (with
// "host.gallery.pick" naming a file in it) and "host.camera.folder" at
// camera/.

#include <filesystem>
#include <vector>

#include "engine/render/Texture2D.h"
#include "tools/content/ContentGenerator.h"

namespace tesselka::content {

// A picture of the given size from a seed, bottom row first (as textures
// hold it). Opaque unless `transparentAreas`: then a ring and the corners
// are fully transparent and a band half so.
std::vector<engine::Color32> DrawSamplePhoto(int width, int height, unsigned seed, bool transparentAreas = false);

// Every file, paths relative to the output folder ("gallery/...", "camera/...").
std::vector<GeneratedFile> BuildSamplePhotoFiles();

// Writes them under outDir/"gallery" and outDir/"camera", removing what an
// earlier run left there that is no longer made. False on failure (logged).
bool GenerateSamplePhotos(const std::filesystem::path& outDir);

}  // namespace tesselka::content

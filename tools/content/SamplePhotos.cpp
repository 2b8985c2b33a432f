/*
 * Paints made-up landscape photos from a seed, encodes them and writes them into a gallery and a
 * camera folder. Every random choice is a hash of the seed and fixed indices, so a picture depends
 * only on its size, seed and transparency flag. The scene is placed first, then each pixel is
 * painted from back to front: sky or ground, sun, hills, blocks, grain. All files are encoded in
 * memory before the first is written, so an encoding failure leaves both folders untouched.
 */
#include "tools/content/SamplePhotos.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <stdexcept>
#include <string>

#include "engine/codec/Image.h"
#include "engine/log/Log.h"
#include "tools/content/LibraryContent.h"

namespace tesselka::content {
namespace {

// A 32-bit integer hash (a few rounds of multiply and xor-shift): the same
// noise everywhere, unlike the standard library's distributions.
std::uint32_t Hash(std::uint32_t a, std::uint32_t b, std::uint32_t c) {
    // Each argument has its own odd multiplier, so swapping two of them gives a different value.
    // Unsigned overflow wraps by definition and is part of the mixing.
    std::uint32_t h = a * 0x9E3779B1u ^ b * 0x85EBCA77u ^ c * 0xC2B2AE3Du;
    h ^= h >> 16;
    h *= 0x7FEB352Du;
    h ^= h >> 15;
    h *= 0x846CA68Bu;
    // Folds the high bits into the low ones, which are the bits the callers read.
    h ^= h >> 16;
    return h;
}

// 0..1 from the hash.
double Unit(std::uint32_t a, std::uint32_t b, std::uint32_t c) {
    return static_cast<double>(Hash(a, b, c) & 0xFFFFFFu) / static_cast<double>(0xFFFFFFu);
}

// Channels run on a 0..255 scale but may leave it while shading; they are only clamped when the
// pixel is stored.
struct Colour {
    double r, g, b;
};

Colour Mix(Colour a, Colour b, double t) {
    t = std::clamp(t, 0.0, 1.0);
    return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t};
}

Colour Shade(Colour c, double k) { return {c.r * k, c.g * k, c.b * k}; }

// A random colour of the seed's palette.
Colour PaletteColour(unsigned seed, unsigned index) {
    // Each channel lies in 40..240. Callers pass indices from 10 up, because the scene's placement
    // draws use 0 to 8 in the same position and would otherwise share values with the colours.
    return {40.0 + 200.0 * Unit(seed, index, 1), 40.0 + 200.0 * Unit(seed, index, 2), 40.0 + 200.0 * Unit(seed, index, 3)};
}

// Smooth value noise over a grid of `cell` pixels, 0..1.
double ValueNoise(unsigned seed, double x, double y, double cell) {
    const double gx = x / cell, gy = y / cell;
    // Going through a signed 64-bit integer makes negative cells wrap instead of being an
    // undefined conversion.
    const auto ix = static_cast<std::uint32_t>(static_cast<std::int64_t>(std::floor(gx)) & 0xFFFFFFFF);
    const auto iy = static_cast<std::uint32_t>(static_cast<std::int64_t>(std::floor(gy)) & 0xFFFFFFFF);
    const double fx = gx - std::floor(gx), fy = gy - std::floor(gy);
    // This curve is flat at 0 and 1, so neighbouring cells join without a visible crease; 0.25
    // becomes about 0.156 and 0.5 stays 0.5.
    const double sx = fx * fx * (3.0 - 2.0 * fx), sy = fy * fy * (3.0 - 2.0 * fy);
    const double a = Unit(seed, ix, iy), b = Unit(seed, ix + 1, iy);
    const double c = Unit(seed, ix, iy + 1), d = Unit(seed, ix + 1, iy + 1);
    // Blends along the upper edge, then along the lower edge, then between the two by sy.
    return (a + (b - a) * sx) + ((c + (d - c) * sx) - (a + (b - a) * sx)) * sy;
}

struct Disc {
    double cx, cy, r;
    Colour colour;
};
struct Block {
    double x0, y0, x1, y1;
    Colour colour;
};

}  // namespace

std::vector<engine::Color32> DrawSamplePhoto(int width, int height, unsigned seed, bool transparentAreas) {
    if (width < 1 || height < 1) return {};
    const double w = width, h = height, scale = std::min(w, h);
    // The scene in picture units (y down from the top), placed by the seed.
    const double horizon = h * (0.45 + 0.2 * Unit(seed, 0, 9));
    const Colour skyTop = PaletteColour(seed, 10), skyLow = Mix(PaletteColour(seed, 11), {250, 240, 220}, 0.5);
    const Colour groundNear = Shade(PaletteColour(seed, 12), 0.6), groundFar = PaletteColour(seed, 13);
    // The centre stays between 20 and 70 percent of the way down to the horizon, so it is always
    // in the sky.
    const Disc sun{w * (0.15 + 0.7 * Unit(seed, 1, 1)), horizon * (0.2 + 0.5 * Unit(seed, 1, 2)),
                   scale * (0.06 + 0.08 * Unit(seed, 1, 3)), Mix(PaletteColour(seed, 14), {255, 230, 120}, 0.6)};
    std::vector<Disc> hills;
    for (unsigned i = 0; i < 4; ++i) {
        hills.push_back({w * Unit(seed, 2, i), horizon + scale * 0.1 * Unit(seed, 3, i), scale * (0.25 + 0.3 * Unit(seed, 4, i)),
                         PaletteColour(seed, 20 + i)});
    }
    std::vector<Block> blocks;
    for (unsigned i = 0; i < 6; ++i) {
        const double bw = scale * (0.05 + 0.12 * Unit(seed, 5, i)), bh = scale * (0.1 + 0.35 * Unit(seed, 6, i));
        // The left edge is drawn from 0 to w - bw, which keeps the block inside the picture's
        // width. With h = 900 and the horizon at 450, the base falls between 540 and 855.
        const double x0 = (w - bw) * Unit(seed, 7, i), base = horizon + (h - horizon) * (0.2 + 0.7 * Unit(seed, 8, i));
        blocks.push_back({x0, base - bh, x0 + bw, base, PaletteColour(seed, 30 + i)});
    }

    std::vector<engine::Color32> pixels(static_cast<std::size_t>(width) * static_cast<std::size_t>(height));
    for (int row = 0; row < height; ++row) {
        const double y = row + 0.5;
        for (int column = 0; column < width; ++column) {
            const double x = column + 0.5;
            // The lower limit of 1 matters for tiny pictures: at a height of 2 the ground can be
            // only 0.7 units deep.
            Colour c = y < horizon ? Mix(skyTop, skyLow, y / horizon)
                                   : Mix(groundFar, groundNear, (y - horizon) / std::max(1.0, h - horizon));
            // Clouds and fields: soft large-scale texture.
            const double texture = ValueNoise(seed + 1, x, y, scale * 0.08) - 0.5;
            c = Shade(c, 1.0 + 0.25 * texture);
            const double ds = std::hypot(x - sun.cx, y - sun.cy);
            // The sun's weight falls from 1 at the centre to 0.7 at the rim; outside, a glow fades
            // from about 0.73 to 0 at 1.8 radii.
            if (ds < sun.r * 1.8) c = Mix(c, sun.colour, ds < sun.r ? 1.0 - 0.3 * ds / sun.r : (1.8 - ds / sun.r) / 1.1);
            for (const Disc& hill : hills) {
                // Dividing y by half the radius makes the hill an ellipse half as high as it is
                // wide, with d below 1 inside it.
                const double dx = (x - hill.cx) / hill.r, dy = (y - hill.cy) / (hill.r * 0.5);
                const double d = dx * dx + dy * dy;
                // Brightness is 1.1 at the centre, 0.9 at the left end and 0.5 at the right end. A
                // later hill covers an earlier one.
                if (d < 1.0 && y > hill.cy - hill.r * 0.5) c = Shade(hill.colour, 0.7 + 0.4 * (1.0 - d) - 0.2 * dx);
            }
            for (const Block& block : blocks) {
                if (x >= block.x0 && x < block.x1 && y >= block.y0 && y < block.y1) {
                    const double across = (x - block.x0) / (block.x1 - block.x0);
                    c = Shade(block.colour, 0.65 + 0.45 * across);
                    // Windows.
                    if (std::fmod(x - block.x0, scale * 0.03) < scale * 0.012 && std::fmod(y - block.y0, scale * 0.05) < scale * 0.02)
                        c = Mix(c, {250, 235, 160}, 0.7);
                }
            }
            // Grain: every pixel its own small offset per channel.
            const std::uint32_t grain = Hash(seed, static_cast<std::uint32_t>(column), static_cast<std::uint32_t>(row));
            // One hash serves all three channels through separate 5-bit fields, each giving an
            // offset from -15.5 to 15.5. A value of 250 with the largest offset rounds to 266 and
            // is clamped to 255.
            const auto channel = [&](double v, int shift) {
                const double offset = static_cast<double>((grain >> shift) & 0x1F) - 15.5;
                return static_cast<std::uint8_t>(std::clamp(std::lround(v + offset), 0L, 255L));
            };
            engine::Color32 out{channel(c.r, 0), channel(c.g, 5), channel(c.b, 10), 255};
            if (transparentAreas) {
                // Distances are fractions of the picture's size, so corners lie near 0.71 and edge
                // middles at 0.5. That clears a ring and the four corners, and leaves the rest of
                // the bottom fifth half transparent.
                const double u = x / w - 0.5, v = y / h - 0.5, r = std::hypot(u, v);
                if ((r > 0.28 && r < 0.36) || r > 0.62) out.a = 0;
                else if (y > h * 0.8) out.a = 128;
            }
            // Textures list the bottom row first.
            pixels[static_cast<std::size_t>(column) +
                   static_cast<std::size_t>(height - 1 - row) * static_cast<std::size_t>(width)] = out;
        }
    }
    return pixels;
}

std::vector<GeneratedFile> BuildSamplePhotoFiles() {
    struct Photo {
        const char* path;
        int width, height;
        unsigned seed;
        bool jpeg;
        bool transparent;
    };
    // The jpeg flag picks the encoder without looking at the path, so it must agree with the
    // extension. A transparent entry has to be a PNG, since JPEG stores no alpha.
    const Photo photos[] = {
        {"gallery/landscape.jpg", 1600, 900, 101, true, false},  {"gallery/portrait.png", 900, 1600, 102, false, false},
        {"gallery/square.jpg", 1024, 1024, 103, true, false},    {"gallery/large.jpg", 4000, 3000, 104, true, false},
        {"gallery/tiny.png", 3, 2, 105, false, false},           {"gallery/transparent.png", 256, 256, 106, false, true},
        {"camera/rear_1.jpg", 1280, 720, 201, true, false},      {"camera/rear_2.jpg", 1280, 720, 202, true, false},
        {"camera/rear_3.jpg", 1280, 720, 203, true, false},      {"camera/rear_4.jpg", 1280, 720, 204, true, false},
        {"camera/wide/wide_1.jpg", 1920, 1200, 211, true, false}, {"camera/front/front_1.jpg", 720, 1280, 221, true, false},
        {"camera/front/front_2.jpg", 720, 1280, 222, true, false},
    };
    std::vector<GeneratedFile> files;
    for (const Photo& photo : photos) {
        const auto pixels = DrawSamplePhoto(photo.width, photo.height, photo.seed, photo.transparent);
        std::vector<std::uint8_t> bytes =
            photo.jpeg ? engine::codec::EncodeJpeg(photo.width, photo.height, pixels, 90)
                       : engine::codec::EncodePng(photo.width, photo.height, pixels);
        // An empty result is how the encoders' failure is recognised; throwing discards the files
        // already built.
        if (bytes.empty()) throw std::runtime_error(std::string("could not encode ") + photo.path);
        files.push_back({photo.path, std::move(bytes)});
    }
    return files;
}

bool GenerateSamplePhotos(const std::filesystem::path& outDir) {
    std::vector<GeneratedFile> files;
    try {
        files = BuildSamplePhotoFiles();
    } catch (const std::exception& e) {
        engine::Log::Error(std::string("Sample photos not generated: ") + e.what());
        return false;
    }
    std::vector<GeneratedFile> gallery, camera;
    for (GeneratedFile& file : files) {
        // The folder has to be read before the next line removes it. Only the first part goes:
        // "camera/wide/wide_1.jpg" becomes "wide/wide_1.jpg".
        const bool inGallery = file.path.starts_with("gallery/");
        file.path = file.path.substr(file.path.find('/') + 1);
        (inGallery ? gallery : camera).push_back(std::move(file));
    }
    // The camera folder is written only if the gallery succeeded.
    return WriteGeneratedTree(outDir / "gallery", gallery) && WriteGeneratedTree(outDir / "camera", camera);
}

}  // namespace tesselka::content

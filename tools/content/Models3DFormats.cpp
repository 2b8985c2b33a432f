// The voxel models that exercise the other shapes of VOX files and the
// workbook's limits: a version-200 scene, a file in the default palette, a
// flat picture and a large model. Axes are the VOX file's: x to the right,
// y from front (0) to back, z up.

#include <algorithm>
#include <array>
#include <cmath>

#include "tools/content/Pictures.h"

namespace tesselka::content {

namespace {

// The scene's first model, which the game never shows: a mossy boulder.
VoxModel BuildBoulder() {
    VoxModel m(10, 10, 7);
    const auto rock = m.Color({128, 122, 116}), moss = m.Color({92, 128, 60});
    m.Ellipsoid(5, 5, 2.5, 5, 4.5, 4, rock);
    m.Recolor(rock, moss, [](int x, int y, int z) { return z >= 4 && (x + 2 * y) % 3 != 0; });
    return m;
}

}  // namespace

VoxModel BuildWindmill() {
    VoxModel m(21, 16, 32);
    const auto grass = m.Color({104, 180, 76}), stone = m.Color({226, 214, 190}), roof = m.Color({170, 70, 52}),
               door = m.Color({116, 74, 42}), window = m.Color({60, 90, 140}), wood = m.Color({150, 104, 60}),
               sail = m.Color({246, 244, 236});
    m.CylinderZ(10.5, 8, 7.5, 0, 0, grass);
    m.ConeZ(10.5, 8, 5.2, 3.4, 1, 21, stone);
    m.ConeZ(10.5, 8, 4.2, 0.6, 22, 27, roof);
    m.Recolor(stone, door, [](int x, int, int z) { return x >= 9 && x <= 11 && z >= 1 && z <= 5; });
    for (int z : {10, 16}) m.PaintFront(10, z, window);
    // The sails turn about a hub in front of the cap: four blades of a
    // wooden spar with cloth on one side.
    const int hubX = 10, hubZ = 21, y = 1;
    m.Box(hubX, y, hubZ, hubX, y + 2, hubZ, wood);
    for (int i = 1; i <= 9; ++i) {
        m.Set(hubX + i, y, hubZ, wood);
        m.Set(hubX - i, y, hubZ, wood);
        m.Set(hubX, y, hubZ + i, wood);
        if (hubZ - i >= 1) m.Set(hubX, y, hubZ - i, wood);
        if (i >= 3) {
            m.Box(hubX + i, y, hubZ + 1, hubX + i, y, hubZ + 2, sail);
            m.Box(hubX - i, y, hubZ - 2, hubX - i, y, hubZ - 1, sail);
            m.Box(hubX - 2, y, hubZ + i, hubX - 1, y, hubZ + i, sail);
            if (hubZ - i >= 1) m.Box(hubX + 1, y, hubZ - i, hubX + 2, y, hubZ - i, sail);
        }
    }
    return m;
}

std::vector<std::uint8_t> EncodeWindmillScene(const VoxModel& windmill) {
    const VoxModel boulder = BuildBoulder();
    return EncodeVoxScene({&boulder, &windmill});
}

// Only colours of the default palette (each channel one of 00, 33, 66,
// 99, cc, ff), since the file carries no palette of its own.
VoxModel BuildCactus() {
    VoxModel m(14, 14, 26);
    const auto pot = m.Color({0xcc, 0x66, 0x33}), soil = m.Color({0x66, 0x33, 0x00}), green = m.Color({0x33, 0x99, 0x33}),
               rib = m.Color({0x00, 0x66, 0x33}), petal = m.Color({0xff, 0x66, 0x99}), heart = m.Color({0xff, 0xcc, 0x33});
    m.ConeZ(7, 7, 5.5, 4.3, 0, 6, pot);
    m.CylinderZ(7, 7, 4.3, 6, 6, soil);
    m.CylinderZ(7, 7, 2.6, 7, 21, green);
    m.Sphere(7, 7, 21, 2.6, green);
    m.Box(3, 6, 12, 4, 7, 13, green);
    m.Box(2, 6, 12, 3, 7, 18, green);
    m.Box(10, 6, 15, 11, 7, 16, green);
    m.Box(11, 6, 15, 12, 7, 20, green);
    m.Recolor(green, rib, [](int x, int y, int z) { return (x + y) % 3 == 0 && z % 2 == 0; });
    m.Box(6, 6, 24, 8, 8, 24, petal);
    m.Set(7, 7, 25, heart);
    m.Set(7, 7, 24, heart);
    return m;
}

VoxModel BuildStripes() {
    // Eight wide, eight high, one deep, facing the camera: every cube shows
    // a face from the start, and a row is one colour (stripes two rows
    // high, coral at the bottom).
    VoxModel m(8, 1, 8);
    const auto coral = m.Color({232, 90, 80}), cream = m.Color({250, 240, 214});
    for (int z = 0; z < 8; ++z) m.Box(0, 0, z, 7, 0, z, (z / 2) % 2 == 0 ? coral : cream);
    return m;
}

VoxModel BuildValley() {
    // A landscape filled up to a height field; its rock layers are painted
    // by height, 30 bands over the 48 levels, so cliffs show strata.
    VoxModel m(64, 64, 48);
    static const std::array<Rgb, 6> keys{Rgb{40, 84, 160}, Rgb{70, 150, 200}, Rgb{226, 206, 150},
                                         Rgb{80, 160, 70},  Rgb{130, 100, 70}, Rgb{245, 245, 250}};
    constexpr int kBands = 30;
    std::array<std::uint8_t, kBands> band{};
    for (int i = 0; i < kBands; ++i) {
        const double t = static_cast<double>(i) / (kBands - 1) * (keys.size() - 1);
        const int k = std::min(static_cast<int>(t), static_cast<int>(keys.size()) - 2);
        const double f = t - k;
        const auto mix = [&](std::uint8_t a, std::uint8_t b) {
            return static_cast<std::uint8_t>(std::lround(a + (b - a) * f));
        };
        band[static_cast<std::size_t>(i)] = m.Color({mix(keys[k].r, keys[k + 1].r), mix(keys[k].g, keys[k + 1].g),
                                                     mix(keys[k].b, keys[k + 1].b)});
    }
    for (int y = 0; y < 64; ++y)
        for (int x = 0; x < 64; ++x) {
            const double h = 22.0 + 14.0 * std::sin(x / 7.0) * std::cos(y / 9.0) + 9.0 * std::sin((x + 2.0 * y) / 11.0) +
                             7.0 * std::cos((3.0 * x - y) / 6.0);
            const int top = std::clamp(static_cast<int>(std::lround(h)), 1, 47);
            for (int z = 0; z <= top; ++z) m.Set(x, y, z, band[static_cast<std::size_t>(z * kBands / 48)]);
        }
    return m;
}

}  // namespace tesselka::content

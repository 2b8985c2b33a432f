/*
 * Turns a voxel grid into a shaded square picture by casting parallel rays through it. The view is
 * scaled to the box around the filled cells, and nine rays are sent per pixel. Each ray is walked
 * to the first filled cell; the face it came in by and the point on that face set the brightness
 * of the cell's palette colour, and the nine results are averaged. Coordinates are in cell units:
 * cell n spans n to n + 1 on each axis.
 */
#include "tools/content/VoxPreview.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>

namespace tesselka::content {

namespace {

struct Vec {
    double x, y, z;
};

Vec operator+(Vec a, Vec b) { return {a.x + b.x, a.y + b.y, a.z + b.z}; }
Vec operator*(Vec a, double s) { return {a.x * s, a.y * s, a.z * s}; }
double Dot(Vec a, Vec b) { return a.x * b.x + a.y * b.y + a.z * b.z; }

double Axis(const Vec& v, int i) { return i == 0 ? v.x : (i == 1 ? v.y : v.z); }

struct Hit {
    bool found = false;
    std::uint8_t color = 0;
    int axis = 0;      // axis of the face the ray entered through
    int side = 0;      // +1 when that face looks along +axis, -1 along -axis
    Vec point{};       // where the ray met the face
};

// Walks the grid cell by cell along the ray (Amanatides and Woo).
Hit Trace(const VoxModel& model, Vec origin, Vec dir) {
    const std::array<int, 3> size{model.SizeX(), model.SizeY(), model.SizeZ()};
    double tEnter = -std::numeric_limits<double>::infinity(), tExit = std::numeric_limits<double>::infinity();
    int enterAxis = 0;
    for (int i = 0; i < 3; ++i) {
        const double o = Axis(origin, i), d = Axis(dir, i);
        if (std::abs(d) < 1e-12) {
            // A ray parallel to this pair of planes never crosses them: it misses when it starts
            // outside, and otherwise this axis sets no limit.
            if (o < 0 || o > size[i]) return {};
            continue;
        }
        double t0 = (0 - o) / d, t1 = (size[i] - o) / d;
        if (t0 > t1) std::swap(t0, t1);
        // The ray is inside the box only once it has entered the slabs of all three axes, so the
        // latest entry counts, and its axis names the face met first.
        if (t0 > tEnter) {
            tEnter = t0;
            enterAxis = i;
        }
        tExit = std::min(tExit, t1);
    }
    if (tEnter > tExit || tExit < 0) return {};

    // The tiny step past the entry point keeps floor from picking the cell outside: coming in at x
    // = 8 with a negative direction, floor gives 7. The clamp below catches what rounding leaves.
    const Vec start = origin + dir * (tEnter + 1e-9);
    std::array<int, 3> cell{}, step{};
    std::array<double, 3> tMax{}, tDelta{};
    for (int i = 0; i < 3; ++i) {
        const double p = Axis(start, i), d = Axis(dir, i);
        cell[i] = std::clamp(static_cast<int>(std::floor(p)), 0, size[i] - 1);
        step[i] = d > 0 ? 1 : -1;
        if (std::abs(d) < 1e-12) {
            tMax[i] = tDelta[i] = std::numeric_limits<double>::infinity();
        } else {
            const double boundary = d > 0 ? cell[i] + 1 : cell[i];
            // Ray parameter of the next cell boundary on this axis. With p = 2.25 and d = 0.5 the
            // boundary 3 lies 1.5 after tEnter, and each later one follows 2 further on.
            tMax[i] = tEnter + (boundary - p) / d;
            tDelta[i] = std::abs(1.0 / d);
        }
    }
    int axis = enterAxis;
    double tFace = tEnter;
    while (true) {
        const std::uint8_t c = model.Get(cell[0], cell[1], cell[2]);
        if (c != 0) {
            Hit hit;
            hit.found = true;
            hit.color = c;
            hit.axis = axis;
            hit.side = Axis(dir, axis) > 0 ? -1 : 1;
            hit.point = origin + dir * tFace;
            return hit;
        }
        axis = tMax[0] < tMax[1] ? (tMax[0] < tMax[2] ? 0 : 2) : (tMax[1] < tMax[2] ? 1 : 2);
        tFace = tMax[axis];
        cell[axis] += step[axis];
        if (cell[axis] < 0 || cell[axis] >= size[axis]) return {};
        tMax[axis] += tDelta[axis];
    }
}

// Brightness of a face by its direction: the top is lit, the front a little
// less, the right side least.
double FaceShade(int axis, int side) {
    // RenderVoxPreview's camera looks towards -x, +y and -z, so it meets only the first value of
    // each line: 1.0, 0.86 and 0.72.
    if (axis == 2) return side > 0 ? 1.0 : 0.55;
    if (axis == 1) return side < 0 ? 0.86 : 0.6;
    return side > 0 ? 0.72 : 0.64;
}

// Darkens the rim of each cube face so single cubes stay visible.
double EdgeShade(const Hit& hit) {
    double nearest = 1.0;
    for (int i = 0; i < 3; ++i) {
        // The coordinate along the hit axis sits on a cell boundary and would make every point
        // count as rim. In-face fractions of 0.5 and 0.96 give nearest 0.04, under 0.07, so the
        // point is darkened.
        if (i == hit.axis) continue;
        const double f = Axis(hit.point, i) - std::floor(Axis(hit.point, i));
        nearest = std::min({nearest, f, 1.0 - f});
    }
    return nearest < 0.07 ? 0.82 : 1.0;
}

}  // namespace

Canvas RenderVoxPreview(const VoxModel& model, int size) {
    const double kPi = 3.14159265358979323846;
    const double pitch = 22.0 * kPi / 180.0, yaw = -35.0 * kPi / 180.0;
    // The camera's axes in the game's y-up frame, written in file axes
    // (the game's y is the file's z, its z the file's y).
    const Vec forward{std::sin(yaw) * std::cos(pitch), std::cos(yaw) * std::cos(pitch), -std::sin(pitch)};
    const Vec right{std::cos(yaw), -std::sin(yaw), 0};
    const Vec up{std::sin(pitch) * std::sin(yaw), std::sin(pitch) * std::cos(yaw), std::cos(pitch)};

    // Frame the filled cells' bounding box.
    int lo[3] = {model.SizeX(), model.SizeY(), model.SizeZ()}, hi[3] = {0, 0, 0};
    for (int z = 0; z < model.SizeZ(); ++z)
        for (int y = 0; y < model.SizeY(); ++y)
            for (int x = 0; x < model.SizeX(); ++x)
                if (model.Get(x, y, z) != 0) {
                    const int p[3] = {x, y, z};
                    for (int i = 0; i < 3; ++i) {
                        lo[i] = std::min(lo[i], p[i]);
                        hi[i] = std::max(hi[i], p[i] + 1);
                    }
                }
    Canvas canvas(size, size);
    // With no filled cell the bounds keep their starting values, hi at 0. One filled cell widens
    // all three axes at once, so testing x is enough.
    if (hi[0] <= lo[0]) return canvas;

    double minR = 1e30, maxR = -1e30, minU = 1e30, maxU = -1e30;
    for (int corner = 0; corner < 8; ++corner) {
        const Vec c{static_cast<double>(corner & 1 ? hi[0] : lo[0]), static_cast<double>(corner & 2 ? hi[1] : lo[1]),
                    static_cast<double>(corner & 4 ? hi[2] : lo[2])};
        minR = std::min(minR, Dot(c, right));
        maxR = std::max(maxR, Dot(c, right));
        minU = std::min(minU, Dot(c, up));
        maxU = std::max(maxU, Dot(c, up));
    }
    // The larger span fills 88 percent of the picture and sets the scale for both directions: a
    // span of 22 cells gives an extent of 25.
    const double extent = std::max(maxR - minR, maxU - minU) / 0.88;
    const double centreR = (minR + maxR) / 2, centreU = (minU + maxU) / 2;
    const Vec centre{(lo[0] + hi[0]) / 2.0, (lo[1] + hi[1]) / 2.0, (lo[2] + hi[2]) / 2.0};
    const double depth = Dot(centre, forward);
    // The sum of the sizes is at least the grid's diagonal, so rays that begin this far before the
    // centre start outside the grid.
    const double reach = model.SizeX() + model.SizeY() + model.SizeZ();

    constexpr int kSamples = 3;
    for (int py = 0; py < size; ++py) {
        for (int px = 0; px < size; ++px) {
            double r = 0, g = 0, b = 0;
            for (int sy = 0; sy < kSamples; ++sy) {
                for (int sx = 0; sx < kSamples; ++sx) {
                    // Rows run downwards while u grows upwards, hence the flipped sign. Samples
                    // sit in the middles of a 3 by 3 split of the pixel.
                    const double u = centreU + (0.5 - (py + (sy + 0.5) / kSamples) / size) * extent;
                    const double v = centreR + ((px + (sx + 0.5) / kSamples) / size - 0.5) * extent;
                    const Vec origin = right * v + up * u + forward * (depth - reach);
                    const Hit hit = Trace(model, origin, forward);
                    if (!hit.found) {
                        r += 255;
                        g += 255;
                        b += 255;
                        continue;
                    }
                    const Rgb c = model.Palette()[hit.color - 1];
                    const double shade = FaceShade(hit.axis, hit.side) * EdgeShade(hit);
                    r += c.r * shade;
                    g += c.g * shade;
                    b += c.b * shade;
                }
            }
            const double n = kSamples * kSamples;
            // Three misses in white and six samples of 100 sum to 1365, and 1365 / 9 rounds to
            // 152.
            auto channel = [n](double sum) { return static_cast<std::uint8_t>(std::clamp(std::lround(sum / n), 0L, 255L)); };
            canvas.Set(px, py, {channel(r), channel(g), channel(b)});
        }
    }
    return canvas;
}

}  // namespace tesselka::content

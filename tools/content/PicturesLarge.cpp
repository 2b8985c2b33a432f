// The two pictures that stretch the board: a harbour of 96 x 80 cells,
// whose number tiles at 50 pixels a cell split into four, and a quilt of
// 48 x 40 cells in 120 colours, whose numbers run to three digits.

#include <algorithm>
#include <cmath>
#include <vector>

#include "tools/content/Pictures.h"

namespace tesselka::content {

namespace {

// Rows y0..y1 in `steps` bands running from `top` to `bottom`.
void Bands(Canvas& c, int y0, int y1, Rgb top, Rgb bottom, int steps) {
    const int rows = y1 - y0 + 1;
    for (int y = y0; y <= y1; ++y) {
        const int band = std::min(steps - 1, (y - y0) * steps / rows);
        const Rgb col = Mix(top, bottom, steps == 1 ? 0.0 : static_cast<double>(band) / (steps - 1));
        for (int x = 0; x < c.Width(); ++x) c.Set(x, y, col);
    }
}

void House(Canvas& c, int x, int ground, int width, int height, Rgb wall, Rgb roof, Rgb window) {
    c.FillRect(x, ground - height, x + width - 1, ground - 1, wall);
    c.FillPolygon({{x - 1.0, ground - height + 0.5}, {x + width + 1.0, ground - height + 0.5},
                   {x + width / 2.0, ground - height - width * 0.55}},
                  roof);
    for (int wy = ground - height + 2; wy + 1 < ground - 2; wy += 4)
        for (int wx = x + 1; wx + 1 < x + width - 1; wx += 3) c.FillRect(wx, wy, wx + 1, wy + 1, window);
    c.FillRect(x + width / 2 - 1, ground - 3, x + width / 2, ground - 1, roof);
}

// A colour from hue (degrees), saturation and value, each 0..1 but hue.
Rgb Hsv(double hue, double saturation, double value) {
    const double h = std::fmod(hue, 360.0) / 60.0;
    const int sector = static_cast<int>(h) % 6;
    const double f = h - std::floor(h);
    const double p = value * (1 - saturation), q = value * (1 - saturation * f), t = value * (1 - saturation * (1 - f));
    double r = 0, g = 0, b = 0;
    switch (sector) {
        case 0: r = value, g = t, b = p; break;
        case 1: r = q, g = value, b = p; break;
        case 2: r = p, g = value, b = t; break;
        case 3: r = p, g = q, b = value; break;
        case 4: r = t, g = p, b = value; break;
        default: r = value, g = p, b = q; break;
    }
    auto byte = [](double v) { return static_cast<std::uint8_t>(std::lround(std::clamp(v, 0.0, 1.0) * 255)); };
    return {byte(r), byte(g), byte(b)};
}

}  // namespace

Canvas DrawHarbour() {
    Canvas c(96, 80);
    const int horizon = 46;
    Bands(c, 0, horizon - 1, {92, 150, 222}, {206, 232, 250}, 6);
    c.FillCircle(76, 14, 7, {255, 226, 120});
    c.FillCircle(76, 14, 5, {255, 242, 176});
    for (const Point& cloud : {Point{18, 10}, Point{46, 6}}) {
        c.FillEllipse(cloud.x, cloud.y + 1.5, 9, 2.5, {226, 236, 248});
        c.FillCircle(cloud.x - 3, cloud.y, 3, {250, 252, 255});
        c.FillCircle(cloud.x + 2, cloud.y - 1, 4, {250, 252, 255});
    }
    // Far hills, then the town on the shore.
    c.FillEllipse(20, horizon + 2, 34, 12, {128, 170, 120});
    c.FillEllipse(74, horizon + 4, 36, 14, {98, 150, 96});
    const int shore = horizon + 4;
    c.FillRect(0, shore - 2, 95, shore + 1, {206, 186, 140});
    const Rgb windows{255, 232, 150};
    House(c, 6, shore - 2, 9, 10, {236, 120, 96}, {150, 62, 58}, windows);
    House(c, 18, shore - 2, 8, 13, {246, 214, 120}, {150, 62, 58}, windows);
    House(c, 29, shore - 2, 10, 9, {120, 170, 220}, {62, 86, 140}, windows);
    House(c, 42, shore - 2, 8, 12, {236, 120, 96}, {62, 86, 140}, windows);
    House(c, 53, shore - 2, 9, 10, {246, 214, 120}, {150, 62, 58}, windows);
    // The lighthouse at the end of the pier.
    c.FillRect(82, shore - 22, 87, shore - 2, {246, 248, 250});
    for (int y = shore - 20; y < shore - 2; y += 6) c.FillRect(82, y, 87, y + 2, {214, 70, 70});
    c.FillRect(81, shore - 26, 88, shore - 23, {60, 64, 80});
    c.FillRect(83, shore - 25, 86, shore - 24, {255, 226, 120});
    c.FillRect(64, shore - 1, 95, shore + 1, {120, 96, 80});
    // The sea in bands with a few wave crests and a sailboat.
    Bands(c, shore + 2, 79, {70, 150, 210}, {20, 70, 140}, 5);
    Scatter scatter(96);
    for (int i = 0; i < 24; ++i) {
        const int x = static_cast<int>(scatter.Next() * 90), y = shore + 5 + static_cast<int>(scatter.Next() * 26);
        c.DrawLine(x, y, x + 3, y, {170, 214, 240});
    }
    c.FillPolygon({{22, 70}, {44, 70}, {40, 75}, {26, 75}}, {150, 62, 58});
    c.FillPolygon({{33.5, 52}, {33.5, 69}, {44, 69}}, {250, 252, 255});
    c.FillPolygon({{32.5, 55}, {32.5, 69}, {25, 69}}, {246, 214, 120});
    c.DrawLine(33, 51, 33, 70, {60, 64, 80});
    return c;
}

Canvas DrawQuilt() {
    // Twelve hues across, ten shades down, a block of 4 x 4 cells each; the
    // hue drifts a little with every shade, so every block is its own colour.
    Canvas c(48, 40);
    for (int row = 0; row < 10; ++row) {
        for (int column = 0; column < 12; ++column) {
            const double hue = column * 30.0 + row * 3.0;
            const double value = 0.42 + 0.058 * row;
            const double saturation = 0.95 - 0.05 * row;
            c.FillRect(column * 4, row * 4, column * 4 + 3, row * 4 + 3, Hsv(hue, saturation, value));
        }
    }
    return c;
}

}  // namespace tesselka::content

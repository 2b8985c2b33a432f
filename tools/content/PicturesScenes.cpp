// Full scenes with a coloured ground: skies and seas are gradients
// quantised into bands, so these pictures carry 15 to 35 colours.

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

#include "tools/content/Pictures.h"

namespace tesselka::content {

namespace {

// Paints whole landscapes and skies, one function per picture, each returning its own finished
// Canvas. Work runs from back to front: banded gradients fill the background, then far shapes,
// near shapes and small details go over them, so a later call wins and swapping two can change the
// picture. AlongStops supplies the colours for GradientBands, while Cloud and Bird are stamps
// shared by several scenes. Curved or lit things are decided cell by cell from a distance or an
// angle. Apart from the constants here the functions share no state.
constexpr double kPi = 3.14159265358979323846;
constexpr Rgb kSnow{246, 248, 252};

// Colour at t (0..1) along evenly spaced stops.
Rgb AlongStops(const std::vector<Rgb>& stops, double t) {
    // The list must hold at least one stop. With exactly one there is no pair to mix, and the code
    // below would read stops[1], past the end.
    if (stops.size() == 1) return stops.front();
    const double pos = std::clamp(t, 0.0, 1.0) * (stops.size() - 1);
    // With four stops, t = 0.5 gives position 1.5, halfway from stops[1] to stops[2]. At t = 1 the
    // position equals the last index, so the cap steps back to the last pair and the weight comes
    // out as 1.
    const std::size_t i = std::min(stops.size() - 2, static_cast<std::size_t>(pos));
    return Mix(stops[i], stops[i + 1], pos - i);
}

// Rows y0..y1 in `steps` horizontal bands running through the stops.
void GradientBands(Canvas& c, int y0, int y1, const std::vector<Rgb>& stops, int steps) {
    const int rows = y1 - y0 + 1;
    for (int y = y0; y <= y1; ++y) {
        // Integer division shares the rows out as evenly as whole rows allow. With 30 rows and 11
        // steps, rows 0 to 2 give band 0 and row 3 gives 33 / 30 = 1; row 29 gives 319 / 30 = 10,
        // the last band.
        const int band = std::min(steps - 1, (y - y0) * steps / rows);
        // Dividing by steps - 1 puts the first band on the first stop and the last band on the
        // last stop. A single step would make that 0 / 0, hence the separate case.
        const Rgb col = AlongStops(stops, steps == 1 ? 0.0 : static_cast<double>(band) / (steps - 1));
        for (int x = 0; x < c.Width(); ++x) c.Set(x, y, col);
    }
}

// Lays the shaded ellipse first and the lit puffs over it. The shade reaches 1.1 sizes below y
// while the puffs stop at 0.85 or higher, so a strip of shade stays visible as the underside.
void Cloud(Canvas& c, double x, double y, double size, Rgb top, Rgb shade) {
    c.FillEllipse(x, y + size * 0.35, size * 1.9, size * 0.75, shade);
    c.FillCircle(x - size * 0.9, y + size * 0.1, size * 0.75, top);
    c.FillCircle(x + size * 0.2, y - size * 0.25, size, top);
    c.FillCircle(x + size * 1.1, y + size * 0.15, size * 0.7, top);
    c.FillEllipse(x, y + size * 0.2, size * 1.7, size * 0.55, top);
}

void Bird(Canvas& c, int x, int y, Rgb color) {
    c.Set(x - 2, y - 1, color);
    c.Set(x - 1, y, color);
    c.Set(x, y + 1, color);
    c.Set(x + 1, y, color);
    c.Set(x + 2, y - 1, color);
}

}  // namespace

Canvas DrawSunset() {
    Canvas c(64, 48);
    const int horizon = 30;
    GradientBands(c, 0, horizon - 1, {{84, 54, 130}, {200, 80, 130}, {250, 140, 90}, {255, 206, 120}}, 11);
    const Rgb sunBands[] = {{255, 236, 150}, {255, 214, 100}, {255, 186, 70}};
    // Largest disc first: radius 11 in the last colour, then 8, then 5 in the palest, so a ring of
    // the earlier disc stays visible. The test y < horizon keeps only the upper half.
    for (int i = 0; i < 3; ++i) {
        const double r = 11 - i * 3;
        c.FillWhere([&](double x, double y) { return y < horizon && std::hypot(x - 32, y - horizon) <= r; },
                    sunBands[2 - i]);
    }
    GradientBands(c, horizon, 47, {{196, 104, 120}, {110, 70, 130}, {30, 34, 84}}, 7);
    for (int y = horizon + 1; y < 48; y += 2) {
        const int half = std::max(1, 11 - (y - horizon) / 2);
        // y is odd on every pass, so y % 2 would give one colour throughout; y / 2 goes up by one
        // per pass and makes the two alternate.
        const Rgb col = (y / 2) % 2 == 0 ? Rgb{255, 206, 110} : Rgb{250, 160, 90};
        c.DrawLine(32 - half, y, 32 + half, y, col);
    }
    const Rgb shadow{42, 26, 52};
    c.FillEllipse(6, 50, 18, 9, shadow);
    c.DrawThickLine(8, 44, 10, 30, 2.2, shadow);
    c.DrawThickLine(10, 30, 13, 20, 2, shadow);
    // Palm leaves around the top of the trunk at (13, 20). The same angle places a leaf and turns
    // it, in radians for cos and sin but in degrees for the ellipse. As y grows downwards,
    // negative angles point up.
    for (double a : {-150.0, -110.0, -60.0, -20.0, 20.0})
        c.FillRotatedEllipse(13 + 6 * std::cos(a * kPi / 180), 20 + 4 * std::sin(a * kPi / 180), 7, 1.6, a, shadow);
    Bird(c, 44, 10, shadow);
    Bird(c, 51, 14, shadow);
    Bird(c, 40, 16, shadow);
    return c;
}

Canvas DrawMountains() {
    Canvas c(72, 48);
    GradientBands(c, 0, 33, {{64, 130, 210}, {120, 184, 240}, {196, 230, 252}}, 7);
    Cloud(c, 14, 7, 3.5, kSnow, {214, 226, 240});
    Cloud(c, 58, 5, 3, kSnow, {214, 226, 240});
    c.FillPolygon({{0, 26}, {10, 18}, {18, 24}, {28, 15}, {38, 22}, {50, 12}, {60, 20}, {72, 16}, {72, 36}, {0, 36}},
                  {156, 166, 206});
    const Rgb rock{104, 112, 164}, rockShade{78, 86, 138}, snow{kSnow}, snowShade{206, 216, 236};
    c.FillPolygon({{0, 34}, {14, 16}, {24, 28}, {36, 7}, {48, 26}, {58, 18}, {72, 30}, {72, 40}, {0, 40}}, rock);
    c.FillPolygon({{14, 16}, {24, 28}, {24, 40}, {14, 40}}, rockShade);
    c.FillPolygon({{36, 7}, {48, 26}, {48, 40}, {36, 40}}, rockShade);
    c.FillPolygon({{58, 18}, {72, 30}, {72, 40}, {58, 40}}, rockShade);
    // Runs down to y = 60, past the last row 47, so rock fills every column below the ridge until
    // the hills and water go over it.
    c.FillPolygon({{0, 34}, {14, 16}, {24, 28}, {36, 7}, {48, 26}, {58, 18}, {72, 30}, {72, 60}, {0, 60}}, rock);
    // The shaded sides start at the vertical under a peak, x = 14, 36 or 58, and follow the ridge
    // down to the right. If a peak moves, its shade and both halves of its snow cap have to move
    // with it.
    c.FillPolygon({{14, 16}, {24, 28}, {24, 48}, {14, 48}}, rockShade);
    c.FillPolygon({{36, 7}, {48, 26}, {48, 48}, {36, 48}}, rockShade);
    c.FillPolygon({{58, 18}, {72, 30}, {72, 48}, {58, 48}}, rockShade);
    c.FillPolygon({{36, 7}, {30.5, 17}, {33, 15}, {36, 18}, {36, 7}}, snow);
    c.FillPolygon({{36, 7}, {36, 18}, {39, 15}, {42, 17}}, snowShade);
    c.FillPolygon({{14, 16}, {10.5, 20.5}, {13, 19.5}, {14, 21}}, snow);
    c.FillPolygon({{14, 16}, {14, 21}, {16, 19.5}, {17.5, 20.5}}, snowShade);
    c.FillPolygon({{58, 18}, {55, 21.5}, {58, 22}}, snow);
    c.FillPolygon({{58, 18}, {58, 22}, {62, 21.5}}, snowShade);
    const Rgb hill{96, 170, 84}, hillDark{64, 136, 64};
    c.FillEllipse(14, 44, 26, 8, hillDark);
    c.FillEllipse(58, 45, 24, 8, hill);
    GradientBands(c, 42, 47, {{90, 160, 220}, {40, 100, 170}}, 3);
    for (int x = 2; x < 72; x += 9) c.DrawLine(x, 44 + (x / 9) % 3, x + 3, 44 + (x / 9) % 3, {160, 210, 245});
    const Rgb pine{30, 90, 50}, trunk{90, 60, 40};
    for (int x : {4, 9, 15, 52, 60, 67}) {
        const double h = 7 + (x % 3);
        // The + 0.0 turns the int into a double, as a braced list refuses the implicit conversion.
        c.FillPolygon({{x - 2.5, 40.5}, {x + 2.5, 40.5}, {x + 0.0, 40.5 - h}}, pine);
        c.FillRect(x, 41, x, 41, trunk);
    }
    return c;
}

Canvas DrawNightSky() {
    Canvas c(56, 48);
    GradientBands(c, 0, 47, {{10, 14, 44}, {34, 40, 96}, {66, 70, 140}}, 8);
    Scatter scatter(2024);
    for (int i = 0; i < 30; ++i) {
        // x is drawn before y because separate declarators are evaluated in order. Moving both
        // Next() calls into one argument list would leave their order open and could change the
        // picture. The factor 30 keeps the stars in the upper part of the 48 rows.
        const int x = static_cast<int>(scatter.Next() * 56), y = static_cast<int>(scatter.Next() * 30);
        c.Set(x, y, i % 3 == 0 ? Rgb{255, 244, 170} : Rgb{226, 232, 255});
    }
    for (const Point& p : {Point{10, 6}, Point{27, 12}, Point{19, 24}}) {
        const int x = static_cast<int>(p.x), y = static_cast<int>(p.y);
        for (int d = -1; d <= 1; ++d) {
            c.Set(x + d, y, {255, 244, 170});
            c.Set(x, y + d, {255, 244, 170});
        }
    }
    // A crescent is one disc minus another: within 7 of (43, 11) but more than 6 from (46.5, 8.5),
    // which leaves the lower left. The point (37, 14) is about 6.7 and 11 away, so it is lit.
    c.FillWhere([](double x, double y) { return std::hypot(x - 43, y - 11) <= 7 && std::hypot(x - 46.5, y - 8.5) > 6; },
                {250, 238, 180});
    // Repeats the crescent test and adds a distance above 5.6, which recolours an outer rim 1.4
    // wide. A change to the moon's shape has to be made in both tests.
    c.FillWhere([](double x, double y) { return std::hypot(x - 43, y - 11) <= 7 && std::hypot(x - 46.5, y - 8.5) > 6 &&
                                                std::hypot(x - 43, y - 11) > 5.6; },
                {222, 206, 140});
    c.FillEllipse(14, 52, 34, 16, {34, 56, 72});
    c.FillEllipse(50, 54, 30, 14, {22, 38, 52});
    const Rgb wall{70, 58, 82}, roof{44, 32, 56}, window{255, 210, 90};
    c.FillRect(36, 33, 46, 41, wall);
    c.FillPolygon({{34, 33.5}, {48, 33.5}, {41, 27}}, roof);
    c.FillRect(38, 35, 40, 37, window);
    c.FillRect(43, 36, 44, 41, {40, 30, 46});
    const Rgb pine{16, 30, 40};
    for (int x : {6, 11, 24}) c.FillPolygon({{x - 3.0, 40.0}, {x + 3.0, 40.0}, {x + 0.0, 29.0 + (x % 4)}}, pine);
    return c;
}

Canvas DrawRainbow() {
    Canvas c(64, 40);
    GradientBands(c, 0, 35, {{120, 190, 245}, {200, 232, 252}}, 4);
    const Rgb arcs[] = {{232, 50, 50},  {250, 140, 40}, {252, 214, 50}, {90, 190, 80},
                        {60, 140, 230}, {80, 70, 180},  {150, 80, 190}};
    for (int i = 0; i < 7; ++i) {
        // Bands are 2.2 wide and step inwards from radius 29 to 13.6. A band includes its outer
        // edge and leaves out its inner one, which belongs to the next band.
        const double outer = 29 - i * 2.2, inner = outer - 2.2;
        c.FillWhere(
            [&](double x, double y) {
                const double r = std::hypot(x - 32, y - 38);
                return r <= outer && r > inner;
            },
            arcs[i]);
    }
    c.FillCircle(6, 5, 4, {255, 220, 80});
    Cloud(c, 8, 31, 4.5, kSnow, {210, 220, 236});
    Cloud(c, 56, 31, 4.5, kSnow, {210, 220, 236});
    c.FillRect(0, 36, 63, 37, {120, 200, 90});
    c.FillRect(0, 38, 63, 39, {84, 164, 70});
    return c;
}

Canvas DrawHotAirBalloon() {
    Canvas c(48, 64);
    GradientBands(c, 0, 63, {{96, 170, 236}, {180, 222, 250}, {226, 242, 252}}, 6);
    Cloud(c, 8, 50, 3.5, kSnow, {216, 228, 242});
    Cloud(c, 41, 12, 3, kSnow, {216, 228, 242});
    Cloud(c, 40, 56, 2.5, kSnow, {216, 228, 242});
    const double cx = 24, cy = 22, r = 16;
    // Half the envelope's width at height y: a circle down to y = 28, then a straight taper to 5.5
    // at y = 44. w28 is the circle's half width at 28, sqrt(256 - 36) or about 14.8, so the two
    // parts join without a step.
    auto halfWidth = [&](double y) {
        if (y <= 28) return std::sqrt(std::max(0.0, r * r - (y - cy) * (y - cy)));
        const double w28 = std::sqrt(r * r - 36.0);
        return w28 + (5.5 - w28) * (y - 28) / 16;
    };
    const std::vector<std::vector<Rgb>> stripes{
        {{255, 120, 110}, {230, 56, 56}, {180, 30, 40}},  {{255, 190, 110}, {248, 140, 40}, {200, 100, 20}},
        {{255, 238, 140}, {250, 210, 50}, {206, 160, 20}}, {{150, 226, 130}, {86, 186, 80}, {50, 136, 56}},
        {{140, 196, 255}, {66, 130, 230}, {40, 84, 170}},  {{206, 150, 240}, {150, 90, 200}, {100, 56, 150}}};
    for (int py = 0; py < 64; ++py) {
        for (int px = 0; px < 48; ++px) {
            const double x = px + 0.5, y = py + 0.5;
            if (y < cy - r || y > 44) continue;
            const double w = halfWidth(y);
            if (w <= 0 || std::abs(x - cx) > w) continue;
            const double u = std::clamp((x - cx) / w, -1.0, 1.0);
            // The arcsine turns the position across the balloon into an angle around it, so
            // stripes look narrower near the edges. Stripe 3 spans u from 0 to 0.5, stripe 4 up to
            // 0.87 and stripe 5 the rest. At u = 1 the result is 6, which the min pulls back to 5.
            const int stripe = std::min(5, static_cast<int>((std::asin(u) / kPi + 0.5) * 6));
            const double light = std::hypot(x - 17, y - 13) / 30;
            const int tone = std::min(2, static_cast<int>(light * 3));
            c.Set(px, py, stripes[stripe][tone]);
        }
    }
    const Rgb rope{110, 80, 60}, basket{170, 110, 56}, weave{126, 78, 36};
    c.DrawLine(19, 44, 20, 51, rope);
    c.DrawLine(28, 44, 27, 51, rope);
    c.DrawLine(23, 45, 23, 51, rope);
    c.FillRect(19, 51, 28, 57, basket);
    c.FillRect(18, 51, 29, 51, weave);
    for (int x = 21; x <= 27; x += 3) c.FillRect(x, 52, x, 57, weave);
    c.DrawLine(19, 54, 28, 54, weave);
    Bird(c, 8, 8, {60, 70, 90});
    Bird(c, 14, 12, {60, 70, 90});
    return c;
}

Canvas DrawLighthouse() {
    Canvas c(44, 64);
    GradientBands(c, 0, 51, {{70, 140, 220}, {150, 206, 246}, {214, 236, 252}}, 6);
    const Rgb beam{255, 246, 190};
    c.FillPolygon({{22, 9}, {0, 2}, {0, 18}}, beam);
    c.FillPolygon({{22, 9}, {44, 2}, {44, 18}}, beam);
    Cloud(c, 34, 26, 3, kSnow, {216, 228, 242});
    GradientBands(c, 52, 63, {{80, 170, 226}, {30, 90, 170}}, 3);
    for (int x = 1; x < 44; x += 7) c.DrawLine(x, 55 + (x / 7) % 2 * 3, x + 3, 55 + (x / 7) % 2 * 3, {200, 234, 250});
    const Rgb rock{126, 126, 138}, rockDark{88, 88, 100};
    c.FillEllipse(22, 54, 17, 6, rockDark);
    c.FillEllipse(18, 52, 12, 5, rock);
    c.FillEllipse(31, 54, 6, 3, rock);
    const Rgb red{222, 50, 50}, redShade{176, 34, 40}, white{240, 242, 248}, whiteShade{204, 210, 224};
    for (int py = 16; py <= 49; ++py) {
        // t runs from 0 at row 16 to 1 at row 49, so the half width grows from 4 to 6.5 and the
        // tower from 8 cells to 14.
        const double t = (py - 16) / 33.0, half = 4 + 2.5 * t;
        for (int px = 0; px < 44; ++px) {
            const double dx = px + 0.5 - 22;
            if (std::abs(dx) > half) continue;
            const bool band = ((py - 16) / 6) % 2 == 0;
            const bool shade = dx > half * 0.35;
            c.Set(px, py, band ? (shade ? redShade : red) : (shade ? whiteShade : white));
        }
    }
    const Rgb iron{60, 60, 74}, glass{255, 224, 110};
    c.FillRect(15, 14, 28, 15, iron);
    c.FillRect(15, 12, 15, 13, iron);
    c.FillRect(28, 12, 28, 13, iron);
    c.FillRect(19, 8, 24, 13, glass);
    c.FillRect(19, 8, 19, 13, iron);
    c.FillRect(24, 8, 24, 13, iron);
    c.FillPolygon({{17.5, 8.5}, {26.5, 8.5}, {22, 3}}, red);
    c.FillRect(21, 1, 22, 2, iron);
    c.FillRect(21, 44, 23, 49, iron);
    c.FillRect(21, 26, 22, 28, iron);
    c.FillRect(21, 36, 22, 38, iron);
    Bird(c, 8, 28, {60, 70, 90});
    Bird(c, 36, 38, {60, 70, 90});
    return c;
}

Canvas DrawHouse() {
    Canvas c(56, 48);
    GradientBands(c, 0, 33, {{110, 180, 240}, {200, 232, 252}}, 4);
    c.FillCircle(48, 7, 5, {255, 214, 60});
    c.FillRing(48, 7, 7.5, 6.4, {255, 236, 140});
    Cloud(c, 12, 8, 3.2, kSnow, {214, 226, 240});
    const Rgb grass{110, 192, 80}, grassDark{80, 160, 64}, path{226, 206, 160};
    c.FillRect(0, 34, 55, 47, grass);
    for (int y = 37; y < 48; y += 3)
        for (int x = (y % 2) * 2; x < 56; x += 5) c.Set(x, y, grassDark);
    c.FillPolygon({{23, 38}, {29, 38}, {33, 48}, {19, 48}}, path);
    // Tree at the left.
    c.FillRect(4, 24, 6, 36, {120, 80, 44});
    c.FillCircle(5, 19, 6, {60, 140, 60});
    c.FillCircle(3.5, 17.5, 3.5, {100, 180, 80});
    // Chimney and smoke behind the roof.
    c.FillRect(34, 6, 37, 14, {150, 70, 50});
    c.FillCircle(37, 3.5, 2, {214, 218, 228});
    c.FillCircle(40.5, 2, 1.6, {214, 218, 228});
    const Rgb wall{244, 206, 146}, wallShade{220, 176, 116}, roof{182, 62, 52}, roofDark{140, 44, 40};
    c.FillRect(12, 20, 40, 38, wall);
    c.FillRect(36, 20, 40, 38, wallShade);
    c.FillPolygon({{8, 21.5}, {44, 21.5}, {35, 9}, {17, 9}}, roof);
    // Tile rows that follow the slanting roof. In whole numbers the inset is 6 at y = 12, giving x
    // = 14 to 38, then 4 at y = 15 and 2 at y = 18.
    for (int y = 12; y <= 20; y += 3) c.DrawLine(8 + (21 - y) * 9 / 12, y, 44 - (21 - y) * 9 / 12, y, roofDark);
    c.FillRect(23, 28, 28, 38, {130, 80, 40});
    c.Set(27, 33, {250, 210, 60});
    const Rgb glass{170, 220, 250}, frame{250, 246, 236};
    for (int x0 : {15, 31}) {
        c.FillRect(x0, 25, x0 + 5, 30, frame);
        c.FillRect(x0 + 1, 26, x0 + 4, 29, glass);
        c.FillRect(x0 + 1, 27, x0 + 4, 27, frame);
    }
    const Rgb post{236, 222, 190};
    for (int x = 0; x < 56; x += 3) {
        if (x >= 17 && x <= 34) continue;
        c.FillRect(x, 37, x, 41, post);
    }
    c.FillRect(0, 38, 16, 38, post);
    c.FillRect(35, 38, 55, 38, post);
    const Rgb flowers[] = {{230, 60, 80}, {250, 210, 60}, {240, 140, 200}};
    // Flowers along the front of the house, either side of the path.
    for (int i = 0; i < 8; ++i) c.Set(i < 4 ? 11 + i * 3 : 20 + i * 3, 39 + i % 2, flowers[i % 3]);
    return c;
}

Canvas DrawPlanet() {
    Canvas c(56, 48);
    GradientBands(c, 0, 47, {{14, 16, 44}, {36, 26, 76}}, 4);
    Scatter scatter(42);
    for (int i = 0; i < 28; ++i) {
        const int x = static_cast<int>(scatter.Next() * 56), y = static_cast<int>(scatter.Next() * 48);
        c.Set(x, y, i % 4 == 0 ? Rgb{255, 236, 170} : Rgb{210, 214, 250});
    }
    c.FillShadedEllipse(8, 8, 3.5, 3.5, 7, 7, {{200, 200, 210}, {140, 140, 156}});
    const double cx = 28, cy = 25, tilt = -16 * kPi / 180;
    // Paints one half of the tilted ring in two colours that meet at the ellipse of 21.5 by 5.3. u
    // and v are the cell's offsets turned into the ring's own axes, and v > 0 is the front half.
    // The call with false has to come before the planet, which then hides part of the back.
    auto ring = [&](bool front, Rgb inner, Rgb outer) {
        c.FillWhere(
            [&](double x, double y) {
                const double dx = x - cx, dy = y - cy;
                const double u = dx * std::cos(tilt) + dy * std::sin(tilt), v = -dx * std::sin(tilt) + dy * std::cos(tilt);
                const double e = (u / 25) * (u / 25) + (v / 6.5) * (v / 6.5);
                const double f = (u / 18) * (u / 18) + (v / 4.2) * (v / 4.2);
                return e <= 1 && f > 1 && (v > 0) == front && ((u / 21.5) * (u / 21.5) + (v / 5.3) * (v / 5.3) <= 1);
            },
            inner);
        c.FillWhere(
            [&](double x, double y) {
                const double dx = x - cx, dy = y - cy;
                const double u = dx * std::cos(tilt) + dy * std::sin(tilt), v = -dx * std::sin(tilt) + dy * std::cos(tilt);
                const double e = (u / 25) * (u / 25) + (v / 6.5) * (v / 6.5);
                return e <= 1 && (v > 0) == front && ((u / 21.5) * (u / 21.5) + (v / 5.3) * (v / 5.3) > 1);
            },
            outer);
    };
    const Rgb ringInner{236, 214, 160}, ringOuter{190, 160, 110};
    ring(false, ringInner, ringOuter);
    const std::vector<std::vector<Rgb>> bands{{{252, 222, 160}, {226, 186, 120}, {176, 136, 84}},
                                              {{246, 176, 110}, {220, 138, 76}, {170, 98, 52}},
                                              {{255, 236, 196}, {232, 204, 156}, {184, 150, 110}},
                                              {{226, 150, 100}, {196, 112, 70}, {146, 76, 46}}};
    const double r = 13;
    for (int py = 0; py < 48; ++py) {
        for (int px = 0; px < 56; ++px) {
            const double x = px + 0.5, y = py + 0.5;
            if (std::hypot(x - cx, y - cy) > r) continue;
            const double lat = (y - cy + (x - cx) * 0.28) / r;  // bands follow the ring's tilt
            // At the slanted edge lat can fall a little below -1, to about -1.04. The floor is
            // then -1 and so is its remainder; adding 4 before the second % turns that into band 3
            // instead of a negative index. In the middle, lat = 0 gives floor(3.5) = 3.
            const int band = ((static_cast<int>(std::floor((lat + 1) * 3.5)) % 4) + 4) % 4;
            const int tone = std::min(2, static_cast<int>(std::hypot(x - (cx - 5), y - (cy - 5)) / (r + 7) * 3));
            c.Set(px, py, bands[band][tone]);
        }
    }
    // The front half of the ring passes over the planet.
    ring(true, ringInner, ringOuter);
    return c;
}

Canvas DrawUnderwater() {
    Canvas c(64, 48);
    GradientBands(c, 0, 47, {{100, 206, 240}, {40, 130, 200}, {20, 64, 130}}, 8);
    const Rgb sand{240, 214, 150}, sandDark{218, 186, 118};
    // The sand's edge waves between y = 38.5 and 41.5, the darker sand's between 42.8 and 45.2, so
    // a strip of light sand stays visible all the way across.
    c.FillWhere([](double x, double y) { return y > 40 + 1.5 * std::sin(x / 6); }, sand);
    c.FillWhere([](double x, double y) { return y > 44 + 1.2 * std::sin(x / 4 + 1); }, sandDark);
    const Rgb weed{60, 150, 80}, weedLight{110, 196, 100};
    for (int i = 0; i < 4; ++i) {
        const double x0 = 6 + i * 16 + (i % 2) * 3;
        const Rgb col = i % 2 == 0 ? weed : weedLight;
        for (int y = 20 + (i % 3) * 4; y < 44; ++y) {
            // The sine shifts a pair of cells from row to row, so the weed sways. Dividing by 3.0
            // rather than 3 keeps the curve smooth, and i sets the phase apart from weed to weed.
            const int x = static_cast<int>(x0 + 1.8 * std::sin(y / 3.0 + i));
            c.Set(x, y, col);
            c.Set(x + 1, y, col);
        }
    }
    const Rgb coral{250, 110, 130}, coralDark{210, 70, 100};
    c.DrawThickLine(46, 44, 46, 34, 2, coral);
    c.DrawThickLine(46, 38, 50, 33, 1.6, coral);
    c.DrawThickLine(46, 40, 42, 35, 1.6, coral);
    c.DrawThickLine(50, 33, 51, 30, 1.4, coralDark);
    c.DrawThickLine(42, 35, 41, 32, 1.4, coralDark);
    std::vector<Point> star;
    // Ten corners 36 degrees apart, alternating between radius 4 and 1.8, give five points.
    // Starting at -90 degrees puts the first one straight up, at (20, 39).
    for (int i = 0; i < 10; ++i) {
        const double a = -kPi / 2 + i * kPi / 5, rr = i % 2 == 0 ? 4 : 1.8;
        star.push_back({20 + rr * std::cos(a), 43 + rr * std::sin(a)});
    }
    c.FillPolygon(star, {250, 150, 50});
    auto fish = [&](double x, double y, double size, Rgb body, Rgb fin, bool faceLeft) {
        // dir points from the head to the tail. Facing left it is 1, so the fish at x = 16 with
        // size 4.5 has its tail at 19.6 to 23.2 and its eye at 13.75. The tail goes in first, so
        // the body covers the join.
        const double dir = faceLeft ? 1 : -1;
        c.FillPolygon({{x + dir * size * 0.8, y}, {x + dir * size * 1.6, y - size * 0.7}, {x + dir * size * 1.6, y + size * 0.7}},
                      fin);
        c.FillEllipse(x, y, size, size * 0.6, body);
        c.FillCircle(x - dir * size * 0.5, y - size * 0.1, 0.8, {30, 30, 40});
    };
    fish(16, 12, 4.5, {255, 210, 60}, {250, 150, 40}, true);
    fish(44, 18, 4, {250, 120, 40}, {255, 240, 230}, false);
    c.FillRect(43, 15, 43, 21, {255, 240, 230});
    fish(30, 28, 3.5, {90, 120, 230}, {60, 80, 180}, true);
    const Rgb bubble{206, 242, 255};
    for (const Point& p : {Point{12, 8}, Point{10, 4}, Point{13, 1}, Point{40, 12}, Point{38, 7}, Point{54, 22}})
        c.FillRing(p.x, p.y, 1.6, 0.7, bubble);
    return c;
}

}  // namespace tesselka::content

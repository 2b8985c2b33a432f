/*
 * Draws shapes into a row-major grid of opaque colours and builds whole pictures from rows of
 * text. The shape methods work out which pixel centres they cover and write through Set, which
 * clips at the edges, so they can scan past the border without checks of their own; Fill and
 * Replace walk the pixel vector directly. White doubles as the empty background, so OutlineShapes
 * and CountCellColors treat a pixel painted white as not painted. Later calls overwrite earlier
 * ones, which makes the order of drawing the stacking order, and OutlineShapes or
 * MirrorLeftToRight act on whatever has been drawn so far.
 */
#include "tools/content/Canvas.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <set>
#include <stdexcept>
#include <string>
#include <tuple>

namespace tesselka::content {

// Clamps t first, so a value outside 0..1 gives one of the two end colours. The subtraction runs
// in int and may be negative: from 200 to 100 at t = 0.25 a channel becomes 200 - 25 = 175.
Rgb Mix(Rgb a, Rgb b, double t) {
    t = std::clamp(t, 0.0, 1.0);
    auto channel = [t](std::uint8_t u, std::uint8_t v) {
        return static_cast<std::uint8_t>(std::lround(u + (v - u) * t));
    };
    return {channel(a.r, b.r), channel(a.g, b.g), channel(a.b, b.b)};
}

Canvas::Canvas(int width, int height, Rgb background)
    : m_width(width), m_height(height), m_pixels(static_cast<std::size_t>(width) * height, background) {
    if (width <= 0 || height <= 0) throw std::invalid_argument("canvas size must be positive");
}

// Outside the canvas reads as background instead of failing.
Rgb Canvas::Get(int x, int y) const {
    if (x < 0 || y < 0 || x >= m_width || y >= m_height) return kWhite;
    // On a canvas 10 wide, (3, 2) is index 2 * 10 + 3 = 23.
    return m_pixels[static_cast<std::size_t>(y) * m_width + x];
}

void Canvas::Set(int x, int y, Rgb color) {
    if (x < 0 || y < 0 || x >= m_width || y >= m_height) return;
    m_pixels[static_cast<std::size_t>(y) * m_width + x] = color;
}

void Canvas::Fill(Rgb color) { std::fill(m_pixels.begin(), m_pixels.end(), color); }

// Corners may come in either order: x from 3 to 1 is swapped and paints columns 1, 2 and 3.
void Canvas::FillRect(int x0, int y0, int x1, int y1, Rgb color) {
    if (x0 > x1) std::swap(x0, x1);
    if (y0 > y1) std::swap(y0, y1);
    for (int y = y0; y <= y1; ++y)
        for (int x = x0; x <= x1; ++x) Set(x, y, color);
}

void Canvas::FillEllipse(double cx, double cy, double rx, double ry, Rgb color) {
    if (rx <= 0 || ry <= 0) return;
    // The box is rounded outwards and the centre test below decides. With centre 2 and both radii
    // 1, columns 1 to 3 are scanned, but only centres 1.5 and 2.5 pass, which leaves a 2 x 2
    // block.
    const int x0 = static_cast<int>(std::floor(cx - rx)), x1 = static_cast<int>(std::ceil(cx + rx));
    const int y0 = static_cast<int>(std::floor(cy - ry)), y1 = static_cast<int>(std::ceil(cy + ry));
    for (int y = y0; y <= y1; ++y) {
        for (int x = x0; x <= x1; ++x) {
            const double dx = (x + 0.5 - cx) / rx, dy = (y + 0.5 - cy) / ry;
            if (dx * dx + dy * dy <= 1.0) Set(x, y, color);
        }
    }
}

void Canvas::FillRing(double cx, double cy, double rOuter, double rInner, Rgb color) {
    const int x0 = static_cast<int>(std::floor(cx - rOuter)), x1 = static_cast<int>(std::ceil(cx + rOuter));
    const int y0 = static_cast<int>(std::floor(cy - rOuter)), y1 = static_cast<int>(std::ceil(cy + rOuter));
    for (int y = y0; y <= y1; ++y) {
        for (int x = x0; x <= x1; ++x) {
            const double dx = x + 0.5 - cx, dy = y + 0.5 - cy;
            const double d2 = dx * dx + dy * dy;
            // Squared distances avoid a root per pixel. The outer edge belongs to the ring, the
            // inner edge to the hole.
            if (d2 <= rOuter * rOuter && d2 > rInner * rInner) Set(x, y, color);
        }
    }
}

void Canvas::FillPolygon(std::initializer_list<Point> points, Rgb color) {
    FillPolygon(std::vector<Point>(points), color);
}

void Canvas::FillPolygon(const std::vector<Point>& points, Rgb color) {
    if (points.size() < 3) return;
    // Even-odd rule, sampled at pixel centres.
    for (int y = 0; y < m_height; ++y) {
        const double py = y + 0.5;
        std::vector<double> crossings;
        for (std::size_t i = 0; i < points.size(); ++i) {
            const Point& a = points[i];
            const Point& b = points[(i + 1) % points.size()];
            // Each edge counts at its upper end but not at its lower one, so a corner shared by
            // two edges going the same way gives one crossing, not two. Horizontal edges never
            // match, which keeps the division below from dividing by zero.
            if ((a.y <= py && b.y > py) || (b.y <= py && a.y > py)) {
                crossings.push_back(a.x + (py - a.y) / (b.y - a.y) * (b.x - a.x));
            }
        }
        std::sort(crossings.begin(), crossings.end());
        // Sorted crossings pair up as entry and exit, so a concave outline leaves its gaps
        // unpainted. For crossings at 1 and 4, pixels 1 to 3 are painted.
        for (std::size_t i = 0; i + 1 < crossings.size(); i += 2) {
            for (int x = std::max(0, static_cast<int>(std::floor(crossings[i])));
                 x < m_width && x + 0.5 <= crossings[i + 1]; ++x) {
                // The scan starts at the pixel holding the crossing, whose centre may still lie
                // left of it.
                if (x + 0.5 >= crossings[i]) Set(x, y, color);
            }
        }
    }
}

void Canvas::DrawLine(int x0, int y0, int x1, int y1, Rgb color) {
    const int dx = std::abs(x1 - x0), sx = x0 < x1 ? 1 : -1;
    // dy is kept negative so that a single err term tracks both axes.
    const int dy = -std::abs(y1 - y0), sy = y0 < y1 ? 1 : -1;
    int err = dx + dy;
    while (true) {
        Set(x0, y0, color);
        if (x0 == x1 && y0 == y1) break;
        // e2 is taken once, before either step changes err, so both tests can pass and move
        // diagonally. From (0, 0) to (3, 1) the pixels are (0, 0), (1, 0), (2, 1) and (3, 1).
        const int e2 = 2 * err;
        if (e2 >= dy) {
            err += dy;
            x0 += sx;
        }
        if (e2 <= dx) {
            err += dx;
            y0 += sy;
        }
    }
}

void Canvas::DrawThickLine(double x0, double y0, double x1, double y1, double thickness, Rgb color) {
    const double dx = x1 - x0, dy = y1 - y0;
    const double len = std::sqrt(dx * dx + dy * dy);
    // A line without length has no direction to divide by, so it becomes a dot as wide as the
    // line.
    if (len == 0) {
        FillCircle(x0, y0, thickness / 2, color);
        return;
    }
    // The normal, scaled to half the thickness, pushes both ends out to each side. From (0, 0) to
    // (10, 0) at thickness 4 the corners have y = 2 and y = -2, and the ends are cut flat.
    const double nx = -dy / len * thickness / 2, ny = dx / len * thickness / 2;
    FillPolygon({{x0 + nx, y0 + ny}, {x1 + nx, y1 + ny}, {x1 - nx, y1 - ny}, {x0 - nx, y0 - ny}}, color);
}

void Canvas::VerticalBands(int y0, int y1, Rgb top, Rgb bottom, int steps) {
    if (y1 < y0 || steps < 1) return;
    const int rows = y1 - y0 + 1;
    for (int y = y0; y <= y1; ++y) {
        // Integer division shares out the rows: 10 rows in 4 steps give bands of 3, 2, 3 and 2
        // rows.
        const int band = std::min(steps - 1, (y - y0) * steps / rows);
        // Dividing by steps - 1 lets the last band reach the bottom colour exactly; a single step
        // would divide by zero and takes the top colour.
        const Rgb c = steps == 1 ? top : Mix(top, bottom, static_cast<double>(band) / (steps - 1));
        for (int x = 0; x < m_width; ++x) Set(x, y, c);
    }
}

void Canvas::FillRotatedEllipse(double cx, double cy, double rx, double ry, double angleDegrees, Rgb color) {
    const double a = angleDegrees * 3.14159265358979323846 / 180.0;
    const double ca = std::cos(a), sa = std::sin(a);
    FillWhere(
        [&](double px, double py) {
            const double dx = px - cx, dy = py - cy;
            // Turns the offset back into the ellipse's own axes. At 90 degrees u depends on dy, so
            // rx runs down the screen.
            const double u = (dx * ca + dy * sa) / rx, v = (-dx * sa + dy * ca) / ry;
            return u * u + v * v <= 1.0;
        },
        color);
}

void Canvas::FillShadedEllipse(double cx, double cy, double rx, double ry, double hx, double hy,
                               const std::vector<Rgb>& shades) {
    if (shades.empty() || rx <= 0 || ry <= 0) return;
    // The farthest point of the ellipse from the highlight bounds the bands.
    const double reach = std::max(rx, ry) + std::hypot(hx - cx, hy - cy);
    for (int y = 0; y < m_height; ++y) {
        for (int x = 0; x < m_width; ++x) {
            const double dx = (x + 0.5 - cx) / rx, dy = (y + 0.5 - cy) / ry;
            if (dx * dx + dy * dy > 1.0) continue;
            const double d = std::hypot(x + 0.5 - hx, y + 0.5 - hy) / reach;
            // With a reach of 9 and 4 shades, a pixel 4.5 from the highlight has d = 0.5 and gets
            // shade 2. The minimum keeps d = 1 from indexing past the end.
            const int band = std::min(static_cast<int>(shades.size()) - 1, static_cast<int>(d * shades.size()));
            Set(x, y, shades[band]);
        }
    }
}

void Canvas::OutlineShapes(Rgb outline) {
    // Neighbours are judged on a copy, because with a white outline the live pixels would let each
    // change spread to the next one.
    const std::vector<Rgb> before = m_pixels;
    auto white = [&](int x, int y) {
        // Beyond the canvas counts as not white, so a shape cut off by the border gets no outline
        // along it.
        return x >= 0 && y >= 0 && x < m_width && y < m_height && before[static_cast<std::size_t>(y) * m_width + x] == kWhite;
    };
    for (int y = 0; y < m_height; ++y)
        for (int x = 0; x < m_width; ++x)
            if (!white(x, y) && (white(x - 1, y) || white(x + 1, y) || white(x, y - 1) || white(x, y + 1)))
                Set(x, y, outline);
}

void Canvas::Replace(Rgb from, Rgb to) {
    for (Rgb& p : m_pixels)
        if (p == from) p = to;
}

// An odd width keeps its middle column: at width 5, columns 0 and 1 go to 4 and 3.
void Canvas::MirrorLeftToRight() {
    for (int y = 0; y < m_height; ++y)
        for (int x = 0; x < m_width / 2; ++x) Set(m_width - 1 - x, y, Get(x, y));
}

int Canvas::CountCellColors() const {
    // Rgb defines equality but no ordering, so the set holds tuples.
    std::set<std::tuple<int, int, int>> seen;
    for (const Rgb& p : m_pixels)
        if (p != kWhite) seen.emplace(p.r, p.g, p.b);
    return static_cast<int>(seen.size());
}

// Checks the row widths before drawing and throws on any mistake, so no partial picture is
// returned. Rows of width 0 pass that check but are refused by the Canvas constructor.
Canvas FromAscii(std::initializer_list<std::string_view> rows, std::initializer_list<Ink> legend) {
    if (rows.size() == 0) throw std::runtime_error("art without rows");
    const std::size_t width = rows.begin()->size();
    for (std::string_view row : rows) {
        // A ragged row is a slip in the art that would shift the picture.
        if (row.size() != width) throw std::runtime_error("art row of another width: " + std::string(row));
    }
    Canvas canvas(static_cast<int>(width), static_cast<int>(rows.size()));
    int y = 0;
    for (std::string_view row : rows) {
        for (std::size_t x = 0; x < row.size(); ++x) {
            const char c = row[x];
            // Background characters are skipped before the lookup, so a legend entry for them has
            // no effect.
            if (c == '.' || c == ' ') continue;
            // If a symbol is listed twice, the first entry wins.
            const Ink* ink = std::find_if(legend.begin(), legend.end(), [c](const Ink& i) { return i.symbol == c; });
            if (ink == legend.end()) throw std::runtime_error(std::string("art uses a character without colour: ") + c);
            canvas.Set(static_cast<int>(x), y, ink->color);
        }
        ++y;
    }
    return canvas;
}

Canvas Scale(const Canvas& source, int factor) {
    Canvas out(source.Width() * factor, source.Height() * factor);
    // Integer division maps each block back to its source cell: at factor 3, columns 0 to 2 read
    // column 0.
    for (int y = 0; y < out.Height(); ++y)
        for (int x = 0; x < out.Width(); ++x) out.Set(x, y, source.Get(x / factor, y / factor));
    return out;
}

}  // namespace tesselka::content

#pragma once
// A small raster to draw the sample pictures on: opaque colours, white is
// the empty background. Rows run top to bottom here (row 0 is the top row,
// as a PNG stores it); the game's textures list the bottom row first, which
// the PNG decoder takes care of.

#include <cstdint>
#include <initializer_list>
#include <string_view>
#include <utility>
#include <vector>

namespace tesselka::content {

struct Rgb {
    std::uint8_t r = 255;
    std::uint8_t g = 255;
    std::uint8_t b = 255;

    friend bool operator==(const Rgb&, const Rgb&) = default;
};

inline constexpr Rgb kWhite{255, 255, 255};

// Linear blend of two colours, t = 0 gives a, t = 1 gives b.
Rgb Mix(Rgb a, Rgb b, double t);

// A point of a polygon, in pixel units (pixel (x, y) covers x..x+1, y..y+1).
struct Point {
    double x = 0;
    double y = 0;
};

class Canvas {
public:
    Canvas(int width, int height, Rgb background = kWhite);

    int Width() const { return m_width; }
    int Height() const { return m_height; }
    const std::vector<Rgb>& Pixels() const { return m_pixels; }

    Rgb Get(int x, int y) const;
    // Out-of-range coordinates are ignored, so shapes may overlap the edge.
    void Set(int x, int y, Rgb color);

    void Fill(Rgb color);
    void FillRect(int x0, int y0, int x1, int y1, Rgb color);  // inclusive corners
    // Shapes cover the pixels whose centres lie inside them.
    void FillEllipse(double cx, double cy, double rx, double ry, Rgb color);
    void FillCircle(double cx, double cy, double r, Rgb color) { FillEllipse(cx, cy, r, r, color); }
    void FillRing(double cx, double cy, double rOuter, double rInner, Rgb color);
    void FillPolygon(std::initializer_list<Point> points, Rgb color);
    void FillPolygon(const std::vector<Point>& points, Rgb color);
    // A straight line of whole pixels (Bresenham), both ends included.
    void DrawLine(int x0, int y0, int x1, int y1, Rgb color);
    // A line of the given thickness, as a polygon.
    void DrawThickLine(double x0, double y0, double x1, double y1, double thickness, Rgb color);

    // Vertical bands of a gradient quantised to `steps` colours between
    // `top` and `bottom`, over rows y0..y1 (inclusive), every column.
    void VerticalBands(int y0, int y1, Rgb top, Rgb bottom, int steps);

    // Replaces every pixel of colour `from` with `to`.
    void Replace(Rgb from, Rgb to);
    // Copies the left half onto the right half, mirrored.
    void MirrorLeftToRight();

    // An ellipse turned by angleDegrees (clockwise on screen).
    void FillRotatedEllipse(double cx, double cy, double rx, double ry, double angleDegrees, Rgb color);
    // An ellipse in bands of `shades` (lightest first) by distance from the
    // highlight point (hx, hy): a quantised sphere-like shading.
    void FillShadedEllipse(double cx, double cy, double rx, double ry, double hx, double hy,
                           const std::vector<Rgb>& shades);
    // Turns the pixels of a drawing that touch the white background (one of
    // their four neighbours is white) into the outline colour.
    void OutlineShapes(Rgb outline);

    // Pixels for which `inside(x + 0.5, y + 0.5)` holds are painted.
    template <typename Pred>
    void FillWhere(Pred inside, Rgb color) {
        for (int y = 0; y < m_height; ++y)
            for (int x = 0; x < m_width; ++x)
                if (inside(x + 0.5, y + 0.5)) Set(x, y, color);
    }

    // Number of distinct colours other than the white background: the
    // colours a player paints.
    int CountCellColors() const;

private:
    int m_width;
    int m_height;
    std::vector<Rgb> m_pixels;
};

// A fixed-seed generator for scattered details (stars, sprinkles), so every
// run places them alike.
class Scatter {
public:
    explicit Scatter(std::uint32_t seed) : m_state(seed) {}
    // The next value in [0, 1).
    double Next() {
        m_state = m_state * 1664525u + 1013904223u;
        return (m_state >> 8) / 16777216.0;
    }

private:
    std::uint32_t m_state;
};

// One legend entry of an ASCII-art grid: a character and its colour.
struct Ink {
    char symbol;
    Rgb color;
};

// Builds a picture from rows of text, one character per cell. '.' and ' '
// are background; every other character must appear in the legend. Every
// row must be as wide as the first. A ragged row or a character without a
// legend entry is a mistake in the art and aborts generation.
Canvas FromAscii(std::initializer_list<std::string_view> rows, std::initializer_list<Ink> legend);

// Enlarges every cell to a block of factor x factor cells.
Canvas Scale(const Canvas& source, int factor);

}  // namespace tesselka::content

#pragma once
// Drawing HueGarden's sample pictures: a picture is a list of filled shapes
// in painting order (later shapes cover earlier ones), each either a region
// of a colour family or black ink (pupils, spots: never a region). Every
// shape keeps both its SVG element (the subset the board's SVG parser reads:
// rect, circle, ellipse, polygon, path with M/L/C/Z, groups with translate,
// rotate and scale; fill, stroke, fill-rule) and its outline flattened into
// polygons in picture pixels (1024 x 1024, y down), so the SVG of a
// pure-vector picture and the rasters made from the same shapes agree.
//
// Rasterizing paints each shape's index into a label map: a pixel belongs
// to a shape when its centre lies inside it (non-zero or even-odd rule).

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

namespace tesselka::content::huegarden {

inline constexpr int kSide = 1024;

struct Pt {
    double x = 0;
    double y = 0;
};

struct Rgb8 {
    std::uint8_t r = 0, g = 0, b = 0;
    friend bool operator==(const Rgb8&, const Rgb8&) = default;
};

// "#RRGGBB", upper-case digits.
std::string Hex(Rgb8 c);
// A colour from 0xRRGGBB.
constexpr Rgb8 C(std::uint32_t rgb) {
    return Rgb8{static_cast<std::uint8_t>(rgb >> 16), static_cast<std::uint8_t>(rgb >> 8), static_cast<std::uint8_t>(rgb)};
}

// An affine map as SVG writes it: x' = a x + c y + e, y' = b x + d y + f.
struct Affine {
    double a = 1, b = 0, c = 0, d = 1, e = 0, f = 0;
    Pt Apply(Pt p) const { return {a * p.x + c * p.y + e, b * p.x + d * p.y + f}; }
    // this after other: (this * other)(p) = this(other(p)).
    Affine Then(const Affine& inner) const;
};

// A number as the SVG text writes it: at most two decimals, no trailing zeros.
std::string Num(double v);

// An SVG path built from M, L, C and Z commands, kept as text and as
// flattened contours (in the path's own coordinates).
class PathBuilder {
public:
    PathBuilder& MoveTo(double x, double y);
    PathBuilder& LineTo(double x, double y);
    PathBuilder& CubicTo(double x1, double y1, double x2, double y2, double x, double y);
    PathBuilder& Close();
    // Closed sub-paths of four cubic arcs, clockwise on screen (so several
    // of them unite under the non-zero rule), or anticlockwise.
    PathBuilder& Ellipse(double cx, double cy, double rx, double ry, bool clockwise = true);
    PathBuilder& Circle(double cx, double cy, double r, bool clockwise = true) { return Ellipse(cx, cy, r, r, clockwise); }
    PathBuilder& Polygon(const std::vector<Pt>& points);

    const std::string& Text() const { return m_text; }
    const std::vector<std::vector<Pt>>& Contours() const { return m_contours; }

private:
    std::string m_text;
    std::vector<std::vector<Pt>> m_contours;
    Pt m_current;
    Pt m_start;
};

// One filled shape of a picture.
struct Shape {
    int family = -1;  // index into Drawing's palette; -1: black ink
    bool evenOdd = false;
    std::vector<std::vector<Pt>> contours;  // picture pixels, y down
    int clip = -1;                          // raster pictures only: a clip of Drawing
};

class Drawing {
public:
    // The colour families of the picture, in palette order (numbers follow it).
    int Family(Rgb8 color);
    const std::vector<Rgb8>& Palette() const { return m_palette; }

    // Groups: their transform applies to the shapes drawn until the matching
    // EndGroup; nested groups compose.
    void BeginGroup(const std::string& transformText, const Affine& transform);
    void Translate(double x, double y);
    void Rotate(double degrees, double cx = 0, double cy = 0);  // about (cx, cy)
    void Scale(double sx, double sy);
    void EndGroup();

    // A family of -1 draws black ink. Returns the shape's index.
    int Rect(double x, double y, double w, double h, int family);
    int Circle(double cx, double cy, double r, int family);
    int Ellipse(double cx, double cy, double rx, double ry, int family);
    int Polygon(const std::vector<Pt>& points, int family);
    int Path(const PathBuilder& path, int family, bool evenOdd = false);
    // A straight stroke of the given width with square ends, as a polygon.
    int Line(Pt a, Pt b, double width, int family);

    // Raster pictures only (their SVG is never written): the shapes drawn
    // while a clip is set cover only pixels inside the clip path as well.
    void SetClip(const PathBuilder& path);
    void ClearClip() { m_clip = -1; }

    const std::vector<Shape>& Shapes() const { return m_shapes; }
    // The SVG of the picture: every shape filled with its family colour (ink
    // black), each followed by its outline as a stroke without fill.
    std::string Svg() const;
    bool UsesClips() const { return !m_clips.empty(); }

    // Label map, one value per pixel (rows top first): 0 no shape, else
    // the index + 1 of the last shape covering the pixel's centre.
    std::vector<std::uint16_t> Rasterize() const;

private:
    int Add(std::vector<std::vector<Pt>> localContours, bool evenOdd, int family, std::string element);

    std::vector<Rgb8> m_palette;
    std::vector<Shape> m_shapes;
    std::vector<std::vector<std::vector<Pt>>> m_clips;
    std::vector<Affine> m_stack{Affine{}};
    std::string m_body;  // SVG elements so far
    int m_depth = 0;
    int m_clip = -1;
};

// Pixels whose centres lie inside the contours (non-zero or even-odd), as
// spans handed to paint(row, x0, x1) with x1 exclusive, clipped to the picture.
template <typename Paint>
void FillContours(const std::vector<std::vector<Pt>>& contours, bool evenOdd, Paint paint) {
    struct Edge {
        double x0, y0, x1, y1;
        int dir;
    };
    std::vector<Edge> edges;
    double top = 1e9, bottom = -1e9;
    for (const auto& contour : contours) {
        for (std::size_t i = 0; i < contour.size(); ++i) {
            const Pt a = contour[i], b = contour[(i + 1) % contour.size()];
            if (a.y == b.y) continue;
            edges.push_back(a.y < b.y ? Edge{a.x, a.y, b.x, b.y, 1} : Edge{b.x, b.y, a.x, a.y, -1});
            top = std::min(top, std::min(a.y, b.y));
            bottom = std::max(bottom, std::max(a.y, b.y));
        }
    }
    if (edges.empty()) return;
    const int rowFirst = std::max(0, static_cast<int>(std::floor(top - 0.5)));
    const int rowLast = std::min(kSide - 1, static_cast<int>(std::ceil(bottom)));
    std::vector<std::pair<double, int>> crossings;
    for (int row = rowFirst; row <= rowLast; ++row) {
        const double yc = row + 0.5;
        crossings.clear();
        for (const Edge& e : edges) {
            if (yc < e.y0 || yc >= e.y1) continue;
            crossings.emplace_back(e.x0 + (yc - e.y0) / (e.y1 - e.y0) * (e.x1 - e.x0), e.dir);
        }
        if (crossings.size() < 2) continue;
        std::sort(crossings.begin(), crossings.end());
        int winding = 0;
        for (std::size_t i = 0; i + 1 < crossings.size(); ++i) {
            winding += evenOdd ? 1 : crossings[i].second;
            const bool inside = evenOdd ? (winding & 1) != 0 : winding != 0;
            if (!inside) continue;
            const int x0 = std::max(0, static_cast<int>(std::ceil(crossings[i].first - 0.5)));
            const int x1 = std::min(kSide, static_cast<int>(std::ceil(crossings[i + 1].first - 0.5)));
            if (x1 > x0) paint(row, x0, x1);
        }
    }
}

// Points of a regular star or polygon, convenient for petals and rays.
std::vector<Pt> RegularPolygon(double cx, double cy, double r, int n, double startDegrees = -90);
std::vector<Pt> Star(double cx, double cy, double rOuter, double rInner, int points, double startDegrees = -90);

}  // namespace tesselka::content::huegarden

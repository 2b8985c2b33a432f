/*
 * Builds a picture in two forms at once: each shape call appends an SVG element to a text and
 * stores the same outline as polygons in picture pixels. PathBuilder does the like for a single
 * path, in local coordinates. The shape calls of Drawing end in Add, which maps the points through
 * the top of the transform stack and attaches the current clip. A colour gets its index from
 * Family before shapes use it, and groups must be closed before Svg gives out the text. Rasterize
 * needs only the stored polygons and clips.
 */
#include "tools/content/HueGardenDraw.h"

#include <cstdio>
#include <numbers>
#include <stdexcept>

namespace tesselka::content::huegarden {

namespace {

constexpr double kPi = std::numbers::pi;
// Kappa of a quarter ellipse drawn as one cubic.
constexpr double kKappa = 0.5522847498307936;

// One segment for about 5 units of length, before any group transform: 100 gives 20, 12 gives 3
// and is raised to 6, 2000 gives 400 and is cut to 256.
int SegmentsFor(double length) { return std::clamp(static_cast<int>(std::ceil(length / 5.0)), 6, 256); }

// The larger radius sets the count, with 32 as the floor: a radius of 100 gives 628.3 / 5, so 126
// points, and a radius of 10 gives 32. The first point is not repeated at the end, because
// FillContours joins the last one back to it.
std::vector<Pt> EllipsePoints(double cx, double cy, double rx, double ry) {
    const int n = std::max(32, SegmentsFor(2 * kPi * std::max(rx, ry)));
    std::vector<Pt> points;
    points.reserve(n);
    for (int i = 0; i < n; ++i) {
        const double t = 2 * kPi * i / n;
        points.push_back({cx + rx * std::cos(t), cy + ry * std::sin(t)});
    }
    return points;
}

}  // namespace

std::string Hex(Rgb8 c) {
    char text[8];
    std::snprintf(text, sizeof text, "#%02X%02X%02X", c.r, c.g, c.b);
    return text;
}

std::string Num(double v) {
    const double rounded = std::round(v * 100.0) / 100.0;
    char text[32];
    // A small negative such as -0.001 rounds to negative zero, which compares equal to 0 and is
    // then written as 0, not -0.
    std::snprintf(text, sizeof text, "%.2f", rounded == 0 ? 0.0 : rounded);
    std::string s = text;
    while (s.back() == '0') s.pop_back();
    // Stripping zeros stops at the point, so 12.50 becomes 12.5, 3.00 becomes 3 and 100.00 keeps
    // its 100.
    if (s.back() == '.') s.pop_back();
    return s;
}

// Matrix product with in applied first: a move by (10, 0) Then a scale by 2 takes (3, 0) to (6, 0)
// and on to (16, 0).
Affine Affine::Then(const Affine& in) const {
    return Affine{a * in.a + c * in.b, b * in.a + d * in.b, a * in.c + c * in.d,
                  b * in.c + d * in.d, a * in.e + c * in.f + e, b * in.e + d * in.f + f};
}

PathBuilder& PathBuilder::MoveTo(double x, double y) {
    m_text += (m_text.empty() ? "M" : " M") + Num(x) + " " + Num(y);
    // Each MoveTo opens a contour of its own, so no edge joins it to the one before.
    m_contours.push_back({{x, y}});
    m_current = m_start = {x, y};
    return *this;
}

PathBuilder& PathBuilder::LineTo(double x, double y) {
    if (m_contours.empty()) throw std::logic_error("a path starts with MoveTo");
    m_text += " L" + Num(x) + " " + Num(y);
    m_contours.back().push_back({x, y});
    m_current = {x, y};
    return *this;
}

PathBuilder& PathBuilder::CubicTo(double x1, double y1, double x2, double y2, double x, double y) {
    if (m_contours.empty()) throw std::logic_error("a path starts with MoveTo");
    m_text += " C" + Num(x1) + " " + Num(y1) + " " + Num(x2) + " " + Num(y2) + " " + Num(x) + " " + Num(y);
    const Pt p0 = m_current;
    // The control polygon is at least as long as the curve, so this length errs towards more
    // segments.
    const double length = std::hypot(x1 - p0.x, y1 - p0.y) + std::hypot(x2 - x1, y2 - y1) + std::hypot(x - x2, y - y2);
    const int n = SegmentsFor(length);
    // Starts at 1 because p0 is already in the contour; at i = n, u is 0 and the point is the end
    // point itself.
    for (int i = 1; i <= n; ++i) {
        const double t = static_cast<double>(i) / n, u = 1 - t;
        const double w0 = u * u * u, w1 = 3 * u * u * t, w2 = 3 * u * t * t, w3 = t * t * t;
        m_contours.back().push_back(
            {w0 * p0.x + w1 * x1 + w2 * x2 + w3 * x, w0 * p0.y + w1 * y1 + w2 * y2 + w3 * y});
    }
    m_current = {x, y};
    return *this;
}

PathBuilder& PathBuilder::Close() {
    m_text += " Z";
    // No point is added, since filling closes each contour by itself; only the pen returns to the
    // start, as it does after Z in SVG.
    m_current = m_start;
    return *this;
}

// An anticlockwise ellipse inside a clockwise one gives a winding of 1 - 1 = 0 and so cuts a hole
// under the non-zero rule.
PathBuilder& PathBuilder::Ellipse(double cx, double cy, double rx, double ry, bool clockwise) {
    const double kx = rx * kKappa, ky = ry * kKappa;
    const double s = clockwise ? 1 : -1;  // y grows downwards: +y first is clockwise on screen
    MoveTo(cx + rx, cy);
    CubicTo(cx + rx, cy + s * ky, cx + kx, cy + s * ry, cx, cy + s * ry);
    CubicTo(cx - kx, cy + s * ry, cx - rx, cy + s * ky, cx - rx, cy);
    CubicTo(cx - rx, cy - s * ky, cx - kx, cy - s * ry, cx, cy - s * ry);
    CubicTo(cx + kx, cy - s * ry, cx + rx, cy - s * ky, cx + rx, cy);
    return Close();
}

PathBuilder& PathBuilder::Polygon(const std::vector<Pt>& points) {
    MoveTo(points.front().x, points.front().y);
    for (std::size_t i = 1; i < points.size(); ++i) LineTo(points[i].x, points[i].y);
    return Close();
}

// A known colour gets its old index back. Entries are only appended, so an index handed out stays
// valid.
int Drawing::Family(Rgb8 color) {
    if (color == Rgb8{0, 0, 0}) throw std::logic_error("black is ink, not a family");
    for (std::size_t i = 0; i < m_palette.size(); ++i)
        if (m_palette[i] == color) return static_cast<int>(i);
    m_palette.push_back(color);
    return static_cast<int>(m_palette.size()) - 1;
}

// The text and the matrix must describe the same map, because the text alone moves the SVG and the
// matrix alone moves the stored polygons.
void Drawing::BeginGroup(const std::string& transformText, const Affine& transform) {
    m_body += "<g transform=\"" + transformText + "\">";
    m_stack.push_back(m_stack.back().Then(transform));
    ++m_depth;
}

void Drawing::Translate(double x, double y) { BeginGroup("translate(" + Num(x) + "," + Num(y) + ")", Affine{1, 0, 0, 1, x, y}); }

// Positive degrees turn clockwise on screen, as y grows downwards. Turning by 90 about (10, 0)
// gives e = 10 and f = -10, so (10, 0) stays put and (20, 0) goes to (10, 10).
void Drawing::Rotate(double degrees, double cx, double cy) {
    const double r = degrees * kPi / 180.0, cs = std::cos(r), sn = std::sin(r);
    // translate(cx, cy) rotate(a) translate(-cx, -cy)
    const Affine m{cs, sn, -sn, cs, cx - cs * cx + sn * cy, cy - sn * cx - cs * cy};
    if (cx == 0 && cy == 0) BeginGroup("rotate(" + Num(degrees) + ")", m);
    else BeginGroup("translate(" + Num(cx) + "," + Num(cy) + ") rotate(" + Num(degrees) + ") translate(" + Num(-cx) + "," + Num(-cy) + ")", m);
}

void Drawing::Scale(double sx, double sy) { BeginGroup("scale(" + Num(sx) + "," + Num(sy) + ")", Affine{sx, 0, 0, sy, 0, 0}); }

void Drawing::EndGroup() {
    // The stack holds one matrix more than m_depth; this check keeps the identity at its bottom,
    // which Add and SetClip read outside groups.
    if (m_depth == 0) throw std::logic_error("EndGroup without BeginGroup");
    m_body += "</g>";
    m_stack.pop_back();
    --m_depth;
}

// The element arrives as a tag still open, so that fill attributes and the closing can be appended
// here. Its numbers stay local and rely on the enclosing g elements, while the contours are mapped
// to picture pixels.
int Drawing::Add(std::vector<std::vector<Pt>> contours, bool evenOdd, int family, std::string element) {
    const Affine& m = m_stack.back();
    for (auto& contour : contours)
        for (Pt& p : contour) p = m.Apply(p);
    Shape shape;
    shape.family = family;
    shape.evenOdd = evenOdd;
    shape.contours = std::move(contours);
    shape.clip = m_clip;
    m_shapes.push_back(std::move(shape));
    const std::string rule = evenOdd ? " fill-rule=\"evenodd\"" : "";
    if (family < 0) {
        m_body += element + " fill=\"#000000\"" + rule + "/>";
    } else {
        m_body += element + " fill=\"" + Hex(m_palette.at(family)) + "\"" + rule + "/>";
        m_body += element + " fill=\"none\" stroke=\"#000000\" stroke-width=\"4\" stroke-linejoin=\"round\"/>";
    }
    // Rasterize stores index + 1 in 16 bits, which end at 65535, so the limit keeps labels from
    // wrapping round to 0.
    if (m_shapes.size() > 65000) throw std::logic_error("too many shapes");
    return static_cast<int>(m_shapes.size()) - 1;
}

int Drawing::Rect(double x, double y, double w, double h, int family) {
    return Add({{{x, y}, {x + w, y}, {x + w, y + h}, {x, y + h}}}, false, family,
               "<rect x=\"" + Num(x) + "\" y=\"" + Num(y) + "\" width=\"" + Num(w) + "\" height=\"" + Num(h) + "\"");
}

int Drawing::Circle(double cx, double cy, double r, int family) {
    return Add({EllipsePoints(cx, cy, r, r)}, false, family,
               "<circle cx=\"" + Num(cx) + "\" cy=\"" + Num(cy) + "\" r=\"" + Num(r) + "\"");
}

int Drawing::Ellipse(double cx, double cy, double rx, double ry, int family) {
    return Add({EllipsePoints(cx, cy, rx, ry)}, false, family,
               "<ellipse cx=\"" + Num(cx) + "\" cy=\"" + Num(cy) + "\" rx=\"" + Num(rx) + "\" ry=\"" + Num(ry) + "\"");
}

int Drawing::Polygon(const std::vector<Pt>& points, int family) {
    std::string list;
    for (const Pt& p : points) list += (list.empty() ? "" : " ") + Num(p.x) + "," + Num(p.y);
    return Add({points}, false, family, "<polygon points=\"" + list + "\"");
}

int Drawing::Path(const PathBuilder& path, int family, bool evenOdd) {
    return Add(path.Contours(), evenOdd, family, "<path d=\"" + path.Text() + "\"");
}

int Drawing::Line(Pt a, Pt b, double width, int family) {
    const double len = std::hypot(b.x - a.x, b.y - a.y);
    // Half the width along the unit normal: from (0, 0) to (10, 0) with width 4 the offset is (0,
    // 2), so the corners lie at y = 2 and y = -2. The ends must differ, as their distance is the
    // divisor.
    const double nx = -(b.y - a.y) / len * width / 2, ny = (b.x - a.x) / len * width / 2;
    return Polygon({{a.x + nx, a.y + ny}, {b.x + nx, b.y + ny}, {b.x - nx, b.y - ny}, {a.x - nx, a.y - ny}}, family);
}

// The path is fixed in picture pixels by the groups open now; later groups do not move it. A new
// clip replaces the current one without intersecting it, and old clips stay in the list because
// shapes refer to them by index.
void Drawing::SetClip(const PathBuilder& path) {
    std::vector<std::vector<Pt>> contours = path.Contours();
    for (auto& contour : contours)
        for (Pt& p : contour) p = m_stack.back().Apply(p);
    m_clips.push_back(std::move(contours));
    m_clip = static_cast<int>(m_clips.size()) - 1;
}

std::string Drawing::Svg() const {
    if (m_depth != 0) throw std::logic_error("a group is still open");
    return "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"1024\" height=\"1024\" viewBox=\"0 0 1024 1024\">" + m_body +
           "</svg>";
}

std::vector<std::uint16_t> Drawing::Rasterize() const {
    std::vector<std::uint16_t> labels(static_cast<std::size_t>(kSide) * kSide, 0);
    // Each clip is filled once, under the non-zero rule, into a byte per pixel, so shapes that
    // share it only look it up.
    std::vector<std::vector<std::uint8_t>> clipMasks(m_clips.size());
    for (std::size_t c = 0; c < m_clips.size(); ++c) {
        clipMasks[c].assign(labels.size(), 0);
        FillContours(m_clips[c], false, [&](int row, int x0, int x1) {
            std::fill(clipMasks[c].begin() + row * kSide + x0, clipMasks[c].begin() + row * kSide + x1, 1);
        });
    }
    for (std::size_t i = 0; i < m_shapes.size(); ++i) {
        const Shape& shape = m_shapes[i];
        const auto value = static_cast<std::uint16_t>(i + 1);
        const std::uint8_t* clip = shape.clip >= 0 ? clipMasks[shape.clip].data() : nullptr;
        FillContours(shape.contours, shape.evenOdd, [&](int row, int x0, int x1) {
            std::uint16_t* out = labels.data() + static_cast<std::size_t>(row) * kSide;
            if (!clip) {
                std::fill(out + x0, out + x1, value);
                return;
            }
            const std::uint8_t* in = clip + static_cast<std::size_t>(row) * kSide;
            for (int x = x0; x < x1; ++x)
                if (in[x]) out[x] = value;
        });
    }
    return labels;
}

std::vector<Pt> RegularPolygon(double cx, double cy, double r, int n, double startDegrees) {
    std::vector<Pt> points;
    for (int i = 0; i < n; ++i) {
        const double t = (startDegrees + 360.0 * i / n) * kPi / 180.0;
        points.push_back({cx + r * std::cos(t), cy + r * std::sin(t)});
    }
    return points;
}

std::vector<Pt> Star(double cx, double cy, double rOuter, double rInner, int points, double startDegrees) {
    std::vector<Pt> out;
    // Even steps take the outer radius and odd ones the inner: 5 points give 10 vertices, 36
    // degrees apart.
    for (int i = 0; i < points * 2; ++i) {
        const double r = i % 2 == 0 ? rOuter : rInner;
        const double t = (startDegrees + 180.0 * i / points) * kPi / 180.0;
        out.push_back({cx + r * std::cos(t), cy + r * std::sin(t)});
    }
    return out;
}

}  // namespace tesselka::content::huegarden

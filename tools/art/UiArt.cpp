#include "tools/art/UiArt.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <numbers>

namespace tesselka::art {
namespace {

// Drawing happens with y down, as the shapes are thought of; rows are
// turned bottom first when the picture is made.
struct P {
    float x, y;
};
P operator+(P a, P b) { return {a.x + b.x, a.y + b.y}; }
P operator-(P a, P b) { return {a.x - b.x, a.y - b.y}; }
P operator*(P a, float k) { return {a.x * k, a.y * k}; }
float Dot(P a, P b) { return a.x * b.x + a.y * b.y; }
float Length(P a) { return std::sqrt(Dot(a, a)); }

// A shape is its signed distance: negative inside, in pixels.
using Shape = std::function<float(P)>;

constexpr float kStroke = 6.0f;
constexpr float kPi = std::numbers::pi_v<float>;

float Radians(float degrees) { return degrees * kPi / 180.0f; }

float SegmentDistance(P p, P a, P b) {
    const P ab = b - a;
    const float len2 = Dot(ab, ab);
    const float t = len2 > 0.0f ? std::clamp(Dot(p - a, ab) / len2, 0.0f, 1.0f) : 0.0f;
    return Length(p - (a + ab * t));
}

Shape Disc(P c, float r) {
    return [=](P p) { return Length(p - c) - r; };
}

Shape Circle(P c, float r, float width = kStroke) {
    return [=](P p) { return std::fabs(Length(p - c) - r) - width / 2.0f; };
}

// A stroke along connected points with round ends and joins.
Shape Polyline(std::vector<P> points, float width = kStroke) {
    return [points = std::move(points), width](P p) {
        float d = 1e9f;
        for (std::size_t i = 1; i < points.size(); ++i) d = std::min(d, SegmentDistance(p, points[i - 1], points[i]));
        return d - width / 2.0f;
    };
}

Shape Line(P a, P b, float width = kStroke) { return Polyline({a, b}, width); }

// Points of a quadratic curve.
std::vector<P> Curve(P a, P control, P b, int steps = 24) {
    std::vector<P> points;
    for (int i = 0; i <= steps; ++i) {
        const float t = static_cast<float>(i) / static_cast<float>(steps);
        const float u = 1.0f - t;
        points.push_back(a * (u * u) + control * (2.0f * u * t) + b * (t * t));
    }
    return points;
}

// Points of an arc of an ellipse, angles in degrees with y down (0 to the
// right, 90 down).
std::vector<P> Arc(P c, float rx, float ry, float from, float to, int steps = 72) {
    std::vector<P> points;
    for (int i = 0; i <= steps; ++i) {
        const float a = Radians(from + (to - from) * static_cast<float>(i) / static_cast<float>(steps));
        points.push_back({c.x + rx * std::cos(a), c.y + ry * std::sin(a)});
    }
    return points;
}

// A filled polygon (any winding).
Shape Polygon(std::vector<P> points) {
    return [points = std::move(points)](P p) {
        float d = 1e9f;
        bool inside = false;
        for (std::size_t i = 0, j = points.size() - 1; i < points.size(); j = i++) {
            const P a = points[i], b = points[j];
            d = std::min(d, SegmentDistance(p, a, b));
            if ((a.y > p.y) != (b.y > p.y) && p.x < (b.x - a.x) * (p.y - a.y) / (b.y - a.y) + a.x) inside = !inside;
        }
        return inside ? -d : d;
    };
}

// A box around its centre with rounded corners.
Shape RoundedBox(P c, P half, float radius) {
    return [=](P p) {
        const P q{std::fabs(p.x - c.x) - half.x + radius, std::fabs(p.y - c.y) - half.y + radius};
        const P outside{std::max(q.x, 0.0f), std::max(q.y, 0.0f)};
        return Length(outside) + std::min(std::max(q.x, q.y), 0.0f) - radius;
    };
}

Shape RoundedFrame(P c, P half, float radius, float width) {
    const Shape box = RoundedBox(c, half, radius);
    return [=](P p) { return std::max(box(p), -(box(p) + width)); };
}

class Canvas {
public:
    Canvas(std::string name, int width, int height)
        : m_name(std::move(name)), m_width(width), m_height(height),
          m_coverage(static_cast<std::size_t>(width) * static_cast<std::size_t>(height), 0.0f) {}

    Canvas& Add(const Shape& shape) { return Apply(shape, false); }
    Canvas& Cut(const Shape& shape) { return Apply(shape, true); }

    ArtImage Image() const {
        ArtImage image{m_name, m_width, m_height, {}};
        image.pixels.resize(m_coverage.size());
        for (int y = 0; y < m_height; ++y) {
            for (int x = 0; x < m_width; ++x) {
                const float c = m_coverage[static_cast<std::size_t>(y) * m_width + x];
                const auto a = static_cast<std::uint8_t>(std::lround(std::clamp(c, 0.0f, 1.0f) * 255.0f));
                // Clear pixels stay white, so a tinted edge does not darken.
                image.pixels[static_cast<std::size_t>(m_height - 1 - y) * m_width + x] = engine::Color32{255, 255, 255, a};
            }
        }
        return image;
    }

private:
    Canvas& Apply(const Shape& shape, bool cut) {
        for (int y = 0; y < m_height; ++y) {
            for (int x = 0; x < m_width; ++x) {
                const float d = shape({static_cast<float>(x) + 0.5f, static_cast<float>(y) + 0.5f});
                const float c = std::clamp(0.5f - d, 0.0f, 1.0f);
                float& out = m_coverage[static_cast<std::size_t>(y) * m_width + x];
                out = cut ? std::min(out, 1.0f - c) : std::max(out, c);
            }
        }
        return *this;
    }

    std::string m_name;
    int m_width, m_height;
    std::vector<float> m_coverage;  // top row first
};

constexpr int kIcon = 96;

ArtImage Lasso() {
    Canvas canvas("lasso", kIcon, kIcon);
    canvas.Add(Polyline(Arc({52, 34}, 32, 20, 0, 360)));
    canvas.Add(Disc({33, 52}, 6));
    canvas.Add(Polyline(Curve({33, 54}, {18, 70}, {34, 76})));
    canvas.Add(Polyline(Curve({34, 76}, {46, 82}, {30, 90})));
    return canvas.Image();
}

ArtImage Bomb() {
    Canvas canvas("bomb", kIcon, kIcon);
    canvas.Add(Disc({42, 58}, 28));
    canvas.Cut(Polyline(Arc({42, 58}, 18, 18, 195, 250), 5));
    canvas.Add(Polygon({{56, 30}, {64, 24}, {72, 34}, {64, 40}}));
    canvas.Add(Polyline(Curve({68, 28}, {72, 16}, {82, 16}), 5));
    for (int k = 0; k < 8; k += 2) {
        const float a = Radians(static_cast<float>(k) * 45.0f + 20.0f);
        canvas.Add(Line({86 + 4 * std::cos(a), 14 + 4 * std::sin(a)}, {86 + 9 * std::cos(a), 14 + 9 * std::sin(a)}, 4));
    }
    return canvas.Image();
}

// The bulb's socket, shared by both states.
void BulbBase(Canvas& canvas) {
    canvas.Add(Line({38, 72}, {58, 72}));
    canvas.Add(Line({41, 80}, {55, 80}));
    canvas.Add(Line({45, 88}, {51, 88}));
}

ArtImage BulbOn() {
    Canvas canvas("bulb_on", kIcon, kIcon);
    canvas.Add(Disc({48, 42}, 20));
    canvas.Add(Polygon({{35, 54}, {61, 54}, {57, 66}, {39, 66}}));
    BulbBase(canvas);
    for (float a : {180.0f, 225.0f, 270.0f, 315.0f, 0.0f}) {
        const float r = Radians(a);
        canvas.Add(Line({48 + 28 * std::cos(r), 42 + 28 * std::sin(r)}, {48 + 36 * std::cos(r), 42 + 36 * std::sin(r)}));
    }
    return canvas.Image();
}

ArtImage BulbOff() {
    Canvas canvas("bulb_off", kIcon, kIcon);
    canvas.Add(Polyline(Arc({48, 42}, 20, 20, 130, 410)));
    canvas.Add(Line({35, 57}, {39, 66}));
    canvas.Add(Line({61, 57}, {57, 66}));
    BulbBase(canvas);
    return canvas.Image();
}

// A brush from the top right down to its tip at the lower left.
void Brush(Canvas& canvas) {
    canvas.Add(Line({80, 12}, {56, 40}, 10));
    canvas.Add(Polygon({{47, 37}, {59, 49}, {53, 55}, {41, 43}}));
    canvas.Add(Polygon({{41, 45}, {51, 55}, {40, 70}, {20, 80}, {27, 60}}));
}

ArtImage BrushSingle() {
    Canvas canvas("brush_single", kIcon, kIcon);
    Brush(canvas);
    canvas.Add(Disc({72, 76}, 9));
    return canvas.Image();
}

ArtImage BrushPlural() {
    Canvas canvas("brush_plural", kIcon, kIcon);
    Brush(canvas);
    canvas.Add(Disc({48, 86}, 5));
    canvas.Add(Disc({66, 80}, 6.5f));
    canvas.Add(Disc({84, 70}, 8));
    return canvas.Image();
}

ArtImage Back() {
    Canvas canvas("back", kIcon, kIcon);
    canvas.Add(Polyline({{58, 22}, {32, 48}, {58, 74}}));
    return canvas.Image();
}

ArtImage Ok() {
    Canvas canvas("ok", kIcon, kIcon);
    canvas.Add(Polyline({{22, 50}, {40, 68}, {74, 30}}));
    return canvas.Image();
}

ArtImage Replay() {
    Canvas canvas("replay", kIcon, kIcon);
    constexpr P c{48, 48};
    constexpr float r = 30.0f, end = -30.0f;
    canvas.Add(Polyline(Arc(c, r, r, end, 250)));
    // The arrow at the arc's open end points on round the circle.
    const float a = Radians(end);
    const P at{c.x + r * std::cos(a), c.y + r * std::sin(a)};
    const P along{std::sin(a), -std::cos(a)};
    const P out{std::cos(a), std::sin(a)};
    canvas.Add(Polygon({at + along * 11.0f, at + out * 9.0f - along * 2.0f, at - out * 9.0f - along * 2.0f}));
    canvas.Add(Polygon({{42, 36}, {42, 60}, {62, 48}}));
    return canvas.Image();
}

ArtImage PlateClose() {
    Canvas canvas("plate_close", kIcon, kIcon);
    canvas.Add(Line({28, 28}, {68, 68}));
    canvas.Add(Line({68, 28}, {28, 68}));
    return canvas.Image();
}

ArtImage CompletionMark() {
    Canvas canvas("completion_mark", kIcon, kIcon);
    canvas.Add(Polyline({{20, 50}, {40, 70}, {76, 28}}, 12));
    return canvas.Image();
}

ArtImage SelectionFrame() {
    Canvas canvas("selection_frame", kIcon, kIcon);
    canvas.Add(RoundedFrame({48, 48}, {48, 48}, 20, 8));
    return canvas.Image();
}

ArtImage PageDot() {
    Canvas canvas("page_dot", 24, 24);
    canvas.Add(Disc({12, 12}, 10));
    return canvas.Image();
}

ArtImage LoupeFrame() {
    Canvas canvas("loupe_frame", kIcon, kIcon);
    canvas.Add(RoundedFrame({48, 48}, {47, 47}, 32, kStroke));
    return canvas.Image();
}

// Plates behind the buttons and panels.
ArtImage CirclePlate() {
    Canvas canvas("circle", kIcon, kIcon);
    canvas.Add(Disc({48, 48}, 47.5f));
    return canvas.Image();
}

ArtImage Ring() {
    Canvas canvas("ring", kIcon, kIcon);
    canvas.Add(Circle({48, 48}, 44, kStroke));
    return canvas.Image();
}

ArtImage RoundedPlate() {
    Canvas canvas("rounded", kIcon, kIcon);
    canvas.Add(RoundedBox({48, 48}, {48, 48}, 20));
    return canvas.Image();
}

}  // namespace

std::vector<ArtImage> BuildUiArt() {
    return {Lasso(),        Bomb(),   BulbOn(),     BulbOff(),        BrushSingle(),    BrushPlural(),
            Back(),         Ok(),     Replay(),     PlateClose(),     CompletionMark(), SelectionFrame(),
            PageDot(),      LoupeFrame(), CirclePlate(), Ring(),      RoundedPlate()};
}

bool GenerateUiArt(const std::filesystem::path& outDir) { return WriteArtFolder(outDir, BuildUiArt()); }

}  // namespace tesselka::art
